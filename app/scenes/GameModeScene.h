#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace eng {
class Box;
}

namespace app {

struct AppState;

/// The stored game mode: "x" for the no-nitro mode, "" (the nitro mode) for
/// anything else, so a damaged record never reaches a script name or a path.
[[nodiscard]] std::string readGameMode(const eng::Box& record);
/// The mode the menu's switch turns to: "" from "x", "x" from anything else.
[[nodiscard]] std::string otherGameMode(const std::string& mode);

/// "gamemode": the one-time choice between the nitro mode ("GameMode" "")
/// and the no-nitro mode ("x"). A choice is stored with "GoGameMode" false,
/// so the screen never comes back, and leads straight to the loader.
class GameModeScene final : public eng::Scene {
public:
    explicit GameModeScene(AppState& app);

private:
    void choose(const std::string& mode);

    AppState& m_app;
    bool m_soundOn = true;
    bool m_chosen = false;
};

}  // namespace app
