#pragma once

#include <ctime>

namespace app {

/// A daily track number 1..45 as world and track.
struct DailyTrack {
    int number = 1;  ///< 1..45
    int world = 1;   ///< 1..5
    int track = 1;   ///< 1..9
};

/// World and track of daily number n: the numbers run across the worlds first.
[[nodiscard]] DailyTrack dailyTrack(int number);
/// Daily number of (world, track).
[[nodiscard]] int dailyNumber(int world, int track);

/// The Track of the Day at `now`: whole days since 10 March 2017 00:01:00
/// local time, taken modulo 45 (also before that day), 0 standing for 45.
[[nodiscard]] DailyTrack trackOfTheDay(std::time_t now);

}  // namespace app
