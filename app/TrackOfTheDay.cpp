/*
 * Turns a moment in time into one of 45 daily tracks and converts between daily numbers and world
 * and track pairs.
 */
#include "app/TrackOfTheDay.h"

#include <cmath>

namespace app {
namespace {

constexpr int kTracks = 45;
constexpr int kWorlds = 5;

std::time_t referenceInstant() {
    std::tm ref{};
    ref.tm_year = 2017 - 1900;
    ref.tm_mon = 2;  // March
    ref.tm_mday = 10;
    ref.tm_hour = 0;
    ref.tm_min = 1;
    ref.tm_sec = 0;
    ref.tm_isdst = -1;  // device local time, whatever its daylight saving
    return std::mktime(&ref);
}

}  // namespace

DailyTrack dailyTrack(int number) {
    if (number < 1 || number > kTracks) {
        number = 1;
    }
    // Number 7 gives world 6 % 5 + 1 = 2 and track 6 / 5 + 1 = 2; dailyNumber(2, 2) leads back to
    // 7.
    return {number, (number - 1) % kWorlds + 1, (number - 1) / kWorlds + 1};
}

int dailyNumber(int world, int track) { return (track - 1) * kWorlds + world; }

DailyTrack trackOfTheDay(std::time_t now) {
    const double seconds = std::difftime(now, referenceInstant());
    // Floor, not truncation: half a day before the reference is day -1, which becomes 44 below.
    const auto days = static_cast<long long>(std::floor(seconds / 86400.0));
    long long n = days % kTracks;
    if (n < 0) {
        n += kTracks;
    }
    return dailyTrack(n == 0 ? kTracks : static_cast<int>(n));
}

}  // namespace app
