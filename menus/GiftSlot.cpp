/*
 * Fills the gift end of the menu's second button row and the share-or-rate button beside it. The
 * constructor puts three buttons on one spot and show() leaves one of them visible, chosen from
 * the balance, the owned cars and the time of the last gift. A one-second timer counts down to the
 * next gift and a second timer wiggles the buttons. A gift or a watched video goes through pay(),
 * which saves the coins at once, and then showAward(), which only animates them. Coins and gift
 * time live in the app's record and are read afresh each time, so changes made elsewhere count.
 */
#include "menus/GiftSlot.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "app/Adverts.h"
#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/store/Box.h"
#include "engine/ui/Alerts.h"
#include "engine/ui/OpenAddress.h"
#include "engine/ui/Share.h"
#include "menus/CarCollection.h"
#include "menus/MenuHost.h"
#include "menus/MenuLayout.h"
#include "menus/MenuLinks.h"
#include "menus/TopLine.h"

namespace menus {
namespace {

namespace key = app::key;

constexpr float kHalfBox = 30;
constexpr int kLaterGiftMin = 40;
constexpr int kLaterGiftMax = 80;
constexpr double kTickMs = 1000;
constexpr double kWiggleEveryMs = 1500;
constexpr int kDrumChannel = 7;
constexpr int kCoinWinChannel = 3;
constexpr int kShakeSteps = 30;
constexpr double kShakeStepMs = 30;
// The shaking is over by then: 30 steps of 30 ms, the last one starting at 900 ms and ending at
// 930.
constexpr double kGiftOpensAfterMs = 960;
constexpr int kFlyingCoins = 30;

// Wall-clock time, because the start it is compared with is stored in the record and may come from
// an earlier run of the game.
long long nowSeconds() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace

// Splits the seconds by whole hours, then whole minutes of the rest. For 3725 that is 1 hour, 125
// / 60 = 2 minutes and 5 seconds, shown as 01:02:05.
std::string giftCountdownText(long long remainingS) {
    const long long hours = remainingS / 3600;
    const long long minutes = (remainingS - 3600 * hours) / 60;
    const long long seconds = remainingS - 3600 * hours - 60 * minutes;
    char buf[64];
    std::snprintf(buf, sizeof buf, "NEXT FREE GIFT: %02lld:%02lld:%02lld", hours, minutes, seconds);
    return buf;
}

// Works out what the slot offers now. The order matters: all three buttons must exist before
// show() and wiggle() run, since both go through every one of them.
GiftSlot::GiftSlot(MenuHost& host, eng::Group& ground, Place place, int ownedCars)
    : m_host(host), m_ground(ground), m_place(place), m_ownedCars(ownedCars) {
    app::AppState& app = host.app();
    const eng::Box& record = app.record;
    const auto startPres = record.getNumber(key::StartPres);
    // Seconds until the next gift: a start five hours ago leaves 21600 - 18000 = 3600. Without a
    // stored start no gift was opened yet, so 0 makes the first one due at once.
    m_remaining = startPres ? kGiftIntervalS - (nowSeconds() - static_cast<long long>(*startPres)) : 0;
    const bool due = m_remaining < 1;
    // Only later gifts are drawn at random; the very first keeps the 100 coins the member starts
    // with.
    if (startPres) {
        m_giftAmount = app.runtime.random().range(kLaterGiftMin, kLaterGiftMax);
    }

    const bool shareInMiddle = app.runtime.random().upTo(3) == 1;
    addShareOrRate(shareInMiddle, place.shareX);

    // Builds a hidden button at the slot's one position. The three overlap exactly, so no more
    // than one may be visible at a time.
    const auto slotButton = [&](const char* image, std::function<void()> onPress) {
        eng::Image* b = app::addImageButton(app, ground, image, place.slotX, place.y, 70, 70, std::move(onPress),
                                            kHalfBox, kHalfBox);
        b->isVisible = false;
        return b;
    };
    m_present = slotButton("images/butpresent.png", [this] { openGift(); });
    m_spinner = slotButton("images/butrandom.png", [this] {
        m_host.click();
        m_host.leaveTo(app::scene::prize);
    });
    m_video = slotButton("images/butvideo.png", [this] {
        app::AppState& a = m_host.app();
        if (!a.ShowReward) {
            return;
        }
        m_host.click();
        // onFrame() pays only while this is set, so a reward nobody asked for here is left alone.
        m_videoRequested = true;
        // Only a reward that comes after this request pays: one left over
        // from an earlier video must not pay for a video not watched.
        a.AllowMyCoins = false;
        app::showAd(a, "rewardedVideo");
    });

    eng::TextStyle style;
    style.fontSize = 11;
    style.bold = true;
    style.color = {1, 1, 1, 1};
    style.changesOften = true;  // a new value every second
    m_countdown = ground.newText("", 160, place.countdownY, style);
    m_countdown->name = "countdown";

    bool countdownShown = true;
    // The balance is looked at before the gift. With 120 coins and a gift due, the slot still
    // shows the spinner, or the video when no car is left to win, and the countdown is hidden
    // because nothing remains to count.
    if (coins() >= kSpinnerThreshold) {
        show(allCarsOwned() ? m_video : m_spinner);
        countdownShown = !due;
    } else if (due) {
        show(m_present);
        countdownShown = false;
    } else {
        show(m_video);
    }
    m_countdown->isVisible = countdownShown;
    if (record.getBool(key::FirstGame).value_or(false)) {
        // Before the first race the slot asks to share or rate instead of giving.
        m_present->isVisible = false;
        // The opposite kind of the button added above, so that share and rate are both on offer.
        addShareOrRate(!shareInMiddle, place.slotX);
    }

    eng::Timers& timers = app.runtime.timers();
    // A count of 0 repeats without end; stop() is what ends both timers.
    m_countdownTimer = timers.performWithDelay(kTickMs, [this] { tick(); }, 0);
    wiggle();
    m_wiggleTimer = timers.performWithDelay(kWiggleEveryMs, [this] { wiggle(); }, 0);
}

// The timers and the alert hold callbacks that use this object, so they must be gone before it is.
GiftSlot::~GiftSlot() {
    stop();
    if (m_alert != 0) {
        m_host.app().alerts.cancel(m_alert);
    }
}

void GiftSlot::stop() {
    eng::Timers& timers = m_host.app().runtime.timers();
    timers.cancel(m_wiggleTimer);
    timers.cancel(m_countdownTimer);
    // Zeroed because stop() can run twice, before a switch away and again from the destructor, and
    // the old ids must not be used a second time.
    m_wiggleTimer = m_countdownTimer = 0;
}

bool GiftSlot::allCarsOwned() const { return m_ownedCars >= cars::kCount; }

// Read from the record on each call. An absent value counts as 0, and the upper bound leaves room
// in an int for the award that pay() adds.
int GiftSlot::coins() const { return layout::clampedNumber(m_host.app().record, key::Coins, 0, 1'000'000'000); }

// Shows one of the three buttons and hides the other two, which keeps the single spot from showing
// two at once.
void GiftSlot::show(eng::DisplayObject* shown) {
    for (eng::Image* b : {m_present, m_spinner, m_video}) {
        b->isVisible = b == shown;
    }
}

// ---- Share or rate --------------------------------------------------------------

void GiftSlot::addShareOrRate(bool isShare, float x) {
    app::addImageButton(m_host.app(), m_ground, isShare ? "images/butshare.png" : "images/butrate.png", x, m_place.y,
                        70, 70,
                        [this, isShare] {
                            m_host.click();
                            isShare ? share() : rate();
                        },
                        kHalfBox, kHalfBox);
}

void GiftSlot::share() {
    const eng::Share popup;
    eng::ShareOptions options;
    options.service = "share";
    options.message = "Skidlark, Free multiplayer rally racing game for Android! Get it Free on Google Play";
    options.image = "Icon-xxhdpi.png";
    options.url = links::kWebPage;
    // The alert covers both failures: no share service at all, or a popup that would not open.
    if (popup.isAvailable(options.service) && popup.show(options)) {
        return;
    }
    // An alert is still open; a second one would overwrite its id, and the destructor could then
    // cancel only the newer. The callback sets the id back to 0.
    if (m_alert != 0) {
        return;
    }
    m_alert = m_host.app().alerts.show(
        "Cannot send share message.",
        "Please setup your share account or check your network connection (on android this means that the "
        "package/app (ie Twitter) is not installed on the device)",
        {"OK"}, [this](int) { m_alert = 0; });
}

void GiftSlot::rate() {
    app::AppState& app = m_host.app();
    // The store page address is the adverts' setting of the build; without
    // the adverts (never so after start-up) there is nowhere to go.
    if (!app.adverts) {
        eng::log("Menu: no store page address to rate the game at");
        return;
    }
    (void)eng::openAddress(app.adverts->settings.storePagePrefix + links::kAppIdentifier,
                           app.runtime.config().headless);
}

// ---- Countdown and wiggle ------------------------------------------------------------

void GiftSlot::tick() {
    const auto startPres = m_host.app().record.getNumber(key::StartPres);
    if (!startPres) {
        return;
    }
    // The old value is kept to notice the moment the rest passes from above 0 to 0 or less. That
    // happens once per gift; on later ticks the old value is already 0 or less, and the slot is
    // not switched again.
    const long long before = m_remaining;
    m_remaining = kGiftIntervalS - (nowSeconds() - static_cast<long long>(*startPres));
    if (m_remaining > 0) {
        m_countdown->setText(giftCountdownText(m_remaining));
        return;
    }
    if (before > 0) {
        // The gift fell due during this visit: it is offered whatever the balance.
        m_countdown->isVisible = false;
        // Makes the present answer a tap again after an earlier gift of this visit.
        m_armed = true;
        show(m_present);
    }
}

// One wiggle of 750 ms, laid out as tweens with growing delays: grow, swing, shrink back. Hidden
// buttons move too, so whichever is shown next is in step.
void GiftSlot::wiggle() {
    eng::Tweens& tweens = m_host.app().runtime.tweens();
    for (eng::Image* b : {m_present, m_spinner, m_video}) {
        const auto step = [&](double delayMs, double timeMs, auto set) {
            eng::TweenParams p;
            p.delayMs = delayMs;
            p.timeMs = timeMs;
            set(p);
            tweens.to(*b, std::move(p));
        };
        step(0, 100, [](eng::TweenParams& p) { p.xScale = p.yScale = 1.2f; });
        step(100, 25, [](eng::TweenParams& p) { p.rotation = -5; });
        float angle = 5;
        // Ten swings of 50 ms from 125 to 575, alternating between 5 and -5 degrees. The last ends
        // at 625, just where the turn back to 0 begins.
        for (double at = 125; at <= 575; at += 50, angle = -angle) {
            step(at, 50, [angle](eng::TweenParams& p) { p.rotation = angle; });
        }
        step(625, 25, [](eng::TweenParams& p) { p.rotation = 0; });
        step(650, 100, [](eng::TweenParams& p) { p.xScale = p.yScale = 1; });
    }
}

// ---- The free gift and the coin award --------------------------------------------------

void GiftSlot::openGift() {
    // A second tap during the shaking finds this false and pays nothing.
    if (!m_armed) {
        return;
    }
    m_armed = false;
    app::AppState& app = m_host.app();
    // The wiggle moves the same scale and rotation as the shaking, so its timer and running tweens
    // go first, and the button returns to its rest pose.
    app.runtime.timers().cancel(m_wiggleTimer);
    m_wiggleTimer = 0;
    eng::Tweens& tweens = app.runtime.tweens();
    tweens.cancelAll(*m_present);
    m_present->rotation = 0;
    m_present->xScale = m_present->yScale = 1;
    eng::Random& random = app.runtime.random();
    for (int i = 1; i <= kShakeSteps; ++i) {
        eng::TweenParams p;
        p.delayMs = i * kShakeStepMs;
        p.timeMs = kShakeStepMs;
        p.x = m_place.slotX + static_cast<float>(random.range(-2, 2));
        p.y = m_place.y + static_cast<float>(random.range(-2, 2));
        // Shrinks a little with each step, down to 0.85 at the thirtieth.
        p.xScale = p.yScale = 1.0f - 0.005f * static_cast<float>(i);
        p.rotation = static_cast<float>(random.range(-20, 20));
        tweens.to(*m_present, std::move(p));
    }
    if (m_host.soundOn()) {
        app::playSound(app, app.sounds.drumSound, kDrumChannel);
    }
    // The coins and the next gift's start are saved together at the tap, so
    // leaving the menu at any moment finds the gift either unopened or paid.
    app.record.set(key::StartPres, nowSeconds());
    // Paid now but shown only after the present has vanished, so the callback carries its own
    // copies of the amount and the new balance.
    const int amount = m_giftAmount;
    const int balance = pay(amount);
    eng::TweenParams vanish;
    vanish.delayMs = kGiftOpensAfterMs;
    vanish.timeMs = 100;
    vanish.xScale = vanish.yScale = 0.05f;
    vanish.rotation = 0;
    vanish.alpha = 0;
    vanish.onComplete = [this, amount, balance] {
        m_present->isVisible = false;
        showAward(amount, balance);
    };
    tweens.to(*m_present, std::move(vanish));
}

// Adds to the balance and saves the whole record. Anything that belongs to the same payment, such
// as the gift's new start time, must therefore be set before the call. A failed save is only
// logged: the record in memory keeps the coins and the new balance is returned all the same.
int GiftSlot::pay(int amount) {
    app::AppState& app = m_host.app();
    const int balance = coins() + amount;
    app.record.set(key::Coins, balance);
    if (!app.record.save()) {
        eng::log("Menu: coins not saved");
    }
    return balance;
}

// Only shows an award that pay() has already booked. The counter jumps to the new balance at once;
// the flying coins are decoration.
void GiftSlot::showAward(int amount, int balance) {
    app::AppState& app = m_host.app();
    m_host.topLine().setCoins(balance);

    eng::TextStyle style;
    style.fontSize = 15;
    style.bold = true;
    style.color = {1, 1, 1, 1};
    style.align = eng::TextAlign::Right;
    eng::Text* amountText = m_ground.newText("+" + std::to_string(amount), m_place.slotX + 8, m_place.y, style);
    amountText->anchorX = 1;
    const float iconX = m_place.slotX + 22;
    eng::Image* icon = m_ground.newImage("images/menucoin.png", iconX, m_place.y, 20, 20);
    if (m_host.soundOn()) {
        app::playSound(app, app.sounds.coinwinSound, kCoinWinChannel);
    }

    eng::Tweens& tweens = app.runtime.tweens();
    eng::Random& random = app.runtime.random();
    const float targetX = m_host.topLine().coinIconX();
    // The coins are children of the ground, so its offset is taken off the icon's height.
    const float targetY = m_host.topLine().coinIconY() - m_ground.y;
    for (int i = 1; i <= kFlyingCoins; ++i) {
        eng::Image* coin = m_ground.newImage("images/menucoin.png", iconX, m_place.y, 20, 20);
        coin->xScale = coin->yScale = 0.01f;
        eng::TweenParams burst;
        // Each coin starts 70 ms after the one before, bursts out for 250 ms and then flies for
        // 750. The thirtieth starts at 2100, flies from 2350 and lands at 3100 ms.
        burst.delayMs = i * 70.0;
        burst.timeMs = 250;
        burst.xScale = burst.yScale = 1;
        // The first factor gives the direction, the second the distance; a 0 leaves the coin level
        // with the icon on that axis.
        burst.x = iconX + static_cast<float>(random.range(-1, 1) * random.range(10, 70));
        burst.y = m_place.y + static_cast<float>(random.range(-1, 1) * random.range(10, 70));
        tweens.to(*coin, std::move(burst));
        eng::TweenParams fly;
        fly.delayMs = 250 + i * 70.0;
        fly.timeMs = 750;
        fly.easing = eng::Easing::InOutCirc;
        fly.x = targetX;
        fly.y = targetY;
        const bool last = i == kFlyingCoins;
        fly.onComplete = [this, coin, last, amountText, icon] {
            coin->isVisible = false;
            // Only the last coin to land may change the slot, and only if the spinner is now
            // affordable and some car is still missing.
            if (!last || coins() < kSpinnerThreshold || allCarsOwned()) {
                return;  // below 100 the amount stays and the slot keeps what it shows
            }
            eng::Tweens& t = m_host.app().runtime.tweens();
            for (eng::DisplayObject* o : {static_cast<eng::DisplayObject*>(amountText),
                                          static_cast<eng::DisplayObject*>(icon)}) {
                eng::TweenParams fade;
                fade.timeMs = 250;
                fade.alpha = 0;
                t.to(*o, std::move(fade));
            }
            eng::TweenParams wait;
            // A tween without a target value serves as a delay, matching the 250 ms fade above.
            wait.timeMs = 250;
            wait.onComplete = [this] {
                show(m_spinner);
                wiggle();
                // The wiggle timer may still be running, as after a video, or be cancelled, as
                // after a gift. Cancelling and starting anew leaves exactly one, in step with the
                // wiggle just begun.
                m_host.app().runtime.timers().cancel(m_wiggleTimer);
                m_wiggleTimer = m_host.app().runtime.timers().performWithDelay(kWiggleEveryMs, [this] { wiggle(); }, 0);
            };
            t.to(*m_spinner, std::move(wait));
        };
        tweens.to(*coin, std::move(fly));
    }
}

void GiftSlot::coinsChanged() {
    // Exactly 100 coins still keep the spinner. Nothing changes while the present or the video is
    // shown.
    if (m_spinner->isVisible && coins() < kSpinnerThreshold) {
        show(m_video);
    }
}

void GiftSlot::onFrame() {
    app::AppState& app = m_host.app();
    if (m_videoRequested && app.AllowMyCoins) {
        // Both flags are cleared before paying, so the next frame cannot pay the same video again.
        app.AllowMyCoins = false;
        m_videoRequested = false;
        m_video->isVisible = false;
        showAward(kVideoReward, pay(kVideoReward));
    }
}

}  // namespace menus
