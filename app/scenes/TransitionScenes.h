#pragma once

#include "engine/anim/Timers.h"
#include "engine/scene/Scene.h"

namespace app {

struct AppState;

/// "resetimg": after a second, puts the opponent avatar downloaded during the
/// race ("optemp.png") in place of "op.png", then shows the menu.
class ResetImgScene final : public eng::Scene {
public:
    explicit ResetImgScene(AppState& app);
    ~ResetImgScene() override;
    ResetImgScene(const ResetImgScene&) = delete;
    ResetImgScene& operator=(const ResetImgScene&) = delete;

private:
    void swapAvatar();
    AppState& m_app;
    eng::TimerId m_timer = 0;  ///< the swap, cancelled with the scene
};

/// "restart": stops the race's engine sound and builds a fresh race two
/// seconds later.
class RestartScene final : public eng::Scene {
public:
    explicit RestartScene(AppState& app);
};

}  // namespace app
