#pragma once

#include "engine/scene/Scene.h"

namespace app {

struct AppState;

/// "neterror": the one answer to a failed race-server request. Continue leads
/// to the scene named in "errorscene", which it resets to "loader".
class NetErrorScene final : public eng::Scene {
public:
    explicit NetErrorScene(AppState& app);

private:
    void onContinue();
    AppState& m_app;
    bool m_soundOn = true;
};

}  // namespace app
