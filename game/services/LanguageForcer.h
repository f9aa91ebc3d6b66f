// LanguageForcer: the debug tool that picks the language of the next start, for checking translations.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/services/DeviceInfo.h"

#include <string>

class LanguageForcer : public engine::Component {
public:
    // The stored language number; present only once the tool was used.
    static constexpr const char* kForcedLanguageKey = "FORCE_LANGUAGE";

    // Stores the language for the next start (the running game keeps its texts) and says so.
    void ForceLanguage(engine::SystemLanguage language);

    // What the tool's label shows; raised whenever it changes.
    const std::string& Text() const { return _text; }
    engine::Event<const std::string&> onTextChanged;

protected:
    // Shows the forced language, when there is one.
    void Start() override;

private:
    void ShowText(std::string text);

    std::string _text;
};
