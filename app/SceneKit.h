#pragma once

#include <functional>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"

namespace app {

struct AppState;

/// Pieces every scene builds with.

/// The full-screen sky backdrop, covering taller screens than 320 × 480 too.
eng::Image* addBackdrop(eng::Group& view);

/// Installs a scene's back handler: empties the slot, then stores the handler,
/// only while the device has a back key.
void installBack(AppState& app, std::function<void()> handler);

/// An image button drawn w × h at (x, y): shrinks on touch-down, counts a
/// release inside the box of halfWidth × halfHeight about its centre.
eng::Image* addImageButton(AppState& app, eng::Group& view, const std::string& image, float x, float y, float w,
                           float h, std::function<void()> onPress, float halfWidth = -1, float halfHeight = -1);

}  // namespace app
