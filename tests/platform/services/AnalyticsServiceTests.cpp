// The analytics stand-in: what a line holds, that lines reach the file in order and in time, and the switch.
#include "platform/base/TextResources.h"
#include "platform/engine/World.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using engine::AnalyticsKind;
using engine::AnalyticsParams;
using engine::AnalyticsService;

// Drives the analytics service through its static Open, Instance and Close calls, then reads the
// resulting file back as raw text and through ParseJsonLine. Events are buffered first and reach
// the file on Flush, on Close, or at the end of a frame once they are a second old. The service
// and its switch are shared by the whole process, so the teardown closes the one, turns the other
// back on and resets the world. Opening is left to the tests, since some need the switch off first
// or another path.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    AnalyticsServiceTest() { engine::World::Reset(); }
    ~AnalyticsServiceTest() override {
        // Closing may still write buffered lines, so it happens in the destructor's body, while
        // the temporary folder, a member, still exists.
        AnalyticsService::Close();
        AnalyticsService::SetEnabled(true);
        engine::World::Reset();
    }

    // A missing file reads as empty text and gives no lines, so an empty result doesn't tell
    // whether the file exists.
    std::vector<std::string> FileLines() const {
        std::vector<std::string> lines;
        std::istringstream in(engine::ReadTextFile(path).value_or(""));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Must stay above path, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    testing_support::TempDir dir;
    std::string path = dir.File("analytics.jsonl");
};

TEST_F(AnalyticsServiceTest, LinesKeepFieldsAndParametersInTheOrderGiven) {
    AnalyticsService::Open(path);
    auto& service = AnalyticsService::Instance();
    service.LevelStarted(4, AnalyticsParams::New().Set("total_cash", 40));
    service.Event("town_collect_gems", 7,
                  AnalyticsParams::New().Set("isMultipliedOfferAccepted", "True").Set("gemsBeforeClaim", 3));
    service.Transaction("cash", 4, -250, 1200, "store_upgrade");
    // Goes in through another service but lands in the same file, in its place between the other
    // calls.
    engine::AttributionService::TrackEvent("abc123");
    service.LevelCompleted(4);
    service.Flush();

    auto lines = FileLines();
    // Stops the test here on a wrong count, because the lines are read by index below.
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines)
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;

    // Field order is part of the format: a reader of the file sees name before level before parameters.
    auto withoutTime = [](const std::string& line) { return line.substr(0, line.find(",\"timestamp\"")); };
    // The cut at the timestamp also removes the line's last brace, so the expected texts end
    // without it: the one brace here closes "parameters".
    EXPECT_EQ(withoutTime(lines[0]), R"({"kind":"level_started","level":4,"parameters":{"total_cash":40})");
    EXPECT_EQ(withoutTime(lines[1]),
              R"({"kind":"event","name":"town_collect_gems","level":7,)"
              R"("parameters":{"isMultipliedOfferAccepted":"True","gemsBeforeClaim":3})");
    EXPECT_EQ(withoutTime(lines[2]), R"({"kind":"transaction","type":"cash","level":4,"amount":-250,)"
                                     R"("final_amount":1200,"source":"store_upgrade")");
    EXPECT_EQ(withoutTime(lines[3]), R"({"kind":"attribution","token":"abc123")");
    EXPECT_EQ(withoutTime(lines[4]), R"({"kind":"level_completed","level":4)");

    // Lines read back as the records they came from, timestamps never going back.
    std::int64_t previous = 0;
    for (const std::string& line : lines) {
        auto record = engine::ParseJsonLine(line);
        ASSERT_TRUE(record) << line;
        // Equal timestamps are allowed, as lines made in quick succession can share one.
        EXPECT_GE(record->timestamp, previous);
        previous = record->timestamp;
    }
    auto gems = *engine::ParseJsonLine(lines[1]);
    EXPECT_EQ(gems.parameters,
              AnalyticsParams::New().Set("isMultipliedOfferAccepted", "True").Set("gemsBeforeClaim", 3));
}

// The second "a" takes the slot of the first, even though its value changes from a number to a
// text: a=1, b=x, a=y leaves a=y, b=x.
TEST_F(AnalyticsServiceTest, SettingAParameterAgainReplacesItInPlace) {
    auto params = AnalyticsParams::New().Set("a", 1).Set("b", "x").Set("a", "y");
    ASSERT_EQ(params.Entries().size(), 2u);
    EXPECT_EQ(params.Entries()[0].key, "a");
    EXPECT_EQ(std::get<std::string>(params.Entries()[0].value), "y");
}

TEST_F(AnalyticsServiceTest, LinesReachTheFileWithinOneSecondOfRealTimeAndAtClose) {
    AnalyticsService::Open(path);
    auto& world = engine::World::Get();
    AnalyticsService::Instance().Event("first", 1);
    world.StepFrames(30); // half a second
    EXPECT_TRUE(FileLines().empty()) << "written before a second had passed";
    // 30 and 31 frames make 61, one more than the sixty in a second, so the result doesn't hang on
    // rounding at the exact limit.
    world.StepFrames(31);
    EXPECT_EQ(FileLines().size(), 1u) << "the end of the frame writes lines a second old, with no new event";

    AnalyticsService::Instance().Event("second", 1);
    AnalyticsService::Instance().Event("third", 1);
    world.StepFrames(1);
    // Both new lines are only a frame old; an earlier write doesn't make later ones immediate.
    EXPECT_EQ(FileLines().size(), 1u);
    AnalyticsService::Close();
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u) << "closing writes what is buffered";
    EXPECT_EQ(engine::ParseJsonLine(lines[2])->name, "third");
}

// The switch has to hold for events, for attribution and for the in-memory service alike.
TEST_F(AnalyticsServiceTest, SwitchedOffNothingIsKeptOrWritten) {
    AnalyticsService::SetEnabled(false);
    AnalyticsService::Open(path);
    AnalyticsService::Instance().Event("tip_box", 3);
    engine::AttributionService::TrackEvent("abc123");
    // Two seconds of frames, past the one-second limit, so a line that had been buffered would be
    // in the file by now.
    engine::World::Get().StepFrames(120);
    AnalyticsService::Close();
    // Opening alone must not create the file either.
    EXPECT_FALSE(std::filesystem::exists(path));

    auto& memory = AnalyticsService::OpenInMemory();
    AnalyticsService::Instance().LevelFailed(2);
    EXPECT_TRUE(memory.Records().empty());
}

TEST_F(AnalyticsServiceTest, AFileThatCannotBeWrittenKeepsItsLinesForLater) {
    const std::string blocked = dir.File("missing-folder/analytics.jsonl");
    AnalyticsService::Open(blocked);
    // PendingCount belongs to the file service, which is what Open installs, so the cast holds
    // here.
    auto& file = static_cast<engine::FileAnalyticsService&>(AnalyticsService::Instance());
    file.Event("chest_screen", 2);
    file.Flush();
    EXPECT_EQ(file.PendingCount(), 1u);
    std::filesystem::create_directory(dir.File("missing-folder"));
    // The same service succeeds once the folder exists, so the file has to be opened anew when
    // writing, not once in Open. The kept line is written and leaves the buffer.
    file.Flush();
    EXPECT_EQ(file.PendingCount(), 0u);
    EXPECT_TRUE(std::filesystem::exists(blocked));
}

} // namespace
