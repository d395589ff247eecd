#pragma once

// The race scene "game": one race of two laps against the ghost car, then
// the results. The scene builds everything and runs the frame and collision
// handlers; the modules do the work.
//
// Hooks into the recorded run, the ghost, the results and the pause panel
// (race/RecordedRun.h, race/Ghost.h, race/Results.h, race/Pause.h). Each part
// is made by the scene and reaches the rest through the accessors below.
//
// Build (the constructor), in the game's build order:
//   step 9   Results(RaceScene&)          the loading spinner, the result rows
//                                         (rowsLayer), the results overlay and the
//                                         large puffs and nitro award icon
//                                         (resultsLayer), uploadBinary
//   step 10  RunRecorder(RaceState&)
//            GhostCar(RaceScene&, std::string_view raceText)
//                                         cuts the opponent run: the text of
//                                         "race.txt" as read, "" when it could
//                                         not be read (the reason is logged)
//   step 11  Results::buildButtons()      the four results buttons (buttonsLayer)
//            PausePanel(RaceScene&)       the panel (pauseLayer), the handlers of the
//                                         HUD's pause and restart buttons, backFunc
// Frame handler, once a frame while installed (the pause removes it):
//   step 4   GhostCar::playback()         playback, then the ghost display
//   step 8   GhostCar::freeDrive()
//   step 12  Results::begin()             once, the first frame after the third
//                                         crossing (the scene sets resultsShown first)
//            RunRecorder::record(eng::Vec2 engine)
//                                         otherwise, every frame while the player has
//                                         crossed the start line at most twice; the
//                                         player's engine position, unrounded
//            (RunRecorder::runText() gives the run to the results and to
//            `skidlark race --out`)
// Collision handler:
//   "OpSensor" / "Barrier", began and ended: GhostCar::onWallContact(const eng::CollisionEvent&)
//   "OpCar" / "Start", began: the scene counts the ghost's crossing; at the fourth and
//                             each later one, GhostCar::endPlayback()
// What the scene offers them: installHandlers / removeHandlers (pause and every
// way out), after (timers that die with the scene), the layers, the HUD items,
// both car assemblies, the grid ghost image, the sparks, the small puffs
// (Driving::blowSmallPuffs) and the race state.

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Timers.h"
#include "engine/display/Transform.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/scene/Scene.h"
#include "levels/TrackData.h"
#include "race/CarAssembly.h"
#include "race/RaceState.h"

namespace app {
struct AppState;
}

namespace eng {
class Circle;
class DisplayObject;
class Group;
class Image;
class Rect;
class SceneManager;
class Sprite;
class Text;
}  // namespace eng

namespace race {

class Driving;
class Progress;
class GhostCar;
class RunRecorder;
class Results;
class PausePanel;

/// The start grid of a track: two slots across the start heading, the start
/// line ahead of them and the start lights further on.
struct StartGrid {
    int heading = 0;       ///< 0 the cars face up, 90 right
    eng::Vec2 slot1;       ///< the player's car and the ghost's path start here
    eng::Vec2 slot2;       ///< the grid ghost image stands here
    eng::Vec2 startLine;
    float startLineRotation = 0;
    eng::Vec2 lights;
    float lightsRotation = 0;

    /// The grid of a track's CarX, CarY and CarR.
    [[nodiscard]] static StartGrid of(int carX, int carY, int carR);
};

/// The HUD items other modules show, hide and move.
struct Hud {
    eng::Rect* topBar = nullptr;
    eng::Text* timer = nullptr;
    eng::Rect* hintBar = nullptr;
    eng::Image* firstHint = nullptr;
    eng::Image* nitroHint = nullptr;
    eng::Image* coinIcon = nullptr;
    eng::Text* coinCount = nullptr;
    eng::Image* nitroIcon = nullptr;
    eng::Text* nitroCount = nullptr;
    eng::Image* pauseButton = nullptr;
    eng::Image* restartButton = nullptr;
};

class RaceScene final : public eng::Scene {
public:
    explicit RaceScene(app::AppState& app);
    ~RaceScene() override;

    [[nodiscard]] app::AppState& app() { return m_app; }
    [[nodiscard]] RaceState& state() { return m_state; }
    [[nodiscard]] const RaceState& state() const { return m_state; }
    [[nodiscard]] RaceStats& stats() { return m_stats; }
    [[nodiscard]] const RaceStats& stats() const { return m_stats; }

    // Layers, bottom to top: zoom (holding the world), HUD, result rows, the
    // touch area, then the overlay: results items, final-lap banner, results
    // buttons, pause panel.
    [[nodiscard]] eng::Group& zoomLayer() { return *m_zoom; }
    [[nodiscard]] eng::Group& worldLayer() { return *m_world; }
    [[nodiscard]] eng::Group& hudLayer() { return *m_hudLayer; }
    [[nodiscard]] eng::Group& rowsLayer() { return *m_rows; }
    [[nodiscard]] eng::Rect& touchArea() { return *m_touchArea; }
    [[nodiscard]] eng::Group& resultsLayer() { return *m_resultsLayer; }
    [[nodiscard]] eng::Group& buttonsLayer() { return *m_buttonsLayer; }
    [[nodiscard]] eng::Group& pauseLayer() { return *m_pauseLayer; }
    /// Upper edge of the visible screen in content coordinates.
    [[nodiscard]] float top() const { return m_top; }

    [[nodiscard]] Hud& hud() { return m_hud; }
    [[nodiscard]] CarAssembly& playerCar() { return m_player; }
    [[nodiscard]] CarAssembly& ghostCar() { return m_ghost; }
    [[nodiscard]] eng::Image& gridGhost() { return *m_gridGhost; }
    [[nodiscard]] eng::Sprite& playerSpark() { return *m_playerSpark; }
    [[nodiscard]] eng::Sprite& ghostSpark() { return *m_ghostSpark; }
    [[nodiscard]] eng::Sprite& nitroFlame() { return *m_flame; }
    [[nodiscard]] eng::Sprite& startLights() { return *m_lights; }
    [[nodiscard]] eng::Image& finalLapBanner() { return *m_finalLap; }

    [[nodiscard]] const levels::TrackData& track() const { return m_track; }
    [[nodiscard]] const StartGrid& grid() const { return m_grid; }
    /// The invisible marker of checkpoint point n (1-based) that the cars steer toward.
    [[nodiscard]] eng::DisplayObject& checkpointMarker(int n) const;
    [[nodiscard]] int checkpointCount() const { return static_cast<int>(m_markers.size()); }

    [[nodiscard]] Driving& driving() { return *m_driving; }
    [[nodiscard]] Progress& progress() { return *m_progress; }
    /// Made by the build; never null once the constructor has run.
    [[nodiscard]] GhostCar* ghost() { return m_ghostCar.get(); }
    [[nodiscard]] RunRecorder* recorder() { return m_recorder.get(); }
    [[nodiscard]] Results* results() { return m_results.get(); }
    [[nodiscard]] PausePanel* pausePanel() { return m_pause.get(); }

    /// Installs the frame and collision handlers (build and resume).
    void installHandlers();
    /// Removes them (pause, and every way out of the race).
    void removeHandlers();
    [[nodiscard]] bool handlersInstalled() const { return m_frameListener != 0; }

    /// A timer on the runtime's clock, cancelled when the scene goes. The
    /// scene keeps the handler, so a timer made while driving allocates
    /// nothing once the scene's slots have grown to the race's needs.
    eng::TimerId after(double delayMs, std::function<void()> fn, int iterations = 1);
    eng::TimerId after(double delayMs, std::function<void(int count)> fn, int iterations);
    bool cancelTimer(eng::TimerId id);
    /// Cancels every timer of the scene: called by the handlers that leave
    /// the race, since the scene outlives them by a crossfade and its timers
    /// (the stuck rescue above all) would touch a stopped world.
    void cancelAllTimers();
    /// Vibrates the phone (the caller checks "VibeOn").
    void vibrate(int durationMs);

    /// The frame handler (steps 1 to 12) and the collision handler.
    void onFrame();
    void onCollision(const eng::CollisionEvent& event);

private:
    /// A scene timer's handler; the runtime's timer holds only the slot number.
    struct TimerSlot {
        std::function<void(int)> counted;  ///< one of these two is set
        std::function<void()> plain;
        eng::TimerId id = 0;
        int iterations = 1;  ///< 0: for ever
        bool used = false;
        bool firing = false;
        bool cancelled = false;
    };
    eng::TimerId startSlot(double delayMs, std::function<void()> plain, std::function<void(int)> counted,
                           int iterations);
    void fireSlot(std::size_t slot, int count);
    void releaseSlot(TimerSlot& slot);

    void readRecord();
    void startPhysics();
    void buildWorld();
    void buildWalls();
    void buildCheckpoints();
    std::string readOpponentRun();
    void buildCars();
    void buildHud();
    void buildTouchArea();

    app::AppState& m_app;
    RaceState m_state;
    RaceStats m_stats;
    levels::TrackData m_track;
    StartGrid m_grid;
    float m_top = 0;
    int m_car = 1;
    int m_opCar = 1;

    eng::Group* m_zoom = nullptr;
    eng::Group* m_world = nullptr;
    eng::Group* m_hudLayer = nullptr;
    eng::Group* m_rows = nullptr;
    eng::Rect* m_touchArea = nullptr;
    eng::Group* m_overlay = nullptr;
    eng::Group* m_resultsLayer = nullptr;
    eng::Group* m_buttonsLayer = nullptr;
    eng::Group* m_pauseLayer = nullptr;

    Hud m_hud;
    CarAssembly m_player;
    CarAssembly m_ghost;
    eng::Image* m_gridGhost = nullptr;
    eng::Sprite* m_flame = nullptr;
    eng::Sprite* m_lights = nullptr;
    eng::Sprite* m_playerSpark = nullptr;
    eng::Sprite* m_ghostSpark = nullptr;
    eng::Image* m_startLine = nullptr;
    eng::Image* m_finalLap = nullptr;
    std::vector<eng::Circle*> m_markers;

    std::unique_ptr<Driving> m_driving;
    std::unique_ptr<Progress> m_progress;
    std::unique_ptr<GhostCar> m_ghostCar;
    std::unique_ptr<RunRecorder> m_recorder;
    std::unique_ptr<Results> m_results;
    std::unique_ptr<PausePanel> m_pause;

    int m_frameListener = 0;
    int m_effectsListener = 0;
    std::deque<TimerSlot> m_timerSlots;  ///< a deque: handlers may add timers while one fires
};

/// Registers the race as the scene "game".
void registerRaceScene(eng::SceneManager& scenes, app::AppState& app);

}  // namespace race
