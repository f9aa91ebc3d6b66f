// Lists the key-value store one key a line: "key<TAB>type<TAB>value", sorted by key.
#include "app/PrefsCommand.h"

#include "platform/base/DataDirectory.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <variant>

namespace app {

namespace {
std::string Describe(const engine::KeyValueStore::Value& value) {
    struct Visitor {
        std::string operator()(std::int64_t v) const { return fmt::format("int\t{}", v); }
        std::string operator()(double v) const { return fmt::format("float\t{}", v); }
        std::string operator()(const std::string& v) const { return fmt::format("string\t{}", v); }
    };
    return std::visit(Visitor{}, value);
}
} // namespace

int RunPrefsCommand(const std::string& dataDir) {
    std::string folder = dataDir.empty() ? engine::DataDirectory::DefaultPath() : dataDir;
    std::string path = (std::filesystem::path(folder) / "store.sqlite").string();
    if (!std::filesystem::exists(path)) {
        std::fprintf(stderr, "No saved game in %s\n", folder.c_str());
        return 1;
    }
    engine::Log::SetStderrEnabled(true);
    // Only a look: a file the game could not read stays where it is, for the game (or support) to deal with.
    std::string failure;
    const auto entries = engine::KeyValueStore::ReadFile(path, failure);
    if (!entries) {
        std::fprintf(stderr, "The saved game %s cannot be read (%s)\n", path.c_str(), failure.c_str());
        return 1;
    }
    for (const auto& entry : *entries)
        std::printf("%s\t%s\n", entry.key.c_str(), Describe(entry.value).c_str());
    return 0;
}

} // namespace app
