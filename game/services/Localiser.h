// Localiser: every text the player reads, looked up by key in the chosen language with English behind it.
//
// The tables are read once at start-up (Init) from "Localisation/<Language>" text resources: one entry per
// line, the key's name, a comma, and the text (everything after the first comma). "\n" in a text is a line
// break. Lookups fall back from the chosen language to English and then to the key's own name, so a text
// is never missing from the screen.
#pragma once

#include "game/config/ItemCategory.h"
#include "game/services/LocalisationKey.h"
#include "platform/base/Decimal.h"
#include "platform/services/DeviceInfo.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

// One value for a numbered placeholder. Numbers keep their value so that a placeholder with a pattern
// ("{0:00}", "{1:0.00}") can pad or round them; "{0}" writes them as they are.
class TextArgument {
public:
    TextArgument(int value) : TextArgument(engine::Decimal(value)) {}
    TextArgument(long value) : TextArgument(engine::Decimal(value)) {}
    TextArgument(long long value) : TextArgument(engine::Decimal(value)) {}
    TextArgument(unsigned value) : TextArgument(engine::Decimal(value)) {}
    TextArgument(unsigned long value) : TextArgument(engine::Decimal(value)) {}
    TextArgument(unsigned long long value) : TextArgument(engine::Decimal(value)) {}
    TextArgument(float value);
    TextArgument(double value);
    TextArgument(const engine::Decimal& value);
    TextArgument(std::string value) : _text(std::move(value)) {}
    TextArgument(std::string_view value) : _text(value) {}
    TextArgument(const char* value) : _text(value) {}

    // The text for a placeholder with this pattern (empty: the plain text).
    std::string Format(std::string_view pattern) const;

private:
    std::string _text;
    bool _isNumber = false;
    engine::Decimal _number;
};

// Fills "{0}", "{1}", … (optionally "{0:00}" or "{0:0.00}") with the arguments; "{{" and "}}" are literal
// braces. A placeholder with no matching argument is left as it stands.
std::string FormatText(std::string_view text, std::initializer_list<TextArgument> arguments);

class Localiser {
public:
    // Loads English and the language's file; a language without a file shows English everywhere.
    static void Init(engine::SystemLanguage language);
    // The language Init was last given (English before any Init).
    static engine::SystemLanguage Language() { return _language; }

    // The key's text, unchanged (placeholders included).
    static std::string Get(LocalisationKey key);
    // The key's text with its placeholders filled in order.
    static std::string Get(LocalisationKey key, std::initializer_list<TextArgument> arguments);
    template <class... Args>
    requires(sizeof...(Args) > 0) static std::string Get(LocalisationKey key, const Args&... arguments) {
        return Get(key, {TextArgument(arguments)...});
    }
    // The category's name in the chosen language; before Init its own name ("toys"), and for a value
    // outside the categories its number.
    static std::string Get(ItemCategory category);

    // Reads one file's text into key → text; entries are appended over `table` (a later line for a key
    // replaces an earlier one). Blank lines, lines without a comma and unknown keys are skipped.
    using Table = std::array<std::string, kLocalisationKeyCount>;
    static void Parse(std::string_view fileText, Table& table);

private:
    static Table _mapping;
    static Table _englishDictionary;
    static std::array<LocalisationKey, kItemCategoryCount> _categoryMapping; // all UNDEFINED until Init
    static engine::SystemLanguage _language;
};
