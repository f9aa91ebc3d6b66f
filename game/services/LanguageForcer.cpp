// The language debug tool: shows the forced language and stores a new one.
#include "game/services/LanguageForcer.h"

#include "platform/base/KeyValueStore.h"

#include <fmt/format.h>

// Shows the stored language at start and saves a new choice under the same key, both through
// ShowText, which updates the text before telling listeners. With no stored key the label stays
// untouched.
void LanguageForcer::Start() {
    auto& store = engine::KeyValueStore::Instance();
    if (!store.HasKey(kForcedLanguageKey))
        return;
    engine::SystemLanguage forced = engine::LanguageFromNumber(store.GetInt(kForcedLanguageKey));
    ShowText(fmt::format("Active language: {}", engine::LanguageName(forced)));
}

void LanguageForcer::ForceLanguage(engine::SystemLanguage language) {
    // Saved as the enum's number, which Start turns back with LanguageFromNumber.
    engine::KeyValueStore::Instance().SetInt(kForcedLanguageKey, static_cast<int>(language));
    ShowText(fmt::format("Restart app to test: {}", engine::LanguageName(language)));
}

void LanguageForcer::ShowText(std::string text) {
    _text = std::move(text);
    onTextChanged.Invoke(_text);
}
