#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>

#include "engine/scene/Scene.h"

namespace eng {

class Group;
class Input;
class Tweens;

/// How a scene switch is shown.
enum class SceneEffect { None, Crossfade };

/// Shows one scene at a time, switching by scene name. A switch asked for in
/// a handler is applied after that handler's event, never in its middle.
class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    /// host: the group that holds the scenes' views (the manager's view).
    SceneManager(Group& host, Input& input, Tweens& tweens);
    ~SceneManager();

    void registerScene(const std::string& name, Factory factory);
    [[nodiscard]] bool isRegistered(const std::string& name) const;

    /// Asks for a switch. Unknown names are logged and change nothing.
    bool gotoScene(const std::string& name, SceneEffect effect = SceneEffect::Crossfade);
    /// Applies a pending switch (the runtime calls this after each event).
    void applyPending();

    [[nodiscard]] const std::string& currentName() const { return m_currentName; }
    [[nodiscard]] Scene* current() const { return m_current.get(); }
    [[nodiscard]] bool inTransition() const { return m_leaving != nullptr; }

    /// Duration of the crossfade.
    double crossfadeMs = 400;
    /// Called as a switch is applied, before the new scene is built.
    std::function<void()> beforeBuild;

private:
    void finishTransition();

    Group& m_host;
    Input& m_input;
    Tweens& m_tweens;
    std::map<std::string, Factory> m_factories;
    std::unique_ptr<Scene> m_current;
    std::unique_ptr<Scene> m_leaving;
    Group* m_leavingView = nullptr;
    std::uint64_t m_fadeTween = 0;
    std::string m_currentName;
    struct Pending {
        std::string name;
        SceneEffect effect;
    };
    std::optional<Pending> m_pending;
    bool m_applying = false;
};

}  // namespace eng
