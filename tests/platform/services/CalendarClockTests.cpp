// The local calendar: conversions in a chosen time zone, the two text forms, and --clock's running start.
#include "platform/engine/Time.h"
#include "platform/services/CalendarClock.h"
#include "platform/services/UnixClock.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using engine::CalendarClock;
using engine::LocalDateTime;

namespace {

// Central European time with its summer rule, spelled out so that no zone database is needed.
class CalendarClockTest : public ::testing::Test {
protected:
    // Remembers the zone of the environment before replacing it, since TZ belongs to the whole
    // process and later tests would inherit the change.
    void SetUp() override {
        if (const char* zone = std::getenv("TZ"))
            _savedZone = zone;
        // In this POSIX form CET-1 means one hour ahead of UTC. Summer time runs from the last
        // Sunday in March, at the default 02:00, to the last Sunday in October at 03:00.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        // The C library takes over a changed TZ for certain only after this call.
        tzset();
        engine::Time::Reset();
    }
    void TearDown() override {
        if (_savedZone)
            setenv("TZ", _savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        // A calendar started by one test must not run on into the next, so the override goes along
        // with the game time.
        engine::UnixClock::SetOverride(std::nullopt);
        engine::Time::Reset();
    }

    // Empty means that TZ was not set at all; TearDown then removes the variable instead of
    // leaving it blank.
    std::optional<std::string> _savedZone;
};

TEST_F(CalendarClockTest, LocalTimesFollowTheZone) {
    // 2025-03-01 08:00 in winter is 07:00 UTC; 2025-07-01 08:00 in summer is 06:00 UTC.
    EXPECT_EQ(CalendarClock::ToUnix({2025, 3, 1, 8, 0, 0}), 1740812400);
    EXPECT_EQ(CalendarClock::ToUnix({2025, 7, 1, 8, 0, 0}), 1751349600);
    EXPECT_EQ(CalendarClock::ToLocal(1740812400), (LocalDateTime{2025, 3, 1, 8, 0, 0}));
    // A hundred years on, in 64 bits.
    const LocalDateTime far{2125, 3, 1, 8, 0, 0};
    // This date lies beyond 2038, where seconds held in 32 bits overflow.
    EXPECT_EQ(CalendarClock::ToLocal(*CalendarClock::ToUnix(far)), far);
    // 2025 has no 29 February. The date is refused, not rolled over to 1 March as mktime would do;
    // the leap year 2024 accepts it.
    EXPECT_FALSE(CalendarClock::ToUnix({2025, 2, 29, 0, 0, 0}));
    EXPECT_TRUE(CalendarClock::ToUnix({2024, 2, 29, 0, 0, 0}));
}

TEST_F(CalendarClockTest, TextFormsReadBackWhatTheyWrite) {
    struct Case {
        LocalDateTime local;
        const char* iso;
        const char* us;
    };
    // The US form pads minutes and seconds but not month, day or hour. Its hours run from 12 to
    // 11, so 0 becomes 12 AM, 12 becomes 12 PM and 23 becomes 11 PM.
    const Case cases[] = {
        {{2025, 3, 1, 10, 0, 0}, "2025-03-01T10:00:00", "3/1/2025 10:00:00 AM"},
        {{2025, 12, 31, 23, 59, 59}, "2025-12-31T23:59:59", "12/31/2025 11:59:59 PM"},
        {{2025, 1, 5, 0, 7, 3}, "2025-01-05T00:07:03", "1/5/2025 12:07:03 AM"},
        {{2025, 6, 15, 12, 30, 0}, "2025-06-15T12:30:00", "6/15/2025 12:30:00 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalendarClock::FormatIso(c.local), c.iso);
        EXPECT_EQ(CalendarClock::FormatUsGeneral(c.local), c.us);
        EXPECT_EQ(CalendarClock::ParseIso(c.iso), c.local) << c.iso;
        EXPECT_EQ(CalendarClock::ParseUsGeneral(c.us), c.local) << c.us;
    }
    // The parser takes the whole text or nothing: a missing time, hour 13 or 0, an impossible day,
    // a lower-case "am" and a trailing space are each enough to refuse it.
    for (const char* bad :
         {"", "3/1/2025", "3/1/2025 13:00:00 PM", "3/1/2025 0:00:00 AM", "2/30/2025 1:00:00 AM",
          "3/1/2025 10:00:00 am", "3/1/2025 10:00:00 AM ", "01.03.2025 10:00:00", "garbage"})
        EXPECT_FALSE(CalendarClock::ParseUsGeneral(bad)) << bad;
}

TEST_F(CalendarClockTest, AStartedCalendarRunsOnWithGameTime) {
    CalendarClock::StartAt({2025, 3, 1, 8, 0, 0});
    EXPECT_EQ(CalendarClock::Now(), (LocalDateTime{2025, 3, 1, 8, 0, 0}));
    for (int i = 0; i < 90; ++i)
        engine::Time::BeginFrame(1.0f);
    // Ninety frames of one second each make a minute and a half.
    EXPECT_EQ(CalendarClock::Now(), (LocalDateTime{2025, 3, 1, 8, 1, 30}));
    // Moves the calendar by an hour without any game time passing.
    engine::UnixClock::Advance(3600);
    EXPECT_EQ(CalendarClock::Now(), (LocalDateTime{2025, 3, 1, 9, 1, 30}));
    // A fresh world's clock starts again at zero; the calendar carries on from where it was.
    engine::Time::Reset();
    EXPECT_EQ(CalendarClock::Now(), (LocalDateTime{2025, 3, 1, 9, 1, 30}));
    // Shows that the calendar is still running after the reset and not merely frozen at its last
    // value.
    engine::Time::BeginFrame(1.0f);
    EXPECT_EQ(CalendarClock::Now(), (LocalDateTime{2025, 3, 1, 9, 1, 31}));
}

TEST_F(CalendarClockTest, CalendarDaysAndWallTimes) {
    struct DayCase {
        LocalDateTime local;
        int dayOfYear;
    };
    // Days count from 1. For 1 March that gives 31 + 29 + 1 = 61 in a leap year and 60 otherwise.
    for (const DayCase& c : {DayCase{{2025, 1, 1, 0, 0, 0}, 1}, DayCase{{2025, 12, 31, 23, 59, 59}, 365},
                             DayCase{{2024, 12, 31, 0, 0, 0}, 366}, DayCase{{2024, 3, 1, 0, 0, 0}, 61},
                             DayCase{{2025, 3, 1, 0, 0, 0}, 60}})
        EXPECT_EQ(CalendarClock::DayOfYear(c.local), c.dayOfYear) << CalendarClock::FormatIso(c.local);

    // Adding days keeps the time of day and carries into the next month or year.
    EXPECT_EQ(CalendarClock::AddDays({2025, 12, 31, 23, 59, 0}, 1), (LocalDateTime{2026, 1, 1, 23, 59, 0}));
    EXPECT_EQ(CalendarClock::AddDays({2024, 2, 28, 1, 0, 0}, 1), (LocalDateTime{2024, 2, 29, 1, 0, 0}));
    EXPECT_EQ(CalendarClock::AddDays({2025, 3, 1, 8, 0, 0}, -1), (LocalDateTime{2025, 2, 28, 8, 0, 0}));

    // Spans across the spring change (29 March 2026, 02:00 → 03:00) count real seconds.
    const std::int64_t evening = *CalendarClock::ToUnix({2026, 3, 28, 19, 0, 0});
    // By the wall clock this is 24 and a half hours, but the skipped hour makes it 23 and a half,
    // or 84600 seconds.
    EXPECT_EQ(*CalendarClock::WallTimeDaysLater(evening, 1, 19, 30) - evening, 23 * 3600 + 1800);
    // Zero days later stays on the same evening, before the change, so 19:00 to 23:59:59 is a
    // plain five hours less one second.
    EXPECT_EQ(*CalendarClock::WallTimeDaysLater(evening, 0, 23, 59, 59) - evening, 5 * 3600 - 1);
    // Hour 24 is refused and not read as midnight of the day after.
    EXPECT_FALSE(CalendarClock::WallTimeDaysLater(evening, 1, 24, 0));
    EXPECT_EQ(CalendarClock::NextMidnight(evening), *CalendarClock::ToUnix({2026, 3, 29, 0, 0, 0}));
    const std::int64_t lastSecond = *CalendarClock::ToUnix({2025, 12, 31, 23, 59, 59});
    EXPECT_EQ(CalendarClock::NextMidnight(lastSecond) - lastSecond, 1);
    // Asked at midnight itself, the answer is the following midnight: one second to reach it plus
    // 86400 for the whole day.
    EXPECT_EQ(CalendarClock::NextMidnight(lastSecond + 1) - lastSecond, 86401);
}

TEST_F(CalendarClockTest, DayMonthYearTexts) {
    EXPECT_EQ(CalendarClock::ParseDayMonthYear("21/12/2020"), (LocalDateTime{2020, 12, 21, 0, 0, 0}));
    // The day comes first, so this is 1 February. Without a time, as in the line above, the result
    // is midnight.
    EXPECT_EQ(CalendarClock::ParseDayMonthYear("1/2/2021 9:05:07"), (LocalDateTime{2021, 2, 1, 9, 5, 7}));
    EXPECT_EQ(CalendarClock::ParseDayMonthYear("01/02/2021 23:59:59"),
              (LocalDateTime{2021, 2, 1, 23, 59, 59}));
    EXPECT_EQ(CalendarClock::FormatDayMonthYear({2020, 12, 1, 10, 0, 0}), "1/12/2020");
    // The year needs four digits, and minutes and seconds two each, though the hour may have one.
    // "12/21/2020" fails because there is no month 21; day and month are never swapped to make a
    // text fit.
    for (const char* bad : {"", "21/12/20", "31/2/2021", "21-12-2020", "21/12/2020 ", "21/12/2020 24:00:00",
                            "21/12/2020 9:5:00", "21/12/2020 9:05", "12/21/2020", "21/12/2020x", "1/1/2021 "})
        EXPECT_FALSE(CalendarClock::ParseDayMonthYear(bad)) << bad;
}

} // namespace
