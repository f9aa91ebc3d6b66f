// The crash reporter, tried for real: a forked child installs it and dies; the parent reads the report.
#include "BuildInfo.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "platform/services/CrashReporter.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::CrashReporter;

// The test framework catches exceptions that leave a test; one leaving a noexcept function is truly
// unhandled.
void RunUnguarded(void (*die)()) noexcept {
    die();
}

// Runs `die` in a child that has the reporter installed on `dir`; returns the signal that ended the child.
int DieInChild(const std::string& dir, void (*die)()) {
    const pid_t child = ::fork();
    if (child == 0) {
        engine::Log::SetStderrEnabled(false);
        CrashReporter::Initialize(dir);
        CrashReporter::SetEnabled(true);
        CrashReporter::HandleUnhandledExceptions(true, true);
        engine::Log::Info("Customer 3 is paying with a 20");
        CrashReporter::UpdateRecentLog();
        RunUnguarded(die);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(CrashReporterTest, AFatalSignalLeavesAReportAndStillEndsTheProgram) {
    struct Case {
        const char* name;
        void (*die)();
        int signal;
        const char* mentions;
    } cases[] = {
        {"raised SIGSEGV", [] { std::raise(SIGSEGV); }, SIGSEGV, "SIGSEGV"},
        {"abort", [] { std::abort(); }, SIGABRT, "SIGABRT"},
        {"unhandled exception", [] { throw std::runtime_error("the drawer jammed"); }, SIGABRT,
         "Unhandled exception: the drawer jammed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir dir;
        EXPECT_EQ(DieInChild(dir.Path().string(), c.die), c.signal);
        auto report = CrashReporter::FindNewestReport(dir.Path().string());
        ASSERT_TRUE(report);
        EXPECT_TRUE(std::filesystem::path(*report).filename().string().starts_with("crash-"));
        std::string text = engine::ReadTextFile(*report).value_or("");
        EXPECT_NE(text.find(c.mentions), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("Version: ") + engine::build::kVersion), std::string::npos);
        EXPECT_NE(text.find("Customer 3 is paying with a 20"), std::string::npos) << "recent log lines";
        EXPECT_NE(text.find("Backtrace"), std::string::npos);
    }
}

TEST(CrashReporterTest, TheNextStartNamesTheLastReportOnce) {
    testing_support::TempDir dir;
    ASSERT_EQ(DieInChild(dir.Path().string(), [] { std::raise(SIGSEGV); }), SIGSEGV);
    const std::string report = CrashReporter::FindNewestReport(dir.Path().string()).value();

    // Each start runs in a fresh process, as the real one would.
    auto startLogs = [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            engine::Log::SetStderrEnabled(false);
            engine::LogCapture capture;
            CrashReporter::Initialize(dir.Path().string());
            ::_exit(capture.Contains("Found a crash report from the last run: " + report) ? 1 : 2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    };
    EXPECT_TRUE(startLogs());
    EXPECT_FALSE(startLogs()) << "announced again on the run after";
}

} // namespace
