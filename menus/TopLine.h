#pragma once

#include <functional>

namespace app {
struct AppState;
}

namespace eng {
class Group;
class Image;
class Text;
}  // namespace eng

namespace menus {

/// The menu's top line: the title, the coin counter and, in the nitro mode,
/// the nitro counter with its add button (only while fewer than 5 are held
/// at build).
class TopLine {
public:
    TopLine(app::AppState& app, eng::Group& group, bool nitroMode, int coins, int nitro,
            std::function<void()> onAddNitro);

    void setCoins(int coins);
    void setNitro(int nitro);
    /// Where coins fly to, in the group's frame.
    [[nodiscard]] float coinIconX() const;
    [[nodiscard]] float coinIconY() const;

private:
    eng::Text* m_coins = nullptr;
    eng::Image* m_coinIcon = nullptr;
    eng::Text* m_nitro = nullptr;
    eng::Image* m_nitroIcon = nullptr;
};

}  // namespace menus
