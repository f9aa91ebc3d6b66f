// End-to-end runs of the real binary: a headless run leaves a store, bad options exit with 2.
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

TEST(Program, HeadlessRunExitsCleanlyAndLeavesAStore) {
    TempDir dir;
    auto run = RunProgram({"--headless", "--frames", "120", "--data-dir", dir.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "store.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "exact-change.log"));
}

TEST(Program, WrongOptionGivesOneLineAndExitCodeTwo) {
    auto run = RunProgram({"--no-such-option"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("unknown option"), std::string::npos);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

TEST(Program, VersionAndHelp) {
    auto version = RunProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("exact-change ", 0), 0u);
    auto help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

} // namespace
