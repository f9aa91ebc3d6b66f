// The real binary given bad input: broken shipped data, no catalogue, bad values on the command line and in
// the remote configuration, saved values out of range, a store it cannot write. It never crashes or hangs,
// says what is wrong in one line and never costs the player progress.
#include "BuildInfo.h"
#include "app/RunTape.h"
#include "platform/base/KeyValueStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::RunProgram;
using testing_support::TempDir;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A copy of the shipped assets with one file broken.
struct BrokenAsset {
    const char* name;
    const char* file;     // relative to the assets folder
    const char* contents; // nullptr: the file is removed
};

const BrokenAsset kBrokenAssets[] = {
    {"NoProductList", "products.json", nullptr},
    {"EmptyProductList", "products.json", R"({"products": []})"},
    {"BadColour", "products.json",
     R"({"products": [{"name": "A", "category": "toys", "shape": "box", "size": [0.1, 0.1, 0.1],
        "mainColor": "red", "accentColor": "#FFFFFF"}]})"},
    {"UnparsableProductList", "products.json", "{\"products\": [1, 2"},
    {"NoEnglishTexts", "Localisation/English.txt", nullptr},
    {"GermanTextsOfNothing", "Localisation/German.txt", "\xff\xfe garbage without a comma"},
    {"FontThatIsNoFont", "fonts/DejaVuSans.ttf", "not a font"},
    {"NoBoldFont", "fonts/DejaVuSans-Bold.ttf", nullptr},
    {"NoLevelCatalogue", "serverconfig.json", nullptr},
    {"CatalogueOfNoDays", "serverconfig.json", R"({"Days": []})"},
};

class BrokenShippedData : public ::testing::TestWithParam<BrokenAsset> {};

// One line naming the file, exit 1, and the saved game exactly as it was.
TEST_P(BrokenShippedData, StopsWithOneLineAndLeavesTheSavedGame) {
    TempDir dir;
    const fs::path assets = dir.Path() / "assets";
    fs::copy(engine::build::kAssetsDirectory, assets, fs::copy_options::recursive);
    const fs::path broken = assets / GetParam().file;
    if (GetParam().contents)
        std::ofstream(broken, std::ios::binary | std::ios::trunc) << GetParam().contents;
    else
        fs::remove(broken);
    const std::string data = dir.File("data");
    fs::create_directories(data);
    engine::KeyValueStore::Open(data + "/store.sqlite");
    engine::KeyValueStore::Instance().SetInt("dayv3", 3);
    engine::KeyValueStore::Close();
    const std::string saved = ReadBytes(data + "/store.sqlite");

    auto run = RunProgram(
        {"--headless", "--autoplay", "--levels", "2", "--data-dir", data, "--assets", assets.string()});

    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(broken.filename().string() == "serverconfig.json" ? "serverconfig.json"
                                                                             : broken.string()),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(ReadBytes(data + "/store.sqlite") == saved) << "progress untouched";
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenShippedData, ::testing::ValuesIn(kBrokenAssets),
                         [](const auto& test) { return std::string(test.param.name); });

// Every bad value of the command line: one line naming the option, exit 2.
TEST(BadInput, EachBadCommandLineValueIsOneLineAndExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "x"},
        {"--frames", "-1"},
        {"--seconds", "nan"},
        {"--levels", "0"},
        {"--window", "10x10"},
        {"--ads", "sometimes"},
        {"--set", "=1"},
        {"--set", "k=@/no/such/file"},
        {"--remote-config", "/no/such/file.json"},
        {"--language", "Klingon"},
        {"--frames"},
        {"--levels", "2"},
        {"--data-dir", "/proc/no"},
        {"--set", "levels_config=@/dev/zero"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> withHeadless = args;
        withHeadless.insert(withHeadless.begin(), "--headless");
        auto run = RunProgram(withHeadless);
        EXPECT_EQ(run.exitCode, 2) << args[0] << ": " << run.err;
        EXPECT_EQ(Lines(run.err), 1) << args[0] << ": " << run.err;
        EXPECT_NE(run.err.find(args[0].substr(2)), std::string::npos) << run.err;
    }
}

// Remote values that would stop headless play (a frame rate of 1 or of 2^31 − 1) are clamped.
TEST(BadInput, ExtremeRemoteValuesDoNotStopPlay) {
    for (const char* setting : {"target_fps=1", "target_fps=2", "target_fps=2147483647", "target_fps=-5",
                                "inactivity_timeout=0", "default_delay=-1", "inactivity_timeout=nan"}) {
        TempDir dir;
        auto run = RunProgram({"--headless", "--autoplay", "--levels", "1", "--frames", "20000", "--set",
                               setting, "--data-dir", dir.Path().string()});
        EXPECT_EQ(run.exitCode, 0) << setting << ": " << run.err;
        EXPECT_NE(run.out.find("autoplay: 1 level,"), std::string::npos) << setting << ": " << run.out;
    }
}

// Saved counters at the edge of an int stay there instead of wrapping; a day below 1 reads as day 1.
TEST(BadInput, SavedCountersSaturateAndAreRangeChecked) {
    const struct {
        int day, level, notes;
        const char* dayAfter;
        const char* levelAfter;
    } cases[] = {{INT_MAX, 5, INT_MAX, "2147483647", nullptr}, {-5, -3, 2, "1", "2"}};
    for (const auto& c : cases) {
        TempDir dir;
        engine::KeyValueStore::Open(dir.File("store.sqlite"));
        auto& store = engine::KeyValueStore::Instance();
        store.SetInt("dayv3", c.day);
        store.SetInt("levelv3", c.level);
        store.SetInt("IsRegisterMoneySet", 1);
        for (const char* value : {"1", "5", "10", "20", "50", "0.01", "0.05", "0.1", "0.25", "0.5"})
            store.SetInt(std::string("MoneyInRegister_") + value, c.notes);
        engine::KeyValueStore::Close();

        auto run = RunProgram({"--headless", "--autoplay", "--levels", "1", "--frames", "20000", "--data-dir",
                               dir.Path().string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto prefs = RunProgram({"prefs", "--data-dir", dir.Path().string()});
        ASSERT_EQ(prefs.exitCode, 0) << prefs.err;
        EXPECT_NE(prefs.out.find(std::string("dayv3\tint\t") + c.dayAfter + "\n"), std::string::npos)
            << prefs.out;
        // Past the document the levels are drawn at random, and a level this build cannot play is passed.
        if (c.levelAfter) {
            EXPECT_NE(prefs.out.find(std::string("levelv3\tint\t") + c.levelAfter + "\n"), std::string::npos)
                << prefs.out;
        }
        EXPECT_EQ(prefs.out.find("\tint\t-"), std::string::npos) << "nothing wrapped: " << prefs.out;
    }
}

// A data folder whose store cannot be written: the game plays and says once that progress will not be saved.
TEST(BadInput, AGameThatCannotWriteItsStoreSaysSoOnce) {
    TempDir dir;
    fs::create_directory(dir.Path() / "store.sqlite");
    auto run = RunProgram({"--headless", "--autoplay", "--levels", "1", "--data-dir", dir.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string line = "progress will not be saved";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(line), run.err.rfind(line)) << run.err;
    EXPECT_TRUE(fs::is_directory(dir.Path() / "store.sqlite"));
}

// A level document that would lock the game (it is saved and resumed) is played from the shipped levels,
// with one line per bad level, and the log stays small.
TEST(BadInput, AnUnplayableRemoteDocumentNeitherLocksNorFloods) {
    TempDir dir;
    const std::string doc = dir.File("levels.json");
    std::ofstream(doc) << R"({"Days": [{"Levels": [
        {"Product": 1, "Price": 0.001, "CashPayment": "1x5"},
        {"Product": 1, "Price": 3, "CashPayment": "30000x50"},
        {"Product": 1, "Price": 3, "CashPayment": "1x7"}]}]})";
    auto run = RunProgram({"--headless", "--autoplay", "--levels", "3", "--frames", "20000", "--set",
                           "levels_config=@" + doc, "--data-dir", dir.File("data")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("autoplay: 3 levels,"), std::string::npos) << run.out;
    std::string::size_type at = 0;
    int lines = 0;
    while ((at = run.err.find("cannot be played as written", at)) != std::string::npos) {
        ++lines;
        ++at;
    }
    EXPECT_EQ(lines, 3) << run.err;
    EXPECT_LT(fs::file_size(dir.File("data/exact-change.log")), 64u * 1024u);
}

} // namespace

namespace {

// --seed: the same seed plays the same run; --record and --replay: the tape plays the run again to the same
// saved game.
TEST(RunTape, TheSameSeedPlaysTheSameRunAndItsTapeReplaysToTheSamePrefs) {
    TempDir dir;
    auto play = [&](const std::string& data, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--headless", "--data-dir", dir.File(data)};
        args.insert(args.end(), extra.begin(), extra.end());
        auto run = RunProgram(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        auto prefs = RunProgram({"prefs", "--data-dir", dir.File(data)});
        EXPECT_EQ(prefs.exitCode, 0) << prefs.err;
        return prefs.out;
    };
    const std::string first =
        play("a", {"--monkey", "--seed", "42", "--levels", "12", "--record", dir.File("a.rec")});
    const std::string second =
        play("b", {"--monkey", "--seed", "42", "--levels", "12", "--record", dir.File("b.rec")});
    // Every saved value, the interstitial cooldown's time stamp too: a seeded run's calendar starts at a
    // fixed moment and runs with the game clock, whenever the run itself is started.
    EXPECT_EQ(first, second);
    // Two runs started in the same wall-clock second would agree anyway: the stamp must come from the seeded
    // calendar, not from when the run began.
    const auto stamp = first.find("next_inter_time\t");
    ASSERT_NE(stamp, std::string::npos) << "the runs saw an interstitial's cooldown";
    const std::string line = first.substr(stamp, first.find('\n', stamp) - stamp);
    const long long cooldownEnds = std::stoll(line.substr(line.rfind('\t') + 1));
    EXPECT_GT(cooldownEnds, app::RunTape::SeededRunCalendarStart);
    EXPECT_LT(cooldownEnds, app::RunTape::SeededRunCalendarStart + 24 * 3600);
    EXPECT_TRUE(ReadBytes(dir.File("a.rec")) == ReadBytes(dir.File("b.rec")));
    EXPECT_NE(ReadBytes(dir.File("a.rec")).find("\nseed 42\n"), std::string::npos);

    const std::string replayed = play("c", {"--replay", dir.File("a.rec")});
    EXPECT_EQ(replayed, first);
}

TEST(RunTape, BadTapesAndSeedsAreOneLineAndExitTwo) {
    TempDir dir;
    std::ofstream(dir.File("junk.rec")) << "not a tape\n";
    std::ofstream(dir.File("bad.rec")) << "exact-change input recording 1\nseed 1\nd 0.016\ne P 1 x\n";
    const std::vector<std::vector<std::string>> cases = {
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "x"},
        {"--replay", dir.File("junk.rec")},
        {"--replay", dir.File("bad.rec")},
        {"--replay", dir.File("missing.rec")},
        {"--record", dir.File("no/such/folder/run.rec")},
        {"--monkey", "--autoplay"},
    };
    for (const auto& args : cases) {
        std::vector<std::string> full = {"--headless", "--frames", "5", "--data-dir", dir.File("data")};
        full.insert(full.end(), args.begin(), args.end());
        auto run = RunProgram(full);
        EXPECT_EQ(run.exitCode, 2) << args[0] << ": " << run.err;
        EXPECT_EQ(Lines(run.err), 1) << args[0] << ": " << run.err;
        EXPECT_NE(run.err.find(args[0]), std::string::npos) << run.err;
    }
}

} // namespace
