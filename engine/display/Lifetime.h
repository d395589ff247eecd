#pragma once

#include <functional>

namespace eng {

class DisplayObject;

/// Services that keep links to display objects (touch focus, physics bodies,
/// tweens) register here to learn when one is destroyed.
using DestroyHook = std::function<void(DisplayObject*)>;
[[nodiscard]] int addDestroyHook(DestroyHook hook);
void removeDestroyHook(int id);

namespace detail {
void notifyDestroyed(DisplayObject* object);
}

}  // namespace eng
