// CrashReporter: writes a report when the program dies of a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL,
// SIGBUS) or an unhandled exception, then lets the signal end the program as it would have.
//
// A report, crash-<Unix seconds>.txt in the chosen folder, holds the signal, the build version, the time,
// the message of an unhandled exception, a backtrace (where the C library offers one) and the last log
// lines. The handler may only make async-signal-safe calls, so everything it writes is prepared before:
// the folder's path at Initialize, and the log lines copied into a fixed buffer at the end of every frame.
//
// At Initialize the newest report that no earlier run announced is named in the log:
// "Found a crash report from the last run: <path>".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CrashReporter {
public:
    // Chooses the folder for reports and announces the last one. Calling it again only changes the folder.
    static void Initialize(const std::string& directory);
    // Installs (true) or takes out (false) the signal handlers. Initialize first.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // With `reportUnhandled`, an exception that leaves the program is reported before it aborts; with
    // `includeMessage` its what() text is part of the report.
    static void HandleUnhandledExceptions(bool reportUnhandled, bool includeMessage);
    // A line for every later report that says how to repeat the run ("Seed: 42; recording: run.rec"); empty
    // for none.
    static void SetRunDetails(std::string_view details);
    // Copies the recent log lines for the next report; done at the end of every frame once enabled, and
    // callable at any other time.
    static void UpdateRecentLog();

    // The newest crash report in `directory`, if any.
    static std::optional<std::string> FindNewestReport(const std::string& directory);
};

} // namespace engine
