/*
 * Shows a coin balance whose icon moves with the width of the number.
 */
#include "menus/CoinCounter.h"

#include <string>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"

namespace menus {
namespace {

constexpr float kCountRight = 312;
constexpr float kIconGap = 14;

}  // namespace

CoinCounter::CoinCounter(eng::Group& g, float y, int coins) {
    m_icon = g.newImage("images/menucoin.png", kCountRight, y, 20, 20);
    eng::TextStyle style;
    style.fontSize = 15;
    style.bold = true;
    style.color = {1, 1, 1, 1};
    style.align = eng::TextAlign::Right;
    style.changesOften = true;  // paid coins count up one by one
    m_count = g.newText("0", kCountRight, y, style);
    m_count->anchorX = 1;
    m_count->name = "coins";
    // Replaces the "0" and moves the icon off its provisional place.
    setCoins(coins);
}

void CoinCounter::setCoins(int coins) {
    m_count->setText(std::to_string(coins));
    // Measure after setText: a number 40 wide puts the icon at 312 - 40 - 14 = 258.
    m_icon->x = kCountRight - m_count->width() - kIconGap;
}

}  // namespace menus
