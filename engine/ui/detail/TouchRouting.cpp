/*
 * Walks the display tree depth first, last child first, and offers the event to each receiving
 * object that has a handler and passes hitTest. Children are asked before their own group, and a
 * handler returning true ends the walk. Touches also report the object being handled through
 * claimed; taps do not.
 */
#include "engine/ui/detail/TouchRouting.h"

#include "engine/display/Group.h"

namespace eng::detail {
namespace {

// A fully transparent object still receives events when isHitTestable is set. An invisible one
// never does, and its children are skipped with it.
bool receives(const DisplayObject& o) { return o.isVisible && (o.alpha > 0.0f || o.isHitTestable); }

bool touchNode(DisplayObject& node, TouchEvent& e, DisplayObject*& claimed);

bool touchChildren(Group& g, TouchEvent& e, DisplayObject*& claimed) {
    // Topmost first; a handler may remove children, so walk by index.
    for (std::size_t i = g.numChildren(); i-- > 0;) {
        // The index is checked again because a handler may have shrunk the group: if 5 children
        // become 2 during the first call, indices 3 and 2 are skipped.
        if (i < g.numChildren() && touchNode(g.child(i), e, claimed)) {
            return true;
        }
    }
    return false;
}

bool touchNode(DisplayObject& node, TouchEvent& e, DisplayObject*& claimed) {
    if (!receives(node)) {
        return false;
    }
    if (auto* g = dynamic_cast<Group*>(&node); g != nullptr && touchChildren(*g, e, claimed)) {
        return true;
    }
    if (!node.onTouch || !node.hitTest(e.x, e.y)) {
        return false;
    }
    e.target = &node;
    // Set before the handler runs, so the caller can clear it if the handler destroys the object.
    // From the call on, node is not used again.
    claimed = &node;
    auto handler = node.onTouch;  // the object may be removed by its own handler
    if (handler(e)) {
        return true;
    }
    claimed = nullptr;
    return false;
}

bool tapNode(DisplayObject& node, TapEvent& e) {
    if (!receives(node)) {
        return false;
    }
    if (auto* g = dynamic_cast<Group*>(&node)) {
        for (std::size_t i = g->numChildren(); i-- > 0;) {
            if (i < g->numChildren() && tapNode(g->child(i), e)) {
                return true;
            }
        }
    }
    if (!node.onTap || !node.hitTest(e.x, e.y)) {
        return false;
    }
    e.target = &node;
    auto handler = node.onTap;
    return handler(e);
}

}  // namespace

bool routeTouch(Group& root, TouchEvent& e, DisplayObject*& claimed) {
    claimed = nullptr;
    return touchChildren(root, e, claimed);
}

bool routeTap(Group& root, TapEvent& e) {
    for (std::size_t i = root.numChildren(); i-- > 0;) {
        if (i < root.numChildren() && tapNode(root.child(i), e)) {
            return true;
        }
    }
    return false;
}

}  // namespace eng::detail
