/*
 * Checks that a scene change is only requested by gotoScene() and carried out by applyPending(),
 * and that a crossfade then runs on the shared tweens. Scenes write their creation and unloading
 * into a journal, which makes the order visible, while the host's child count shows how many views
 * are on display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/display/Group.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace {

struct Journal {
    std::vector<std::string> lines;
};

class NamedScene : public eng::Scene {
public:
    NamedScene(Journal& j, std::string name) : m_j(j), m_name(std::move(name)) {
        m_j.lines.push_back("new " + m_name);
        view().newRect(0, 0, 10, 10);
    }
    void unloadMe() override { m_j.lines.push_back("unload " + m_name); }

private:
    Journal& m_j;
    std::string m_name;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : {"a", "b"}) {
            // n is captured by value because the factory runs later, when the loop variable is
            // gone.
            m.registerScene(n, [this, n] { return std::make_unique<NamedScene>(j, n); });
        }
    }
    eng::Group host;
    eng::Input input;
    eng::Tweens tweens;
    eng::SceneManager m{host, input, tweens};
    Journal j;
};

TEST_F(SceneManagerTest, SwitchIsAppliedAfterTheEventNotInsideIt) {
    EXPECT_TRUE(m.gotoScene("a", eng::SceneEffect::None));
    EXPECT_TRUE(j.lines.empty());
    m.applyPending();
    EXPECT_EQ(m.currentName(), "a");
    m.gotoScene("b", eng::SceneEffect::None);
    m.applyPending();
    // The new scene is built before the old one is unloaded, so both exist for a moment even
    // without an effect.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"new a", "new b", "unload a"}));
    EXPECT_EQ(host.numChildren(), 1u);
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndChangesNothing) {
    m.gotoScene("a", eng::SceneEffect::None);
    m.applyPending();
    // A refused request leaves nothing pending, so the next applyPending() keeps the current
    // scene.
    EXPECT_FALSE(m.gotoScene("menu"));
    m.applyPending();
    EXPECT_EQ(m.currentName(), "a");
    EXPECT_EQ(host.numChildren(), 1u);
}

TEST_F(SceneManagerTest, CrossfadeShowsBothThenRemovesTheOldAndBlocksTouches) {
    m.gotoScene("a", eng::SceneEffect::None);
    m.applyPending();
    m.gotoScene("b", eng::SceneEffect::Crossfade);
    m.applyPending();
    EXPECT_EQ(host.numChildren(), 2u);
    EXPECT_TRUE(m.inTransition());
    EXPECT_FLOAT_EQ(m.current()->view().alpha, 0.0f);
    tweens.update(m.crossfadeMs / 2);
    EXPECT_NEAR(m.current()->view().alpha, 0.5f, 1e-3);
    // The two updates add up to one and a half crossfades plus 1 ms, safely past the end, where
    // the old scene is unloaded.
    tweens.update(m.crossfadeMs + 1);
    EXPECT_FALSE(m.inTransition());
    EXPECT_EQ(host.numChildren(), 1u);
    EXPECT_EQ(j.lines.back(), "unload a");
}

}  // namespace
