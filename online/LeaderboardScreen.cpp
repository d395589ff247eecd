/*
 * Shows one leaderboard page from request to scrolling list. The constructor lays out the fixed
 * parts and leaves the list hidden; it sends nothing, so requestPage has to be called separately.
 * A readable answer goes to fill, which stacks the rows from the top down, adds the closing row,
 * scrolls and only then swaps the loading picture for the list. Each player row is drawn in two
 * halves: stripe, rank and car here, the rest in the derived class's addRowContent. Both ways out,
 * the back button and a failed page, raise m_left.
 */
#include "online/LeaderboardScreen.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/AppState.h"
#include "app/RecordKeys.h"
#include "app/SceneKit.h"
#include "app/SceneNames.h"
#include "app/Sounds.h"
#include "engine/core/Runtime.h"
#include "engine/display/Fonts.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/store/Box.h"
#include "engine/ui/ScrollView.h"
#include "online/ListView.h"
#include "online/Pictures.h"

namespace online {
namespace {

constexpr int kClickChannel = 11;
constexpr double kFailPauseMs = 500;
constexpr double kScrollMs = 500;
constexpr float kMinContentHeight = 400;

const eng::Color kOwnStripe = eng::Color::rgb255(255, 0, 150);
const eng::Color kEvenStripe = eng::Color::rgb255(0, 185, 255);
const eng::Color kOddStripe = eng::Color::rgb255(0, 132, 211);

}  // namespace

// Row 5 starts 240 units down, so 5 * 60 - 240 = 60 leaves its top edge at 180, half of the 360
// high list. Without an own row, 10 rows plus the closing one give 11 * 60 - 400 = 260, while 5
// rows would give -40 and are held at 0.
float LeaderboardScreen::scrollOffset(int ownIndex, int rows) {
    if (ownIndex > 0) {
        return ownIndex > 4 ? ownIndex * kRowHeight - 240 : 0;
    }
    return std::max(0.0f, (rows + 1) * kRowHeight - 400);
}

LeaderboardScreen::LeaderboardScreen(app::AppState& app, const std::string& titleImage, float titleWidth,
                                     float titleX)
    : m_app(app), m_call(app) {
    const eng::Box& r = app.record;
    m_soundOn = r.getBool(app::key::SoundOn).value_or(true);
    m_userId = r.getWholeIn(app::key::UserID, 0, std::numeric_limits<long long>::max(), 0);

    eng::Group& v = view();
    app::addBackdrop(v);
    v.newImage(titleImage, titleX, 35, titleWidth, 40);

    m_list = addVerticalList(v, app.runtime, kListTop, kListHeight, kMinContentHeight);
    m_list->isVisible = false;

    m_loading = v.newImage("images/loading.png", 160, kListTop + kListHeight / 2, 150, 50);
    m_back = app::addImageButton(app, v, "images/butmenu1.png", 22, 22, 30, 30, [this] { backToMenu(); });
    m_back->isVisible = false;  // and so inert: hidden objects take no touches
    // Works from the start, whereas the button with the same handler has to wait for showList, so
    // the player can leave while the page is still loading.
    app::installBack(app, [this] { backToMenu(); });
}

void LeaderboardScreen::requestPage(const Request& request) {
    m_call.send(request, [this](bool failed, const std::string& answer) {
        // A failed call is not parsed. Both kinds of failure end as an empty page, and `failed`
        // only decides which reason is passed on.
        const std::optional<LeaderboardPage> page = failed ? std::nullopt : parseLeaderboardPage(answer);
        if (!page) {
            const std::string why = failed ? "leaderboard request failed" : "unreadable leaderboard page";
            // The reason is captured by value because the local is gone when the pause ends.
            // m_left is raised only then, so backToMenu still reacts during the pause but not once
            // failTo has begun.
            m_call.after(kFailPauseMs, [this, why] {
                m_left = true;
                m_call.failTo(app::scene::menu, why);
            });
            return;
        }
        fill(*page);
    });
}

// `top` is the running y position, handed from row to row. `index` counts dividers and `rows` does
// not: a row, a divider and a row give the last one index 3 while `rows` ends at 2.
void LeaderboardScreen::fill(const LeaderboardPage& page) {
    float top = 0;
    int ownIndex = 0;
    int rows = 0;
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
        const LeaderboardRow& entry = page.rows[i];
        const int index = static_cast<int>(i) + 1;
        top = addRow(top, index, entry);
        // A divider's userId stays 0, which would match a player whose own id fell back to 0. Only
        // the first matching row counts, and 0 can mean "none" because indices start at 1.
        if (!entry.divider) {
            ++rows;
            if (ownIndex == 0 && entry.userId == m_userId) {
                ownIndex = index;
            }
        }
    }
    // Added outside the loop, so even a page without rows shows the total.
    eng::Group& closing = *m_list->content().newGroup();
    closing.y = top;
    eng::Rect* band = closing.newRect(160, kRowHeight / 2, 320, kRowHeight);
    band->setFillColor(kListBackground);
    addRowText(closing, closingText(page.total), 8, 6, 13)->name = "OutOf";

    const float offset = scrollOffset(ownIndex, rows);
    // Moving the content up means a negative y; an offset of 0 needs no scroll at all.
    if (offset > 0) {
        m_list->scrollToY(-offset, kScrollMs);
    }
    showList(true);
}

// Returns where the next row starts. Everything inside a row is placed relative to its group, so
// only the group's y depends on `top`.
float LeaderboardScreen::addRow(float top, int index, const LeaderboardRow& entry) {
    eng::Group& row = *m_list->content().newGroup();
    row.y = top;
    if (entry.divider) {
        row.name = "Divider";
        eng::Rect* band = row.newRect(160, kDividerHeight / 2, 320, kDividerHeight);
        band->setFillColor(kListBackground);
        row.newImage("images/line.png", 160, kDividerHeight / 2, 640, 8);
        return top + kDividerHeight;
    }
    const bool own = entry.userId == m_userId;
    row.name = own ? "OwnRow" : "Row";
    eng::Rect* stripe = row.newRect(160, kRowHeight / 2, 320, kRowHeight);
    // The own colour wins over the striping. Stripes alternate by page index, which dividers
    // advance too.
    stripe->setFillColor(own ? kOwnStripe : (index % 2 == 0 ? kEvenStripe : kOddStripe));
    addRowText(row, std::to_string(entry.rank) + ".", 5, 3, 13);
    eng::Image* car = row.newImage(carImage(entry.car), 58, 32, 50, 50);
    car->rotation = 90;
    addRowContent(row, entry, own);
    return top + kRowHeight;
}

eng::Text* LeaderboardScreen::addRowText(eng::Group& row, const std::string& text, float x, float y, float size,
                                         bool rightAligned, float wrapWidth) {
    eng::TextStyle s;
    s.wrapWidth = wrapWidth;
    s.fontSize = size;
    s.bold = true;
    s.align = rightAligned ? eng::TextAlign::Right : eng::TextAlign::Left;
    eng::Text* t = row.newText(text, x, y, s);
    // The anchor has to agree with the alignment above: one ties an edge of the text to x, the
    // other arranges the lines within it.
    t->anchorX = rightAligned ? 1.0f : 0.0f;
    t->anchorY = 0;
    return t;
}

std::string LeaderboardScreen::closingText(long long total) const {
    return "out of " + std::to_string(total) + "...";
}

// Cuts twice: first by characters, then by width. The style must match the bold 10 the name is
// drawn with, or the measured width would be wrong.
std::string LeaderboardScreen::fitName(const std::string& name, float width) {
    eng::TextStyle s;
    s.fontSize = 10;
    s.bold = true;
    return eng::fitLine(shortName(name, 20), s, width);
}

void LeaderboardScreen::showList(bool shown) {
    m_list->isVisible = shown;
    m_back->isVisible = shown;
    m_loading->isVisible = !shown;
}

void LeaderboardScreen::click() {
    if (m_soundOn) {
        app::playButtonSound(m_app, kClickChannel);
    }
}

// The flag is tested first, so a second tap neither clicks again nor starts another scene switch.
// backFunc is cleared because its handler refers to this scene.
void LeaderboardScreen::backToMenu() {
    if (m_left) {
        return;
    }
    m_left = true;
    click();
    m_app.backFunc = nullptr;
    m_app.runtime.scenes().gotoScene(app::scene::menu, eng::SceneEffect::Crossfade);
}

}  // namespace online
