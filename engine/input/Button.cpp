/*
 * Installs a touch handler that turns a display object into a button. A touch-down records the
 * scale, shrinks the object and takes the finger's focus, so later moves and the lift come back to
 * the same handler, which restores the scale and decides whether the press counts.
 */
#include "engine/input/Button.h"

#include <cmath>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/input/Input.h"

namespace eng {

void makeButton(DisplayObject& obj, Input& input, ButtonBehaviour behaviour) {
    struct State {
        ButtonBehaviour b;
        float baseX = 1, baseY = 1;
        bool pressed = false;
    };
    // Input calls a copy of onTouch. The shared pointer lets all copies work on one State, so a
    // press begun in one call is known in the next.
    auto state = std::make_shared<State>();
    state->b = std::move(behaviour);
    DisplayObject* self = &obj;
    Input* in = &input;
    obj.onTouch = [state, self, in](const TouchEvent& e) {
        auto inside = [&] {
            Vec2 p{e.x, e.y};
            if (const Group* parent = self->parent()) {
                // The object's x and y are in its parent's frame, so the finger is brought there
                // from content coordinates.
                p = parent->contentTransform().inverse().apply(p);
            }
            return std::abs(p.x - self->x) <= state->b.halfWidth && std::abs(p.y - self->y) <= state->b.halfHeight;
        };
        auto shrink = [&](bool on) {
            // Scales start from the stored base, so repeated moves don't compound.
            self->xScale = on ? state->baseX * state->b.pressedScale : state->baseX;
            self->yScale = on ? state->baseY * state->b.pressedScale : state->baseY;
        };
        switch (e.phase) {
            case TouchPhase::Began:
                // A second finger must not store the shrunk scale as the base: 0.9 would then
                // become 0.81.
                if (!state->pressed) {
                    state->baseX = self->xScale;
                    state->baseY = self->yScale;
                }
                state->pressed = true;
                shrink(true);
                in->setFocus(self, e.id);
                if (state->b.onDown) {
                    state->b.onDown();
                }
                return true;
            case TouchPhase::Moved:
                if (state->pressed) {
                    shrink(inside());
                }
                return true;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                if (!state->pressed) {
                    return true;
                }
                state->pressed = false;
                // Scale and focus are settled before onRelease runs, as self may be gone
                // afterwards. A cancelled touch never counts.
                const bool counts = e.phase == TouchPhase::Ended && inside();
                shrink(false);
                in->setFocus(nullptr, e.id);
                if (counts && state->b.onRelease) {
                    auto fn = state->b.onRelease;  // the handler may destroy the button
                    fn();
                }
                return true;
            }
        }
        return true;
    };
}

}  // namespace eng
