#include <gtest/gtest.h>

#include <string>

#include "app/commands/RaceCommand.h"
#include "engine/core/Log.h"
#include "levels/LevelNames.h"

namespace {

// A good line is the bot's: it holds the throttle and never lets go, so a
// track it cannot finish inside the limit, or on which it needs the stuck
// rescue, is a track to change.
TEST(TrackPlay, EveryTrackIsFinishedInsideSixtySecondsWithoutARescue) {
    eng::setLogQuiet(true);
    for (int world = 1; world <= levels::kWorldCount; ++world) {
        for (int track = 1; track <= levels::kTrackCount; ++track) {
            app::BotRace race;
            race.world = world;
            race.track = track;
            race.policy = race::BotPolicy::Dumb;
            race.gameMode = std::string("x");
            const auto result = app::driveBotRace(race);
            ASSERT_TRUE(result.has_value());
            const std::string where = "world " + std::to_string(world) + " track " + std::to_string(track);
            EXPECT_TRUE(result->finished) << where;
            EXPECT_LT(result->time, "60.00") << where;
            EXPECT_EQ(result->rescues, 0) << where;
        }
    }
}

}  // namespace
