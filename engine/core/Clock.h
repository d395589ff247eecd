#pragma once

#include <cstdint>

namespace eng {

/// Milliseconds for the runtime. In a window it follows real time; headless
/// it is virtual: frame n is at exactly n × 1000/60 ms.
class Clock {
public:
    virtual ~Clock() = default;
    /// Time of the frame being run.
    [[nodiscard]] virtual double nowMs() const = 0;
    /// Moves on to the next frame.
    virtual void advanceFrame() = 0;
};

/// The headless clock: exact frame times, no waiting.
class VirtualClock final : public Clock {
public:
    [[nodiscard]] double nowMs() const override { return static_cast<double>(m_frame) * 1000.0 / 60.0; }
    void advanceFrame() override { ++m_frame; }
    [[nodiscard]] std::int64_t frame() const { return m_frame; }

private:
    std::int64_t m_frame = 0;
};

/// Real time since construction, read once a frame so a frame has one time.
class RealClock final : public Clock {
public:
    RealClock();
    [[nodiscard]] double nowMs() const override { return m_frameMs; }
    void advanceFrame() override;

private:
    std::uint64_t m_start;
    double m_frameMs = 0;
};

/// The frame time of the running runtime, for objects that animate on their
/// own (sprites). Set by the runtime at the start of every frame.
[[nodiscard]] double frameClockMs();
void setFrameClockMs(double ms);

}  // namespace eng
