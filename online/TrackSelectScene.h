#pragma once

#include <array>
#include <string>

#include "engine/scene/Scene.h"
#include "online/Answers.h"
#include "online/ServerCall.h"

namespace app {
struct AppState;
}

namespace eng {
class Group;
class Image;
class Text;
}  // namespace eng

namespace online {

/// "selecttrack": the player picks the track of the next race among the 45
/// tracks of the five worlds, the Track of the Day or a random track. Each
/// track shows the player's position on its board in the current game mode.
/// A choice fetches an opponent for that track and returns to the menu with
/// the track set.
class TrackSelectScene final : public eng::Scene {
public:
    explicit TrackSelectScene(app::AppState& app);

    /// The list's layout (content units): panels of one world each.
    static constexpr float kPanelHeight = 180;
    static constexpr float kPanelGap = 12;

    /// A position as its badge shows it; the badge holds four digits.
    [[nodiscard]] static std::string positionText(long long position);

private:
    struct Choice {
        int world = 1;
        int track = 1;
        bool trackOfTheDay = false;
    };
    struct Badge {
        eng::Image* badge = nullptr;
        eng::Text* text = nullptr;
    };

    void buildFeatured(eng::Group& screen);
    void buildList(eng::Group& screen);
    /// A round track button centred on (x, y): disc, map and frame.
    eng::Group& addTrackButton(eng::Group& parent, float x, float y, float radius, const Choice& choice,
                               const eng::Color& disc, const std::string& map);
    void showPositions(const Positions& positions);
    void choose(const Choice& choice);
    void back();
    void click();

    app::AppState& m_app;
    ServerCall m_call;
    bool m_soundOn = true;
    std::string m_gameMode;
    Choice m_random;
    eng::Group* m_screen = nullptr;
    eng::Image* m_your = nullptr;
    std::array<Badge, kBoardCount> m_badges{};
    bool m_left = false;
    bool m_choosing = false;
};

}  // namespace online
