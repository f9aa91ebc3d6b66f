// LocalisationExtension: puts a localised text on a label.
#pragma once

#include "game/services/Localiser.h"

#include <string>

class LocalisationExtension {
public:
    // Sets the label's text to the key's text, its placeholders filled with the arguments. Any label with
    // SetText(std::string) will do.
    template <class Label, class... Args>
    static void Localize(Label& label, LocalisationKey key, const Args&... arguments) {
        if constexpr (sizeof...(Args) == 0)
            label.SetText(Localiser::Get(key));
        else
            label.SetText(Localiser::Get(key, arguments...));
    }
};
