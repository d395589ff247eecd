/*
 * Moves float fields of display objects from a start to an end value as the clock advances. to()
 * records the wanted end values, begin() turns them into channels that point straight at the
 * object's fields, and update() writes those fields until the time is up. Ended and cancelled
 * entries are only marked done, and update() removes them. The destroy hook ties the list to
 * object lifetime, since the channels are raw pointers.
 */
#include "engine/anim/Tweens.h"

#include <utility>

#include "engine/display/DisplayObject.h"
#include "engine/display/Lifetime.h"

namespace eng {

Tweens::Tweens() {
    // Room for a busy scene, so starting and ending tweens allocates nothing.
    m_entries.reserve(64);
    m_completions.reserve(16);
    m_destroyHook = addDestroyHook([this](DisplayObject* obj) {
        for (auto& e : m_entries) {
            if (e.target == obj) {
                // Once done, the entry is skipped by update(), so its channels are not written
                // through after the object has gone.
                e.done = true;
                e.target = nullptr;
                e.onComplete = nullptr;
            }
        }
    });
}

Tweens::~Tweens() { removeDestroyHook(m_destroyHook); }

TweenId Tweens::to(DisplayObject& obj, TweenParams p) {
    Entry e{m_nextId++, &obj, m_nowMs + p.delayMs, p.timeMs, p.easing, false, false,
            p.x, p.y, p.alpha, p.xScale, p.yScale, p.rotation, {}, 0, std::move(p.onComplete)};
    // Without a delay the start values are read now. With one, begin() waits for the first
    // update() at or past startMs, so changes made to the object meanwhile become its starting
    // point.
    if (p.delayMs <= 0) {
        begin(e);
    }
    m_entries.push_back(std::move(e));
    return m_entries.back().id;
}

TweenId Tweens::from(DisplayObject& obj, TweenParams p) {
    // Swap: the object jumps to the given values and tweens back to where it was.
    auto swap = [](std::optional<float>& given, float& field) {
        if (given) {
            std::swap(*given, field);
        }
    };
    // The swap does not wait for delayMs: a delayed tween shows the given values while it waits.
    swap(p.x, obj.x);
    swap(p.y, obj.y);
    swap(p.alpha, obj.alpha);
    swap(p.xScale, obj.xScale);
    swap(p.yScale, obj.yScale);
    swap(p.rotation, obj.rotation);
    return to(obj, std::move(p));
}

void Tweens::begin(Entry& e) {
    e.started = true;
    DisplayObject& o = *e.target;
    auto add = [&](const std::optional<float>& end, float& field) {
        if (end) {
            e.channels[static_cast<std::size_t>(e.channelCount++)] = Channel{&field, field, *end};
        }
    };
    add(e.toX, o.x);
    add(e.toY, o.y);
    add(e.toAlpha, o.alpha);
    add(e.toXScale, o.xScale);
    add(e.toYScale, o.yScale);
    add(e.toRotation, o.rotation);
}

bool Tweens::cancel(TweenId id) {
    for (auto& e : m_entries) {
        if (e.id == id && !e.done) {
            e.done = true;
            e.onComplete = nullptr;
            return true;
        }
    }
    return false;
}

void Tweens::cancelAll(const DisplayObject& obj) {
    for (auto& e : m_entries) {
        if (e.target == &obj) {
            e.done = true;
            e.onComplete = nullptr;
        }
    }
}

void Tweens::cancelAll() {
    for (auto& e : m_entries) {
        e.done = true;
        e.onComplete = nullptr;
    }
}

void Tweens::update(double nowMs) {
    m_nowMs = nowMs;
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = m_entries[i];
        if (e.done || nowMs < e.startMs) {
            continue;
        }
        if (!e.started) {
            begin(e);
        }
        // With startMs 1000, timeMs 500 and nowMs 1250, t is 0.5; at k 0.5 a channel from 100 to
        // 200 is set to 150. A timeMs of 0 gives t 1, so the tween ends on its first update.
        const double t = e.timeMs > 0 ? (nowMs - e.startMs) / e.timeMs : 1.0;
        const double k = t >= 1.0 ? 1.0 : ease(e.easing, t);
        for (int n = 0; n < e.channelCount; ++n) {
            const Channel& c = e.channels[static_cast<std::size_t>(n)];
            *c.field = static_cast<float>(c.start + (c.end - c.start) * k);
        }
        if (t >= 1.0) {
            e.done = true;
            if (e.onComplete) {
                // Moved out because the entry, and its callback with it, is erased below before
                // the callbacks run.
                m_completions.push_back(std::move(e.onComplete));
            }
        }
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.done; });
    // Called once the list is settled: a completion may start tweens of its own.
    for (auto& fn : m_completions) {
        fn();
    }
    m_completions.clear();
}

std::size_t Tweens::activeCount() const {
    std::size_t n = 0;
    for (const auto& e : m_entries) {
        n += e.done ? 0 : 1;
    }
    return n;
}

}  // namespace eng
