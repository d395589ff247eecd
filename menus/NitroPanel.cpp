/*
 * Offers two purchases, both handled by buy(), which tests the nitro limit, then the price, and
 * only then changes the record, updates the top line and tells the host. A refusal touches none of
 * these and shows an alert instead.
 */
#include "menus/NitroPanel.h"

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/Sounds.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/store/Box.h"
#include "engine/ui/Alerts.h"
#include "menus/MenuHost.h"
#include "menus/MenuLayout.h"
#include "menus/TopLine.h"

namespace menus {
namespace {

namespace key = app::key;

constexpr int kNitroStartChannel = 20;

}  // namespace

NitroPanel::NitroPanel(MenuHost& host, eng::Group& parent) : MenuPanel(host, parent, "images/titlenitro.png") {
    eng::Group& g = group();
    app::AppState& app = host.app();
    g.newImage("images/nos.png", 160, 178, 60, 60);
    app::addImageButton(app, g, "images/butbuy1.png", 160, 236, 160, 50, [this] { buy(kOne); });
    for (float x : {105.0f, 160.0f, 215.0f}) {
        g.newImage("images/nos.png", x, 322, 60, 60);
    }
    app::addImageButton(app, g, "images/butbuy3.png", 160, 380, 160, 50, [this] { buy(kThree); });
}

NitroPanel::~NitroPanel() {
    // The alert's callback writes to this panel, so it must not be answered after the panel is
    // gone.
    if (m_alert != 0) {
        m_host.app().alerts.cancel(m_alert);
    }
}

void NitroPanel::refuse(const std::string& title, const std::string& message) {
    // One alert at a time: a further refusal is dropped until the first is answered.
    if (m_alert == 0) {
        m_alert = m_host.app().alerts.show(title, message, {"OK"}, [this](int) { m_alert = 0; });
    }
}

void NitroPanel::buy(const Offer& offer) {
    app::AppState& app = m_host.app();
    m_host.click();
    const int coins = layout::clampedNumber(app.record, key::Coins, 0, 1'000'000'000);
    const int nitro = layout::clampedNumber(app.record, key::Nos, 0, 5);
    // The limits keep the total at five: one is sold up to 4 held (4 + 1), three up to 2 held (2 +
    // 3). With 4 held, the offer of three asks the player to use 4 + 3 - 5 = 2 first.
    if (nitro >= offer.holdingBelow) {
        refuse("Nitro Full", "You can hold " + std::to_string(kOne.holdingBelow) + " nitro boosts at most. Use " +
                                 std::to_string(nitro + offer.count - kOne.holdingBelow) + " in a race first.");
        return;
    }
    if (coins < offer.price) {
        refuse("Not Enough Coins", "You need " + std::to_string(offer.price - coins) +
                                       " more coins. Win races or open the free gift to earn them.");
        return;
    }
    app.record.set(key::Nos, nitro + offer.count);
    app.record.set(key::Coins, coins - offer.price);
    // A failed save is only logged; the new balances stay in the record and are shown.
    if (!app.record.save()) {
        eng::log("Menu: nitro purchase not saved");
    }
    m_host.topLine().setCoins(coins - offer.price);
    m_host.topLine().setNitro(nitro + offer.count);
    m_host.coinsChanged();
    if (m_host.soundOn()) {
        app::playSound(app, app.sounds.JetStart, kNitroStartChannel);
    }
}

}  // namespace menus
