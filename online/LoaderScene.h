#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Timers.h"
#include "engine/anim/Tweens.h"
#include "engine/net/HttpTypes.h"
#include "online/RaceClient.h"
#include "engine/scene/Scene.h"

namespace app {
struct AppState;
}

namespace eng {
class Rect;
class Image;
}  // namespace eng

namespace online {


/// "loader": stands between a fresh start of online play and the menu. Signs
/// in to the game services, registers a player who has no id yet, fetches the
/// opponent for the current track and that opponent's picture, then shows the
/// menu ("updatename" for a new player without a game-services name). Any
/// failed or unreadable answer leads to "neterror", whose Continue starts the
/// loader over.
class LoaderScene final : public eng::Scene {
public:
    explicit LoaderScene(app::AppState& app);
    ~LoaderScene() override;
    LoaderScene(const LoaderScene&) = delete;
    LoaderScene& operator=(const LoaderScene&) = delete;

private:
    void buildScreen(bool showNewTrack);
    void sweepGlint();
    /// Cancels the bar's tween, sets its fill and grows it to `to` over `ms`.
    void setFill(float from, float to, double ms);

    void signIn();
    void loadServicesPlayer();
    void afterSignIn();
    void registerPlayer();
    void fetchOpponent(bool justRegistered);

    /// Posts a request to the race server; onAnswer hears how it ended.
    void send(const Request& request, AnswerHandler onAnswer);
    void after(double ms, std::function<void()> step);
    void leave(const std::string& scene);
    void fail(const std::string& why);

    app::AppState& m_app;
    std::string m_next;
    std::string m_servicesName;  ///< empty until one is obtained
    std::string m_servicesId;    ///< empty until one is obtained
    eng::Rect* m_bar = nullptr;
    eng::Rect* m_glint = nullptr;
    eng::TweenId m_barTween = 0;
    eng::TweenId m_glintTween = 0;
    eng::TimerId m_timer = 0;
    eng::RequestId m_request = 0;
    bool m_left = false;
    /// Callbacks of the game services cannot be withdrawn: they check this.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace online
