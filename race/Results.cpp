/*
 * Works out what a finished race earned, pays it, and plays the results over the race scene. The
 * constructor and buildButtons() place everything transparent or out of sight; begin() then saves
 * the coins, schedules banners, puffs and flying coins on the scene's timers, and uploads the run
 * if it is a new best. The buttons wait for two flags, m_animationDone and m_uploaded, and
 * whichever is set last brings them in. A failed upload leads to the network error scene instead.
 * leaveRace() is the common way out through the buttons.
 */
#include "race/Results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "app/TrackOfTheDay.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/Audio.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Fonts.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/net/Base64.h"
#include "engine/physics/Body.h"
#include "engine/physics/Physics.h"
#include "engine/services/GameServices.h"
#include "engine/store/Box.h"
#include "engine/ui/Alerts.h"
#include "engine/ui/Share.h"
#include "online/Answers.h"
#include "online/OpponentStore.h"
#include "online/Protocol.h"
#include "online/Requests.h"
#include "race/Pause.h"
#include "race/Progress.h"
#include "race/RaceScene.h"
#include "race/RaceState.h"
#include "race/RecordedRun.h"

#ifndef SKIDLARK_GAME_PAGE_URL
// Stands in only when the build defines no page of its own.
#define SKIDLARK_GAME_PAGE_URL "https://skidlark.example/"
#endif

namespace race {
namespace {

namespace key = app::key;

// ---- look and timing of the results --------------------------------------------------

constexpr float kOutOfSight = 2'600'000;
// A row's backing spans x -140 to 460 inside its group, so this shift puts the whole row left of
// the screen until slideRows() brings the group to 0.
constexpr float kRowsParkedX = -2000;
// Offsets of the row groups, whose contents are built around y 240: the rows end up centred on 210
// and 270 and, being 60 high, meet at 240.
constexpr float kUpperRowY = -30;
constexpr float kLowerRowY = 30;
constexpr float kRowCarShift = 20;
constexpr float kBannerY = 100;
// Indexed by the banner number given to showPayment(): 0 finish, 1 new best, 2 opponent beaten.
constexpr std::array<float, 3> kCoinSpoutX{225, 262, 244};
constexpr float kContinueY = 340;
constexpr float kSecondButtonY = 410;
constexpr float kSpinnerDegreesPerSecond = 100;
// Counted in bytes, not characters; the "..." comes on top.
constexpr std::size_t kNameBytes = 20;
/// From a name's left edge to its row's car, as the lower row (its car
/// shifted left) has it: either player may end up there.
constexpr float kNameRoom = 150 - kRowCarShift;

constexpr double kStartMs = 750;     ///< banner 1, the stars and the first bursts come in
constexpr double kFirstFlyMs = 1000;  ///< the first bursts fly
constexpr double kFirstDMs = 2500;   ///< d: when banner 2 (or 3) comes
constexpr double kNextDMs = 2000;
constexpr double kBannerInMs = 750;
constexpr double kBannerOutMs = 100;
constexpr double kBannerOutLeadMs = 300;
constexpr double kButtonsAfterDMs = 1000;
constexpr double kRowSlideMs = 1000;
constexpr double kSecondRowDelayMs = 300;
constexpr double kPuffGrowMs = 240;
constexpr double kBurstFlyMs = 500;
constexpr double kNitroFlyMs = 400;
constexpr double kBurstFlyLeadMs = 250;  ///< banners 2 and 3: grow at once, fly 250 ms later
constexpr double kCoinTickMs = 25;
constexpr double kNetErrorDelayMs = 5000;


constexpr const char* kShareMessage =
    "I just won a race on Skidlark, Free multiplayer rally racing game for Android! Get it Free on Google Play";
constexpr const char* kShareImage = "Icon-xxhdpi.png";

eng::TextStyle rowStyle(float size) {
    eng::TextStyle s;
    s.fontSize = size;
    s.bold = true;
    s.color = {1, 1, 1, 1};
    s.align = eng::TextAlign::Left;
    return s;
}

/// A key kept as a text, or a number written as a text of digits.
std::string keyText(const eng::Box& record, std::string_view name) {
    const std::optional<eng::Value> v = record.get(name);
    if (!v) {
        return {};
    }
    if (auto t = v->asText()) {
        return *t;
    }
    if (auto n = v->asNumber()) {
        char buf[32];
        // Whole numbers carry no decimals because the text also goes into file names, such as
        // "images/car3.png". Others get two decimals and a leading zero, so 9.5 becomes "09.50",
        // the form of a time.
        if (std::floor(*n) == *n) {
            std::snprintf(buf, sizeof buf, "%.0f", *n);
        } else {
            std::snprintf(buf, sizeof buf, "%05.2f", *n);
        }
        return buf;
    }
    return {};
}

// An absent or unreadable key counts as 0, so a coin total can start from nothing.
long long keyNumber(const eng::Box& record, std::string_view name) {
    long long n = 0;
    return online::readWholeNumber(keyText(record, name), n) ? n : 0;
}

std::string colonTime(std::string text) {
    for (char& c : text) {
        if (c == '.') {
            c = ':';
        }
    }
    return text;
}

/// A tween to an opacity and a scale (both axes).
eng::TweenParams toLook(double delayMs, double timeMs, eng::Easing easing, float alpha, float scale) {
    eng::TweenParams p;
    p.delayMs = delayMs;
    p.timeMs = timeMs;
    p.easing = easing;
    p.alpha = alpha;
    p.xScale = scale;
    p.yScale = scale;
    return p;
}

/// Comes in: opaque at full size.
void appear(eng::Tweens& tweens, eng::DisplayObject& obj, double delayMs, double timeMs, eng::Easing easing) {
    tweens.to(obj, toLook(delayMs, timeMs, easing, 1, 1));
}

void fadeOut(eng::Tweens& tweens, eng::DisplayObject& obj, double delayMs, double timeMs) {
    eng::TweenParams p;
    p.delayMs = delayMs;
    p.timeMs = timeMs;
    p.alpha = 0;
    tweens.to(obj, p);
}

// Transparent and at a tenth of its size, the state from which appear() fades and grows it to full
// size.
eng::Image* hiddenImage(eng::Group& layer, const std::string& path, float x, float y, float w, float h) {
    eng::Image* image = layer.newImage(path, x, y, w, h);
    image->alpha = 0;
    image->xScale = 0.1f;
    image->yScale = 0.1f;
    return image;
}

}  // namespace

// ---- the rules ----------------------------------------------------------------------------

int Rewards::coins() const {
    return (finished ? reward::kFinishCoins : 0) + (newBest ? reward::kBestCoins : 0) +
           (beaten ? reward::kBeatCoins : 0);
}

Rewards rewardsFor(const RaceEnd& end) {
    Rewards r;
    // A race of exactly the limit does not count as finished.
    r.finished = end.raceHundredths < reward::kLimitHundredths;
    // With no earlier best, the race is a new best. A tie is not one, while a tie with the
    // opponent on the next line does count as beaten: 4200 against 4200 gives newBest false,
    // beaten true.
    r.newBest = !end.bestHundredths || end.raceHundredths < *end.bestHundredths;
    r.beaten = !end.opponentHundredths || end.raceHundredths <= *end.opponentHundredths;
    r.nitro = end.winCounter > reward::kNitroAfterWins && end.nitroHeld < reward::kMaxNitro && end.nitroMode;
    return r;
}

SecondButton secondButton(bool beaten, bool sameOpponent, int coins, bool answerAfterAnimation) {
    // Restart is offered only after a lost race whose answer did not come late, and only against
    // the same opponent. A win or a late answer skips this and lets the coin total choose between
    // prize and share.
    if (!answerAfterAnimation && !beaten) {
        return sameOpponent ? SecondButton::Restart : SecondButton::Share;
    }
    return coins > reward::kPrizeAbove ? SecondButton::Prize : SecondButton::Share;
}

std::string playerTimeLine(int raceHundredths, bool newBest, std::string_view bestText) {
    const std::string time = "TIME: " + timeText(raceHundredths / 100, raceHundredths % 100, ':');
    if (newBest) {
        return time + " (NEW BEST)";
    }
    if (raceHundredths >= reward::kLimitHundredths) {
        return "NO TIME SET\nOVER 60s";
    }
    return time + " (BEST: " + colonTime(std::string(bestText)) + ")";
}

std::string rowName(std::string_view name) {
    if (name.size() <= kNameBytes) {
        return std::string(name);
    }
    // name[cut] is the first byte dropped, and it exists because the name is longer than the
    // limit. If a two-byte character sits at bytes 19 and 20, byte 20 is a continuation byte, so
    // the cut moves to 19 and the whole character goes.
    std::size_t cut = kNameBytes;
    // Never end inside a character: back off over UTF-8 continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(name.substr(0, cut)) + "...";
}

// Running this twice does no harm, as it writes current values rather than changes. The nitro
// count carries the boosts used in the race into the record. A failed save is only logged, so it
// cannot hold the player in the race.
void storeLeavingKeys(RaceScene& race) {
    eng::Box& rec = race.app().record;
    rec.set(key::FirstGame, false);
    rec.set(key::Nos, race.state().nitroCount);
    rec.set(key::FirstNos, false);
    if (!rec.save()) {
        eng::log("Race: the player record was not saved on leaving the race");
    }
}

// The handlers and timers go first so that nothing drives the cars or the results once the physics
// has stopped. The keys are stored before the scene change, while the race state is certainly
// still there.
void leaveRace(RaceScene& race, const char* scene) {
    race.removeHandlers();
    race.cancelAllTimers();
    storeLeavingKeys(race);
    race.app().physics.stop();
    race.app().runtime.scenes().gotoScene(scene, eng::SceneEffect::Crossfade);
}

// ---- build -----------------------------------------------------------------------------------

Results::Results(RaceScene& scene) : m_scene(scene), m_client(scene.app().http, scene.app().serverUrl) {
    app::AppState& app = m_scene.app();
    eng::Group& layer = m_scene.resultsLayer();

    // The spinners stand exactly where Continue will come. They are not hidden again after begin()
    // shows them: Continue lands over them, in the higher buttonsLayer.
    m_spinner1 = layer.newImage("images/loadcirc1.png", 160, kContinueY, 50, 50);
    m_spinner2 = layer.newImage("images/loadcirc2.png", 160, kContinueY, 50, 50);
    m_spinner1->alpha = 0;
    m_spinner2->alpha = 0;
    // The body serves only to turn the first image. It is kinematic, so it keeps its speed without
    // forces, and a sensor, so it pushes nothing. At 100 degrees a second one turn takes 3.6
    // seconds; if no body is made, the image simply stands still.
    eng::BodyDef spin;
    spin.type = eng::BodyType::Kinematic;
    eng::FixtureDef fixture;
    fixture.density = 0;
    fixture.friction = 0;
    fixture.bounce = 0;
    fixture.isSensor = true;
    spin.fixtures.push_back(fixture);
    if (eng::Body* body = app.physics.addBody(*m_spinner1, spin)) {
        body->collisionName = "nil";
        body->setAngularVelocity(kSpinnerDegreesPerSecond);
    }

    m_rows[0] = buildRow(true);
    m_rows[1] = buildRow(false);
    buildOverlay();
}

// An upload answer or avatar can arrive after this object is gone. Those callbacks hold their own
// copy of m_alive and test it before they touch anything here. The timers need no such flag
// because the scene cancels them.
Results::~Results() { *m_alive = false; }

Results::Row Results::buildRow(bool player) {
    app::AppState& app = m_scene.app();
    const eng::Box& rec = app.record;
    Row row;
    row.group = m_scene.rowsLayer().newGroup();
    row.group->x = kRowsParkedX;
    row.group->y = player ? kUpperRowY : kLowerRowY;
    eng::Group& g = *row.group;

    eng::Rect* backing = g.newRect(160, 240, 600, 60);
    backing->setFillColor(player ? eng::Color::rgb255(0, 185, 255) : eng::Color::rgb255(0, 132, 211));
    backing->setStrokeColor(eng::Color::rgb255(255, 255, 255));
    backing->strokeWidth = 2;
    g.newImage("images/check.png", 300, 240, 20, 60);
    g.newImage("images/iconbg.png", 35, 240, 50, 50);

    const std::string servicesId = keyText(rec, key::OpGPGSID);
    const char* picture = player ? "me.png" : "op.png";
    // The player's picture needs only its file. The opponent's also needs a services id other than
    // "" and "0" and a signed-in player, so an "op.png" left from someone else is not shown for an
    // opponent without an id. Otherwise the numbered icon from the record is used.
    const bool hasPicture = app.files.exists(picture, eng::Dir::Documents) &&
                            (player || (!servicesId.empty() && servicesId != "0" && app.gameServices.isSignedIn()));
    if (hasPicture) {
        eng::Image* avatar = g.create<eng::Image>(picture, 50.0f, 50.0f, eng::BaseDir::Documents);
        avatar->setPosition(35, 240);
        g.newImage(player ? "images/iconhelmet3.png" : "images/iconhelmet2.png", 35, 240, 50, 50);
    } else {
        g.newImage("images/icon" + keyText(rec, player ? key::myURI : key::OpURI) + ".png", 35, 240, 46, 46);
    }

    row.car = g.newImage("images/car" + keyText(rec, player ? key::Car : key::OpCar) + ".png", 270, 240, 70, 70);
    row.car->rotation = 90;

    // Left-aligned in a 200-wide box centred on x 185, cut short of the car.
    const std::string shown = rowName(keyText(rec, player ? key::UserName : key::OpUserName));
    // The car's left edge is 270 - 35 = 235, which leaves 150 from x 85, or 130 once the lower
    // row's car has moved 20 left. rowName() limits the bytes first, then fitLine() the drawn
    // width.
    eng::Text* name = g.newText(eng::fitLine(shown, rowStyle(11), kNameRoom), 85, 230, rowStyle(11));
    name->anchorX = 0;
    // The player's own time is not known at build, so it stays empty until begin() sets it.
    row.time = g.newText(player ? "" : "TIME: " + colonTime(m_scene.state().opponentTime), 85, 250, rowStyle(10));
    row.time->anchorX = 0;
    return row;
}

void Results::buildOverlay() {
    eng::Group& layer = m_scene.resultsLayer();
    m_stars[0] = hiddenImage(layer, "images/star1.png", 68, 200, 42, 42);
    m_stars[1] = hiddenImage(layer, "images/star2.png", 68, 260, 42, 42);
    m_winBanner = hiddenImage(layer, "images/winlose1.png", 160, 140, 300, 50);
    m_loseBanner = hiddenImage(layer, "images/winlose2.png", 160, 140, 300, 50);
    // The order matters: begin() uses index 0 for finishing, 1 for the new best and 2 for the
    // beaten opponent, and the image names count from 1.
    for (std::size_t i = 0; i < m_bonus.size(); ++i) {
        m_bonus[i] = hiddenImage(layer, "images/bonus" + std::to_string(i + 1) + ".png", 160, kBannerY, 300, 50);
    }
    for (eng::Image*& puff : m_puffs) {
        puff = layer.newImage("fire.png", kOutOfSight, kOutOfSight, 60, 60);
        puff->alpha = 0;
    }
    m_nitroAward = hiddenImage(layer, "images/nos.png", 160, kBannerY, 60, 60);
}

void Results::buildButtons() {
    app::AppState& app = m_scene.app();
    eng::Group& layer = m_scene.buttonsLayer();
    // The helper's reference captures last only for this call. The press handler it makes keeps
    // its own copy of press, this, and a reference to the AppState itself, not to the local name.
    auto button = [&](const char* image, float y, std::function<void()> press) {
        return app::addImageButton(
            app, layer, image, kOutOfSight, y, 160, 50, [this, &app, press = std::move(press)] {
                // The click starts before press() runs, since press() may already be leaving the
                // race.
                if (m_scene.state().soundOn) {
                    app::playButtonSound(app, channel::kClick);
                }
                press();
            });
    };
    m_continue = button("images/butcontinue.png", kContinueY, [this] { pressContinue(); });
    m_restart = button("images/butrestart.png", kSecondButtonY, [this] { restartRace(m_scene); });
    m_share = button("images/butshare2.png", kSecondButtonY, [this] { share(); });
    m_prize = button("images/butunlock3.png", kSecondButtonY, [this] { leaveRace(m_scene, app::scene::prize); });
}

// ---- the results -----------------------------------------------------------------------------

void Results::begin() {
    app::AppState& app = m_scene.app();
    RaceState& s = m_scene.state();
    eng::Box& rec = app.record;
    eng::Tweens& tweens = app.runtime.tweens();
    Hud& hud = m_scene.hud();

    // Time in hundredths, the unit of the parsed best and opponent times: 42 seconds and 7
    // hundredths give 4207.
    const int raceTime = s.seconds * 100 + s.hundredths;
    const std::string bestText = keyText(rec, key::MyTime);
    RaceEnd end;
    end.raceHundredths = raceTime;
    end.bestHundredths = online::parseTimeText(bestText);
    end.opponentHundredths = online::parseTimeText(s.opponentTime);
    end.winCounter = s.winCounter;
    end.nitroHeld = s.nitroCount;
    end.nitroMode = s.gameMode.empty();
    m_rewards = rewardsFor(end);

    // 1.
    m_spinner1->alpha = 1;
    m_spinner2->alpha = 1;
    // 2, 3.
    if (m_rewards.nitro) {
        // The counter goes back to 0 before it is written below, so the save with the coins also
        // records that this nitro was used up. awardNitro() only schedules the award; the count
        // itself rises when its burst lands.
        s.winCounter = 0;
        awardNitro();
    }
    rec.set(key::WinCounter, s.winCounter);
    // Every coin is paid here, before any network step or animation, so no
    // way out of the results (a failed upload, a quit) loses one; the bursts
    // below only show them arriving.
    rec.set(key::Coins, keyNumber(rec, key::Coins) + m_rewards.coins());
    if (!rec.save()) {
        eng::log("Race: the coins won were not saved");
    }

    // 4 to 7: the banners and their coins; d runs on by 2 s for each banner after the first.
    double d = kFirstDMs;
    if (m_rewards.finished) {
        appear(tweens, *m_bonus[0], kStartMs, kBannerInMs, eng::Easing::OutBack);
        burst(*m_bonus[0], kStartMs, kFirstFlyMs, kBurstFlyMs,
              [this] { showPayment(reward::kFinishCoins, 0); });
    }
    if (m_rewards.newBest) {
        // The old banner leaves just ahead of the new one: with d at 2500 it fades from 2200 to
        // 2300 ms. If it never came in, it is already transparent and the fade changes nothing.
        fadeOut(tweens, *m_bonus[0], d - kBannerOutLeadMs, kBannerOutMs);
        appear(tweens, *m_bonus[1], d, kBannerInMs, eng::Easing::OutBack);
        burst(*m_bonus[1], d, d + kBurstFlyLeadMs, kBurstFlyMs, [this] { showPayment(reward::kBestCoins, 1); });
        d += kNextDMs;
    }
    if (m_rewards.beaten) {
        // Either earlier banner may be the one on screen, depending on whether there was a new
        // best, so both are faded.
        fadeOut(tweens, *m_bonus[0], d - kBannerOutLeadMs, kBannerOutMs);
        fadeOut(tweens, *m_bonus[1], d - kBannerOutLeadMs, kBannerOutMs);
        appear(tweens, *m_bonus[2], d, kBannerInMs, eng::Easing::OutBack);
        burst(*m_bonus[2], d, d + kBurstFlyLeadMs, kBurstFlyMs, [this] { showPayment(reward::kBeatCoins, 2); });
    }
    // With a new best, d has reached 4500 and the buttons are due at 5500 ms; without one they are
    // due at 3500. If the upload is still open then, uploadDone() shows them later.
    m_scene.after(d + kButtonsAfterDMs, [this] {
        m_animationDone = true;
        if (m_uploaded) {
            showButtons(false);
        }
    });

    // 8.
    eng::Text& ownTime = *m_rows[0].time;
    ownTime.setText(playerTimeLine(raceTime, m_rewards.newBest, bestText));
    // "TIME: 42:00 (NEW BEST)" is wider than the room before the car: set smaller.
    const float shrink = std::min(1.0f, kNameRoom / std::max(ownTime.width(), 1.0f));
    ownTime.xScale = ownTime.yScale = shrink;
    for (eng::Image* star : m_stars) {
        appear(tweens, *star, kStartMs, kBannerInMs, eng::Easing::OutBack);
    }
    // 9.
    slideRows();
    // 10.
    const std::string runText = m_scene.recorder() != nullptr ? m_scene.recorder()->runText() : std::string();
    // 11.
    const float top = m_scene.top();
    // Out of reach, so the race cannot be paused or restarted from the HUD while the results play.
    hud.pauseButton->x = -kOutOfSight;
    hud.restartButton->x = -kOutOfSight;
    hud.nitroIcon->setPosition(300, top + 35);
    hud.nitroCount->setPosition(185 + 100, top + 35);  // right edge of its 200-wide box
    hud.coinIcon->alpha = 1;
    hud.coinCount->alpha = 1;
    // 12.
    if (m_rewards.newBest) {
        upload(runText);
    } else {
        // Without a new best nothing is sent and no answer will come, so the upload counts as done
        // at once and the buttons depend on the animation alone.
        m_uploaded = true;
    }
}

void Results::awardNitro() {
    app::AppState& app = m_scene.app();
    eng::Tweens& tweens = app.runtime.tweens();
    const eng::DisplayObject& hudIcon = *m_scene.hud().nitroIcon;
    tweens.to(*m_nitroAward, toLook(0, 300, eng::Easing::OutBack, 1, 0.7f));
    // The icon pops in within 300 ms, rests, then from 800 to 1800 ms spins away to the HUD while
    // it shrinks and fades.
    eng::TweenParams away = toLook(800, 1000, eng::Easing::InBack, 0, 0.2f);
    away.rotation = 360;
    away.x = hudIcon.x;  // where the HUD icon stands now, before the results move it
    away.y = hudIcon.y;
    tweens.to(*m_nitroAward, away);
    // The burst lands at 1000 + 400 = 1400 ms, well before the earliest moment the results buttons
    // can show, 3500 ms, so leaving through them cannot cancel the award. The count is saved again
    // here because the save in begin() came before it rose.
    burst(*m_nitroAward, kStartMs, kFirstFlyMs, kNitroFlyMs, [this] {
        RaceState& s = m_scene.state();
        app::AppState& a = m_scene.app();
        ++s.nitroCount;
        m_scene.hud().nitroCount->setText(std::to_string(s.nitroCount) + "/5");
        a.record.set(key::Nos, s.nitroCount);
        (void)a.record.save();
        if (s.soundOn) {
            app::playSound(a, a.sounds.JetStart, channel::kJetStart);
        }
    });
}

void Results::burst(eng::DisplayObject& source, double growAtMs, double flyAtMs, double flyMs,
                    std::function<void()> landed) {
    // One set of puffs serves every burst. A banner's burst is over 750 ms after it starts at
    // most, and the banners are at least 1750 ms apart, so they do not disturb each other. The
    // source's place is read when the timer fires, so the source must live as long as the scene's
    // timers.
    m_scene.after(growAtMs, [this, &source] {
        eng::Tweens& tweens = m_scene.app().runtime.tweens();
        for (eng::Image* puff : m_puffs) {
            puff->setPosition(source.x, source.y);
            puff->alpha = 0;
            puff->xScale = 0.3f;
            puff->yScale = 0.3f;
            appear(tweens, *puff, 0, kPuffGrowMs, eng::Easing::Linear);
        }
    });
    m_scene.after(growAtMs + kPuffGrowMs, [this] {
        app::AppState& app = m_scene.app();
        if (m_scene.state().soundOn) {
            // The channel is shared with the skid sound, which may still be playing, so it is
            // stopped before the whoosh starts.
            app.audio.stop(channel::kSkidAndWhoosh);
            app::playSound(app, app.sounds.whooshSound, channel::kSkidAndWhoosh);
        }
    });
    m_scene.after(flyAtMs, [this, flyMs] {
        app::AppState& app = m_scene.app();
        eng::Random& random = app.runtime.random();
        for (eng::Image* puff : m_puffs) {
            eng::TweenParams fly = toLook(0, flyMs, eng::Easing::OutCirc, 0, 0.1f);
            // The first factor gives the direction and can be 0, which leaves the puff still on
            // that axis; the second gives the distance.
            fly.x = puff->x + static_cast<float>(random.range(-1, 1) * random.range(50, 80));
            fly.y = puff->y + static_cast<float>(random.range(-1, 1) * random.range(50, 80));
            app.runtime.tweens().to(*puff, fly);
        }
    });
    // The reward comes as the last puff lands.
    m_scene.after(flyAtMs + flyMs, std::move(landed));
}

void Results::showPayment(int coins, int banner) {
    app::AppState& app = m_scene.app();
    RaceState& s = m_scene.state();
    if (s.soundOn) {
        app.audio.stop(channel::kCoins);
        app::playSound(app, app.sounds.coinSound, channel::kCoins);
    }
    // Only the number on the HUD counts up here, one coin every 25 ms, so 10 coins take 250 ms;
    // the record was already paid in begin(). The amount must be above 0, because a timer with 0
    // iterations runs for ever.
    m_scene.after(
        kCoinTickMs,
        [this](int) {
            RaceState& st = m_scene.state();
            ++st.coinCountShown;
            m_scene.hud().coinCount->setText(std::to_string(st.coinCountShown));
        },
        coins);

    eng::Random& random = app.runtime.random();
    eng::Tweens& tweens = app.runtime.tweens();
    const eng::DisplayObject& target = *m_scene.hud().coinIcon;
    for (int i = 0; i < coins; ++i) {
        eng::Image* coin = m_scene.resultsLayer().newImage("images/menucoin.png", kCoinSpoutX[static_cast<std::size_t>(banner)],
                                                           kBannerY, 20, 20);
        coin->alpha = 0;
        coin->xScale = 0.1f;
        coin->yScale = 0.1f;
        // Each coin first springs out for 200 ms, then the second tween, delayed by the same 200,
        // carries it to the HUD icon and fades it by 500 ms.
        eng::TweenParams out = toLook(0, 200, eng::Easing::OutCirc, 1, 0.8f);
        out.x = coin->x + static_cast<float>(random.range(-1, 1) * random.range(10, 30));
        out.y = coin->y + static_cast<float>(random.range(-1, 1) * random.range(10, 30));
        tweens.to(*coin, out);
        eng::TweenParams home;
        home.delayMs = 200;
        home.timeMs = 300;
        home.alpha = 0;
        home.x = target.x;
        home.y = target.y;
        tweens.to(*coin, home);
    }
}

void Results::slideRows() {
    eng::Tweens& tweens = m_scene.app().runtime.tweens();
    // The rows were built with the player on top, as after a win; a loss swaps them. The lower
    // row's car is moved relative to where it stands, so this may run only once.
    const bool won = m_rewards.beaten;
    Row& upper = m_rows[won ? 0 : 1];
    Row& lower = m_rows[won ? 1 : 0];
    upper.group->y = kUpperRowY;
    lower.group->y = kLowerRowY;
    lower.car->x -= kRowCarShift;
    for (Row* row : {&upper, &lower}) {
        eng::TweenParams slide;
        // The lower row starts 300 ms after the upper one and so settles at 1300 ms.
        slide.delayMs = row == &lower ? kSecondRowDelayMs : 0;
        slide.timeMs = kRowSlideMs;
        slide.easing = eng::Easing::OutExpo;
        slide.x = 0;
        tweens.to(*row->group, slide);
    }
    appear(tweens, won ? *m_winBanner : *m_loseBanner, 0, kRowSlideMs, eng::Easing::OutBack);
}

// ---- the upload --------------------------------------------------------------------------------

void Results::upload(const std::string& runText) {
    app::AppState& app = m_scene.app();
    // A run that cannot be written must not send an older "data.txt" in its place.
    if (const eng::FileResult written = app.files.writeAtomic("data.txt", eng::Dir::Documents, runText); !written) {
        eng::log("Race: data.txt not written: " + written.reason());
        failUpload();
        return;
    }
    // A false return means the file could not be read back and the handler will never be called,
    // so the failure is handled here. Failures after sending reach onUploadAnswer() instead.
    if (!uploadBinary("data.txt", [this, alive = m_alive](bool failed, const std::string& answer) {
            if (*alive) {
                onUploadAnswer(failed, answer);
            }
        })) {
        failUpload();
    }
}

bool Results::uploadBinary(std::string_view fileName, online::AnswerHandler onAnswer) {
    app::AppState& app = m_scene.app();
    const eng::FileContents bytes = app.files.read(fileName, eng::Dir::Documents);
    if (!bytes) {
        eng::log("Race: nothing uploaded: " + bytes.reason);
        return false;
    }
    const RaceState& s = m_scene.state();
    const eng::Box& rec = app.record;
    online::Player player;
    player.userId = keyNumber(rec, key::UserID);
    player.key = keyText(rec, key::UserKey);
    // The run is encoded as base64 so that the file's bytes travel as plain text. Returning true
    // says only that the request was handed over, not that it arrived.
    const online::Request request =
        online::create(s.gameMode, eng::base64Encode(*bytes), online::timeText(s.seconds, s.hundredths), s.world,
                       s.track, player, keyNumber(rec, key::Wins));
    m_client.send(request, std::move(onAnswer));
    return true;
}

void Results::onUploadAnswer(bool failed, const std::string& answer) {
    const std::optional<online::OpponentRecord> record =
        failed ? std::nullopt : online::parseOpponentRecord(answer);
    if (!record) {
        if (!failed) {
            // A refusal ("error") or a cut answer: no working server sends that as an opponent.
            eng::log("Race: the upload's answer is no opponent record");
        }
        failUpload();
        return;
    }
    app::AppState& app = m_scene.app();
    // A failed store is logged and the flow goes on, so the player still gets the buttons.
    if (!online::storeOpponentRecord(*record, app.record, app.files)) {
        eng::log("Race: the new opponent was not stored whole");
    }
    long long myRank = 0;
    if (online::readWholeNumber(record->myRank, myRank) && myRank == 1 && app.gameServices.isSignedIn()) {
        app.gameServices.unlockAchievement(achievement::kTrackLeader);
    }
    const std::string& servicesId = record->opServicesId;
    if (!servicesId.empty() && servicesId != "0" && app.gameServices.isSignedIn()) {
        // "op.png" is on screen; the new picture waits in "optemp.png" for the avatar swap scene.
        m_scene.state().goToMenu = false;
    }
    // The fetch waits on the scene's timers, so its waiting ends when the race is left.
    const online::AvatarFetch fetch{app.gameServices, app.files,
                                    [this](int delayMs, std::function<void()> then) {
                                        m_scene.after(delayMs, std::move(then));
                                    }};
    // The callback's result is ignored: the buttons must come whether or not a picture was
    // fetched.
    online::fetchAvatar(fetch, servicesId, "optemp.png", [this, alive = m_alive](bool) {
        if (*alive) {
            uploadDone();
        }
    });
}

// m_uploaded stays false on this path, so the end of the animation shows no buttons, and the
// player goes to the error scene after five seconds.
void Results::failUpload() {
    // The run is lost and the opponent stays; what the race used up is kept.
    storeLeavingKeys(m_scene);
    m_scene.after(kNetErrorDelayMs, [this] { goNetError(); });
}

// If the animation still runs, only the flag is set and the timer from begin() shows the buttons
// when it ends.
void Results::uploadDone() {
    m_uploaded = true;
    if (m_animationDone) {
        showButtons(true);  // the answer came after the animation
    }
}

// Leaves as leaveRace() does but stores nothing, since failUpload() has already written the keys
// and a nitro award that lands later saves itself.
void Results::goNetError() {
    m_scene.removeHandlers();
    m_scene.cancelAllTimers();
    m_scene.app().physics.stop();
    m_scene.app().runtime.scenes().gotoScene(app::scene::neterror, eng::SceneEffect::Crossfade);
}

// ---- buttons ---------------------------------------------------------------------------------------

void Results::showButtons(bool answerAfterAnimation) {
    // The first call decides the second button; a later one must not place another on the same
    // spot.
    if (m_buttonsShown) {
        return;
    }
    m_buttonsShown = true;
    const eng::Box& rec = m_scene.app().record;
    // The ids are compared as texts, so two absent keys both read as "" and count as the same
    // opponent.
    const bool sameOpponent = keyText(rec, key::CurOpID) == keyText(rec, key::OpID);
    // The coins come from the record, which already holds this race's winnings, and not from the
    // HUD number, which may still be counting.
    m_second = secondButton(m_rewards.beaten, sameOpponent, static_cast<int>(keyNumber(rec, key::Coins)),
                            answerAfterAnimation);
    m_continue->setPosition(160, kContinueY);
    eng::Image* second = *m_second == SecondButton::Restart ? m_restart
                         : *m_second == SecondButton::Prize ? m_prize
                                                            : m_share;
    // Only the chosen button moves in beside Continue; the other two stay out of sight.
    second->setPosition(160, kSecondButtonY);
}

void Results::pressContinue() {
    // Does nothing until the upload and the animation are both done, so the race cannot be left
    // this way while an answer is pending.
    if (!m_buttonsShown) {
        return;
    }
    app::AppState& app = m_scene.app();
    eng::Box& rec = app.record;
    const app::DailyTrack today = app::trackOfTheDay(std::time(nullptr));
    // goToMenu is false when a new opponent's picture was requested for "optemp.png"; the way then
    // leads through the scene that swaps it in.
    const char* next = m_scene.state().goToMenu ? app::scene::menu : app::scene::resetimg;
    if (today.number != keyNumber(rec, key::TrackOfTheDay)) {
        // A new day while racing: the menu's track would be yesterday's.
        rec.set(key::IsTOD, true);
        rec.set(key::TrackOfTheDay, today.number);
        rec.set(key::World, today.world);
        rec.set(key::Track, today.track);
        rec.set(key::LoaderImg, true);
        (void)rec.save();
        // The new day replaces either choice with the loader. The save's result can be ignored
        // because the keys are set in the same record that leaveRace() saves again right after.
        next = app::scene::loader;
    }
    leaveRace(m_scene, next);
}

void Results::share() {
    app::AppState& app = m_scene.app();
    const eng::Share popup;
    eng::ShareOptions options;
    options.message = kShareMessage;
    options.image = kShareImage;
    options.url = SKIDLARK_GAME_PAGE_URL;
    // Sharing does not leave the results, so both buttons remain usable afterwards. Whether the
    // popup opened goes only to the log; the player is told only when sharing is not available at
    // all.
    if (popup.isAvailable("share")) {
        eng::log(popup.show(options) ? "Race: share popup shown" : "Race: share popup failed");
        return;
    }
    app.alerts.show("Cannot send share message.",
                    "Please setup your share account or check your network connection (on android this means "
                    "that the package/app (ie Twitter) is not installed on the device)",
                    {"OK"});
}

}  // namespace race
