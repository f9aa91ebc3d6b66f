// LocalisationExtension: puts a localised text on a label.
#pragma once

#include "game/services/Localiser.h"

#include <string>

class LocalisationExtension {
public:
    // Sets the label's text to the key's text, its placeholders filled with the arguments. A label is
    // anything with SetText(std::string) or a `text` string field (the scene's text meshes).
    template <class Label, class... Args>
    static void Localize(Label& label, LocalisationKey key, const Args&... arguments) {
        std::string text;
        if constexpr (sizeof...(Args) == 0)
            text = Localiser::Get(key);
        else
            text = Localiser::Get(key, arguments...);
        if constexpr (requires { label.SetText(text); })
            label.SetText(std::move(text));
        else
            label.text = std::move(text);
    }
};
