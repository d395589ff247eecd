#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Scene.h"

namespace app {
struct AppState;
}
namespace eng {
class Image;
class Text;
}  // namespace eng

namespace menus {

class CoinCounter;

/// "prize": wins a random locked car for 100 coins. Darkened locked cars
/// flash by in a shuffled order; the prize button slows them down until one
/// stops and shows in colour. The car is then owned, and becomes the current
/// car unless the player has a favourite.
class PrizeScene final : public eng::Scene {
public:
    explicit PrizeScene(app::AppState& app);
    ~PrizeScene() override;
    PrizeScene(const PrizeScene&) = delete;
    PrizeScene& operator=(const PrizeScene&) = delete;

    /// Steps between shown cars before the press, in frames.
    static constexpr int kFirstPeriod = 6;
    /// The spinner stops when the period grows to this.
    static constexpr int kStopPeriod = 30;
    static constexpr double kAwardAfterMs = 5000;

private:
    /// A locked car and its place in the shuffled order.
    struct Candidate {
        int car = 0;
        int sortKey = 0;
        eng::Image* image = nullptr;
    };

    void onFrame();
    void onPress();
    void stopSpinner();
    void leave();

    app::AppState& m_app;
    bool m_soundOn = true;
    int m_coins = 0;
    std::vector<Candidate> m_candidates;
    std::size_t m_index = 0;  ///< the car shown
    int m_step = 1;
    int m_period = kFirstPeriod;
    bool m_spinning = true;
    bool m_pressed = false;
    bool m_leaving = false;
    double m_revealStartMs = -1;

    eng::Image* m_rays = nullptr;
    eng::Image* m_title = nullptr;
    eng::Image* m_title2 = nullptr;
    eng::Image* m_back = nullptr;
    eng::Image* m_button = nullptr;
    eng::Image* m_loading = nullptr;
    std::unique_ptr<CoinCounter> m_counter;
    int m_frameListener = 0;
};

/// The prize itself, once the spinner has stopped: the car is owned, and the
/// current car while there is no favourite; 100 coins are paid; the
/// achievements are sent; then the menu. Runs whether or not the spinner's
/// screen is still shown.
void awardPrize(app::AppState& app, int car);

}  // namespace menus
