#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Transform.h"

namespace eng {

class DisplayObject;
class Group;
class Rect;
class Runtime;

/// How the alerts look (sizes in content units).
struct AlertsOptions {
    float panelWidth = 270;
    float padding = 16;
    float maxPanelHeight = 440;
    float titleSize = 17;
    float messageSize = 13;
    float buttonSize = 17;
    float buttonHeight = 44;
    float cornerRadius = 13;
    Color backdrop{0, 0, 0, 0.4f};
    Color panel{0.97f, 0.97f, 0.97f, 1};
    Color pressed{0.86f, 0.86f, 0.88f, 1};
    Color separator{0.78f, 0.78f, 0.8f, 1};
    Color titleColor{0, 0, 0, 1};
    Color messageColor{0.15f, 0.15f, 0.17f, 1};
    Color buttonColor{0.0f, 0.48f, 1.0f, 1};
};

/// What an alert on screen says.
struct AlertInfo {
    int id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

/// Native-style alerts drawn over everything on the stage: a dimmed backdrop
/// that keeps touches from what lies below, and a panel with a title, a
/// wrapped message and one to three buttons. One shows at a time; alerts
/// shown meanwhile wait their turn. The back key cancels the alert on screen.
/// Made by the game's composition with its runtime, which must outlive it.
class Alerts {
public:
    /// Called once per alert with the button pressed (1-based), or 0 when the
    /// alert was cancelled (cancel() or the back key).
    using Callback = std::function<void(int button)>;

    explicit Alerts(Runtime& runtime, AlertsOptions options = {});
    ~Alerts();
    Alerts(const Alerts&) = delete;
    Alerts& operator=(const Alerts&) = delete;

    /// Shows an alert, or queues it behind the one on screen; returns its id.
    /// No buttons gives one "OK"; more than three keeps the first three.
    int show(std::string title, std::string message, std::vector<std::string> buttons, Callback callback = {});
    /// Takes an alert away, on screen or waiting, and calls its callback with 0; false for an unknown id.
    bool cancel(int id);

    [[nodiscard]] bool isShowing() const { return !m_queue.empty(); }
    /// The alert on screen.
    [[nodiscard]] std::optional<AlertInfo> current() const;
    /// Alerts waiting behind the one on screen.
    [[nodiscard]] std::size_t waiting() const { return m_queue.empty() ? 0 : m_queue.size() - 1; }
    /// Presses button `button` (1-based) of the alert on screen, as a finger
    /// would; false when none shows or it has no such button.
    bool answer(int button);

private:
    struct Entry {
        AlertInfo info;
        Callback callback;
    };

    void ensureOverlay();
    void present();
    void close(int button);
    void onFrame();
    void ensureTicking();
    void buildPanel(const AlertInfo& info);
    void addButtons(Group& panel, const AlertInfo& info, float top);

    Runtime& m_runtime;
    AlertsOptions m_options;
    std::deque<Entry> m_queue;  ///< the front one is on screen
    Group* m_overlay = nullptr;
    Rect* m_backdrop = nullptr;
    Group* m_panel = nullptr;
    std::vector<std::unique_ptr<DisplayObject>> m_retired;  ///< panels whose button handler may still be running
    int m_nextId = 1;
    int m_keyListener = 0;
    int m_frameListener = 0;
    int m_destroyHook = 0;
};

}  // namespace eng
