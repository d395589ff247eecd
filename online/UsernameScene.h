#pragma once

#include <array>
#include <string>

#include "engine/scene/Scene.h"
#include "online/Pictures.h"
#include "online/ServerCall.h"

namespace app {
struct AppState;
}

namespace eng {
class Image;
class ScrollView;
class TextField;
}  // namespace eng

namespace online {

/// "updatename": the player chooses the name and the avatar icon that other
/// players see. The race server may refuse a name another player uses; then
/// the field offers the player's own fallback name instead. Left only through
/// a successful update or the network error screen, which comes back here.
class UsernameScene final : public eng::Scene {
public:
    explicit UsernameScene(app::AppState& app);

    /// Icon grid of the list (content units).
    static constexpr int kIconsPerRow = 5;
    static constexpr float kIconStep = 65;
    static constexpr float kRowHeight = 80;
    static constexpr float kListHeight = 240;

    /// "Player" and 100 + the user id: the name nobody else can hold.
    [[nodiscard]] static std::string fallbackName(long long userId);
    /// How far the list scrolls (upwards) to show icon n in its middle.
    [[nodiscard]] static float scrollOffsetFor(int icon);

private:
    void buildIcons();
    void chooseIcon(int icon);
    void update();
    void onAnswer(bool failed, const std::string& answer, const std::string& sentName);
    void showForm(bool shown);

    app::AppState& m_app;
    ServerCall m_call;
    bool m_soundOn = true;
    long long m_userId = 0;
    int m_selected = 1;
    eng::TextField* m_field = nullptr;
    eng::ScrollView* m_list = nullptr;
    eng::Image* m_highlight = nullptr;
    eng::Image* m_button = nullptr;
    eng::Image* m_loading = nullptr;
    std::array<eng::Image*, kIcons> m_icons{};
    bool m_sending = false;
};

}  // namespace online
