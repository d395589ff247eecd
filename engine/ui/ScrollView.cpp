/*
 * Shows a larger content group through a clipped window and moves it by finger, by momentum or by
 * a timed scroll. A touch goes first to whatever lies in the content, while the view keeps the
 * focus; once the finger passes the drag threshold, that object gets a cancel and the content
 * follows the finger. Release turns recent finger samples into a speed, and a frame listener runs
 * the fling, the spring back from an edge and the fading bar, then removes itself when all is at
 * rest. Offsets are zero or negative within the range, and m_motion says which kind of movement is
 * in charge.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Easing.h"
#include "engine/core/Runtime.h"
#include "engine/display/Lifetime.h"
#include "engine/display/Shapes.h"
#include "engine/ui/detail/BoxHit.h"
#include "engine/ui/detail/ClipGroup.h"
#include "engine/ui/detail/TouchRouting.h"

namespace eng {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kVelocityWindowMs = 100;  // finger speed is measured over this last stretch
constexpr float kMaxSpeed = 8.0f;          // units per ms; a wild flick cannot throw the list further
constexpr float kStopSpeed = 0.01f;        // below this a fling has come to rest
constexpr float kCatchSpeed = 0.1f;        // a touch on a list moving faster only stops it
constexpr float kEdgeBrake = 0.55f;        // speed kept per frame while a fling runs past an edge
constexpr float kMaxOvershoot = 0.2f;      // of the viewport, for a fling past an edge
constexpr double kSpringMs = 300;
constexpr float kBarAlpha = 0.45f;
constexpr float kBarWidth = 3;
constexpr float kBarInset = 3;
constexpr float kBarMinLength = 24;
constexpr double kBarHoldMs = 400;
constexpr double kBarFadeMs = 300;

// Past an edge the content follows the finger less and less (it never leaves
// more than `dim` beyond the edge), so the pull feels like a stretch.
float stretched(float over, float dim) { return (1.0f - 1.0f / (over * 0.55f / dim + 1.0f)) * dim; }

}  // namespace

// View sizes are held to at least 1 because they serve as divisors in the stretch at the edges.
ScrollView::ScrollView(Runtime& runtime, const ScrollViewOptions& options)
    : m_runtime(runtime),
      m_options(options),
      m_viewW(std::max(1.0f, options.width)),
      m_viewH(std::max(1.0f, options.height)),
      m_minScrollW(options.scrollWidth),
      m_minScrollH(options.scrollHeight),
      m_alive(std::make_shared<bool>(true)) {
    x = options.x;
    y = options.y;
    if (options.backgroundColor) {
        m_background = create<Rect>(m_viewW, m_viewH);
        m_background->anchorX = 0;
        m_background->anchorY = 0;
        m_background->setFillColor(*options.backgroundColor);
    }
    // Creation order is drawing order: background, clipped content, then the bar. The bar sits
    // outside the content group, so it does not scroll away.
    m_clip = create<detail::ClipGroup>(m_viewW, m_viewH);
    m_content = m_clip->newGroup();
    if (options.showScrollBar) {
        m_scrollBar = create<Rect>(kBarWidth, kBarMinLength, kBarWidth / 2);
        // With this anchor the bar is placed by its top right corner.
        m_scrollBar->anchorX = 1;
        m_scrollBar->anchorY = 0;
        m_scrollBar->setFillColor(0, 0, 0);
        m_scrollBar->alpha = 0;
    }
    m_vertical.enabled = options.verticalScroll;
    m_horizontal.enabled = options.horizontalScroll;
    onTouch = [this](const TouchEvent& e) { return handleTouch(e); };
    onTap = [this](const TapEvent& e) { return handleTap(e); };
    // m_inner is a plain pointer to an object in the content, which may be destroyed while the
    // finger is still down.
    m_destroyHook = addDestroyHook([this](DisplayObject* gone) {
        if (gone == m_inner) {
            m_inner = nullptr;
        }
    });
}

// The shared flag is cleared before anything else. Touch code further up the stack holds its own
// copy and tests it after running foreign handlers, so it can return without touching a destroyed
// view.
ScrollView::~ScrollView() {
    *m_alive = false;
    removeDestroyHook(m_destroyHook);
    if (m_frameListener != 0) {
        m_runtime.removeFrameListener(m_frameListener);
    }
}

ScrollView* newScrollView(Group& parent, Runtime& runtime, const ScrollViewOptions& options) {
    return parent.create<ScrollView>(runtime, options);
}

// ---- geometry ---------------------------------------------------------------

Affine ScrollView::localTransform() const { return DisplayObject::localTransform(); }

bool ScrollView::hitTest(float cx, float cy) const {
    return detail::hitsBox(*this, cx, cy, m_viewW, m_viewH);
}

float ScrollView::contentX() const { return m_content->x; }
float ScrollView::contentY() const { return m_content->y; }

// The lower end of the content decides the height, but never less than the configured scroll
// height or, without one, the view itself. An empty group is not measured.
float ScrollView::scrollHeight() const {
    const float base = m_minScrollH > 0 ? m_minScrollH : m_viewH;
    return m_content->numChildren() == 0 ? base : std::max(base, m_content->contentBoundsLocal().yMax);
}

float ScrollView::scrollWidth() const {
    const float base = m_minScrollW > 0 ? m_minScrollW : m_viewW;
    return m_content->numChildren() == 0 ? base : std::max(base, m_content->contentBoundsLocal().xMax);
}

float& ScrollView::offset(bool vertical) { return vertical ? m_content->y : m_content->x; }

float ScrollView::minOffset(bool vertical) const {
    return vertical ? m_rangeMinY : m_rangeMinX;
}

// The smallest allowed offset per axis; the largest is always 0. Content 1000 high in a view of
// 300 gives -700, and content that fits gives 0, so it cannot scroll. The result is cached when a
// touch begins, on release and in scrollTo, and the motion code works from that.
void ScrollView::refreshRange() {
    m_rangeMinY = std::min(0.0f, m_viewH - scrollHeight());
    m_rangeMinX = std::min(0.0f, m_viewW - scrollWidth());
}

bool ScrollView::isScrolling() const { return m_motion != Motion::Idle; }

// ---- touches ----------------------------------------------------------------

bool ScrollView::handleTouch(const TouchEvent& e) {
    Input& input = m_runtime.input();
    switch (e.phase) {
        case TouchPhase::Began: {
            // The focus is checked as well as the id, so an id left over from a touch that never
            // ended cannot lock out new fingers.
            if (m_touchId >= 0 && m_touchId != e.id && input.focus(m_touchId) == this) {
                return true;  // one finger scrolls at a time; the others do nothing here
            }
            if (!hitTest(e.x, e.y)) {
                // Only a focus left over from a touch whose end never came sends one from
                // elsewhere: let it go rather than scroll from a far corner of the screen.
                input.setFocus(nullptr, e.id);
                m_touchId = -1;
                m_motion = Motion::Idle;
                return true;
            }
            // Read before the velocities are cleared below. A touch that catches a fast fling is
            // marked as having scrolled: nothing in the content sees it, and the tap that may
            // follow is swallowed.
            const float speed = std::max(std::abs(m_vertical.velocity), std::abs(m_horizontal.velocity));
            const bool caught = m_motion == Motion::Fling && speed > kCatchSpeed;
            m_touchId = e.id;
            m_motion = Motion::Idle;
            m_vertical.velocity = 0;
            m_horizontal.velocity = 0;
            m_lastTouchScrolled = caught;
            m_samples.clear();
            m_samples.emplace_back(e.timeMs, Vec2{e.x, e.y});
            refreshRange();
            m_inner = nullptr;
            if (!caught) {
                TouchEvent inner = e;
                // The handlers run by routeTouch may destroy this view, so the flag is copied to
                // the stack beforehand.
                auto alive = m_alive;
                detail::routeTouch(*m_content, inner, m_inner);
                if (!*alive) {
                    return true;
                }
            }
            // Whatever took the touch, the view keeps watching it to see whether it becomes a drag.
            input.setFocus(this, e.id);
            return true;
        }
        case TouchPhase::Moved: {
            if (e.id != m_touchId) {
                return true;
            }
            if (m_motion != Motion::Dragging) {
                // Only enabled axes count: a sideways swipe over a list that scrolls vertically
                // stays with the object under the finger.
                const bool past = (m_vertical.enabled && std::abs(e.y - e.yStart) > m_options.dragThreshold) ||
                                  (m_horizontal.enabled && std::abs(e.x - e.xStart) > m_options.dragThreshold);
                if (!past) {
                    forwardToInner(e, TouchPhase::Moved);
                    return true;
                }
                auto alive = m_alive;
                startDrag(e);
                if (!*alive) {
                    return true;
                }
            }
            drag(e);
            return true;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (e.id != m_touchId) {
                return true;
            }
            // Cleared before forwarding, because forwardToInner takes the focus back for as long
            // as this id is the current touch.
            m_touchId = -1;
            auto alive = m_alive;
            forwardToInner(e, e.phase);
            if (!*alive) {
                return true;
            }
            // The inner handler may have passed the focus to something else, which must then keep
            // it.
            if (input.focus(e.id) == this) {
                input.setFocus(nullptr, e.id);
            }
            release(e.timeMs);
            return true;
        }
    }
    return true;
}

bool ScrollView::handleTap(const TapEvent& e) {
    // The flag is used up by this one tap, so the next tap reaches the content unless its touch
    // scrolled too.
    if (m_lastTouchScrolled) {
        m_lastTouchScrolled = false;
        return true;  // the touch moved the list; it was no tap on what lies in it
    }
    TapEvent tap = e;
    detail::routeTap(*m_content, tap);
    return true;  // the list covers what lies beneath it
}

void ScrollView::forwardToInner(const TouchEvent& e, TouchPhase phase) {
    DisplayObject* target = m_inner;
    if (target == nullptr) {
        return;
    }
    const bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (last) {
        // Cleared before the handler runs, so the object cannot be sent a second end or cancel for
        // the same touch.
        m_inner = nullptr;
    }
    if (target->onTouch) {
        TouchEvent f = e;
        f.phase = phase;
        f.target = target;
        // Called through a copy: the handler may replace onTouch or destroy the target, which
        // would otherwise destroy the function while it runs.
        auto handler = target->onTouch;
        auto alive = m_alive;
        handler(f);
        if (!*alive) {
            return;
        }
    }
    // The inner handler may have taken or dropped the focus; the view keeps it while the finger is down.
    if (m_touchId == e.id) {
        m_runtime.input().setFocus(this, e.id);
    }
}

void ScrollView::startDrag(const TouchEvent& e) {
    m_motion = Motion::Dragging;
    m_lastTouchScrolled = true;
    // The content follows the finger from where it crossed the threshold, so it does not jump.
    const float t = m_options.dragThreshold;
    // The reference point is the finger's position limited to the threshold on each axis. With a
    // threshold of 10 and a finger already 14 units down, it lies at 10, so the content starts
    // with a move of 4 rather than 14.
    m_dragFinger = {e.xStart + std::clamp(e.x - e.xStart, -t, t), e.yStart + std::clamp(e.y - e.yStart, -t, t)};
    m_vertical.dragStart = m_content->y;
    m_horizontal.dragStart = m_content->x;
    // The object under the finger learns that its press is off, so a button can drop its pressed
    // state and does not fire on release.
    forwardToInner(e, TouchPhase::Cancelled);
    ensureTicking();
}

void ScrollView::drag(const TouchEvent& e) {
    for (const bool vertical : {true, false}) {
        Axis& a = axis(vertical);
        if (!a.enabled) {
            continue;
        }
        // Worked out from the start of the drag, not from the last position. The stretch therefore
        // does not build up from move to move, and a finger that goes back retraces the same path.
        const float raw = a.dragStart + (vertical ? e.y - m_dragFinger.y : e.x - m_dragFinger.x);
        const float lo = minOffset(vertical);
        const float dim = viewSize(vertical);
        float& pos = offset(vertical);
        if (!m_options.elastic) {
            pos = std::clamp(raw, lo, 0.0f);
        } else if (raw > 0) {
            // Pulling 100 units past the edge of a 300 high view moves the content about 46.
            pos = stretched(raw, dim);
        } else if (raw < lo) {
            pos = lo - stretched(lo - raw, dim);
        } else {
            pos = raw;
        }
    }
    m_samples.emplace_back(e.timeMs, Vec2{e.x, e.y});
    // Drops the oldest eight, which leaves nine, so a long drag does not grow the list without
    // end.
    if (m_samples.size() > 16) {
        m_samples.erase(m_samples.begin(), m_samples.begin() + 8);
    }
    m_lastMotionMs = e.timeMs;
}

void ScrollView::release(double nowMs) {
    const bool wasDragging = m_motion == Motion::Dragging;
    m_motion = Motion::Idle;
    Vec2 v{0, 0};
    if (wasDragging && !m_samples.empty()) {
        const auto& last = m_samples.back();
        // A finger that rested before lifting throws nothing.
        if (nowMs - last.first <= kVelocityWindowMs) {
            for (const auto& s : m_samples) {
                // Picks the oldest sample inside the window and compares it with the last. With
                // samples at 0, 50, 120 and 160 ms the window opens at 60, so 120 is used; 20
                // units moved since then give 20 / 40 = 0.5 units per ms. Requiring an earlier
                // time keeps dt above zero.
                if (s.first >= last.first - kVelocityWindowMs && s.first < last.first) {
                    const auto dt = static_cast<float>(last.first - s.first);
                    v = {(last.second.x - s.second.x) / dt, (last.second.y - s.second.y) / dt};
                    break;
                }
            }
        }
    }
    m_vertical.velocity = m_vertical.enabled ? std::clamp(v.y, -kMaxSpeed, kMaxSpeed) : 0.0f;
    m_horizontal.velocity = m_horizontal.enabled ? std::clamp(v.x, -kMaxSpeed, kMaxSpeed) : 0.0f;
    // The content may have changed size during the drag, so the range is measured again before
    // deciding whether the list lies within it.
    refreshRange();
    const bool inside = m_content->y <= 0 && m_content->y >= m_rangeMinY && m_content->x <= 0 &&
                        m_content->x >= m_rangeMinX;
    // The frame step settles a moving or stretched list: coasting, then springing back if need be.
    const bool still = m_vertical.velocity == 0 && m_horizontal.velocity == 0 && inside;
    // A list left stretched counts as a fling even at zero speed: the next frame finds it outside
    // the range and starts the spring.
    m_motion = still ? Motion::Idle : Motion::Fling;
    m_lastMotionMs = nowMs;
    ensureTicking();
}

// ---- motion -----------------------------------------------------------------

void ScrollView::scrollToY(float py, double timeMs) { scrollTo(m_content->x, py, timeMs); }

// Targets are content offsets, so scrolling down means negative values. They are clamped to the
// range, and a disabled axis keeps its place.
void ScrollView::scrollTo(float px, float py, double timeMs) {
    refreshRange();
    const float tx = m_horizontal.enabled ? std::clamp(px, m_rangeMinX, 0.0f) : m_content->x;
    const float ty = m_vertical.enabled ? std::clamp(py, m_rangeMinY, 0.0f) : m_content->y;
    m_vertical.velocity = 0;
    m_horizontal.velocity = 0;
    const double now = m_runtime.nowMs();
    // Zero or negative time means a jump, with no tween started.
    if (timeMs <= 0) {
        m_content->x = tx;
        m_content->y = ty;
        m_motion = Motion::Idle;
        return;
    }
    tweenTo(tx, ty, timeMs, now);
}

// Shared by scrollTo and the spring back from an edge. Both axes always run together; one that is
// already in place gets equal start and end values.
void ScrollView::tweenTo(float tx, float ty, double timeMs, double nowMs) {
    m_horizontal.tweenFrom = m_content->x;
    m_horizontal.tweenTo = tx;
    m_vertical.tweenFrom = m_content->y;
    m_vertical.tweenTo = ty;
    m_tweenStartMs = nowMs;
    m_tweenMs = timeMs;
    m_motion = Motion::Tween;
    m_lastMotionMs = nowMs;
    ensureTicking();
}

void ScrollView::ensureTicking() {
    // Reset even when the listener is already running, so the first step does not count the time
    // spent before this motion began.
    m_lastFrameMs = m_runtime.nowMs();
    if (m_frameListener == 0) {
        m_frameListener = m_runtime.addFrameListener([this](const FrameEvent& f) { onFrame(f.timeMs); });
    }
}

void ScrollView::onFrame(double nowMs) {
    // The cap keeps a long pause between frames from throwing the list far in one step.
    const double dt = std::clamp(nowMs - m_lastFrameMs, 0.0, 50.0);
    m_lastFrameMs = nowMs;
    if (m_motion == Motion::Fling) {
        // Friction and edge brake are factors per 60 Hz frame. Raising them to the number of such
        // frames in dt makes a fling slow down alike at other frame rates; a step of 33.3 ms
        // applies the factor twice.
        const auto frames = static_cast<float>(dt / kFrameMs);
        bool moving = false;
        bool outside = false;
        for (const bool vertical : {true, false}) {
            Axis& a = axis(vertical);
            if (!a.enabled) {
                continue;
            }
            float& pos = offset(vertical);
            const float lo = minOffset(vertical);
            pos += a.velocity * static_cast<float>(dt);
            // Distance beyond whichever edge was crossed: with a lower limit of -700, an offset of
            // -720 gives 20.
            const float over = pos > 0 ? pos : (pos < lo ? lo - pos : 0.0f);
            if (over > 0) {
                if (!m_options.elastic) {
                    pos = std::clamp(pos, lo, 0.0f);
                    a.velocity = 0;
                } else {
                    outside = true;
                    // A speed of 2 falls to 1.1 after one frame and about 0.6 after two. Beyond a
                    // fifth of the view it is cut to 0, so the spring can begin.
                    a.velocity *= std::pow(kEdgeBrake, frames);
                    if (over > viewSize(vertical) * kMaxOvershoot) {
                        a.velocity = 0;
                    }
                }
            } else {
                a.velocity *= std::pow(m_options.friction, frames);
            }
            if (std::abs(a.velocity) > kStopSpeed) {
                moving = true;
            } else {
                a.velocity = 0;
            }
        }
        // Both axes must be at rest before the spring starts, since the tween drives them together
        // and would cut short one that is still coasting.
        if (moving) {
            m_lastMotionMs = nowMs;
        } else if (outside) {
            tweenTo(std::clamp(m_content->x, m_rangeMinX, 0.0f), std::clamp(m_content->y, m_rangeMinY, 0.0f),
                    kSpringMs, nowMs);
        } else {
            m_motion = Motion::Idle;
        }
    } else if (m_motion == Motion::Tween) {
        // The end time is reached exactly at t = 1, and a tween without length counts as finished
        // instead of dividing by zero.
        const double t = m_tweenMs > 0 ? std::clamp((nowMs - m_tweenStartMs) / m_tweenMs, 0.0, 1.0) : 1.0;
        // The ease-out covers most of the way early: at half the time it is at 0.75, so a scroll
        // from 0 to -100 stands at -75.
        const auto k = static_cast<float>(ease(Easing::OutQuad, t));
        m_content->x = m_horizontal.tweenFrom + (m_horizontal.tweenTo - m_horizontal.tweenFrom) * k;
        m_content->y = m_vertical.tweenFrom + (m_vertical.tweenTo - m_vertical.tweenFrom) * k;
        m_lastMotionMs = nowMs;
        if (t >= 1.0) {
            m_motion = Motion::Idle;
        }
    } else if (m_motion == Motion::Dragging) {
        // The finger moves the content; the bar only needs to stay lit.
    }
    updateScrollBar(nowMs);
    // Frames are still needed after the content stops, until the bar has faded out. Then the
    // listener goes, and ensureTicking adds it again for the next motion.
    const bool barDark = m_scrollBar == nullptr || m_scrollBar->alpha <= 0.0f;
    if (m_motion == Motion::Idle && barDark) {
        m_runtime.removeFrameListener(m_frameListener);
        m_frameListener = 0;
    }
}

void ScrollView::updateScrollBar(double nowMs) {
    if (m_scrollBar == nullptr) {
        return;
    }
    // Recovers the content height from the cached range: 300 - (-700) = 1000. Content that exceeds
    // the view by half a unit or less shows no bar, which also keeps the division below away from
    // zero.
    const float contentH = m_viewH - m_rangeMinY;
    if (!m_vertical.enabled || contentH <= m_viewH + 0.5f) {
        m_scrollBar->alpha = 0;
        return;
    }
    const float track = m_viewH - 2 * kBarInset;
    // The bar takes the share of the track that the view takes of the content. For 300 of 1000,
    // the track is 294 and the bar 88.2 long; very long content still leaves a bar of 24.
    const float length = std::max(kBarMinLength, track * m_viewH / contentH);
    // Clamped because a stretched list lies outside the range, and the bar must stay on its track.
    const float along = std::clamp(-m_content->y / (contentH - m_viewH), 0.0f, 1.0f);
    m_scrollBar->setSize(kBarWidth, length);
    m_scrollBar->x = m_viewW - kBarInset;
    m_scrollBar->y = kBarInset + (track - length) * along;
    // Time counts as idle from the last movement. The bar holds for 400 ms and fades over the next
    // 300, so after 550 ms it is at half its usual alpha and after 700 it is dark.
    const double idle = m_motion == Motion::Idle ? nowMs - m_lastMotionMs : 0.0;
    const double fade = std::clamp((idle - kBarHoldMs) / kBarFadeMs, 0.0, 1.0);
    m_scrollBar->alpha = kBarAlpha * static_cast<float>(1.0 - fade);
}

}  // namespace eng
