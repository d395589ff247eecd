#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Timers.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Clock.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace eng {

class Renderer;

/// How the runtime is made.
struct RuntimeConfig {
    bool headless = true;        ///< virtual clock, no window, no sound device
    bool render = true;          ///< draw frames (headless: into an offscreen target)
    int renderScale = 2;         ///< target pixels per content unit
    std::string assetDir;        ///< images/, audio/, fonts/
    std::string documentsDir;    ///< where BaseDir::Documents images are found (the Files service's)
    std::string temporaryDir;    ///< where BaseDir::Temporary images are found
    std::uint64_t seed = 1;
    std::string title = "Skidlark";
    /// Bytes of pixels of picture files kept loaded: past it, the pictures
    /// longest out of view are freed first, never one the scene in view has
    /// drawn. Enough for the menu's and a race's pictures to stay loaded
    /// while the other is shown; without a cap a session of many tracks
    /// grows with each.
    std::size_t keptPictureBytes = std::size_t{48} << 20;
    /// Images at least this many pixels large are held as their tiles that
    /// show anything: a track picture, its road on a transparent ground, keeps
    /// about a seventh of its 34 MB and is drawn that much faster.
    std::size_t tiledPictureMinPixels = std::size_t{1} << 20;
};

/// Once a frame: the frame's time and its number.
struct FrameEvent {
    double timeMs = 0;
    std::int64_t frame = 0;
};

/// The game's platform: one thread runs everything. Each frame, in order:
///   1. input events (touch, keys, text)
///   2. completed network requests
///   3. due timers
///   4. frame listeners
///   5. one physics step of 1/60 s, then the contacts it produced
///   6. tweens
///   7. display objects follow their bodies
///   8. audio fades, then render.
/// A scene switch asked for in any of these is applied right after the event
/// or step that asked for it.
class Runtime {
public:
    explicit Runtime(RuntimeConfig config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] const RuntimeConfig& config() const { return m_config; }
    /// The stage: everything drawn lies in it.
    [[nodiscard]] Group& stage() { return *m_stage; }
    /// The group holding the scenes' views; the game may move it into its own root group.
    [[nodiscard]] Group& sceneView() { return *m_sceneHost; }
    [[nodiscard]] Timers& timers() { return m_timers; }
    [[nodiscard]] Tweens& tweens() { return m_tweens; }
    [[nodiscard]] Input& input() { return m_input; }
    [[nodiscard]] SceneManager& scenes() { return *m_scenes; }
    [[nodiscard]] Random& random() { return m_random; }
    [[nodiscard]] double nowMs() const { return m_clock->nowMs(); }
    [[nodiscard]] std::int64_t frameCount() const { return m_frame; }
    [[nodiscard]] bool isRendering() const { return m_renderer != nullptr; }

    /// Content-space size of the visible screen (letterboxed: the content area).
    static constexpr float kContentWidth = 320;
    static constexpr float kContentHeight = 480;

    int addFrameListener(std::function<void(const FrameEvent&)> fn);
    void removeFrameListener(int id);

    /// Services polled every frame in the network step (HTTP) and the audio
    /// step; the game's service objects register here.
    int addPoller(std::function<void()> networkPoll);
    /// Called at the physics step and after tweens (bodies → display objects).
    void setPhysicsHooks(std::function<void()> step, std::function<void()> syncDisplay);
    void setAudioHook(std::function<void(double nowMs)> update);
    void removePoller(int id);

    /// Runs one frame.
    void runFrame();
    /// Runs frames until quit() (window) or maxFrames frames (0: no limit).
    void run(std::int64_t maxFrames = 0);
    void quit() { m_quit = true; }
    [[nodiscard]] bool quitRequested() const { return m_quit; }

    /// Delivers input now, as if it had arrived at the start of this frame.
    void touch(TouchPhase phase, float x, float y, int id = 0);
    void key(const std::string& keyName, KeyPhase phase);
    void text(const std::string& typed);

    /// Loads a picture before an image first shows it (a hidden effect shown
    /// mid-race), so that frame does not wait for the file. Does nothing
    /// without drawing.
    void preloadImage(const std::string& path, BaseDir base = BaseDir::Resource);
    /// Decodes a large picture on a worker thread while this scene runs, for
    /// the scene that will show it (a track picture takes longer than a few
    /// frames to decode). Does nothing without drawing.
    void prefetchImage(const std::string& path, BaseDir base = BaseDir::Resource);
    /// Draws the current frame now and saves it as PNG.
    [[nodiscard]] bool screenshot(const std::string& file);
    /// Resolves an image path against the asset, documents or temporary directory.
    [[nodiscard]] std::string resolvePath(const std::string& path, BaseDir base) const;

private:
    void pumpWindowEvents();
    void afterEvent() { m_scenes->applyPending(); }

    RuntimeConfig m_config;
    std::unique_ptr<Clock> m_clock;
    Random m_random;
    Timers m_timers;
    Tweens m_tweens;
    Input m_input;
    std::unique_ptr<Group> m_stage;
    Group* m_sceneHost = nullptr;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<Renderer> m_renderer;
    HandlerList<const FrameEvent&> m_frameListeners;
    HandlerList<> m_pollers;
    std::function<void()> m_physicsStep;
    std::function<void()> m_physicsSync;
    std::function<void(double)> m_audioUpdate;
    int m_nextId = 1;
    std::int64_t m_frame = 0;
    bool m_quit = false;
    bool m_mouseDown = false;
};

}  // namespace eng
