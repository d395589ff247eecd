/*
 * Keeps one process-wide list of hooks and calls them, in the order they were added, for an object
 * reported as destroyed.
 */
#include "engine/display/Lifetime.h"

#include <utility>
#include <vector>

namespace eng {
namespace {

struct HookEntry {
    int id;
    DestroyHook hook;
};

std::vector<HookEntry>& hooks() {
    static std::vector<HookEntry> list;
    return list;
}

}  // namespace

int addDestroyHook(DestroyHook hook) {
    static int nextId = 1;
    hooks().push_back({nextId, std::move(hook)});
    return nextId++;
}

void removeDestroyHook(int id) {
    auto& list = hooks();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
            list.erase(it);
            return;
        }
    }
}

void detail::notifyDestroyed(DisplayObject* object) {
    // A hook must not add or remove hooks, as that would invalidate this loop's iterators.
    for (const auto& entry : hooks()) {
        entry.hook(object);
    }
}

}  // namespace eng
