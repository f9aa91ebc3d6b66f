// Text resources loaded by name from the shipped assets: "serverconfig" is assets/serverconfig.json,
// "Localisation/English" is assets/Localisation/English.txt (the first of .json, .txt, no extension that
// exists).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TextResources {
public:
    // The folder the resources are read from: --assets, else next to the binary, else the source tree's
    // (the last is also the root before any SetRoot).
    static void SetRoot(std::string root);
    static const std::string& Root();
    // The full path of a file under the assets folder (no check that it exists). For the program's own
    // names: unlike Load, it does not refuse names that leave the folder.
    static std::string PathOf(std::string_view relative);
    // The resource's text, or nothing (with a log line) when it does not exist or cannot be read. Names that
    // are absolute or contain a ".." part (or a backslash or NUL) are refused: a name may come from outside.
    static std::optional<std::string> Load(std::string_view name);
};

// Reads a whole file; nothing when it cannot be read or is larger than 256 MiB.
std::optional<std::string> ReadTextFile(const std::string& path);
// Writes a whole file through a temporary and a rename, so readers never see half of it.
bool WriteTextFileAtomically(const std::string& path, std::string_view text);

} // namespace engine
