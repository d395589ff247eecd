#pragma once

#include <memory>

#include "engine/display/Group.h"

namespace eng {

/// One screen of the game. The constructor builds the whole screen into
/// view(); the scene manager calls unloadMe() when it leaves the scene and
/// then destroys the view with everything in it.
class Scene {
public:
    Scene() : m_owned(std::make_unique<Group>()), m_view(m_owned.get()) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    virtual ~Scene() = default;

    [[nodiscard]] Group& view() { return *m_view; }
    virtual void unloadMe() {}

private:
    friend class SceneManager;
    std::unique_ptr<Group> m_owned;  ///< until the scene manager puts the view on stage
    Group* m_view;
};

}  // namespace eng
