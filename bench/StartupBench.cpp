// Whole runs of the game as separate processes: start to the first complete frame in a window against a
// bare SDL2 program that opens a GL window and presents one frame (wall time and peak memory), and the
// automated player's levels per CPU second. The windowed runs need a desktop (run under xvfb-run).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double wallMilliseconds = 0;
    double cpuSeconds = 0;
    long peakKilobytes = 0;
};

// Runs the program to its end, its output thrown away.
Run RunProgram(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
            run.peakKilobytes = usage.ru_maxrss;
        }
    }
    run.wallMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    posix_spawn_file_actions_destroy(&files);
    return run;
}

// A fresh folder for the game's data, removed with the object.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ec-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            _path = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        if (!_path.empty())
            std::filesystem::remove_all(_path, ignored);
    }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The level's first complete frame is the second one the game runs: the start-up scene builds the level
// at the end of the first, which is then first shown after its own first frame.
void BM_StartToFirstFrameWindowed(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a desktop: run under xvfb-run");
        return;
    }
    DataFolder data;
    const std::vector<std::string> game = {EC_GAME_BINARY, "--window",  "540x960",       "--frames", "2",
                                           "--data-dir",   data.Path(), "--no-analytics"};
    const std::vector<std::string> bare = {EC_BARE_BINARY};
    // Once each first: the game's first run makes its save file, and the driver's files get cached.
    RunProgram(game);
    RunProgram(bare);
    std::vector<double> gameMs, bareMs;
    long gamePeak = 0, barePeak = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            Run b = RunProgram(bare);
            Run g = RunProgram(game);
            if (!b.ok || !g.ok) {
                state.SkipWithError("a run failed");
                return;
            }
            bareMs.push_back(b.wallMilliseconds);
            gameMs.push_back(g.wallMilliseconds);
            barePeak = std::max(barePeak, b.peakKilobytes);
            gamePeak = std::max(gamePeak, g.peakKilobytes);
        }
    }
    state.counters["bare_ms"] = Median(bareMs);
    state.counters["game_ms"] = Median(gameMs);
    state.counters["time_ratio"] = Median(gameMs) / std::max(Median(bareMs), 1e-3);
    state.counters["bare_peak_MiB"] = static_cast<double>(barePeak) / 1024.0;
    state.counters["game_peak_MiB"] = static_cast<double>(gamePeak) / 1024.0;
    state.counters["memory_ratio"] =
        static_cast<double>(gamePeak) / static_cast<double>(std::max(barePeak, 1L));
}
BENCHMARK(BM_StartToFirstFrameWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

// The automated player headless: levels finished per second of CPU time (all of the process's threads).
void BM_AutoPlayLevelsPerCpuSecond(benchmark::State& state) {
    DataFolder data;
    constexpr int kLevels = 100;
    for (auto _ : state) {
        Run run = RunProgram({EC_GAME_BINARY, "--headless", "--autoplay", "--levels", std::to_string(kLevels),
                              "--data-dir", data.Path(), "--no-analytics"});
        if (!run.ok) {
            state.SkipWithError("the automated player's run failed");
            return;
        }
        state.counters["levels_per_cpu_second"] = kLevels / std::max(run.cpuSeconds, 1e-6);
        state.counters["cpu_seconds"] = run.cpuSeconds;
    }
}
BENCHMARK(BM_AutoPlayLevelsPerCpuSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
