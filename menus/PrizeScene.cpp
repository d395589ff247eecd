/*
 * Runs a slowing wheel of car pictures, then hands the winner to code that no longer needs the
 * screen. The constructor shuffles the cars not yet owned and starts a frame listener; onFrame()
 * steps through them, onPress() makes each further step longer, and stopSpinner() fixes the winner
 * and schedules awardPrize(). The record is changed in awardPrize() alone, so until then the
 * lowered coin count is display only. m_spinning, m_pressed and m_revealStartMs tell onFrame()
 * which phase it is in.
 */
#include "menus/PrizeScene.h"

#include <algorithm>
#include <string>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/store/Box.h"
#include "menus/CarCollection.h"
#include "menus/CoinCounter.h"
#include "menus/MenuLayout.h"

namespace menus {
namespace {

namespace key = app::key;

constexpr int kMusicChannel = 2;
constexpr int kClickChannel = 10;
constexpr int kTickChannel = 12;
constexpr int kJingleChannel = 15;
constexpr float kDarkTint = 0.2f;  ///< brightness −0.8
constexpr double kRevealMs = 1000;
constexpr double kTitleFadeMs = 500;
constexpr float kCarY = 240;
constexpr int kMaxSortKey = 1000;

int readCoins(const eng::Box& r) { return layout::clampedNumber(r, key::Coins, 0, 1'000'000'000); }

}  // namespace

PrizeScene::PrizeScene(app::AppState& app) : m_app(app) {
    const eng::Box& r = app.record;
    m_soundOn = r.getBool(key::SoundOn).value_or(true);
    m_coins = readCoins(r);

    eng::Group& v = view();
    app::addBackdrop(v);
    v.newImage("images/title.png", layout::kTitleX, layout::kTitleY, 150, 50);
    m_counter = std::make_unique<CoinCounter>(v, layout::kCoinY, m_coins);
    m_back = app::addImageButton(app, v, "images/butback.png", 26, 74, 40, 40, [this] { leave(); });
    m_title = v.newImage("images/titleprize.png", 160, 124, 300, 60);
    m_title2 = v.newImage("images/titleprize2.png", 160, 124, 300, 60);
    m_title2->alpha = 0;
    m_rays = v.newImage("images/rays.png", 160, kCarY, 200, 200);

    for (int car = 1; car <= cars::kCount; ++car) {
        if (!cars::owns(r, car)) {
            m_candidates.push_back({car, app.runtime.random().range(1, kMaxSortKey), nullptr});
        }
    }
    // Keys from 1 to 1000 can repeat; the stable sort leaves cars with equal keys in number order.
    std::stable_sort(m_candidates.begin(), m_candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.sortKey < b.sortKey; });
    for (Candidate& c : m_candidates) {
        c.image = v.newImage(carImage(std::to_string(c.car)), 160, kCarY, 140, 140);
        c.image->tint = {kDarkTint, kDarkTint, kDarkTint, 1};
        c.image->isVisible = false;
        c.image->name = "prizeCar";
    }
    m_loading = v.newImage("images/loading.png", 160, 338, 100, 33.3f);
    m_loading->alpha = 0;
    m_button = app::addImageButton(app, v, "images/butprize.png", 160, 394, 160, 50, [this] { onPress(); }, 80, 30);

    // Nothing to win, or nothing to pay with: no spin, and nothing is spent.
    const bool canSpin = !m_candidates.empty() && m_coins >= cars::kUnlockPrice;
    // m_spinning starts true, so a screen that cannot spin must clear it here: onPress() then
    // ignores presses, and onFrame() does no more than turn the rays.
    if (canSpin) {
        m_candidates.front().image->isVisible = true;
    } else {
        m_spinning = false;
        m_button->isVisible = false;
        eng::TextStyle style;
        style.fontSize = 15;
        style.bold = true;
        style.color = {1, 1, 1, 1};
        style.wrapWidth = 260;
        eng::Rect* plate = v.newRoundedRect(160, kCarY, 280, 60, 12);
        plate->setFillColor(eng::Color::rgb255(0, 70, 140, 0.85f));
        v.newText(m_candidates.empty() ? "YOU OWN EVERY CAR!" : "YOU NEED 100 COINS TO SPIN", 160, kCarY, style);
    }

    m_frameListener = app.runtime.addFrameListener([this](const eng::FrameEvent&) { onFrame(); });
    app::installBack(app, [this] { leave(); });
}

PrizeScene::~PrizeScene() {
    // The listener captures this and must not outlive it; after leave() the handle is already 0.
    if (m_frameListener != 0) {
        m_app.runtime.removeFrameListener(m_frameListener);
    }
}

void PrizeScene::onFrame() {
    m_rays->rotation -= 1;
    if (m_candidates.empty()) {
        return;
    }
    Candidate& shown = m_candidates[m_index];
    if (!m_spinning) {
        if (m_revealStartMs >= 0) {
            shown.image->rotation += 1;
            // Brightness runs from 0.2 to 1 over the reveal: 500 ms in, t is 0.5 and the tint 0.6.
            // The min() holds it at 1 afterwards.
            const float t = static_cast<float>(std::min(1.0, (m_app.runtime.nowMs() - m_revealStartMs) / kRevealMs));
            const float tint = kDarkTint + (1 - kDarkTint) * t;
            shown.image->tint = {tint, tint, tint, 1};
        }
        return;
    }
    ++m_step;
    // m_step restarts at 1, so a period of 6 changes the car on every fifth frame. The period
    // grows by one just after such a restart, so m_step cannot jump past it.
    if (m_step != m_period) {
        return;
    }
    if (m_soundOn) {
        app::stopChannel(m_app, kTickChannel);
        app::playSound(m_app, m_app.sounds.TickSound, kTickChannel);
    }
    m_step = 1;
    shown.image->isVisible = false;
    m_index = (m_index + 1) % m_candidates.size();
    m_candidates[m_index].image->isVisible = true;
    // The && leaves the period alone until the button is pressed. From then it grows from 6 to 30,
    // which is 24 more cars: with 5 candidates the winner is 24 % 5 = 4 places on from the car
    // shown at the press.
    if (m_pressed && ++m_period == kStopPeriod) {
        stopSpinner();
    }
}

void PrizeScene::onPress() {
    if (m_pressed || !m_spinning) {
        return;
    }
    if (m_soundOn) {
        app::playButtonSound(m_app, kClickChannel);
    }
    m_pressed = true;
    eng::TweenParams fade;
    fade.timeMs = 500;
    fade.alpha = 0;
    m_app.runtime.tweens().to(*m_button, fade);
    // Only shown: the coins are paid with the award.
    m_counter->setCoins(m_coins - cars::kUnlockPrice);
}

void PrizeScene::stopSpinner() {
    m_spinning = false;
    m_revealStartMs = m_app.runtime.nowMs();
    eng::Tweens& tweens = m_app.runtime.tweens();
    eng::Image& won = *m_candidates[m_index].image;
    eng::TweenParams shrink;
    shrink.timeMs = kRevealMs;
    shrink.xScale = shrink.yScale = 0.5f;
    tweens.to(won, shrink);
    shrink.xScale = shrink.yScale = 0.7f;
    tweens.to(*m_rays, shrink);
    eng::TweenParams appear;
    appear.timeMs = kRevealMs;
    appear.alpha = 1;
    tweens.to(*m_loading, appear);
    eng::TweenParams out;
    out.timeMs = kTitleFadeMs;
    out.alpha = 0;
    tweens.to(*m_title, out);
    appear.timeMs = kTitleFadeMs;
    appear.delayMs = kTitleFadeMs;
    tweens.to(*m_title2, appear);
    m_back->isVisible = false;

    if (m_soundOn) {
        app::stopChannel(m_app, kJingleChannel);
        app::stopChannel(m_app, kMusicChannel);
        app::playSound(m_app, m_app.sounds.PrizeSound, kJingleChannel);
    }

    // From here on the prize no longer depends on this screen: the back key
    // may leave it, and the award still comes.
    app::AppState& app = m_app;
    const int car = m_candidates[m_index].car;
    // Captures the app and the car number but not this, so the timer can fire after the scene is
    // destroyed.
    const auto awardLater = [&app, car] {
        app.runtime.timers().performWithDelay(PrizeScene::kAwardAfterMs, [&app, car] { awardPrize(app, car); });
    };
    // With a favourite set the current car will not change, so no car update is sent and the award
    // is scheduled at once. Otherwise the award waits for the update to succeed; a failed one goes
    // to the network error path, and neither car nor payment is recorded.
    if (cars::readCar(app.record, key::FavCar, 0) != 0) {
        awardLater();
        return;
    }
    cars::sendCarUpdate(app, car, [&app, awardLater](bool failed) {
        if (failed) {
            cars::leaveToNetError(app);
        } else {
            awardLater();
        }
    });
}

void PrizeScene::leave() {
    if (m_leaving) {
        return;
    }
    m_leaving = true;
    // Stopping the listener also ends a spin in progress before stopSpinner() can run, so leaving
    // early brings no car and costs no coins.
    if (m_frameListener != 0) {
        m_app.runtime.removeFrameListener(m_frameListener);
        m_frameListener = 0;
    }
    m_app.backFunc = nullptr;
    m_app.runtime.scenes().gotoScene(app::scene::menu, eng::SceneEffect::Crossfade);
}

void awardPrize(app::AppState& app, int car) {
    eng::Box& r = app.record;
    r.set(cars::carKey(car), true);
    if (cars::readCar(r, key::FavCar, 0) == 0) {
        r.set(key::Car, car);
    }
    // Read again from the record, since this can run long after m_coins was taken; 250 becomes
    // 150, and max() keeps a smaller balance from going below 0.
    r.set(key::Coins, std::max(0, readCoins(r) - cars::kUnlockPrice));
    if (!r.save()) {
        eng::log("Prize: the won car was not saved");
    }
    cars::sendCarAchievements(app);
    app.backFunc = nullptr;
    app.runtime.scenes().gotoScene(app::scene::menu, eng::SceneEffect::Crossfade);
}

}  // namespace menus
