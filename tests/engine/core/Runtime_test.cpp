#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace {

eng::RuntimeConfig headless() {
    eng::RuntimeConfig c;
    c.headless = true;
    c.render = false;
    return c;
}

// A poller may register and drop pollers, itself included, while they are
// being called: each one present when the frame began runs once, those
// dropped before their turn do not, and new ones start on the next frame.
TEST(Runtime, PollersThatAddAndRemovePollersWhileCalled) {
    eng::Runtime rt(headless());
    std::vector<std::string> calls;
    int second = 0;
    int self = 0;
    self = rt.addPoller([&] {
        calls.push_back("first");
        for (int i = 0; i < 40; ++i) {  // enough to move the list in memory
            rt.addPoller([&calls] { calls.push_back("new"); });
        }
        rt.removePoller(second);
        rt.removePoller(self);
    });
    second = rt.addPoller([&] { calls.push_back("second"); });
    rt.addPoller([&] { calls.push_back("third"); });

    rt.runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    rt.runFrame();
    ASSERT_EQ(calls.size(), 41U);
    EXPECT_EQ(calls.front(), "third");
    EXPECT_EQ(calls.back(), "new");
}

TEST(Runtime, FrameListenersRemovedWhileCalledAreSkipped) {
    eng::Runtime rt(headless());
    int later = 0;
    int laterCalls = 0;
    rt.addFrameListener([&](const eng::FrameEvent&) { rt.removeFrameListener(later); });
    later = rt.addFrameListener([&](const eng::FrameEvent&) { ++laterCalls; });
    rt.runFrame();
    rt.runFrame();
    EXPECT_EQ(laterCalls, 0);
}

}  // namespace
