// Loading, lookup and placeholder filling of the localised texts.
#include "game/services/Localiser.h"

#include "platform/base/TextResources.h"

#include <charconv>
#include <fmt/format.h>
#include <optional>

// Loads the text tables, answers lookups by key and fills numbered placeholders. Init has Parse
// fill the tables, and Get reads them, the chosen language before English. When arguments come
// with the key, the text found goes on through FormatText, which asks each argument it needs to
// format itself. The tables are static, so one Init serves every caller; until it has run, a
// lookup by key gives only the key's name.
Localiser::Table Localiser::_mapping;
Localiser::Table Localiser::_englishDictionary;
std::array<LocalisationKey, kItemCategoryCount> Localiser::_categoryMapping{};
engine::SystemLanguage Localiser::_language = engine::SystemLanguage::English;

TextArgument::TextArgument(float value) : TextArgument(static_cast<double>(value)) {}

TextArgument::TextArgument(double value) : _text(fmt::format("{}", value)) {
    // Floats print in their shortest exact form; a pattern rounds them through the decimal type.
    try {
        // The plain text is already set when this throws for a value Decimal can't hold. The
        // number flag then stays false, and Format returns that text whatever the pattern.
        _number = engine::Decimal::FromDouble(value);
        _isNumber = true;
    } catch (const engine::DecimalOverflow&) {
    }
}

TextArgument::TextArgument(const engine::Decimal& value)
    : _text(value.ToString()), _isNumber(true), _number(value) {}

// The decimals are settled first, then the whole part is padded. With "00.00", 3.5 becomes "3.50";
// its one whole digit is short of two, so a zero goes in front: "03.50".
std::string TextArgument::Format(std::string_view pattern) const {
    if (pattern.empty() || !_isNumber)
        return _text;
    // Patterns of zeros: "00" pads the whole part to two digits, "0.00" keeps two decimals.
    std::size_t point = pattern.find('.');
    std::string_view whole = pattern.substr(0, point);
    std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    // Anything but zeros around a single point counts as no pattern: ".00" has no whole part, and
    // "0.0.0" leaves a second point among the decimals.
    if (whole.empty() || whole.find_first_not_of('0') != std::string_view::npos ||
        decimals.find_first_not_of('0') != std::string_view::npos)
        return _text;
    std::string text = _number.ToString(decimals.empty() ? "0" : "0." + std::string(decimals));
    // Zeros go in after the minus sign, so -5 with "00" gives "-05", and the sign doesn't count as
    // a digit.
    std::size_t digitsStart = text.starts_with('-') ? 1 : 0;
    std::size_t wholeDigits =
        text.find('.') == std::string::npos ? text.size() - digitsStart : text.find('.') - digitsStart;
    if (wholeDigits < whole.size())
        text.insert(digitsStart, whole.size() - wholeDigits, '0');
    return text;
}

// Works in one pass from left to right. Text put in from an argument is not scanned again, so
// braces inside it stay as they are.
std::string FormatText(std::string_view text, std::initializer_list<TextArgument> arguments) {
    std::string result;
    result.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Must come before the placeholder test: "{{0}}" then yields "{0}" and no argument is
        // looked up.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            result += c;
            ++i;
            continue;
        }
        if (c != '{') {
            result += c;
            continue;
        }
        std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) {
            result.append(text.substr(i));
            break;
        }
        std::string_view inside = text.substr(i + 1, close - i - 1);
        std::string_view pattern;
        if (std::size_t colon = inside.find(':'); colon != std::string_view::npos) {
            pattern = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        std::size_t index = 0;
        auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
        // The whole of the inside must be a number, so "{}", "{-1}" and "{0x}" all fail here, as
        // does "{1}" with a single argument.
        if (error != std::errc() || end != inside.data() + inside.size() || index >= arguments.size()) {
            // Not a placeholder we can fill: show it as it stands rather than lose the text.
            result.append(text.substr(i, close - i + 1));
        } else {
            result += (arguments.begin() + index)->Format(pattern);
        }
        // Stops on the closing brace; the loop's own step moves past it.
        i = close;
    }
    return result;
}

void Localiser::Parse(std::string_view fileText, Table& table) {
    // A UTF-8 byte order mark would otherwise become part of the first line's key name.
    if (fileText.starts_with("\xEF\xBB\xBF"))
        fileText.remove_prefix(3);
    while (!fileText.empty()) {
        std::size_t lineEnd = fileText.find('\n');
        std::string_view line = fileText.substr(0, lineEnd);
        // The last line may lack a line break. Adding one to npos would wrap to zero, remove
        // nothing and keep the loop running for ever.
        fileText.remove_prefix(lineEnd == std::string_view::npos ? fileText.size() : lineEnd + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::size_t comma = line.find(',');
        if (comma == std::string_view::npos)
            continue;
        std::optional<LocalisationKey> key = LocalisationKeyFromName(line.substr(0, comma));
        if (!key || *key == LocalisationKey::UNDEFINED)
            continue;
        std::string text;
        std::string_view rest = line.substr(comma + 1);
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
                text += '\n';
                ++i;
            } else {
                text += rest[i];
            }
        }
        // An empty text is stored too, and Get treats it as missing.
        table[static_cast<std::size_t>(*key)] = std::move(text);
    }
}

void Localiser::Init(engine::SystemLanguage language) {
    _language = language;
    // Parse only overwrites the keys it finds, so a second Init without this clearing would keep
    // the previous language's text for keys the new file lacks.
    _mapping = {};
    _englishDictionary = {};
    std::optional<std::string> english = engine::TextResources::Load("Localisation/English");
    if (language != engine::SystemLanguage::English) {
        std::string name = "Localisation/" + std::string(engine::LanguageName(language));
        if (std::optional<std::string> chosen = engine::TextResources::Load(name))
            Parse(*chosen, _mapping);
    }
    if (english)
        Parse(*english, _englishDictionary);
    // With any other language whose file can't be loaded, this table stays empty and Get falls
    // through to English key by key.
    if (language == engine::SystemLanguage::English)
        _mapping = _englishDictionary;
    // In the order of the category numbers: toys, spirits, instruments, shoes, perfumes, bags, electronics,
    // home appliances, plants.
    _categoryMapping = {LocalisationKey::CATEGORY_TOYS,        LocalisationKey::CATEGORY_SPIRITS,
                        LocalisationKey::CATEGORY_INSTRUMENTS, LocalisationKey::CATEGORY_SHOES,
                        LocalisationKey::CATEGORY_PERFUMES,    LocalisationKey::CATEGORY_BAGS,
                        LocalisationKey::CATEGORY_ELECTRONICS, LocalisationKey::CATEGORY_HOMEAPPLIANCES,
                        LocalisationKey::CATEGORY_PLANTS};
}

std::string Localiser::Get(LocalisationKey key) {
    auto index = static_cast<std::size_t>(key);
    // Both tables have the same size, so this one check covers both lookups below.
    if (index >= _mapping.size())
        return std::string(LocalisationKeyName(key));
    if (!_mapping[index].empty())
        return _mapping[index];
    if (!_englishDictionary[index].empty())
        return _englishDictionary[index];
    return std::string(LocalisationKeyName(key));
}

std::string Localiser::Get(LocalisationKey key, std::initializer_list<TextArgument> arguments) {
    return FormatText(Get(key), arguments);
}

std::string Localiser::Get(ItemCategory category) {
    auto number = static_cast<int>(category);
    // Has to precede the array access, which does no bounds check of its own.
    if (!IsItemCategory(number))
        return std::to_string(number);
    LocalisationKey key = _categoryMapping[static_cast<std::size_t>(number)];
    if (key == LocalisationKey::UNDEFINED)
        return std::string(ItemCategoryName(category));
    return Get(key);
}
