/*
 * Measures real time for RealClock and holds the process-wide frame time that setFrameClockMs
 * overwrites.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace eng {
namespace {

std::uint64_t steadyMicros() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

double g_frameClockMs = 0;

}  // namespace

RealClock::RealClock() : m_start(steadyMicros()) {}

// Whole microseconds become fractional milliseconds: 16667 of them since m_start give 16.667.
void RealClock::advanceFrame() { m_frameMs = static_cast<double>(steadyMicros() - m_start) / 1000.0; }

double frameClockMs() { return g_frameClockMs; }
void setFrameClockMs(double ms) { g_frameClockMs = ms; }

}  // namespace eng
