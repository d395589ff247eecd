/*
 * Drives the game one frame at a time and connects the clock, timers, tweens, scenes, input and
 * renderer. run repeats runFrame and paces it in a window; runFrame fixes one time for the frame,
 * then passes control through window events, pollers, timers, listeners, physics, tweens, audio
 * and drawing in that order. Window input goes through touch, key and text, which each end with
 * afterEvent. The renderer may be missing, so code that uses it tests the pointer first.
 */
#include "engine/core/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/display/Fonts.h"
#include "engine/display/Renderer.h"

namespace eng {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// Gives the names that key events carry. Several keys can share one, as backspace and SDL's AC
// back key both give back; keys not listed take SDL's own name in lower case, so Left becomes
// left.
std::string keyNameOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return "escape";
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return "back";
        case SDLK_MENU:
        case SDLK_APPLICATION: return "menu";
        case SDLK_VOLUMEUP: return "volumeUp";
        case SDLK_VOLUMEDOWN: return "volumeDown";
        case SDLK_RETURN: return "enter";
        default: break;
    }
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace

Runtime::Runtime(RuntimeConfig config) : m_config(std::move(config)), m_random(m_config.seed) {
    if (m_config.headless) {
        m_clock = std::make_unique<VirtualClock>();
        // No display here: draw offscreen (OpenGL through EGL where Mesa offers it).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    } else {
        m_clock = std::make_unique<RealClock>();
    }
    // The frame time is global, so it could still hold the value of an earlier Runtime in the same
    // process.
    setFrameClockMs(0);
    m_stage = std::make_unique<Group>();
    m_stage->name = "stage";
    m_sceneHost = m_stage->newGroup();
    m_sceneHost->name = "scenes";
    m_scenes = std::make_unique<SceneManager>(*m_sceneHost, m_input, m_tweens);
    // Pictures in the documents and temporary folders may have been rewritten
    // (a new opponent's avatar): each scene loads them afresh.
    m_scenes->beforeBuild = [this] {
        if (m_renderer) {
            m_renderer->beginScene();
        }
    };
    if (!m_config.assetDir.empty()) {
        setFontDirectory((std::filesystem::path(m_config.assetDir) / "fonts").string());
    }
    // A window gets a renderer even when render is off, and mouse positions are converted through
    // it; runFrame then draws nothing.
    if (m_config.render || !m_config.headless) {
        RendererConfig rc;
        rc.window = !m_config.headless;
        rc.renderScale = m_config.renderScale;
        rc.title = m_config.title;
        rc.keptPictureBytes = m_config.keptPictureBytes;
        rc.tiledPictureMinPixels = m_config.tiledPictureMinPixels;
        rc.resolvePath = [this](const std::string& p, BaseDir b) { return resolvePath(p, b); };
        m_renderer = Renderer::create(rc);
        if (m_renderer == nullptr) {
            log("Rendering unavailable; running without drawing");
        }
    }
}

Runtime::~Runtime() {
    // Scenes go before the stage and services they may point into.
    m_scenes.reset();
    m_stage.reset();
    m_renderer.reset();
}

int Runtime::addFrameListener(std::function<void(const FrameEvent&)> fn) {
    m_frameListeners.add(m_nextId, std::move(fn));
    return m_nextId++;
}

void Runtime::removeFrameListener(int id) { m_frameListeners.remove(id); }

int Runtime::addPoller(std::function<void()> networkPoll) {
    m_pollers.add(m_nextId, std::move(networkPoll));
    return m_nextId++;
}

void Runtime::removePoller(int id) { m_pollers.remove(id); }

void Runtime::setPhysicsHooks(std::function<void()> step, std::function<void()> syncDisplay) {
    m_physicsStep = std::move(step);
    m_physicsSync = std::move(syncDisplay);
}

void Runtime::setAudioHook(std::function<void(double)> update) { m_audioUpdate = std::move(update); }

void Runtime::runFrame() {
    // The clock moves first, so the first headless frame is at 16.67 ms, not 0. Timers and tweens
    // are told the time before events and handlers run, so that code called from those finds them
    // already at this frame.
    m_clock->advanceFrame();
    ++m_frame;
    const double now = m_clock->nowMs();
    setFrameClockMs(now);
    m_timers.setNow(now);
    m_tweens.setNow(now);

    if (!m_config.headless) {
        pumpWindowEvents();
    }
    // Here afterEvent follows each poller, while the frame listeners below share a single call
    // after the last of them.
    m_pollers.callEach([this] { afterEvent(); });
    m_timers.update(now);
    afterEvent();

    const FrameEvent fe{now, m_frame};
    m_frameListeners.callEach([] {}, fe);
    afterEvent();

    if (m_physicsStep) {
        m_physicsStep();
        afterEvent();
    }
    m_tweens.update(now);
    afterEvent();
    // The sync hook runs after both the physics step and the tweens, and what it changes on the
    // stage is still drawn in this frame.
    if (m_physicsSync) {
        m_physicsSync();
    }
    if (m_audioUpdate) {
        m_audioUpdate(now);
    }
    if (m_renderer != nullptr && m_config.render) {
        m_renderer->render(*m_stage, now);
    }
}

void Runtime::run(std::int64_t maxFrames) {
    std::uint64_t next = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // With maxFrames at 0 or below the loop ends only on m_quit, and a quit seen during a frame
    // takes effect once that frame is finished.
    for (std::int64_t n = 0; !m_quit && (maxFrames <= 0 || n < maxFrames); ++n) {
        runFrame();
        if (!m_config.headless) {
            // Pace to 60 frames a second without drifting.
            next += static_cast<std::uint64_t>(freq * kFrameMs / 1000.0);
            // next is a deadline that grows by one frame each time instead of being measured from
            // now, so errors in the sleep do not add up. A frame that ends 5 ms later than usual
            // shortens its wait by 5 ms; only a lag above a quarter of a second is dropped.
            const std::uint64_t now = SDL_GetPerformanceCounter();
            if (next > now) {
                SDL_Delay(static_cast<Uint32>(static_cast<double>(next - now) * 1000.0 / freq));
            } else if (now - next > static_cast<std::uint64_t>(freq / 4)) {
                next = now;  // we fell far behind (a stall): do not try to catch up
            }
        }
    }
}

void Runtime::touch(TouchPhase phase, float x, float y, int id) {
    m_input.dispatchTouch(*m_stage, phase, x, y, id, m_clock->nowMs());
    afterEvent();
}

void Runtime::key(const std::string& keyName, KeyPhase phase) {
    m_input.dispatchKey(KeyEvent{keyName, phase});
    afterEvent();
}

void Runtime::text(const std::string& typed) {
    m_input.dispatchText(typed);
    afterEvent();
}

void Runtime::preloadImage(const std::string& path, BaseDir base) {
    if (m_renderer != nullptr) {
        m_renderer->preload(path, base);
    }
}

void Runtime::prefetchImage(const std::string& path, BaseDir base) {
    if (m_renderer != nullptr) {
        m_renderer->prefetch(path, base);
    }
}

bool Runtime::screenshot(const std::string& file) {
    if (m_renderer == nullptr) {
        log("Screenshot not saved: rendering is unavailable");
        return false;
    }
    // Draws the stage afresh, so a picture can be saved even when runFrame does not draw.
    m_renderer->render(*m_stage, m_clock->nowMs());
    return m_renderer->saveScreenshot(file);
}

std::string Runtime::resolvePath(const std::string& path, BaseDir base) const {
    switch (base) {
        case BaseDir::Documents: return (std::filesystem::path(m_config.documentsDir) / path).string();
        case BaseDir::Temporary: return (std::filesystem::path(m_config.temporaryDir) / path).string();
        case BaseDir::Resource: break;
    }
    return (std::filesystem::path(m_config.assetDir) / path).string();
}

void Runtime::pumpWindowEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev) != 0) {
        float cx = 0;
        float cy = 0;
        switch (ev.type) {
            case SDL_QUIT: m_quit = true; break;
            case SDL_WINDOWEVENT:
                if (m_renderer) {
                    m_renderer->invalidate();  // shown, exposed or resized: repaint in full
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A press counts only when it falls on the content; m_mouseDown then marks the
                // touch as open until the button is released.
                if (ev.button.button == SDL_BUTTON_LEFT && m_renderer &&
                    m_renderer->windowToContent(ev.button.x, ev.button.y, cx, cy)) {
                    m_mouseDown = true;
                    touch(TouchPhase::Began, cx, cy, 0);
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_mouseDown && m_renderer) {
                    // The result is not tested here or on release, so a drag that leaves the
                    // content still moves and ends its touch.
                    m_renderer->windowToContent(ev.motion.x, ev.motion.y, cx, cy);
                    touch(TouchPhase::Moved, cx, cy, 0);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && m_mouseDown && m_renderer) {
                    m_mouseDown = false;
                    m_renderer->windowToContent(ev.button.x, ev.button.y, cx, cy);
                    touch(TouchPhase::Ended, cx, cy, 0);
                }
                break;
            case SDL_KEYDOWN:
                key(keyNameOf(ev.key.keysym.sym), ev.key.repeat == 0 ? KeyPhase::Down : KeyPhase::Repeat);
                break;
            case SDL_KEYUP: key(keyNameOf(ev.key.keysym.sym), KeyPhase::Up); break;
            case SDL_TEXTINPUT: text(ev.text.text); break;
            default: break;
        }
    }
}

}  // namespace eng
