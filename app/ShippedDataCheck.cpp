// Reading each shipped file the way the game will, without a scene.
#include "app/ShippedDataCheck.h"

#include "game/config/JsonConfigAdaptor.h"
#include "game/services/Localiser.h"
#include "game/store/ProductCatalogue.h"
#include "platform/base/TextResources.h"
#include "platform/render/FontCache.h"
#include "platform/services/DeviceInfo.h"

#include <filesystem>
#include <fmt/format.h>

namespace app {

namespace {

// Runs four checks in a row, where an empty answer means the data passed and a text describes the
// problem. Product list and language files are found through TextResources and go through the
// game's own parsers; the fonts are left to FontCache, and the catalogue counts as readable when a
// configuration adaptor ends up holding a document. The first problem ends the run, so later files
// are not looked at.
std::optional<std::string> CheckProducts() {
    const std::string path = engine::TextResources::PathOf("products.json");
    const auto text = engine::ReadTextFile(path);
    if (!text)
        return fmt::format("{}: cannot be read", path);
    std::string error;
    if (!ProductCatalogue::Parse(*text, &error))
        return fmt::format("{}: {}", path, error);
    return std::nullopt;
}

// Every language's file that ships must give texts; English must ship, as every lookup falls back to it.
std::optional<std::string> CheckLocalisation() {
    // The cast below relies on the language values running from 0 to the count without gaps.
    for (int number = 0; number < engine::kSystemLanguageCount; ++number) {
        const auto language = static_cast<engine::SystemLanguage>(number);
        const std::string path =
            engine::TextResources::PathOf(fmt::format("Localisation/{}.txt", engine::LanguageName(language)));
        const bool required = language == engine::SystemLanguage::English;
        std::error_code ignored;
        // An optional language that is absent, or whose path cannot be queried, is skipped.
        // English bypasses this test, so its missing file fails at the read below.
        if (!required && !std::filesystem::exists(path, ignored))
            continue;
        const auto text = engine::ReadTextFile(path);
        if (!text)
            return fmt::format("{}: cannot be read", path);
        // A fresh table for each language keeps texts of the previous one from counting here.
        Localiser::Table table{};
        Localiser::Parse(*text, table);
        bool any = false;
        for (const std::string& entry : table)
            any = any || !entry.empty();
        // One non-empty entry is enough, so a partly translated file passes.
        if (!any)
            return fmt::format("{}: holds no text of the game (each line a key, a comma and the text)", path);
    }
    return std::nullopt;
}

std::optional<std::string> CheckCatalogue() {
    const JsonConfigAdaptor adaptor({}, {});
    if (!adaptor.HasDocument())
        return fmt::format("{}: no level catalogue can be read (see the log)",
                           engine::TextResources::PathOf("serverconfig.json"));
    return std::nullopt;
}

} // namespace

std::optional<std::string> CheckShippedData() {
    if (auto problem = CheckProducts())
        return problem;
    if (auto problem = CheckLocalisation())
        return problem;
    if (auto problem = engine::FontCache::CheckFontFiles())
        return problem;
    return CheckCatalogue();
}

} // namespace app
