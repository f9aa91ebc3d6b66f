// The engine log: captures for tests, the appended log file, the recent lines for crash reports.
#include "platform/base/Log.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

namespace {

using engine::Log;
using engine::LogCapture;

// "[2024-05-01 09:30:12.345] " followed by `rest`.
bool IsStampedLine(std::string_view line, std::string_view rest) {
    // A 'd' stands for any digit; the other characters must match as they are.
    constexpr std::string_view kShape = "[dddd-dd-dd dd:dd:dd.ddd] ";
    // The length is compared first. That keeps substr from throwing on a short line and keeps the
    // loop below within the line.
    if (line.size() != kShape.size() + rest.size() || line.substr(kShape.size()) != rest)
        return false;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != kShape[i])
            return false;
    return true;
}

TEST(LogTest, CaptureHoldsTheBareMessagesOneALine) {
    LogCapture capture;
    Log::Info("Level started");
    Log::Warning("{} coins left", 3);
    // A message passed alone is not treated as a format string, so text with braces can be logged
    // as it is.
    Log::Error(std::string("Braces {0} stay as they are"));
    EXPECT_EQ(capture.Text(), "Level started\n3 coins left\nBraces {0} stay as they are\n");
    EXPECT_TRUE(capture.Contains("coins left"));
    capture.Clear();
    EXPECT_EQ(capture.Text(), "");
}

TEST(LogTest, NestedCapturesEachCollectWhileTheyLive) {
    // Held by pointer so that the outer capture can end before the inner one, which plain local
    // variables would not allow.
    auto outer = std::make_unique<LogCapture>();
    Log::Info("one");
    auto inner = std::make_unique<LogCapture>();
    Log::Info("two");
    // Ending the outer one first must leave the inner one working.
    EXPECT_EQ(outer->Text(), "one\ntwo\n");
    outer.reset();
    Log::Info("three");
    EXPECT_EQ(inner->Text(), "two\nthree\n");
    inner.reset();
    Log::Info("nobody listens");
}

TEST(LogTest, FileIsAppendedWithTimeAndLevel) {
    testing_support::TempDir dir;
    const std::string path = dir.File("exact-change.log");
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // log opens the same file.
    std::ofstream(path) << "from the last run\n";

    Log::OpenFile(path);
    Log::Info("Exact Change starting");
    Log::Error("Store file could not be read");
    // The message after this call must not reach the file, which is why three lines are expected
    // and not four.
    Log::CloseFile();
    Log::Info("after closing");

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "from the last run");
    EXPECT_TRUE(IsStampedLine(lines[1], "INFO Exact Change starting")) << lines[1];
    EXPECT_TRUE(IsStampedLine(lines[2], "ERROR Store file could not be read")) << lines[2];
}

TEST(LogTest, FileThatCannotBeOpenedIsReported) {
    testing_support::TempDir dir;
    LogCapture capture;
    // The parent folder does not exist, so opening fails. The report goes through the log itself
    // and reaches the capture.
    Log::OpenFile(dir.File("missing-folder/exact-change.log"));
    EXPECT_TRUE(capture.Contains("Could not open the log file")) << capture.Text();
    Log::Info("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
}

TEST(LogTest, RecentLinesKeepTheLastTwoHundred) {
    // 250 lines overfill the 200 that are kept, which also pushes out whatever earlier tests
    // logged. The oldest line left is number 250 - 200 = 50.
    for (int i = 0; i < 250; ++i)
        Log::Info("line {}", i);
    const std::string lastTwo = Log::RecentLines(2);
    const auto newline = lastTwo.find('\n');
    ASSERT_EQ(lastTwo.back(), '\n');
    EXPECT_TRUE(IsStampedLine(lastTwo.substr(0, newline), "INFO line 248")) << lastTwo;
    // Skips the first newline and leaves out the final one, because IsStampedLine wants a bare
    // line.
    EXPECT_TRUE(IsStampedLine(lastTwo.substr(newline + 1, lastTwo.size() - newline - 2), "INFO line 249"))
        << lastTwo;

    // Asking for more than is kept gives what there is, not an error.
    const std::string all = Log::RecentLines(1000);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 200);
    EXPECT_EQ(all.find("INFO line 49\n"), std::string::npos);
    EXPECT_NE(all.find("INFO line 50\n"), std::string::npos);
    EXPECT_EQ(Log::RecentLines(0), "");
}

TEST(LogTest, StderrCanBeSwitchedOffWithoutLosingCaptures) {
    LogCapture capture;
    Log::SetStderrEnabled(false);
    testing::internal::CaptureStderr();
    Log::Info("quiet line");
    const std::string quiet = testing::internal::GetCapturedStderr();
    // Switched back on before any check runs, so later tests find stderr output enabled. Each
    // capture of stderr is ended before the next one begins.
    Log::SetStderrEnabled(true);
    testing::internal::CaptureStderr();
    Log::Info("loud line");
    const std::string loud = testing::internal::GetCapturedStderr();

    EXPECT_EQ(quiet, "");
    EXPECT_NE(loud.find("] INFO loud line\n"), std::string::npos) << loud;
    // The switch affects stderr alone: the capture holds both lines, without time or level.
    EXPECT_EQ(capture.Text(), "quiet line\nloud line\n");
}

} // namespace
