#pragma once

#include <optional>

namespace eng {
class DisplayObject;
}

namespace app {

/// The visible screen in content units: its size and its origin, which is 0
/// or negative when letterbox bars lie outside the content area.
struct ScreenFrame {
    float width = 320;
    float height = 480;
    float originX = 0;
    float originY = 0;
};

/// Screen-edge alignment. Each operation places an object in the frame of a
/// reference object when one is given, else of its parent group when that is
/// not the stage, else of the visible screen. Margins are in content units and
/// the object's anchor is honoured, so an object of any anchor ends up flush.
class Magnet {
public:
    /// Reads the visible screen once; refresh() reads it again.
    explicit Magnet(const eng::DisplayObject& stage, ScreenFrame screen = {});

    void refresh(ScreenFrame screen) { m_screen = screen; }
    [[nodiscard]] const ScreenFrame& screen() const { return m_screen; }

    void top(eng::DisplayObject& obj, float margin = 1, const eng::DisplayObject* ref = nullptr) const;
    void bottom(eng::DisplayObject& obj, float margin = 1, const eng::DisplayObject* ref = nullptr) const;
    void left(eng::DisplayObject& obj, float margin = 1, const eng::DisplayObject* ref = nullptr) const;
    void right(eng::DisplayObject& obj, float margin = 1, const eng::DisplayObject* ref = nullptr) const;
    void center(eng::DisplayObject& obj, float dx = 0, float dy = 0, const eng::DisplayObject* ref = nullptr) const;

    void topLeft(eng::DisplayObject& obj, float mx, float my, const eng::DisplayObject* ref = nullptr) const;
    void topRight(eng::DisplayObject& obj, float mx, float my, const eng::DisplayObject* ref = nullptr) const;
    void bottomLeft(eng::DisplayObject& obj, float mx, float my, const eng::DisplayObject* ref = nullptr) const;
    void bottomRight(eng::DisplayObject& obj, float mx, float my, const eng::DisplayObject* ref = nullptr) const;
    void topCenter(eng::DisplayObject& obj, float dx, float margin, const eng::DisplayObject* ref = nullptr) const;
    void bottomCenter(eng::DisplayObject& obj, float dx, float margin, const eng::DisplayObject* ref = nullptr) const;
    void centerLeft(eng::DisplayObject& obj, float margin, float dy, const eng::DisplayObject* ref = nullptr) const;
    void centerRight(eng::DisplayObject& obj, float margin, float dy, const eng::DisplayObject* ref = nullptr) const;

    /// Sizes the object to its parent (not the stage), else to the visible
    /// screen, less the margins, then puts it top-left with those margins.
    void snapToParent(eng::DisplayObject& obj, float top = 0, float right = 0, float bottom = 0, float left = 0,
                      const eng::DisplayObject* ref = nullptr) const;

    [[nodiscard]] float getPercentX(float p) const { return m_screen.width * p / 100; }
    [[nodiscard]] float getPercentY(float p) const { return m_screen.height * p / 100; }

private:
    /// The frame an operation works in: its centre and size, in the object's parent frame.
    struct Frame {
        float centreX, centreY, width, height;
        bool screen;
    };
    [[nodiscard]] Frame frameFor(const eng::DisplayObject& obj, const eng::DisplayObject* ref) const;

    const eng::DisplayObject& m_stage;
    ScreenFrame m_screen;
};

}  // namespace app
