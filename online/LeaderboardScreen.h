#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "online/Answers.h"
#include "online/ServerCall.h"

namespace app {
struct AppState;
}

namespace eng {
class DisplayObject;
class Group;
class Image;
class Text;
class ScrollView;
}  // namespace eng

namespace online {

/// What the two leaderboards share: the title, the back button and the list,
/// both hidden behind the loading picture until the page has arrived, the
/// rows with their stripes, the divider and the closing "out of" row, and the
/// scroll that brings the player's own row (or the end) into view. A failed
/// page leads to the network error screen after a short pause, and from
/// there back to the menu.
class LeaderboardScreen : public eng::Scene {
public:
    ~LeaderboardScreen() override = default;
    LeaderboardScreen(const LeaderboardScreen&) = delete;
    LeaderboardScreen& operator=(const LeaderboardScreen&) = delete;

    /// Row layout (content units).
    static constexpr float kRowHeight = 60;
    static constexpr float kDividerHeight = 8;
    static constexpr float kListTop = 70;
    static constexpr float kListHeight = 360;
    /// Room for a name right of the car, left of the row's value or button.
    static constexpr float kNameWidth = 165;

    /// How far the list scrolls (upwards, 0 at the top) once the page is in:
    /// the own row's 1-based page index k brings it to the middle when k > 4,
    /// otherwise the list stays; with no own row it shows the end, where the
    /// total stands. `rows` counts the rows that are not dividers.
    [[nodiscard]] static float scrollOffset(int ownIndex, int rows);

protected:
    /// `titleX` centres the title picture of `titleWidth` × 40 at the top.
    LeaderboardScreen(app::AppState& app, const std::string& titleImage, float titleWidth, float titleX);

    /// Sends the page request; the answer fills the list.
    void requestPage(const Request& request);
    /// Draws the part of a row right of the car (name, value, any button).
    virtual void addRowContent(eng::Group& row, const LeaderboardRow& entry, bool own) = 0;
    /// The closing row's text: how many the board holds in all.
    [[nodiscard]] virtual std::string closingText(long long total) const;
    /// The list and back button, or the loading picture in their place.
    void showList(bool shown);
    /// The click of this screen's buttons (channel 11), when sounds are on.
    void click();
    void backToMenu();
    /// Bold white text of a row, its top edge at y; x is its left edge, or
    /// its right edge when right-aligned. A wrap width lets it hold line breaks.
    static eng::Text* addRowText(eng::Group& row, const std::string& text, float x, float y, float size,
                                 bool rightAligned = false, float wrapWidth = 0);
    /// A player's name as a row shows it (bold 10): at most 20 characters,
    /// and cut with "..." where it would not fit in `width`.
    [[nodiscard]] static std::string fitName(const std::string& name, float width);


    app::AppState& m_app;
    ServerCall m_call;
    bool m_soundOn = true;
    long long m_userId = 0;
    bool m_left = false;  ///< a switch away is under way: nothing more reacts

private:
    void fill(const LeaderboardPage& page);
    float addRow(float top, int index, const LeaderboardRow& entry);

    eng::ScrollView* m_list = nullptr;
    eng::Image* m_back = nullptr;
    eng::Image* m_loading = nullptr;
};

}  // namespace online
