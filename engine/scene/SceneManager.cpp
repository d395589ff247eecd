/*
 * Switches scenes in two stages: gotoScene only notes the request, and applyPending later builds
 * the scene and puts its view into the host group. finishTransition then drops the old scene,
 * either at once or when the fade ends. While m_leaving is set, both scenes are alive.
 */
#include "engine/scene/SceneManager.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/input/Input.h"

namespace eng {

SceneManager::SceneManager(Group& host, Input& input, Tweens& tweens)
    : m_host(host), m_input(input), m_tweens(tweens) {}

SceneManager::~SceneManager() {
    // The views live in the host group; remove them before their scenes go,
    // so no handler outlives the scene it closes over.
    for (auto* scene : {m_leaving.get(), m_current.get()}) {
        if (scene != nullptr) {
            scene->view().removeSelf();
        }
    }
}

void SceneManager::registerScene(const std::string& name, Factory factory) {
    m_factories[name] = std::move(factory);
}

bool SceneManager::isRegistered(const std::string& name) const { return m_factories.count(name) != 0; }

bool SceneManager::gotoScene(const std::string& name, SceneEffect effect) {
    if (!isRegistered(name)) {
        log("Scene \"" + name + "\" does not exist; staying on \"" + m_currentName + "\"");
        return false;
    }
    // A later request replaces one not yet applied, so the last one wins.
    m_pending = Pending{name, effect};
    return true;
}

void SceneManager::applyPending() {
    // m_applying stops a nested call from beforeBuild or a factory from starting a second switch.
    if (!m_pending || m_applying) {
        return;
    }
    if (m_leaving != nullptr) {
        finishTransition();  // a new switch cuts the running crossfade short
    }
    m_applying = true;
    const Pending next = *m_pending;
    // Cleared before the callbacks run, so a gotoScene made while the scene is being built is kept
    // for the next call.
    m_pending.reset();

    if (beforeBuild) {
        beforeBuild();
    }
    std::unique_ptr<Scene> scene = m_factories[next.name]();
    m_applying = false;
    // The current scene has not been touched yet, so it stays on show.
    if (!scene) {
        log("Scene \"" + next.name + "\" could not be built");
        return;
    }
    Group& view = scene->view();
    m_host.insert(std::move(scene->m_owned));

    m_leavingView = m_current != nullptr ? &m_current->view() : nullptr;
    m_leaving = std::move(m_current);
    m_current = std::move(scene);
    m_currentName = next.name;

    if (m_leaving == nullptr) {
        return;
    }
    if (next.effect == SceneEffect::None || crossfadeMs <= 0) {
        finishTransition();
        return;
    }
    view.alpha = 0;
    // Touch stays off until finishTransition, so every way of ending the fade must go through it.
    m_input.setTouchEnabled(false);
    TweenParams p;
    p.timeMs = crossfadeMs;
    p.alpha = 1.0f;
    p.easing = Easing::Linear;
    p.onComplete = [this] { finishTransition(); };
    m_fadeTween = m_tweens.to(view, p);
}

void SceneManager::finishTransition() {
    if (m_leaving == nullptr) {
        return;
    }
    m_input.setTouchEnabled(true);
    m_tweens.cancel(m_fadeTween);
    m_fadeTween = 0;
    if (m_current != nullptr) {
        m_current->view().alpha = 1;  // the fade may have been cut short
    }
    // m_leaving is emptied before unloadMe runs, so a nested finishTransition returns early. The
    // view is removed before `old` is destroyed on return.
    std::unique_ptr<Scene> old = std::move(m_leaving);
    old->unloadMe();
    if (m_leavingView != nullptr) {
        m_leavingView->removeSelf();
        m_leavingView = nullptr;
    }
}

}  // namespace eng
