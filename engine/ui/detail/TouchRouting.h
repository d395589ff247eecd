#pragma once

#include "engine/input/Events.h"

namespace eng {
class DisplayObject;
class Group;
}  // namespace eng

namespace eng::detail {

/// Hands a touch to the children of `root` as the runtime hands touches to the
/// stage: topmost shown object under the finger first, until a handler
/// consumes it. `claimed` points at each object while its handler runs and
/// stays on the one that consumed (null when none did); the caller keeps it
/// cleared if that object is destroyed.
bool routeTouch(Group& root, TouchEvent& e, DisplayObject*& claimed);

/// The same for a tap.
bool routeTap(Group& root, TapEvent& e);

}  // namespace eng::detail
