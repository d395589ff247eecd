#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace eng {

class DisplayObject;

/// Drives a headless runtime the way a player would, and reads the display
/// tree back: step frames, touch, tap, press the back key, answer an alert,
/// find objects by image path or text, save a screenshot.
class Driver {
public:
    explicit Driver(Runtime& runtime) : m_runtime(runtime) {}

    void step(int frames = 1);
    /// Steps until the predicate holds or maxFrames have run; true when it held.
    bool stepUntil(const std::function<bool()>& predicate, int maxFrames);
    /// Steps through a span of the virtual clock.
    void stepMs(double ms);

    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    /// Down, one frame, up, one frame: a tap at (x, y).
    void tap(float x, float y);
    /// Taps the centre of an object as it lies on screen.
    void tap(const DisplayObject& object);
    /// Key-down then key-up of the back key.
    void back();
    void key(const std::string& name, KeyPhase phase) { m_runtime.key(name, phase); }
    void type(const std::string& text) { m_runtime.text(text); }

    /// Who answers alerts (set by the game's composition, which owns them).
    void setAlertAnswerer(std::function<bool(int button)> answer) { m_answer = std::move(answer); }
    /// Presses button `button` (1-based) of the alert on screen; false when none shows.
    bool answerAlert(int button);

    /// Every object showing this image (or image sheet) path, in drawing order.
    [[nodiscard]] std::vector<DisplayObject*> findByImage(const std::string& path) const;
    /// Every object showing exactly this text.
    [[nodiscard]] std::vector<DisplayObject*> findByText(const std::string& text) const;
    /// Every object whose name is this.
    [[nodiscard]] std::vector<DisplayObject*> findByName(const std::string& name) const;
    /// The first shown object with that image, or null.
    [[nodiscard]] DisplayObject* image(const std::string& path) const;
    [[nodiscard]] DisplayObject* text(const std::string& text) const;
    /// The first shown object whose text begins with `start`, or null.
    [[nodiscard]] DisplayObject* textStartingWith(const std::string& start) const;

    bool screenshot(const std::string& file) { return m_runtime.screenshot(file); }
    [[nodiscard]] Runtime& runtime() { return m_runtime; }

private:
    Runtime& m_runtime;
    std::function<bool(int)> m_answer;
};

}  // namespace eng
