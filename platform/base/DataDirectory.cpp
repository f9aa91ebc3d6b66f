// Where the player's files live: the default folder, the chosen one, and the paths of files inside it.
#include "platform/base/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kFolderName = "exact-change";

// Empty until Set; Path() then answers the default folder.
std::string& ChosenPath() {
    static std::string path;
    return path;
}

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return {};
}

} // namespace

std::string DataDirectory::DefaultPath() {
    namespace fs = std::filesystem;
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the XDG base directory rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / kFolderName).string();
    const std::string home = HomeDirectory();
    if (!home.empty())
        return (fs::path(home) / ".local" / "share" / kFolderName).string();
    // No home at all (a stripped-down service account): keep the files beside the working directory.
    std::error_code error;
    return (fs::current_path(error) / (std::string(kFolderName) + "-data")).string();
}

bool DataDirectory::Set(std::string path) {
    namespace fs = std::filesystem;
    if (path.empty())
        return false;
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error)
        return false;
    absolute = absolute.lexically_normal();
    fs::create_directories(absolute, error);
    if (error || !fs::is_directory(absolute, error))
        return false;
    std::string text = absolute.string();
    // lexically_normal keeps a trailing separator ("a/b/"); FileOf adds its own.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    ChosenPath() = std::move(text);
    return true;
}

const std::string& DataDirectory::Path() {
    std::string& path = ChosenPath();
    if (path.empty())
        path = DefaultPath();
    return path;
}

std::string DataDirectory::FileOf(std::string_view name) {
    return (std::filesystem::path(Path()) / std::filesystem::path(name)).string();
}

} // namespace engine
