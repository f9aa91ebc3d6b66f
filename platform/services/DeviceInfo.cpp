// The device's language from the locale environment, and the small device facts the program sets.
#include "platform/services/DeviceInfo.h"

#include "BuildInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// The order must follow the numbers of SystemLanguage, because the functions below cast between a
// position here and the enum. "Unknown" stays last, as LanguageName falls back on the last entry.
constexpr std::array<std::string_view, kSystemLanguageCount> kNames = {
    "English",
    "German",
    "French",
    "Spanish",
    "Portuguese",
    "Italian",
    "Dutch",
    "Polish",
    "Turkish",
    "Russian",
    "Ukrainian",
    "Czech",
    "Swedish",
    "Danish",
    "Norwegian",
    "Finnish",
    "Greek",
    "Hungarian",
    "Romanian",
    "Indonesian",
    "Vietnamese",
    "Thai",
    "Arabic",
    "Hebrew",
    "Hindi",
    "Japanese",
    "Korean",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

// Several codes may lead to one language, as "nb", "nn" and "no" do. Codes are written in lower
// case, because the locale text is lowered before the comparison.
struct LocaleCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639 codes as locales spell them (older codes included: "iw" for Hebrew, "in" for Indonesian).
constexpr LocaleCode kCodes[] = {
    {"en", SystemLanguage::English},    {"de", SystemLanguage::German},
    {"fr", SystemLanguage::French},     {"es", SystemLanguage::Spanish},
    {"pt", SystemLanguage::Portuguese}, {"it", SystemLanguage::Italian},
    {"nl", SystemLanguage::Dutch},      {"pl", SystemLanguage::Polish},
    {"tr", SystemLanguage::Turkish},    {"ru", SystemLanguage::Russian},
    {"uk", SystemLanguage::Ukrainian},  {"cs", SystemLanguage::Czech},
    {"sv", SystemLanguage::Swedish},    {"da", SystemLanguage::Danish},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},  {"fi", SystemLanguage::Finnish},
    {"el", SystemLanguage::Greek},      {"hu", SystemLanguage::Hungarian},
    {"ro", SystemLanguage::Romanian},   {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"vi", SystemLanguage::Vietnamese},
    {"th", SystemLanguage::Thai},       {"ar", SystemLanguage::Arabic},
    {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hi", SystemLanguage::Hindi},      {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"zh", SystemLanguage::ChineseSimplified},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Empty means that the locale environment decides.
std::optional<SystemLanguage> g_override;
int g_screenWidth = 0;
int g_screenHeight = 0;
bool g_networkReachable = true;

} // namespace

std::string_view LanguageName(SystemLanguage language) {
    // A negative value turns into a huge index here, so the single comparison catches both ends of
    // the range.
    auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
    // Both sides are lowered, so "german" and "GERMAN" find the same entry.
    std::string wanted = Lower(name);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (Lower(kNames[i]) == wanted)
            return static_cast<SystemLanguage>(i);
    return std::nullopt;
}

SystemLanguage LanguageFromNumber(int number) {
    // Checked before the cast, so a number from outside becomes Unknown rather than an enum value
    // without a name.
    if (number < 0 || number >= kSystemLanguageCount)
        return SystemLanguage::Unknown;
    return static_cast<SystemLanguage>(number);
}

namespace {

// "ll[_RR][.charset][@modifier]", with '-' accepted for '_'; nothing when the language part is not a code.
std::optional<SystemLanguage> LanguageFromLocaleCode(std::string_view locale) {
    // find gives npos, the largest value, for a missing mark, so the smaller of the two is the
    // first mark present, or the whole text when there is none. "de_DE.UTF-8@euro" becomes
    // "de_de".
    std::string text = Lower(locale.substr(0, std::min(locale.find('.'), locale.find('@'))));
    std::size_t split = text.find_first_of("_-");
    std::string code = text.substr(0, split);
    // Everything after the first separator counts as the region, script included: "zh-Hant-TW"
    // gives "hant-tw", which is why the test below looks at how it starts.
    std::string region = split == std::string::npos ? std::string() : text.substr(split + 1);
    for (const LocaleCode& entry : kCodes) {
        if (entry.code != code)
            continue;
        // The table has one entry for "zh"; the region decides the script. "zh_TW" is Traditional,
        // while "zh" alone and "zh_CN" stay Simplified.
        if (entry.language == SystemLanguage::ChineseSimplified &&
            (region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant")))
            return SystemLanguage::ChineseTraditional;
        return entry.language;
    }
    return std::nullopt;
}

} // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    // Locales such as "C" or "POSIX" match no code and end up as English. SetLanguageOverride
    // calls the inner function instead, so that it can tell an unknown code from English.
    return LanguageFromLocaleCode(locale).value_or(SystemLanguage::English);
}

SystemLanguage DeviceInfo::LanguageId() {
    if (g_override)
        return *g_override;
    // The usual POSIX order, in which LC_ALL outranks the others. The first variable that is not
    // empty settles it, even if its code is unknown: LC_ALL=C with LANG=de_DE gives English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return LanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

std::string DeviceInfo::Language() {
    return std::string(LanguageName(LanguageId()));
}

bool DeviceInfo::SetLanguageOverride(std::string_view nameOrLocale) {
    // Empty text takes the override away and counts as success.
    if (nameOrLocale.empty()) {
        g_override.reset();
        return true;
    }
    // Full names are tried before locale codes, so both "German" and "de_DE" work.
    std::optional<SystemLanguage> language = LanguageFromName(nameOrLocale);
    if (!language)
        language = LanguageFromLocaleCode(nameOrLocale);
    // Text that is neither leaves the earlier override in place.
    if (!language)
        return false;
    g_override = language;
    return true;
}

std::optional<SystemLanguage> DeviceInfo::LanguageOverride() {
    return g_override;
}

int DeviceInfo::ScreenWidth() {
    return g_screenWidth;
}
int DeviceInfo::ScreenHeight() {
    return g_screenHeight;
}
void DeviceInfo::SetScreenSize(int width, int height) {
    // Negative sizes are stored as 0, which is also the value before a size is set.
    g_screenWidth = std::max(0, width);
    g_screenHeight = std::max(0, height);
}

bool DeviceInfo::IsNetworkReachable() {
    // Returns the flag last set, true at the start; the network itself is not asked.
    return g_networkReachable;
}
void DeviceInfo::SetNetworkReachable(bool reachable) {
    g_networkReachable = reachable;
}

std::string_view DeviceInfo::ApplicationIdentifier() {
    return build::kApplicationIdentifier;
}
std::string_view DeviceInfo::Version() {
    return build::kVersion;
}

} // namespace engine
