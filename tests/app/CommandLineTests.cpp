// The command line: every option read, and a one-line error for everything else.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// The arguments go in as separate words, without the program's name, and options come back as
// plain fields. The error is asserted first, because the fields mean something only when it is
// empty.
TEST(CommandLine, ReadsEveryGameOption) {
    auto r = app::ParseCommandLine(
        {"--headless",     "--frames",        "120",          "--seconds",  "2.5",           "--data-dir",
         "/tmp/d",         "--remote-config", "rc.json",      "--set",      "target_fps=30", "--window",
         "720x1280",       "--fullscreen",    "--screenshot", "s.png",      "--language",    "German",
         "--no-analytics", "--ads",           "flaky",        "--autoplay", "--levels",      "5"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.remoteConfigFile, "rc.json");
    // The count is asserted because the next lines index the first entry, which a missing one
    // would put out of range.
    ASSERT_EQ(o.remoteOverrides.size(), 1u);
    // One word is split at its equals sign, so target_fps=30 gives the name target_fps and the
    // value 30, still as text.
    EXPECT_EQ(o.remoteOverrides[0].first, "target_fps");
    EXPECT_EQ(o.remoteOverrides[0].second, "30");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_EQ(o.language, "German");
    // The switch is a negative and the field a positive, so giving --no-analytics must leave false
    // here.
    EXPECT_FALSE(o.analytics);
    EXPECT_EQ(o.ads, app::AdsMode::Flaky);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levels, 5);
}

// The first word picks the command. After levels the remaining words are kept in order for the
// command itself, while prefs fills the same dataDir field as a game run.
TEST(CommandLine, SubCommandsTakeTheirArguments) {
    auto levels = app::ParseCommandLine({"levels", "validate", "doc.json"});
    ASSERT_EQ(levels.error, "");
    EXPECT_EQ(levels.options.command, app::Command::Levels);
    EXPECT_EQ(levels.options.commandArgs, (std::vector<std::string>{"validate", "doc.json"}));

    auto prefs = app::ParseCommandLine({"prefs", "--data-dir", "D"});
    ASSERT_EQ(prefs.error, "");
    EXPECT_EQ(prefs.options.command, app::Command::Prefs);
    EXPECT_EQ(prefs.options.dataDir, "D");
}

TEST(CommandLine, RejectsWhatItDoesNotUnderstand) {
    // A row can be well formed and still be refused: --levels 3 and claim=video lack the
    // --autoplay they depend on, and 10x10 parses as a size but is not accepted. An @ makes --set
    // read its value from a file, so a path that does not exist is an error already at parsing.
    // The trailing comma in the last row leaves an empty choice.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--seconds", "x"},
        {"--window", "big"},
        {"--window", "10x10"},
        {"--ads", "sometimes"},
        {"--set", "novalue"},
        {"--set", "=v"},
        {"--levels", "0"},
        {"--levels", "3"},
        {"--data-dir"},
        {"--set", "k=@/no/such/file"},
        {"--autoplay-choices", "claim=video"},
        {"--autoplay", "--autoplay-choices", "claim"},
        {"--autoplay", "--autoplay-choices", "nosuch=1"},
        {"--autoplay", "--autoplay-choices", "claim=maybe"},
        {"--autoplay", "--autoplay-choices", "claim=video,"},
    };
    for (const auto& args : bad) {
        auto r = app::ParseCommandLine(args);
        EXPECT_NE(r.error, "") << args[0];
        // The text carries no newline of its own, not even at the end.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "errors are one line";
    }
}

TEST(CommandLine, AutoplayChoicesKeepDefaultsForWhatIsNotGiven) {
    // claim is given twice on purpose: a repeated name is no error, and plain replaces video.
    auto r = app::ParseCommandLine({"--autoplay", "--autoplay-choices", "claim=video,tips=lose,claim=plain"});
    ASSERT_EQ(r.error, "");
    const AutoPlayChoices& c = r.options.autoplayChoices;
    EXPECT_EQ(c.Get("claim"), "plain") << "the last mention of a name wins";
    EXPECT_TRUE(c.Is("tips", "lose"));
    // Names left out of the list answer with their defaults, here and in a default-constructed
    // object.
    EXPECT_EQ(c.Get("upgrade"), "buy");
    EXPECT_EQ(c.Get("town-upgrade"), "gems");
    EXPECT_EQ(AutoPlayChoices{}.Get("late"), "0");
}

} // namespace

TEST(CommandLine, ClockTakesOneLocalDateAndTime) {
    auto good = app::ParseCommandLine({"--clock", "2025-03-01T08:00:00"});
    ASSERT_EQ(good.error, "");
    ASSERT_TRUE(good.options.clock);
    // The fields run from year to second, so 2025-03-01T08:00:00 becomes 2025, 3, 1, 8, 0, 0.
    EXPECT_EQ(*good.options.clock, (engine::LocalDateTime{2025, 3, 1, 8, 0, 0}));
    EXPECT_FALSE(app::ParseCommandLine({}).options.clock);

    // The values fail for different reasons: a day February lacks, a space in place of the T, hour
    // 24, plain words, month and day without leading zeros, and a zone suffix on what must be a
    // local time.
    for (const char* bad : {"2025-02-30T08:00:00", "2025-03-01 08:00:00", "2025-03-01T24:00:00", "tomorrow",
                            "2025-3-1T8:00:00", "2025-03-01T08:00:00Z"}) {
        auto r = app::ParseCommandLine({"--clock", bad});
        EXPECT_NE(r.error.find("--clock"), std::string::npos) << bad;
        EXPECT_NE(r.error.find(bad), std::string::npos) << "the error names the value: " << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
    EXPECT_NE(app::ParseCommandLine({"--clock"}).error, "");
}
