#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/Easing.h"

namespace eng {

class DisplayObject;

/// Handle of a tween; 0 is none.
using TweenId = std::uint64_t;

/// Target values of a tween; properties left empty are not animated.
struct TweenParams {
    double timeMs = 500;
    double delayMs = 0;
    Easing easing = Easing::Linear;
    std::optional<float> x, y, alpha, xScale, yScale, rotation;
    std::function<void()> onComplete;
};

/// Property tweens of display objects on the runtime's clock. A tween of a
/// destroyed object ends silently (its onComplete is not called).
class Tweens {
public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    /// Animates obj from its current values to the given ones.
    TweenId to(DisplayObject& obj, TweenParams params);
    /// Animates obj from the given values to its current ones.
    TweenId from(DisplayObject& obj, TweenParams params);
    bool cancel(TweenId id);
    void cancelAll(const DisplayObject& obj);
    void cancelAll();

    void update(double nowMs);
    /// Sets the time new tweens start from (the runtime calls it at the start of every frame).
    void setNow(double nowMs) { m_nowMs = nowMs; }
    [[nodiscard]] std::size_t activeCount() const;
    [[nodiscard]] double nowMs() const { return m_nowMs; }

private:
    struct Channel {
        float* field;
        float start;
        float end;
    };
    struct Entry {
        TweenId id;
        DisplayObject* target;
        double startMs;
        double timeMs;
        Easing easing;
        bool started;
        bool done;
        std::optional<float> toX, toY, toAlpha, toXScale, toYScale, toRotation;
        std::array<Channel, 6> channels;  // held in place: starting a tween allocates nothing
        int channelCount;
        std::function<void()> onComplete;
    };
    static void begin(Entry& e);

    std::vector<Entry> m_entries;
    std::vector<std::function<void()>> m_completions;  ///< due this update; its room is kept
    TweenId m_nextId = 1;
    double m_nowMs = 0;
    int m_destroyHook = 0;
};

}  // namespace eng
