/*
 * Checks the rule that turns a date into the track of the day. Local calendar times go through
 * trackOfTheDay(), and the numbering is then tested alone by turning each number from 1 to 45 into
 * world and track and back.
 */
#include "app/TrackOfTheDay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// tm counts years from 1900 and months from 0. The -1 lets mktime work out daylight saving itself,
// so a June noon is not an hour off.
std::time_t localTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

struct DayCase {
    int year, month, day, hour, minute;
    int number, world, track;
};

class TrackOfTheDayTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(TrackOfTheDayTest, GivesTheDailyNumber) {
    const DayCase& c = GetParam();
    const app::DailyTrack t = app::trackOfTheDay(localTime(c.year, c.month, c.day, c.hour, c.minute));
    EXPECT_EQ(t.number, c.number);
    EXPECT_EQ(t.world, c.world);
    EXPECT_EQ(t.track, c.track);
}

// Days are counted from 10 March 2017 and wrap after 45, with remainder 0 shown as 45. 1 June is
// day 83, and 83 - 45 = 38 gives world 3, track 8; day -1 wraps to 44 instead of going negative.
INSTANTIATE_TEST_SUITE_P(Dates, TrackOfTheDayTest,
                         ::testing::Values(DayCase{2017, 3, 10, 12, 0, 45, 5, 9},   // day 0
                                           DayCase{2017, 3, 11, 0, 0, 45, 5, 9},    // a minute before the change
                                           DayCase{2017, 3, 11, 0, 1, 1, 1, 1},     // day 1 from 00:01
                                           DayCase{2017, 3, 12, 12, 0, 2, 2, 1},
                                           DayCase{2017, 3, 9, 12, 0, 44, 4, 9},    // days = -1
                                           DayCase{2017, 6, 1, 12, 0, 38, 3, 8},
                                           DayCase{2017, 4, 25, 12, 0, 1, 1, 1}));  // days = 46

TEST(DailyTrack, NumbersRunAcrossWorldsFirst) {
    EXPECT_EQ(app::dailyTrack(1).world, 1);
    EXPECT_EQ(app::dailyTrack(5).world, 5);
    EXPECT_EQ(app::dailyTrack(6).track, 2);
    for (int n = 1; n <= 45; ++n) {
        const app::DailyTrack t = app::dailyTrack(n);
        EXPECT_EQ(app::dailyNumber(t.world, t.track), n);
    }
}

}  // namespace
