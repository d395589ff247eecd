#pragma once

namespace eng {
class Runtime;
}

namespace race {

/// One finger on the race's touch area, as the bot and input plans play:
/// down to hold the throttle, up to let go, an upward swipe for a boost.
/// It touches through the runtime's input, as a player's finger does.
class Finger {
public:
    /// What holding did this frame.
    enum class Hold {
        Pressed,  ///< the finger went down
        Lowered,  ///< it came back down after a swipe
        Held,     ///< it was down already
    };

    /// Puts the finger down, or back down after a swipe, or keeps it there.
    Hold hold(eng::Runtime& runtime);
    /// Lifts the finger, wherever it is.
    void release(eng::Runtime& runtime);
    /// Moves the held finger up, well past what a boost needs.
    void swipeUp(eng::Runtime& runtime);
    /// A small movement of the held finger: takes the throttle again after
    /// the stuck rescue let go of it.
    void nudge(eng::Runtime& runtime);

    [[nodiscard]] bool isDown() const { return m_down; }

private:
    bool m_down = false;
    bool m_raised = false;  ///< up from a swipe: it must come back down
};

}  // namespace race
