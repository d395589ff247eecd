/*
 * Runs the start of online play as a chain of asynchronous steps behind a progress bar: sign-in,
 * registration if the record holds no user id, opponent, picture, next scene. Each step starts the
 * next from its callback or from a timer, so one timer id and one request id are enough to cancel
 * what is pending. Trouble with the game services just moves the chain on, while a failed server
 * answer or a failed store ends it through fail. The record carries results between steps, and
 * m_next holds the scene to end in.
 */
#include "online/LoaderScene.h"

#include <limits>
#include <utility>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/scenes/GameModeScene.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Shapes.h"
#include "engine/services/GameServices.h"
#include "engine/store/Box.h"
#include "levels/LevelNames.h"
#include "online/Answers.h"
#include "online/OpponentStore.h"
#include "online/Protocol.h"
#include "online/ServerCall.h"
#include "online/RaceClient.h"
#include "online/Requests.h"

namespace online {
namespace {

namespace key = app::key;

// Screen.
constexpr float kBarX = 160;
constexpr float kBarY = 240;
constexpr float kFrameWidth = 208;
constexpr float kFrameHeight = 38;
constexpr float kBarWidth = 200;
constexpr float kBarHeight = 30;
constexpr float kGlintWidth = 3;
constexpr double kGlintSweepMs = 1000;
constexpr double kNewTrackPopMs = 700;

// The sequence.
constexpr double kSignInDelayMs = 50;
constexpr double kRegisteredFetchDelayMs = 1000;
constexpr double kAfterRegistrationDelayMs = 500;
constexpr int kRegistrationIcons = 25;
constexpr const char* kOwnPicture = "me.png";
constexpr const char* kOpponentPicture = "op.png";

// `lo` is also the fallback, so a missing world or track reads as 1. Both bounds are ints, which
// keeps the cast from losing anything.
int readInt(const eng::Box& record, const char* name, int lo, int hi) {
    return static_cast<int>(record.getWholeIn(name, lo, hi, lo));
}

}  // namespace

LoaderScene::LoaderScene(app::AppState& app) : m_app(app), m_next(app::scene::menu) {
    // The flag works once: it is read, then cleared and saved straight away, so the next loader
    // does not show the new-track picture again.
    const bool showNewTrack = app.record.getBool(key::LoaderImg).value_or(false);
    app.record.set(key::LoaderImg, false);
    if (!app.record.save()) {
        eng::log("Loader: record not saved");
    }
    buildScreen(showNewTrack);
    app::installBack(app, [] {});
    // The bar follows time, not real progress. Each phase sets its own start: 0.01 to 0.4 here,
    // 0.4 to 0.7 after sign-in, then 0.7 to 1.0, or to 0.9 after a registration.
    setFill(0.01f, 0.4f, 6000);
    sweepGlint();
    // Delayed so that no step of the chain, and no scene switch, can run inside the constructor.
    after(kSignInDelayMs, [this] { signIn(); });
}

// Game-services callbacks hold a weak_ptr to m_alive, which expires with the scene. Timer and
// request handlers hold a bare `this` instead, so they have to be cancelled here.
LoaderScene::~LoaderScene() {
    *m_alive = false;
    // Whatever is still running must not reach a scene that is gone.
    m_app.runtime.timers().cancel(m_timer);
    // 0 means nothing is pending: send clears the id as soon as the answer arrives.
    if (m_request != 0) {
        m_app.http.cancel(m_request);
    }
}

void LoaderScene::buildScreen(bool showNewTrack) {
    eng::Group& v = view();
    app::addBackdrop(v);
    v.newImage("images/title.png", 160, 130, 300, 100);

    // Rounded like the frame picture drawn over it, so no corner shows outside.
    eng::Rect* frame = v.newRoundedRect(kBarX, kBarY, kFrameWidth - 2, kFrameHeight - 2, 9);
    frame->setFillColor(1, 1, 1);
    // With the anchor on the left, x is the left edge, 160 - 100 = 60, and xScale alone sets the
    // fill: 0.4 shows 80 of the 200 units.
    m_bar = v.newRect(kBarX - kBarWidth / 2, kBarY, kBarWidth, kBarHeight);
    m_bar->anchorX = 0;  // grows rightwards from the frame's left edge
    m_bar->setFillColor(eng::Color::rgb255(255, 150, 20));
    m_bar->name = "LoaderBar";
    m_glint = v.newRect(kBarX - kFrameWidth / 2, kBarY, kGlintWidth, kBarHeight);
    m_glint->setFillColor(1, 1, 1, 0.85f);
    m_glint->name = "LoaderGlint";
    // Has to be added after the bar and the glint so that it covers their edges.
    v.newImage("images/loadbg.png", kBarX, kBarY, kFrameWidth, kFrameHeight);

    eng::Image* newTrack = v.newImage("images/loading2.png", 160, 300, 270, 60);
    newTrack->isVisible = false;
    if (showNewTrack) {
        newTrack->isVisible = true;
        // Starts small and transparent; OutBack carries the scale slightly past 1 before it
        // settles.
        newTrack->xScale = newTrack->yScale = 0.1f;
        newTrack->alpha = 0;
        eng::TweenParams pop;
        pop.timeMs = kNewTrackPopMs;
        pop.easing = eng::Easing::OutBack;
        pop.xScale = pop.yScale = pop.alpha = 1;
        m_app.runtime.tweens().to(*newTrack, std::move(pop));
    }
    v.newImage("images/" + app::readGameMode(m_app.record) + "instructions2.png", 160, 370, 300, 50);
}

// Loops by starting itself again on completion, each time from x = 56 to 160 + 104 - 3 = 261. The
// tween id is renewed every round, so leave cancels the sweep that is actually running.
void LoaderScene::sweepGlint() {
    m_glint->x = kBarX - kFrameWidth / 2;
    eng::TweenParams sweep;
    sweep.timeMs = kGlintSweepMs;
    sweep.x = kBarX + kFrameWidth / 2 - kGlintWidth;
    sweep.onComplete = [this] { sweepGlint(); };  // not called once the glint is gone
    m_glintTween = m_app.runtime.tweens().to(*m_glint, std::move(sweep));
}

void LoaderScene::setFill(float from, float to, double ms) {
    eng::Tweens& tweens = m_app.runtime.tweens();
    // The previous phase may still be growing the bar, and two tweens would fight over xScale.
    tweens.cancel(m_barTween);
    m_bar->xScale = from;
    eng::TweenParams grow;
    grow.timeMs = ms;
    grow.xScale = to;
    m_barTween = tweens.to(*m_bar, std::move(grow));
}

// ---- Game-services sign-in ---------------------------------------------------
// Any failure here only means the player goes on without a name, id or picture.

void LoaderScene::signIn() {
    eng::GameServices& services = m_app.gameServices;
    if (!services.isAvailable()) {
        afterSignIn();
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    services.init([this, alive](bool initialised) {
        // Tested before any member is touched, since the answer may come after the scene is gone.
        if (alive.expired()) {
            return;
        }
        if (!initialised) {
            afterSignIn();
            return;
        }
        m_app.gameServices.signIn(true, [this, alive](bool signedIn) {
            if (alive.expired()) {
                return;
            }
            if (!signedIn || !m_app.gameServices.isSignedIn()) {
                afterSignIn();
                return;
            }
            loadServicesPlayer();
        });
    });
}

void LoaderScene::loadServicesPlayer() {
    std::weak_ptr<bool> alive = m_alive;
    m_app.gameServices.loadLocalPlayer([this, alive](std::optional<eng::ServicesPlayer> player) {
        if (alive.expired()) {
            return;
        }
        if (player) {
            if (const auto file = m_app.files.path(kOwnPicture, eng::Dir::Documents)) {
                // The empty callback refers to nothing in this scene, so the download may finish
                // after it.
                m_app.gameServices.downloadSmallPicture(player->id, *file, {});  // not waited for
            }
            const std::string name = cleanName(player->name);
            // A name that cleans to nothing is no name: the player picks one.
            if (!name.empty()) {
                // Kept apart from the stored UserName: registerPlayer asks whether a name came
                // from the services in this run, not whether the record has one.
                m_servicesName = name;
                m_app.record.set(key::UserName, name);
                if (!m_app.record.save()) {
                    eng::log("Loader: name not saved");
                }
            }
            // Kept even when the name was unusable, so the registration can still send the id.
            m_servicesId = player->id;
        }
        afterSignIn();
    });
}

// ---- Registration and the opponent --------------------------------------------

void LoaderScene::afterSignIn() {
    setFill(0.4f, 0.7f, 5000);
    // Ids start at 1, so the fallback 0 stands for "not registered".
    if (m_app.record.getWholeIn(key::UserID, 1, std::numeric_limits<long long>::max(), 0) == 0) {
        registerPlayer();
        return;
    }
    after(kRegisteredFetchDelayMs, [this] {
        setFill(0.7f, 1.0f, 5000);
        fetchOpponent(false);
    });
}

// Registers with what sign-in produced, either of which may be empty, and stores the answer before
// fetching the opponent, because that request is built from the record.
void LoaderScene::registerPlayer() {
    // Without a services name the chain still runs to its end; only the final scene changes.
    if (m_servicesName.empty()) {
        m_next = app::scene::updatename;
    }
    // One draw serves both the record and the request, so the two agree on the icon.
    const int icon = m_app.runtime.random().upTo(kRegistrationIcons);
    m_app.record.set(key::myURI, icon);
    if (!m_app.record.save()) {
        eng::log("Loader: icon not saved");
    }
    const int car = readInt(m_app.record, key::Car, 1, app::key::kCars);
    send(insertUser(car, m_servicesName, m_servicesId, icon), [this](bool failed, const std::string& answer) {
        const std::optional<Registration> registration = failed ? std::nullopt : parseRegistration(answer);
        if (!registration) {
            fail(failed ? "registration failed" : "unreadable registration answer");
            return;
        }
        m_app.record.set(key::UserID, registration->userId);
        // The server's name replaces the one sent, so the record shows what the server holds.
        m_app.record.set(key::UserName, registration->userName);
        // An empty key is skipped, so it cannot overwrite one already in the record.
        if (!registration->key.empty()) {
            m_app.record.set(key::UserKey, registration->key);
        }
        if (!m_app.record.save()) {
            eng::log("Loader: registration not saved");
        }
        after(kAfterRegistrationDelayMs, [this] {
            setFill(0.7f, 0.9f, 5000);
            fetchOpponent(true);
        });
    });
}

// Asks for an opponent on the stored mode, world and track. The name and the services id are
// passed on only for a player who was already registered; a new one has just sent them with the
// registration.
void LoaderScene::fetchOpponent(bool justRegistered) {
    const eng::Box& r = m_app.record;
    const std::string mode = app::readGameMode(r);
    const int world = readInt(r, key::World, 1, levels::kWorldCount);
    const int track = readInt(r, key::Track, 1, levels::kTrackCount);
    const long long wins = r.getWholeIn(key::Wins, 0, std::numeric_limits<int>::max(), 0);
    const Player player = playerFromRecord(r);
    const Request request =
        justRegistered ? downloadAfterRegistration(mode, world, track, player, wins)
                       : downloadFromLoader(mode, world, track, player, cleanName(r.getText(key::UserName).value_or("")),
                                            m_servicesId, wins);
    send(request, [this](bool failed, const std::string& answer) {
        const std::optional<OpponentRecord> opponent = failed ? std::nullopt : parseOpponentRecord(answer);
        if (!opponent) {
            fail(failed ? "opponent request failed" : "unreadable opponent answer");
            return;
        }
        // Stored before the picture is fetched: a missing picture is acceptable, a missing
        // opponent ends in the error scene.
        if (!storeOpponentRecord(*opponent, m_app.record, m_app.files)) {
            fail("opponent not stored");
            return;
        }
        // The picture steps may outlast the scene. Their last step goes through this scheduler,
        // which drops it once the scene is gone, so the callback below can use a bare `this`.
        std::weak_ptr<bool> alive = m_alive;
        AvatarFetch fetch{m_app.gameServices, m_app.files,
                          [this, alive](int delayMs, std::function<void()> then) {
                              if (!alive.expired()) {
                                  after(delayMs, std::move(then));
                              }
                          }};
        fetchAvatar(fetch, opponent->opServicesId, kOpponentPicture, [this](bool downloaded) {
            // No picture still counts as done: the bar jumps to full, its tween stopped first so
            // that it cannot pull the bar back, and the chain goes on to m_next.
            if (!downloaded) {
                m_app.runtime.tweens().cancel(m_barTween);
                m_bar->xScale = 1;
            }
            leave(m_next);
        });
    });
}

// ---- Requests and leaving -------------------------------------------------------

void LoaderScene::send(const Request& request, AnswerHandler onAnswer) {
    RaceClient client(m_app.http, m_app.serverUrl);
    m_request = client.send(request, [this, onAnswer = std::move(onAnswer)](bool failed, const std::string& answer) {
        // Cleared before the handler runs: a handler that sent another request would otherwise
        // have its new id wiped, and the destructor could not cancel it.
        m_request = 0;
        onAnswer(failed, answer);
    });
}

// Only the latest timer is remembered. A step must not be scheduled while another is waiting, or
// the destructor could no longer cancel the earlier one.
void LoaderScene::after(double ms, std::function<void()> step) {
    m_timer = m_app.runtime.timers().performWithDelay(ms, std::move(step));
}

// The first call decides the scene and later ones are ignored. The glint has to be stopped by hand
// because it restarts itself for ever.
void LoaderScene::leave(const std::string& scene) {
    if (m_left) {
        return;
    }
    m_left = true;
    m_app.runtime.tweens().cancel(m_glintTween);
    m_app.backFunc = nullptr;  // the next scene installs its own
    m_app.runtime.scenes().gotoScene(scene, eng::SceneEffect::Crossfade);
}

void LoaderScene::fail(const std::string& why) {
    eng::log("Loader: request failed", why);
    leave(app::scene::neterror);
}

}  // namespace online
