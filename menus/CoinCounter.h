#pragma once

namespace eng {
class Group;
class Image;
class Text;
}  // namespace eng

namespace menus {

/// The coin icon and balance at the top right of the collection screens:
/// bold 15, right-aligned, the icon just left of the number.
class CoinCounter {
public:
    CoinCounter(eng::Group& group, float y, int coins);
    void setCoins(int coins);

private:
    eng::Image* m_icon = nullptr;
    eng::Text* m_count = nullptr;
};

}  // namespace menus
