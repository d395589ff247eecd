/*
 * Runs the course of the race: the start lights, the clock, the checkpoints and the line crossings
 * up to the finish. scheduleStart leads through timers to light, whose last call sets raceStarted;
 * tick advances the clock while the race is on. onCheckpoint moves a car's next checkpoint on, and
 * the crossing methods count passes over the line, the player's second showing the final lap
 * banner and the finishing one running finish. Who won rests on the ghost's crossing count at that
 * moment.
 */
#include "race/Progress.h"

#include <cstdio>
#include <limits>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "engine/physics/Body.h"
#include "engine/services/GameServices.h"
#include "engine/store/Box.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"

namespace race {
namespace {

constexpr int kMusicChannel = 2;
constexpr int kEngineChannel = 1;
constexpr int kWhooshChannel = 22;
constexpr int kCheerChannel = 16;  // the cheer has no channel of its own: one nothing else uses
constexpr int kFinalLightChannel = 7;
constexpr float kWhooshVolume = 0.6f;

}  // namespace

// Three ticks add 2, 2 and 1 hundredths, so 60 ticks make exactly one second: 20 rounds of 5. From
// zero the count ends 95, 97, 99, 100, so setting it to 0 loses nothing.
bool tickRaceTimer(RaceState& s) {
    ++s.tickPhase;
    if (s.tickPhase == 3) {
        s.tickPhase = 0;
        s.hundredths += 1;
    } else if (s.tickPhase < 3) {
        s.hundredths += 2;
    }
    if (s.hundredths >= 100) {
        s.seconds += 1;
        s.hundredths = 0;
    }
    if (s.seconds >= timing::kLimitSeconds) {
        s.seconds = timing::kLimitSeconds;
        s.hundredths = 0;
        // Phase 4 freezes the clock: the next tick makes it 5, neither branch above adds time, and
        // this block sets it back to 4 and returns true again.
        s.tickPhase = 4;
        return true;
    }
    return false;
}

// 7 and 5 with ':' give "07:05". Text longer than 15 characters would be cut, far beyond any race
// time.
std::string timeText(int seconds, int hundredths, char separator) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%c%02d", seconds, separator, hundredths);
    return text;
}

// Only the checkpoint due next counts, so one taken out of turn or touched twice changes nothing.
// After the last it wraps: number 5 of 5 gives 6, then 1.
void passCheckpoint(CarState& car, int number, int checkpointCount) {
    if (number != car.nextCheckpoint) {
        return;
    }
    car.nextCheckpoint = number + 1;
    if (car.nextCheckpoint > checkpointCount) {
        car.nextCheckpoint = 1;
    }
}

Progress::Progress(RaceScene& scene) : m_scene(scene), m_state(scene.state()) {}

// ---- start sequence ----------------------------------------------------------

void Progress::scheduleStart() {
    m_scene.after(timing::kStartDelayMs, [this] { startSequence(); });
}

void Progress::startSequence() {
    eng::TweenParams zoomIn;
    zoomIn.timeMs = timing::kZoomInMs;
    zoomIn.easing = eng::Easing::InOutBack;
    zoomIn.xScale = 0.8f;
    zoomIn.yScale = 0.8f;
    zoomIn.x = 32;
    zoomIn.y = 48;
    m_scene.app().runtime.tweens().to(m_scene.zoomLayer(), zoomIn);
    m_scene.after(timing::kLightIntervalMs, [this](int n) { light(n); }, timing::kLights);
}

void Progress::light(int n) {
    app::AppState& app = m_scene.app();
    if (m_state.soundOn) {
        // Lights before the last use a channel each, light 1 on 4 and light 2 on 5, so a new sound
        // does not cut off the one before.
        if (n < timing::kLights) {
            app::playSound(app, app.sounds.LightSound[0], n + 3);
        } else {
            app::playSound(app, app.sounds.LightSound[1], kFinalLightChannel);
        }
    }
    eng::Sprite& lights = m_scene.startLights();
    lights.setSequence(std::to_string(n));
    lights.play();
    eng::Tweens& tweens = app.runtime.tweens();
    if (n == 1) {
        eng::TweenParams fadeIn;
        fadeIn.timeMs = timing::kLightsFadeInMs;
        fadeIn.alpha = 1;
        tweens.to(lights, fadeIn);
    }
    if (n != timing::kLights) {
        return;
    }
    Hud& hud = m_scene.hud();
    // A shift from where the buttons stand, so this part must run once only; the last light is the
    // one call that gets here.
    hud.pauseButton->x += timing::kHudButtonShift;
    hud.restartButton->x += timing::kHudButtonShift;
    m_state.raceStarted = true;
    m_scene.after(timing::kLightsFadeOutDelayMs, [this] {
        eng::TweenParams fadeOut;
        fadeOut.timeMs = timing::kLightsFadeOutMs;
        fadeOut.alpha = 0;
        eng::Tweens& t = m_scene.app().runtime.tweens();
        t.to(m_scene.startLights(), fadeOut);
        t.to(*m_scene.hud().hintBar, fadeOut);
        t.to(*m_scene.hud().nitroHint, fadeOut);
    });
}

// ---- timer ------------------------------------------------------------------------

void Progress::tick() {
    if (!m_state.racing()) {
        return;
    }
    eng::Text& timer = *m_scene.hud().timer;
    // Reaching the limit stops the clock and turns it red; nothing here ends the race.
    if (tickRaceTimer(m_state)) {
        timer.setColor(eng::Color::rgb255(255, 0, 0));
        timer.setText("TIME: 60:00");
        return;
    }
    char text[32];  // room for any two ints, as the compiler reckons
    std::snprintf(text, sizeof text, "TIME: %02d:%02d", m_state.seconds, m_state.hundredths);
    timer.setText(text);
}

// ---- checkpoints and crossings -------------------------------------------------------

void Progress::onCheckpoint(bool player, int number) {
    passCheckpoint(player ? m_state.player : m_state.ghost, number, m_scene.checkpointCount());
}

void Progress::onPlayerCrossing() {
    CarState& car = m_state.player;
    ++car.crossings;
    if (eng::Body* engine = m_scene.playerCar().engineBody) {
        m_state.finishVelocity = engine->linearVelocity();
    }
    if (car.crossings == 2) {
        finalLap();
    } else if (car.crossings == timing::kFinishCrossing) {
        m_scene.stats().finishFrame = m_scene.stats().raceFrames;
        finish();
    }
}

// True from the crossing after the finishing one on, which is when GhostCar::endPlayback is due.
bool Progress::onGhostCrossing() {
    ++m_state.ghost.crossings;
    return m_state.ghost.crossings > timing::kFinishCrossing;
}

void Progress::finalLap() {
    eng::Image& banner = m_scene.finalLapBanner();
    eng::Tweens& tweens = m_scene.app().runtime.tweens();
    eng::TweenParams in;
    in.timeMs = timing::kBannerInMs;
    in.easing = eng::Easing::OutBack;
    in.alpha = 1;
    in.xScale = 0.75f;
    in.yScale = 0.75f;
    tweens.to(banner, in);
    eng::TweenParams out;
    out.timeMs = timing::kBannerOutMs;
    // Both tweens work on the same banner: the second waits out the first and the hold time, so
    // they do not fight over alpha and scale.
    out.delayMs = timing::kBannerInMs + timing::kBannerHoldMs;
    out.easing = eng::Easing::InBack;
    out.alpha = 0;
    out.xScale = 0.01f;
    out.yScale = 0.01f;
    tweens.to(banner, out);
    if (m_state.soundOn) {
        app::AppState& app = m_scene.app();
        app.audio.setVolume(kWhooshChannel, kWhooshVolume);
        app::playSound(app, app.sounds.whooshSound, kWhooshChannel);
    }
}

void Progress::finish() {
    app::AppState& app = m_scene.app();
    eng::GameServices& services = app.gameServices;
    const bool signedIn = services.isSignedIn();
    if (signedIn) {
        services.unlockAchievement(achievement::kFinisher);
    }
    // The player wins if the ghost has not yet made its finishing crossing; one counted earlier,
    // even in the same frame, makes this a loss.
    const bool won = m_state.ghost.crossings < timing::kFinishCrossing;
    if (won) {
        eng::Box& record = app.record;
        // Read with a top of max() - 1, so adding 1 cannot overflow.
        const int wins = static_cast<int>(record.getWholeIn(app::key::Wins, 0, std::numeric_limits<int>::max() - 1, 0)) + 1;
        record.set(app::key::Wins, wins);
        ++m_state.winCounter;
        (void)record.save();
        if (signedIn) {
            services.unlockAchievement(achievement::kFirstWin);
            // Asked again on every signed-in win, so wins made while signed out count later: a
            // tenth win made signed out is credited with the eleventh.
            if (wins > 9) {
                services.unlockAchievement(achievement::kTenWins);
            }
            if (wins > 49) {
                services.unlockAchievement(achievement::kFiftyWins);
            }
            if (wins > 99) {
                services.unlockAchievement(achievement::kHundredWins);
            }
            services.submitScore(achievement::kWinsLeaderboard, wins);
        }
    }
    if (m_state.soundOn) {
        app.audio.setVolume(kMusicChannel, 1);
        eng::PlayOptions music;
        music.loops = -1;
        music.fadeInMs = static_cast<int>(timing::kMusicFadeInMs);
        (void)app.audio.play(app.sounds.music.sound, kMusicChannel, music);
        if (won) {
            app::playSound(app, app.sounds.cheerSound, kCheerChannel);
        }
        app.audio.fadeOut(kEngineChannel, timing::kEngineFadeOutMs);
    }
}

}  // namespace race
