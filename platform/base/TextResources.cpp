// Text resources by name under the assets folder, and whole-file reads and atomic writes.
#include "platform/base/TextResources.h"

#include "BuildInfo.h"
#include "platform/base/Log.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace engine {

namespace {

std::string& RootPath() {
    static std::string root = build::kAssetsDirectory;
    return root;
}

// A resource name is a relative path that stays inside the root: no absolute path, no "..", no
// backslashes or NULs. Names can come from outside (a device language, a remote value), and they must
// never choose an arbitrary file.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/')
        return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

void TextResources::SetRoot(std::string root) {
    RootPath() = std::move(root);
}

const std::string& TextResources::Root() {
    return RootPath();
}

std::string TextResources::PathOf(std::string_view relative) {
    return (std::filesystem::path(RootPath()) / std::filesystem::path(relative)).string();
}

std::optional<std::string> TextResources::Load(std::string_view name) {
    if (!IsSafeName(name)) {
        Log::Warning("Text resource name \"{}\" was refused: it must be a relative path inside the assets "
                     "folder.",
                     name);
        return std::nullopt;
    }
    static constexpr std::array<std::string_view, 3> kExtensions{".json", ".txt", ""};
    for (std::string_view extension : kExtensions) {
        const std::string path = PathOf(std::string(name) + std::string(extension));
        struct stat info {};
        if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        // Shipped files are read once; one that changed on disk (a test's, a modder's) is read again.
        struct Kept {
            timespec modified{};
            off_t size = 0;
            std::string text;
        };
        static std::unordered_map<std::string, Kept> kept;
        if (auto found = kept.find(path); found != kept.end() && found->second.size == info.st_size &&
                                          found->second.modified.tv_sec == info.st_mtim.tv_sec &&
                                          found->second.modified.tv_nsec == info.st_mtim.tv_nsec)
            return found->second.text;
        if (auto text = ReadTextFile(path)) {
            kept[path] = {info.st_mtim, info.st_size, *text};
            return text;
        }
        Log::Warning("Text resource \"{}\" could not be read from {}.", name, path);
        return std::nullopt;
    }
    Log::Warning("Text resource \"{}\" was not found in {}.", name, RootPath());
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    std::string text;
    char buffer[16384];
    std::size_t count = 0;
    // No file the game reads is this large; a device that never ends (/dev/zero) is no file to read.
    constexpr std::size_t kLargestFile = std::size_t{256} << 20;
    bool tooLarge = false;
    while (!tooLarge && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, count);
        tooLarge = text.size() > kLargestFile;
    }
    // A directory opens but fails to read (EISDIR); so does a file on a failing disk.
    const bool failed = tooLarge || std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return std::nullopt;
    return text;
}

bool WriteTextFileAtomically(const std::string& path, std::string_view text) {
    // The temporary sits beside the target so the rename stays within one file system.
    static std::atomic<unsigned> counter{0};
    const std::string temporary = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Could not write {}: {}.", path, std::strerror(errno));
        return false;
    }
    int error = 0;
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0 && !error) {
        const ssize_t count = ::write(fd, data, left);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            error = count < 0 ? errno : EIO;
            break;
        }
        data += count;
        left -= static_cast<std::size_t>(count);
    }
    // On disk before the rename, so a power cut leaves the old file or the new one, never an empty one.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        Log::Warning("Could not write {}: {}.", path, std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace engine
