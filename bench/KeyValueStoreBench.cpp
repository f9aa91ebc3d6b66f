// What the key-value store costs a frame: one changed value saved, a burst of 50 saved, and hot reads.
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using engine::KeyValueStore;

// A store file in a fresh temporary folder, removed with the folder afterwards.
class TemporaryStore {
public:
    TemporaryStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "exact-change-bench-XXXXXX").string();
        _folder = mkdtemp(pattern.data()) ? pattern : std::string();
        engine::Log::SetStderrEnabled(false);
        KeyValueStore::Open(_folder + "/store.sqlite");
    }
    ~TemporaryStore() {
        KeyValueStore::Close();
        std::error_code error;
        std::filesystem::remove_all(_folder, error);
    }
    TemporaryStore(const TemporaryStore&) = delete;
    TemporaryStore& operator=(const TemporaryStore&) = delete;

private:
    std::string _folder;
};

// The common frame: the balance or a counter changed, and the frame-end hook saves it.
void SetIntAndSaveEachFrame(benchmark::State& state) {
    TemporaryStore file;
    KeyValueStore& store = KeyValueStore::Instance();
    int frame = 0;
    for (auto _ : state) {
        store.SetInt("counter", ++frame);
        store.Save();
    }
}
BENCHMARK(SetIntAndSaveEachFrame);

// The end of a level: the drawer's counts, progress and flags written together.
void SetFiftyStringsAndSave(benchmark::State& state) {
    TemporaryStore file;
    KeyValueStore& store = KeyValueStore::Instance();
    std::vector<std::string> keys;
    for (int i = 0; i < 50; ++i)
        keys.push_back(fmt::format("MoneyInRegister_{}", i));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& key : keys)
            store.SetString(key, fmt::format("{}.{:02}", round, round % 100));
        store.Save();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(SetFiftyStringsAndSave);

// Reads the game makes every frame (settings, flags) from a store of a few hundred keys.
void GetIntHot(benchmark::State& state) {
    TemporaryStore file;
    KeyValueStore& store = KeyValueStore::Instance();
    for (int i = 0; i < 300; ++i)
        store.SetInt(fmt::format("key_{}", i), i);
    store.SetInt("IsSoundEnabled", 1);
    store.Save();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("IsSoundEnabled", 1));
}
BENCHMARK(GetIntHot);

} // namespace
