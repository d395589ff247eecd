#include <gtest/gtest.h>

#include "RaceFixture.h"
#include "engine/display/Image.h"

namespace {

using race_testing::RaceFixture;
using race_testing::RaceSetup;

TEST_F(RaceFixture, GridBeforeTheLights) {
    RaceSetup setup;
    setup.render = true;
    openRace(setup);
    driver().step(30);
    ASSERT_TRUE(driver().screenshot((race_testing::screenshotDir() / "race_grid.png").string()));
}

}  // namespace
