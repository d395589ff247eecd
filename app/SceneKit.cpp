/*
 * Provides the backdrop, back-key and button helpers that scenes share.
 */
#include "app/SceneKit.h"

#include "app/AppState.h"
#include "engine/core/Runtime.h"
#include "engine/input/Button.h"

namespace app {

eng::Image* addBackdrop(eng::Group& view) {
    // The point (160, 240) is the middle of a 320 × 480 area.
    return view.newImage("images/bg.png", 160, 240, 384, 720);
}

void installBack(AppState& app, std::function<void()> handler) {
    if (!app.IsAndroid) {
        return;
    }
    app.backFunc = nullptr;
    app.backFunc = std::move(handler);
}

eng::Image* addImageButton(AppState& app, eng::Group& view, const std::string& image, float x, float y, float w,
                           float h, std::function<void()> onPress, float halfWidth, float halfHeight) {
    eng::Image* button = view.newImage(image, x, y, w, h);
    eng::ButtonBehaviour b;
    // Zero or a negative value, such as the default -1, means half the drawn size: a width of 100
    // gives 50.
    b.halfWidth = halfWidth > 0 ? halfWidth : w / 2;
    b.halfHeight = halfHeight > 0 ? halfHeight : h / 2;
    // Despite its name, onPress runs on release, not on touch-down.
    b.onRelease = std::move(onPress);
    eng::makeButton(*button, app.runtime.input(), std::move(b));
    return button;
}

}  // namespace app
