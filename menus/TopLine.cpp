/*
 * Lays out the counters on the right, each with an icon that moves as its number grows wider. The
 * constructor makes icon and text before calling the setters, which need both. Without the nitro
 * mode the nitro pointers stay null, and setNitro() then does nothing.
 */
#include "menus/TopLine.h"

#include <string>

#include "app/SceneKit.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "menus/MenuLayout.h"

namespace menus {
namespace {

constexpr float kIconX = 226;
constexpr float kIconGap = 14;
constexpr float kCountRight = 312;  ///< counts end here, right-aligned
// Ends further left than the coins to leave room for the add button at 300.
constexpr float kNitroCountRight = 282;
constexpr float kAddNitroX = 300;

eng::Text* addCount(eng::Group& g, float right, float y) {
    eng::TextStyle style;
    style.fontSize = 15;
    style.bold = true;
    style.color = {1, 1, 1, 1};
    style.align = eng::TextAlign::Right;
    style.changesOften = true;  // paid coins count up one by one
    eng::Text* t = g.newText("0", right, y, style);
    // Anchored by its right edge, so a longer number grows to the left.
    t->anchorX = 1;
    return t;
}

}  // namespace

TopLine::TopLine(app::AppState& app, eng::Group& g, bool nitroMode, int coins, int nitro,
                 std::function<void()> onAddNitro) {
    g.newImage("images/title.png", layout::kTitleX, layout::kTitleY, 150, 50);
    const float coinY = nitroMode ? layout::kCoinY : layout::kCoinAloneY;
    m_coinIcon = g.newImage("images/menucoin.png", kIconX, coinY, 20, 20);
    m_coins = addCount(g, kCountRight, coinY);
    m_coins->name = "coins";
    setCoins(coins);
    if (!nitroMode) {
        return;  // no nitro in this mode: neither count nor the add button
    }
    m_nitroIcon = g.newImage("images/nos.png", kIconX, layout::kNitroY, 22, 22);
    m_nitro = addCount(g, kNitroCountRight, layout::kNitroY);
    m_nitro->name = "nitro";
    setNitro(nitro);
    if (nitro < 5) {
        app::addImageButton(app, g, "images/butaddnos.png", kAddNitroX, layout::kNitroY, 24, 24,
                            std::move(onAddNitro), 15, 15);
    }
}

// Each icon stands just left of its right-aligned count.
void TopLine::setCoins(int coins) {
    m_coins->setText(std::to_string(coins));
    // The width is read after setText(), so it belongs to the new number: at 40 wide the icon goes
    // to 312 - 40 - 14 = 258.
    m_coinIcon->x = kCountRight - m_coins->width() - kIconGap;
}

void TopLine::setNitro(int nitro) {
    if (m_nitro != nullptr) {
        m_nitro->setText(std::to_string(nitro) + "/5");
        m_nitroIcon->x = kNitroCountRight - m_nitro->width() - kIconGap;
    }
}

// Moves with the width of the count, so read it again after setCoins() rather than keeping it.
float TopLine::coinIconX() const { return m_coinIcon->x; }
float TopLine::coinIconY() const { return m_coinIcon->y; }

}  // namespace menus
