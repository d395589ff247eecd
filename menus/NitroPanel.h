#pragma once

#include <string>

#include "menus/MenuPanel.h"

namespace menus {

/// Sells nitro boosts for coins: one for 50 while fewer than 5 are held,
/// three for 100 while fewer than 3 are held.
class NitroPanel final : public MenuPanel {
public:
    NitroPanel(MenuHost& host, eng::Group& parent);
    ~NitroPanel() override;
    NitroPanel(const NitroPanel&) = delete;
    NitroPanel& operator=(const NitroPanel&) = delete;

    /// The rule of a purchase, for the buttons and for tests.
    struct Offer {
        int count;
        int price;
        int holdingBelow;  ///< sold only while fewer nitros than this are held
    };
    static constexpr Offer kOne{1, 50, 5};
    static constexpr Offer kThree{3, 100, 3};

private:
    void buy(const Offer& offer);
    /// Says why a purchase did not go through.
    void refuse(const std::string& title, const std::string& message);

    int m_alert = 0;  ///< the refusal shown, cancelled with the panel
};

}  // namespace menus
