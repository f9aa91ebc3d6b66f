// The shared set-up of the fuzz targets.
#include "fuzz/FuzzSupport.h"

#include "BuildInfo.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fuzz {

// Gives the fuzz targets a one-time engine set-up, a scratch folder made on first use and small
// helpers for input and files. Failures end in abort, which the fuzzer reports as a crash.
void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::Log::SetStderrEnabled(false);
    engine::KeyValueStore::OpenInMemory();
    engine::TextResources::SetRoot(engine::build::kAssetsDirectory);
}

const std::string& Scratch() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ec-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        // mkdtemp has replaced the X's in place, so the pattern is now the real folder name.
        return pattern;
    }();
    return folder;
}

void WriteFile(const std::string& path, std::string_view text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::string_view Text(const std::uint8_t* data, std::size_t size) {
    // The view borrows the fuzzer's buffer and may contain NUL bytes, so use its length and do not
    // keep it.
    return {reinterpret_cast<const char*>(data), size};
}

void Expect(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

} // namespace fuzz
