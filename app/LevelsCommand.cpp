// Validates a levels document against the shipped product list and prints what is wrong with it.
#include "app/LevelsCommand.h"

#include "app/report/LevelsReportCommand.h"
#include "game/config/LevelValidator.h"
#include "game/store/ProductCatalogue.h"
#include "platform/base/Json.h"
#include "platform/base/TextResources.h"

#include <cstdio>

namespace app {

namespace {
// Checks a levels document and turns the outcome into an exit code. ValidateLevelsFile reads the
// file, parses it and loads the product list, and the first of these to fail prints one line to
// stderr and ends the check. Problems found by the validator go to stdout instead, followed by a
// summary. RunLevelsCommand picks between this check and the report by the first word.
constexpr int kClean = 0;
constexpr int kProblemsFound = 1;
// Also the answer when the product list cannot be used or the command's words are wrong.
constexpr int kUnreadable = 2;
} // namespace

// Either pointer may be null. They are written once validation has run, even if it found problems,
// and stay untouched when the result is kUnreadable.
int ValidateLevelsFile(const std::string& path, std::string* documentText, int* days) {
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
    // A missing list never reaches the parser, so `error` holds no reason for it and the message
    // below says "missing" instead.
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
    // Pushes the lines out now, so they come before anything a caller writes by another route.
    std::fflush(stdout);
    if (documentText)
        *documentText = *text;
    if (days)
        *days = validation.days;
    return validation.problems.empty() ? kClean : kProblemsFound;
}

int RunLevelsCommand(const std::vector<std::string>& args, const char* argv0) {
    if (!args.empty() && args[0] == "report")
        return RunLevelsReportCommand({args.begin() + 1, args.end()}, argv0);
    // Exactly two words are accepted, so a forgotten file name or an extra word prints the usage.
    if (args.size() != 2 || args[0] != "validate") {
        std::fprintf(stderr, "Usage: exact-change levels validate FILE\n"
                             "       exact-change levels report FILE --out DIR [--days N] [--seed S] "
                             "[--compare OTHER] [--autoplay-choices LIST] [--set KEY=VALUE]...\n");
        return kUnreadable;
    }
    return ValidateLevelsFile(args[1], nullptr, nullptr);
}

} // namespace app
