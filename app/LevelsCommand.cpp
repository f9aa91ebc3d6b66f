// Validates a levels document against the shipped product list and prints what is wrong with it.
#include "app/LevelsCommand.h"

#include "game/config/LevelValidator.h"
#include "game/store/ProductCatalogue.h"
#include "platform/base/Json.h"
#include "platform/base/TextResources.h"

#include <cstdio>

namespace app {

namespace {
constexpr int kClean = 0;
constexpr int kProblemsFound = 1;
constexpr int kUnreadable = 2;
} // namespace

int RunLevelsCommand(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0] != "validate") {
        std::fprintf(stderr, "Usage: exact-change levels validate FILE\n");
        return kUnreadable;
    }
    const std::string& path = args[1];
    const auto text = engine::ReadTextFile(path);
    if (!text) {
        std::fprintf(stderr, "Cannot read %s\n", path.c_str());
        return kUnreadable;
    }
    std::string error;
    const auto document = engine::ParseJson(*text, &error);
    if (!document) {
        std::fprintf(stderr, "Cannot parse %s: %s\n", path.c_str(), error.c_str());
        return kUnreadable;
    }
    const auto productsText = engine::TextResources::Load("products");
    const auto products = productsText ? ProductCatalogue::Parse(*productsText, &error) : std::nullopt;
    if (!products) {
        std::fprintf(stderr, "Cannot read the product list %s: %s\n",
                     engine::TextResources::PathOf("products.json").c_str(),
                     productsText ? error.c_str() : "missing");
        return kUnreadable;
    }

    const LevelValidation validation = LevelValidator(products->Products()).Validate(*document);
    for (const std::string& problem : validation.problems)
        std::printf("%s\n", problem.c_str());
    if (validation.problems.empty())
        std::printf("%s: %d days, %d levels, no problems\n", path.c_str(), validation.days,
                    validation.levels);
    else
        std::printf("%s: %d days, %d levels, %zu problem%s\n", path.c_str(), validation.days,
                    validation.levels, validation.problems.size(),
                    validation.problems.size() == 1 ? "" : "s");
    return validation.problems.empty() ? kClean : kProblemsFound;
}

} // namespace app
