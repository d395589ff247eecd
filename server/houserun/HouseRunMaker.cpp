/*
 * Makes a synthetic run by moving a point along the track's checkpoint line. The line is laid out
 * as a list of points with running distances; each frame's time gives a distance, which is turned
 * back into a position on a segment. Positions are sampled into two text lists until the end is
 * reached, and the frame count then gives the race time and the closing speed.
 */
#include "server/houserun/HouseRunMaker.h"

#include <cmath>

#include "race/RunBounds.h"

namespace server {
namespace {

// Full throttle on a straight: speed tends to the car's top speed (about
// 243 units/s) with the time constant of its damping (about 1.5 s).
constexpr int kFramesPerSecond = 60;
constexpr double kTopSpeed = race::bounds::kTopPerFrame * kFramesPerSecond;
constexpr double kTimeConstant =
    race::bounds::kCarMass / (race::tuning::kDampingThrottleOn * race::bounds::kDampedMass);
constexpr int kTimerCapHundredths = 6000;

// The integral of speedAt from rest. After one time constant the car has covered about 0.37 of
// what top speed would have covered, and drives at about 0.63 of it.
double distanceAt(double seconds) {
    return kTopSpeed * (seconds - kTimeConstant * (1.0 - std::exp(-seconds / kTimeConstant)));
}

double speedAt(double seconds) { return kTopSpeed * (1.0 - std::exp(-seconds / kTimeConstant)); }

// Halves go up for negative values too: -2.5 becomes -2, where std::round gives -3.
long roundHalfUp(double value) { return static_cast<long>(std::floor(value + 0.5)); }

struct Point {
    double x;
    double y;
};

}  // namespace

HouseRun makeHouseRun(const TrackLine& line) {
    std::vector<Point> path{{line.startX, line.startY}, {line.lineX, line.lineY}};
    // Both laps end on the line point, so three checkpoints make 2 + 2 * 4 = 10 path points.
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < line.pointX.size() && i < line.pointY.size(); ++i) {
            path.push_back({line.pointX[i], line.pointY[i]});
        }
        path.push_back({line.lineX, line.lineY});
    }
    std::vector<double> along{0.0};
    for (std::size_t i = 1; i < path.size(); ++i) {
        along.push_back(along.back() + std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y));
    }
    const double total = along.back();

    std::string xs;
    std::string ys;
    std::size_t segment = 1;
    int frame = 0;
    Point at = path.front();
    for (;;) {
        ++frame;
        // Capping at the total puts the last frame exactly on the finish and lets the loop end.
        const double travelled = std::min(distanceAt(static_cast<double>(frame) / kFramesPerSecond), total);
        // Distance never falls, so the search goes on from the last segment. The bound keeps the
        // index on the final one.
        while (segment + 1 < path.size() && along[segment] < travelled) {
            ++segment;
        }
        const double length = along[segment] - along[segment - 1];
        // Two equal points make a segment of no length; taking its end avoids a division by zero.
        const double part = length > 0 ? (travelled - along[segment - 1]) / length : 1.0;
        at = {path[segment - 1].x + (path[segment].x - path[segment - 1].x) * part,
              path[segment - 1].y + (path[segment].y - path[segment - 1].y) * part};
        // Frames 1 to 49 are all kept, then 50, 54, 58: a run of 58 frames has 52 samples.
        if (frame < 50 || (frame - 50) % 4 == 0) {
            xs += std::to_string(roundHalfUp(at.x)) + ",";
            ys += std::to_string(roundHalfUp(at.y)) + ",";
        }
        if (travelled >= total) {
            break;
        }
    }
    const Point from = path[path.size() - 2];
    const Point to = path.back();
    const double heading = std::atan2(to.y - from.y, to.x - from.x);
    const double speed = speedAt(static_cast<double>(frame) / kFramesPerSecond);
    // A run of 100 frames gets 5 * 33 + 1 * 2 = 167 hundredths; the cap is reached at frame 3600.
    HouseRun run;
    // The race timer adds 5 hundredths every 3 frames and stops at 60.00.
    run.hundredths = std::min(kTimerCapHundredths, 5 * (frame / 3) + (frame % 3) * 2);
    // Each sample brings its own comma, so both lists end in one before the "x". The closing pair
    // is the speed split along the last segment's direction.
    run.text = xs + "x" + ys + "x" + std::to_string(roundHalfUp(speed * std::cos(heading))) + "," +
               std::to_string(roundHalfUp(speed * std::sin(heading)));
    return run;
}

}  // namespace server
