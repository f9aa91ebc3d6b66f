// What the game asks of the device: its language, screen size, network reachability and the application's
// identifier. On the desktop the language comes from the locale environment and the rest are small stand-ins
// that the program sets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The languages the platform names. The numbers are stored (a forced language is kept by number), so a
// member never changes its value; new languages go at the end.
enum class SystemLanguage {
    English = 0,
    German = 1,
    French = 2,
    Spanish = 3,
    Portuguese = 4,
    Italian = 5,
    Dutch = 6,
    Polish = 7,
    Turkish = 8,
    Russian = 9,
    Ukrainian = 10,
    Czech = 11,
    Swedish = 12,
    Danish = 13,
    Norwegian = 14,
    Finnish = 15,
    Greek = 16,
    Hungarian = 17,
    Romanian = 18,
    Indonesian = 19,
    Vietnamese = 20,
    Thai = 21,
    Arabic = 22,
    Hebrew = 23,
    Hindi = 24,
    Japanese = 25,
    Korean = 26,
    ChineseSimplified = 27,
    ChineseTraditional = 28,
    Unknown = 29,
};

inline constexpr int kSystemLanguageCount = static_cast<int>(SystemLanguage::Unknown) + 1;

// The member's name as written above ("English", "ChineseSimplified").
std::string_view LanguageName(SystemLanguage language);
// The language of that name (any letter case); nothing for a name that is not a member.
std::optional<SystemLanguage> LanguageFromName(std::string_view name);
// The language of a POSIX locale ("de_DE.UTF-8" -> German, "pt_BR" -> Portuguese, "zh_TW" -> Chinese
// traditional). "C", "POSIX", empty and unknown languages give English.
SystemLanguage LanguageFromLocale(std::string_view locale);
// A stored language number; numbers outside the list give Unknown.
SystemLanguage LanguageFromNumber(int number);

class DeviceInfo {
public:
    // The device's language: the override when one is set, else the first non-empty of LC_ALL, LC_MESSAGES
    // and LANG read as a locale.
    static SystemLanguage LanguageId();
    // LanguageName(LanguageId()).
    static std::string Language();
    // Chooses the language from the command line: a language name ("German") or a locale ("de_DE").
    // Returns false (and changes nothing) for text that names no language; empty clears the override.
    static bool SetLanguageOverride(std::string_view nameOrLocale);
    // The overriding language, when the command line chose one.
    static std::optional<SystemLanguage> LanguageOverride();

    // The drawable size in pixels; set by the window (0 × 0 before there is one, and when headless).
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // Whether the device reports a network connection. The desktop has no reachability service to ask, so
    // this answers true unless the program says otherwise.
    static bool IsNetworkReachable();
    static void SetNetworkReachable(bool reachable);

    // The build's application identifier and version.
    static std::string_view ApplicationIdentifier();
    static std::string_view Version();
};

} // namespace engine
