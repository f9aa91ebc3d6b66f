// The timed events through the real binary on a set calendar in UTC: the built-in event's last day counts
// the sales, and the automated player claims a step in the lobby once its target is reached.
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::RunProgram;
using testing_support::TempDir;

// The child runs in UTC.
class UtcChild {
public:
    UtcChild() {
        if (const char* zone = std::getenv("TZ"))
            _saved = zone;
        setenv("TZ", "UTC", 1);
    }
    ~UtcChild() {
        if (_saved)
            setenv("TZ", _saved->c_str(), 1);
        else
            unsetenv("TZ");
    }

private:
    std::optional<std::string> _saved;
};

TEST(EventProgram, TheLastDayOfTheBuiltInEventCountsTwoSalesAndAReadyStepIsClaimedInTheLobby) {
    UtcChild utc;
    struct Case {
        std::vector<std::string> extra;
        std::string line;  // in the automated player's output
        std::string saved; // in the saved store
    };
    const std::string smallSteps =
        R"(events={"Events":[{"Announce":"1/12/2020","Start":"1/12/2020","End":"31/12/2020","Mission":{)"
        R"("Criteria":"Revenue","Steps":[{"Target":3,"Cash":5},{"Target":60,"Money":true},)"
        R"({"Target":100,"Register":true}]}}]})";
    for (const Case& c :
         {Case{{}, "autoplay: 2 levels", "Event_Progress_22/12/2020\tint\t7\n"},
          Case{{"--set", smallSteps}, "event step 1 +5.00\n", "Event_Claim_1/12/2020_0\tint\t1\n"}}) {
        SCOPED_TRACE(c.saved);
        TempDir dir;
        std::vector<std::string> args{
            "--headless",         "--autoplay",       "--levels", "2",
            "--autoplay-choices", "upgrade=skip",     "--clock",  "2020-12-23T10:00:00",
            "--data-dir",         dir.Path().string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        auto run = RunProgram(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
        auto prefs = RunProgram({"prefs", "--data-dir", dir.Path().string()});
        EXPECT_NE(prefs.out.find(c.saved), std::string::npos) << prefs.out;
    }
}

} // namespace
