#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Timers.h"
#include "engine/net/HttpTypes.h"
#include "online/RaceClient.h"
#include "online/Requests.h"

namespace app {
struct AppState;
}

namespace eng {
class Box;
}

namespace online {

/// Who the record says the player is: the id and the secret key that every
/// request naming the player carries.
[[nodiscard]] Player playerFromRecord(const eng::Box& record);

/// The race server requests, timers and avatar fetch of one online scene.
/// Whatever is still under way when the scene goes is withdrawn with it, so a
/// late answer never reaches a screen that is gone. One per scene.
class ServerCall {
public:
    explicit ServerCall(app::AppState& app) : m_app(app) {}
    ~ServerCall();
    ServerCall(const ServerCall&) = delete;
    ServerCall& operator=(const ServerCall&) = delete;

    /// Posts a request; onAnswer hears the error flag and the answer text.
    void send(const Request& request, AnswerHandler onAnswer);
    /// Runs `step` once after `ms` on the frame loop.
    void after(double ms, std::function<void()> step);
    /// The opponent's game-services picture into "op.png", then `done`.
    void fetchOpponentPicture(const std::string& servicesId, std::function<void()> done);

    /// The network error path of a screen: "errorscene" names where the error
    /// screen's Continue leads, saved, then the switch to "neterror".
    void failTo(const char* returnScene, const std::string& why);

private:
    app::AppState& m_app;
    std::vector<eng::RequestId> m_requests;
    std::vector<eng::TimerId> m_timers;
    /// Callbacks of the game services cannot be withdrawn: they check this.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace online
