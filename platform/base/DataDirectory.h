// Where the player's files live: the store, the log, analytics and crash reports.
// Default: $XDG_DATA_HOME/exact-change, else ~/.local/share/exact-change; --data-dir chooses another.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class DataDirectory {
public:
    static std::string DefaultPath();
    // Sets the folder and creates it (with parents); it is kept as an absolute path. Returns false when it
    // cannot be created, and the previous folder stays.
    static bool Set(std::string path);
    // The folder; before any Set, the default one (which Path does not create).
    static const std::string& Path();
    // A file in the data folder.
    static std::string FileOf(std::string_view name);
};

} // namespace engine
