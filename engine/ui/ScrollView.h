#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/display/Group.h"
#include "engine/display/Transform.h"

namespace eng {

class Rect;
class Runtime;

namespace detail {
class ClipGroup;
}

/// How a scroll view is made (sizes in content units).
struct ScrollViewOptions {
    float x = 160;  ///< the viewport's anchor point in the parent's frame (its centre by default)
    float y = 240;
    float width = 320;  ///< viewport size
    float height = 480;
    /// Scrollable content is at least this big (0: the viewport's size); it
    /// grows to hold whatever is inserted below or right of it.
    float scrollWidth = 0;
    float scrollHeight = 0;
    bool verticalScroll = true;
    bool horizontalScroll = false;
    std::optional<Color> backgroundColor;  ///< none: see-through
    bool showScrollBar = true;
    /// How far a finger moves before the view scrolls and takes the touch from
    /// whatever it went down on.
    float dragThreshold = 5;
    /// Share of the fling speed kept every 1/60 s after the finger lifts.
    float friction = 0.972f;
    /// Pulling past an edge stretches and springs back; off: the content stops at its edges.
    bool elastic = true;
};

/// A viewport onto a bigger content group that the finger drags, with
/// momentum, elastic edges and a scroll bar. Callers insert into content().
/// Objects with touch handlers inside keep working: a touch goes to them
/// first, and once it drags past the threshold they receive it as Cancelled
/// and the view scrolls. Drawing and touches are limited to the viewport.
/// Made with newScrollView.
///
/// Content offsets follow the content's position in the viewport: 0 is the
/// top (or left) edge, and scrolling down makes contentY() negative.
class ScrollView final : public Group {
public:
    ScrollView(Runtime& runtime, const ScrollViewOptions& options);
    ~ScrollView() override;

    /// The group that scrolls; its (0, 0) is the viewport's top-left corner at offset 0.
    [[nodiscard]] Group& content() { return *m_content; }

    [[nodiscard]] float contentX() const;
    [[nodiscard]] float contentY() const;
    /// Moves the content to offset y (see above) over timeMs (0: at once),
    /// kept within the scroll range. Stops any fling in progress.
    void scrollToY(float offsetY, double timeMs = 0);
    void scrollTo(float offsetX, float offsetY, double timeMs = 0);

    /// Minimum content size; the content still grows with what it holds.
    void setScrollHeight(float h) { m_minScrollH = h; }
    void setScrollWidth(float w) { m_minScrollW = w; }
    /// The size the content is scrolled over now.
    [[nodiscard]] float scrollHeight() const;
    [[nodiscard]] float scrollWidth() const;

    /// True while a finger drags the content or it is still moving.
    [[nodiscard]] bool isScrolling() const;

    [[nodiscard]] float width() const override { return m_viewW; }
    [[nodiscard]] float height() const override { return m_viewH; }
    [[nodiscard]] Affine localTransform() const override;
    [[nodiscard]] bool hitTest(float cx, float cy) const override;

private:
    /// Motion of the content along one axis.
    struct Axis {
        bool enabled = false;
        float dragStart = 0;  ///< content offset when the finger went down
        float velocity = 0;   ///< units per ms
        float tweenFrom = 0, tweenTo = 0;
    };
    enum class Motion { Idle, Dragging, Fling, Tween };

    bool handleTouch(const TouchEvent& e);
    bool handleTap(const TapEvent& e);
    void startDrag(const TouchEvent& e);
    void drag(const TouchEvent& e);
    void release(double nowMs);
    void forwardToInner(const TouchEvent& e, TouchPhase phase);
    void onFrame(double nowMs);
    void tweenTo(float x, float y, double timeMs, double nowMs);
    void ensureTicking();
    void updateScrollBar(double nowMs);
    void refreshRange();
    [[nodiscard]] float& offset(bool vertical);
    [[nodiscard]] float minOffset(bool vertical) const;
    [[nodiscard]] float viewSize(bool vertical) const { return vertical ? m_viewH : m_viewW; }
    [[nodiscard]] Axis& axis(bool vertical) { return vertical ? m_vertical : m_horizontal; }

    Runtime& m_runtime;
    ScrollViewOptions m_options;
    float m_viewW;
    float m_viewH;
    float m_minScrollW;
    float m_minScrollH;
    Rect* m_background = nullptr;
    detail::ClipGroup* m_clip = nullptr;
    Group* m_content = nullptr;
    Rect* m_scrollBar = nullptr;

    Axis m_vertical;
    Axis m_horizontal;
    Motion m_motion = Motion::Idle;
    float m_rangeMinX = 0;  ///< lowest content offsets, taken when a gesture or scroll starts
    float m_rangeMinY = 0;
    Vec2 m_dragFinger;      ///< where the finger was when the drag started
    double m_tweenStartMs = 0;
    double m_tweenMs = 0;
    double m_lastFrameMs = 0;
    int m_touchId = -1;            ///< the finger that scrolls, -1 when none
    DisplayObject* m_inner = nullptr;  ///< what the finger went down on, until the drag starts
    bool m_lastTouchScrolled = false;  ///< swallows the tap that follows a drag
    std::vector<std::pair<double, Vec2>> m_samples;  ///< recent finger positions, for the fling speed
    double m_lastMotionMs = 0;
    int m_frameListener = 0;
    int m_destroyHook = 0;
    std::shared_ptr<bool> m_alive;  ///< handlers may destroy the view under our feet
};

/// Creates a scroll view at the top of parent.
ScrollView* newScrollView(Group& parent, Runtime& runtime, const ScrollViewOptions& options);

}  // namespace eng
