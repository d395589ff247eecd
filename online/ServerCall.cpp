/*
 * Runs the requests, timers and avatar fetch of one online scene and withdraws what is unfinished
 * when the scene is destroyed. Requests and timers are kept by id so the destructor can cancel
 * them; the delay callback given to the avatar fetch checks m_alive instead. failTo is the common
 * way out to the error screen.
 */
#include "online/ServerCall.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneNames.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/Http.h"
#include "engine/store/Box.h"
#include "online/OpponentStore.h"

namespace online {

Player playerFromRecord(const eng::Box& record) {
    return Player{record.getWholeIn(app::key::UserID, 0, std::numeric_limits<long long>::max(), 0),
                  record.getText(app::key::UserKey).value_or("")};
}

ServerCall::~ServerCall() {
    *m_alive = false;
    for (const eng::TimerId id : m_timers) {
        m_app.runtime.timers().cancel(id);
    }
    for (const eng::RequestId id : m_requests) {
        m_app.http.cancel(id);
    }
}

void ServerCall::send(const Request& request, AnswerHandler onAnswer) {
    RaceClient client(m_app.http, m_app.serverUrl);
    // The handler needs the id, but it exists only once client.send has returned. Both share this
    // cell, which is filled before Http::poll delivers the answer. The client itself may go at the
    // end of this function, as its callback does not refer to it.
    auto id = std::make_shared<eng::RequestId>(0);
    *id = client.send(request, [this, id, onAnswer = std::move(onAnswer)](bool failed, const std::string& answer) {
        // Forgotten before onAnswer runs, so the destructor does not cancel a finished request.
        std::erase(m_requests, *id);
        onAnswer(failed, answer);
    });
    m_requests.push_back(*id);
}

void ServerCall::after(double ms, std::function<void()> step) {
    // A scene starts only a handful; cancelling one that has ended does nothing.
    m_timers.push_back(m_app.runtime.timers().performWithDelay(ms, std::move(step)));
}

void ServerCall::fetchOpponentPicture(const std::string& servicesId, std::function<void()> done) {
    // A weak pointer does not prolong m_alive: it expires with this object, and the delay below
    // then leaves `this` alone.
    std::weak_ptr<bool> alive = m_alive;
    AvatarFetch fetch{m_app.gameServices, m_app.files, [this, alive](int delayMs, std::function<void()> then) {
                          if (!alive.expired()) {
                              after(delayMs, std::move(then));
                          }
                      }};
    // The result flag is dropped, so done runs the same way for either value.
    fetchAvatar(fetch, servicesId, "op.png", [done = std::move(done)](bool) { done(); });
}

void ServerCall::failTo(const char* returnScene, const std::string& why) {
    eng::log("RACE", why);
    // Set before the switch, so the error screen finds it in the record even when the save below
    // fails.
    m_app.record.set(app::key::errorscene, returnScene);
    if (!m_app.record.save()) {
        eng::log("RACE", "the player record was not saved");
    }
    m_app.backFunc = nullptr;  // the error screen installs its own
    m_app.runtime.scenes().gotoScene(app::scene::neterror, eng::SceneEffect::Crossfade);
}

}  // namespace online
