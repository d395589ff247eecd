/*
 * Runs the screen where cars are chosen, unlocked and marked as favourite. The constructor builds
 * grid and header and makes the stored car the pending one; a tap leads to chooseOwned or, through
 * an alert, to unlock, and both hand the car to makePending. Favourite, coins and ownership are
 * saved at once, but a newly chosen car is written to the record only on the way out, after the
 * server update went through. m_leaving, m_notEnoughShown and m_alert hold back input, and stop()
 * ends whatever could still call into the scene.
 */
#include "menus/GarageScene.h"

#include <string>
#include <utility>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/store/Box.h"
#include "engine/ui/Alerts.h"
#include "engine/ui/ScrollView.h"
#include "menus/CoinCounter.h"
#include "menus/MenuLayout.h"

namespace menus {
namespace {

namespace key = app::key;

constexpr int kClickChannel = 11;
constexpr int kColumns = 6;
constexpr int kStripes = 17;
constexpr float kStripeHeight = 80;
constexpr float kListTop = 60;
constexpr float kListHeight = 350;
// The 17 stripes of 80 take 1360 of this height, which leaves 140 below the last row.
constexpr float kListInside = 1500;
constexpr float kCarSize = 50;
constexpr float kPendingScale = 1.2f;
constexpr float kLockedTint = 0.2f;  ///< brightness −0.8
constexpr float kLockedAlpha = 0.5f;
constexpr int kRowsWithoutScroll = 3;
constexpr double kScrollMs = 500;
constexpr double kLeaveAfterUpdateMs = 250;
constexpr float kHeaderY = 30;

const eng::Color kLightStripe = eng::Color::rgb255(0, 185, 255);
const eng::Color kDarkStripe = eng::Color::rgb255(0, 132, 211);
const eng::Color kPlate = eng::Color::rgb255(0, 70, 140, 0.85f);

constexpr const char* kHelp =
    "Tap car twice to set/remove it as favourite. A favourite car will be used to race even when you unlock a new "
    "car in the prize spinner";

eng::TextStyle boldWhite(float size, float wrap = 0) {
    eng::TextStyle s;
    s.fontSize = size;
    s.bold = true;
    s.color = {1, 1, 1, 1};
    s.align = eng::TextAlign::Center;
    s.wrapWidth = wrap;
    return s;
}

}  // namespace

GarageScene::GarageScene(app::AppState& app) : m_app(app) {
    const eng::Box& r = app.record;
    m_soundOn = r.getBool(key::SoundOn).value_or(true);
    m_storedCar = cars::readCar(r, key::Car, 1);
    m_pending = m_storedCar;
    // 0 stands for no favourite and matches no slot, since cars count from 1.
    const int favourite = cars::readCar(r, key::FavCar, 0);

    app::addBackdrop(view());
    buildGrid(favourite);
    buildHeader(layout::clampedNumber(r, key::Coins, 0, 1'000'000'000));
    // A dark plate keeps the small help text readable over the sky.
    m_helpPlate = view().newRoundedRect(160, 432, 312, 38, 8);
    m_helpPlate->setFillColor(kPlate);
    m_help = view().newText(kHelp, 160, 432, boldWhite(9, 300));
    m_notEnoughView = view().newGroup();
    eng::Rect* plate = m_notEnoughView->newRoundedRect(160, 200, 300, 50, 10);
    plate->setFillColor(kPlate);
    m_notEnough = m_notEnoughView->newText("", 160, 200, boldWhite(11, 280));
    m_notEnoughView->isVisible = false;
    // Needs the header, the slots and the rays built above, and creates the header car that the
    // frame listener below dereferences.
    makePending(m_pending);

    // A fractional row: the chosen car comes to stand near the top of the list.
    if (m_storedCar > kRowsWithoutScroll * kColumns) {
        // Car 30 gives -(30 * 80 / 6) + 220 = -180. The last car, 102, gives -1140, still within
        // the 1150 that content 1500 high can move in a window of 350.
        m_list->scrollToY(-(static_cast<float>(m_storedCar) * kStripeHeight / kColumns) + 220, kScrollMs);
    }

    // The listener looks up m_headerCar anew on each frame, so makePending may replace the image
    // between frames.
    m_frameListener = app.runtime.addFrameListener([this](const eng::FrameEvent&) {
        m_headerCar->rotation += 1;
        m_rays->rotation += 1;
    });
    app::installBack(app, [this] { onBack(); });
}

GarageScene::~GarageScene() {
    *m_alive = false;
    // Covers the timer, the frame listener and the alert. A car update still under way is not
    // cancelled; its callback checks the flag cleared above.
    stop();
}

void GarageScene::buildHeader(int coins) {
    m_header = view().newGroup();
    eng::Group& h = *m_header;
    m_back = app::addImageButton(m_app, h, "images/butback.png", 24, kHeaderY, 40, 40, [this] { onBack(); });
    // Lies exactly over the first back button, as the second title does over the first; showGrid
    // shows one of each pair at a time.
    m_back2 = app::addImageButton(m_app, h, "images/butback2.png", 24, kHeaderY, 40, 40, [this] { onBack(); });
    m_back2->isVisible = false;
    m_title = h.newImage("images/titlegarage.png", 116, kHeaderY, 150, 40);
    m_title2 = h.newImage("images/titlegarage2.png", 116, kHeaderY, 150, 40);
    m_title2->isVisible = false;
    m_coins = std::make_unique<CoinCounter>(h, kHeaderY, coins);
}

void GarageScene::buildGrid(int favourite) {
    eng::ScrollViewOptions o;
    o.x = 160;
    // The position is the middle of the list: 60 + 350 / 2 = 235, so it reaches from 60 to 410.
    o.y = kListTop + kListHeight / 2;
    o.width = 320;
    o.height = kListHeight;
    o.scrollHeight = kListInside;
    m_list = eng::newScrollView(view(), m_app.runtime, o);
    m_list->name = "carList";
    eng::Group& content = m_list->content();
    for (int stripe = 1; stripe <= kStripes; ++stripe) {
        // Stripe 1 is centred at 40, the same height as the first row of cars, and both advance by
        // 80.
        eng::Rect* band = content.newRect(160, (static_cast<float>(stripe) - 0.5f) * kStripeHeight, 320, kStripeHeight);
        band->setFillColor(stripe % 2 == 0 ? kLightStripe : kDarkStripe);
    }
    m_rays = content.newImage("images/rays.png", 0, 0, 90, 90);
    for (int car = 1; car <= cars::kCount; ++car) {
        // Slots are indexed by car number, so the array needs 103 entries and entry 0 goes unused.
        Slot& s = m_slots[car];
        // Car 8 falls in row 1, column 1, which places it at (85, 120).
        const int row = (car - 1) / kColumns;
        const int column = (car - 1) % kColumns;
        s.group = content.newGroup();
        s.group->setPosition(35 + 50 * static_cast<float>(column), 40 + kStripeHeight * static_cast<float>(row));
        s.group->name = "car" + std::to_string(car);
        s.car = s.group->newImage(carImage(std::to_string(car)), 0, 0, kCarSize, kCarSize);
        if (!cars::owns(m_app.record, car)) {
            s.car->tint = {kLockedTint, kLockedTint, kLockedTint, 1};
            s.car->alpha = kLockedAlpha;
            // Only cars not owned get a lock; unlock tests the pointer before removing it.
            s.lock = s.group->newImage("images/lock.png", 0, 15, 35, 35);
        }
        s.favourite = s.group->newImage("images/favourite.png", 0, 30, 50, 50);
        s.favourite->isVisible = car == favourite;
        s.car->onTap = [this, car](const eng::TapEvent&) {
            onCarTap(car);
            return true;
        };
    }
}

// Makes a car the current choice on screen only: new header picture, enlarged slot, rays behind
// it. Nothing is saved here; onBack later compares m_pending with m_storedCar.
void GarageScene::makePending(int car) {
    m_pending = car;
    // The angle is carried over to the new picture, so the spin goes on without a jump. On the
    // first call there is no old picture and it starts at 0.
    const float rotation = m_headerCar != nullptr ? m_headerCar->rotation : 0;
    if (m_headerCar != nullptr) {
        m_headerCar->removeSelf();
    }
    m_headerCar = m_header->newImage(carImage(std::to_string(car)), 222, kHeaderY, 50, 50);
    m_headerCar->rotation = rotation;
    m_headerCar->name = "headerCar";
    m_headerCar->isVisible = !m_notEnoughShown;

    eng::Group& content = m_list->content();
    // Resets all slots rather than tracking the previous choice, so exactly one stays enlarged.
    for (int other = 1; other <= cars::kCount; ++other) {
        m_slots[other].car->xScale = m_slots[other].car->yScale = 1;
    }
    Slot& s = m_slots[car];
    s.car->xScale = s.car->yScale = kPendingScale;
    m_rays->setPosition(s.group->x, s.group->y);
    // The order matters: rays first, then the slot, so that the car covers its rays and both lie
    // over the neighbouring cars.
    content.toFront(*m_rays);
    content.toFront(*s.group);
}

void GarageScene::onCarTap(int car) {
    // An open alert blocks further taps, so m_alert never has to hold two at once.
    if (m_leaving || m_notEnoughShown || m_alert != 0) {
        return;
    }
    if (m_soundOn) {
        app::playButtonSound(m_app, kClickChannel);
    }
    if (cars::owns(m_app.record, car)) {
        chooseOwned(car);
    } else {
        askUnlock(car);
    }
}

void GarageScene::chooseOwned(int car) {
    makePending(car);
    for (int other = 1; other <= cars::kCount; ++other) {
        if (other != car) {
            m_slots[other].favourite->isVisible = false;
        }
    }
    // One tap chooses the car and clears the favourite; a second tap in a
    // row toggles it as the favourite.
    int favourite = 0;
    eng::Image& marker = *m_slots[car].favourite;
    // For a car whose marker is hidden, the first tap saves 0, the second shows the marker and
    // saves the car number, the third hides it and saves 0 again.
    if (car == m_lastTapped) {
        marker.isVisible = !marker.isVisible;
        favourite = marker.isVisible ? car : 0;
    }
    m_app.record.set(key::FavCar, favourite);
    if (!m_app.record.save()) {
        eng::log("Garage: favourite car not saved");
    }
    // unlock does not set this, so a car just unlocked still needs two taps to become the
    // favourite.
    m_lastTapped = car;
}

void GarageScene::askUnlock(int car) {
    m_alert = m_app.alerts.show("Unlock Car?", "Would you like to unlock this car for 100 coins?", {"OK", "Cancel"},
                                [this, car](int button) {
                                    // Cleared before anything else: while it is non-zero onCarTap
                                    // ignores taps, and stop() would cancel an alert that has
                                    // already been answered.
                                    m_alert = 0;
                                    // Buttons count from 1 in the order given above, so 1 is OK;
                                    // any other answer changes nothing.
                                    if (button == 1) {
                                        unlock(car);
                                    }
                                });
}

void GarageScene::unlock(int car) {
    eng::Box& r = m_app.record;
    const int coins = layout::clampedNumber(r, key::Coins, 0, 1'000'000'000);
    // Exactly 100 coins are enough and leave a balance of 0.
    if (coins < cars::kUnlockPrice) {
        showNotEnoughCoins(coins);
        return;
    }
    // Payment, ownership and the cleared favourite go into one save, so the price is not stored
    // apart from the car. If saving fails, the changed record stays in use.
    r.set(key::Coins, coins - cars::kUnlockPrice);
    r.set(cars::carKey(car), true);
    r.set(key::FavCar, 0);
    if (!r.save()) {
        eng::log("Garage: unlocked car not saved");
    }
    // Must follow the change to the record, because the achievements count the owned cars from it.
    cars::sendCarAchievements(m_app);
    m_coins->setCoins(coins - cars::kUnlockPrice);

    Slot& s = m_slots[car];
    s.car->tint = {1, 1, 1, 1};
    s.car->alpha = 1;
    if (s.lock != nullptr) {
        s.lock->removeSelf();
        s.lock = nullptr;
    }
    for (int other = 1; other <= cars::kCount; ++other) {
        m_slots[other].favourite->isVisible = false;
    }
    makePending(car);
}

void GarageScene::showNotEnoughCoins(int coins) {
    // A balance of 30 asks for 70 more; the caller ensures that coins is below the price, so the
    // number is at least 1.
    m_notEnough->setText("YOU NEED " + std::to_string(cars::kUnlockPrice - coins) + " MORE COINS TO UNLOCK A CAR");
    showGrid(false);
}

// Switches between the car list and the message about missing coins. Every widget of either state
// has to be toggled here, or it stays visible in both.
void GarageScene::showGrid(bool shown) {
    m_notEnoughShown = !shown;
    m_list->isVisible = shown;
    m_help->isVisible = shown;
    m_helpPlate->isVisible = shown;
    m_headerCar->isVisible = shown;
    m_title->isVisible = shown;
    m_back->isVisible = shown;
    m_title2->isVisible = !shown;
    m_back2->isVisible = !shown;
    m_notEnoughView->isVisible = !shown;
}

void GarageScene::onBack() {
    if (m_leaving) {
        return;
    }
    if (m_soundOn) {
        app::playButtonSound(m_app, kClickChannel);
    }
    // The message comes first: back then only returns to the list. Otherwise an unchanged car
    // needs no server call, even if others were tried in between.
    if (m_notEnoughShown) {
        showGrid(true);
    } else if (m_pending == m_storedCar) {
        leaveToMenu();
    } else {
        sendAndLeave();
    }
}

void GarageScene::sendAndLeave() {
    // Stays set from here on, so neither a tap nor a second press of back can start another
    // update.
    m_leaving = true;
    stop();
    // The loading view: the whole screen gives way to the loading picture and the new car.
    for (std::size_t i = 0; i < view().numChildren(); ++i) {
        // Runs before the loading pictures are added, since it hides every child the view has at
        // this point.
        view().child(i).isVisible = false;
    }
    app::addBackdrop(view());
    view().newImage("images/loading.png", 160, 210, 150, 50);
    eng::Image* car = view().newImage(carImage(std::to_string(m_pending)), 160, 280, 70, 70);
    car->rotation = 90;
    car->name = "loadingCar";

    const int pending = m_pending;
    cars::sendCarUpdate(m_app, pending, [this, alive = m_alive, pending](bool failed) {
        // Tested before any member is touched, as the scene may have been destroyed while the
        // request was under way.
        if (!*alive) {
            return;
        }
        if (failed) {
            cars::leaveToNetError(m_app);
            return;
        }
        // The handle is kept so that stop(), called by the destructor, can cancel the timer, whose
        // callback uses the scene without checking the flag.
        m_leaveTimer = m_app.runtime.timers().performWithDelay(kLeaveAfterUpdateMs, [this, pending] {
            // Written only after a successful update, so a failed one leaves the previously stored
            // car in the record.
            m_app.record.set(key::Car, pending);
            if (!m_app.record.save()) {
                eng::log("Garage: car not saved");
            }
            m_app.backFunc = nullptr;
            m_app.runtime.scenes().gotoScene(app::scene::menu, eng::SceneEffect::Crossfade);
        });
    });
}

void GarageScene::leaveToMenu() {
    m_leaving = true;
    stop();
    m_app.backFunc = nullptr;
    m_app.runtime.scenes().gotoScene(app::scene::menu, eng::SceneEffect::Crossfade);
}

// Runs when leaving begins and again in the destructor; zeroing each handle keeps the second run
// from removing the same listener or alert twice.
void GarageScene::stop() {
    m_app.runtime.timers().cancel(m_leaveTimer);
    m_leaveTimer = 0;
    if (m_frameListener != 0) {
        m_app.runtime.removeFrameListener(m_frameListener);
        m_frameListener = 0;
    }
    if (m_alert != 0) {
        m_app.alerts.cancel(m_alert);  // its answer must not reach a garage that is gone
        m_alert = 0;
    }
}

}  // namespace menus
