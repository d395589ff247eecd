#pragma once

#include <ctime>
#include <string>

#include "engine/anim/Timers.h"

namespace eng {
class DisplayObject;
class Group;
class Image;
class Text;
}  // namespace eng

namespace menus {

class MenuHost;

/// The right-hand end of the menu's second button row and the share-or-rate
/// button beside it. The slot offers the free gift (coins every six hours),
/// the prize spinner (from 100 coins, while some car is not owned) or a
/// rewarded video; coins paid here fly into the coin counter.
class GiftSlot {
public:
    /// Where the pieces stand, in the ground's frame.
    struct Place {
        float shareX;
        float slotX;
        float y;
        float countdownY;
    };

    static constexpr int kGiftIntervalS = 21'600;
    static constexpr int kFirstGift = 100;
    static constexpr int kVideoReward = 20;
    static constexpr int kSpinnerThreshold = 100;

    GiftSlot(MenuHost& host, eng::Group& ground, Place place, int ownedCars);
    ~GiftSlot();
    GiftSlot(const GiftSlot&) = delete;
    GiftSlot& operator=(const GiftSlot&) = delete;

    /// Cancels the repeating timers (before any switch away).
    void stop();
    /// Coins were spent elsewhere: the spinner gives way to the video below 100.
    void coinsChanged();
    /// Pays a watched rewarded video; the menu calls it every frame.
    void onFrame();

private:
    void addShareOrRate(bool share, float x);
    void share();
    void rate();
    void tick();
    void wiggle();
    void openGift();
    /// Pays the coins and saves them, with whatever else was set for the payment.
    [[nodiscard]] int pay(int amount);
    /// The coins flying up to the balance, which then shows `balance`.
    void showAward(int amount, int balance);
    void show(eng::DisplayObject* shown);
    [[nodiscard]] int coins() const;
    [[nodiscard]] bool allCarsOwned() const;

    MenuHost& m_host;
    eng::Group& m_ground;
    Place m_place;
    int m_ownedCars;
    int m_giftAmount = kFirstGift;
    bool m_armed = true;
    bool m_videoRequested = false;
    long long m_remaining = 0;

    eng::Image* m_present = nullptr;
    eng::Image* m_spinner = nullptr;
    eng::Image* m_video = nullptr;
    eng::Text* m_countdown = nullptr;
    eng::TimerId m_wiggleTimer = 0;
    eng::TimerId m_countdownTimer = 0;
    int m_alert = 0;
};

/// "NEXT FREE GIFT: hh:mm:ss" for the seconds left.
[[nodiscard]] std::string giftCountdownText(long long remainingS);

}  // namespace menus
