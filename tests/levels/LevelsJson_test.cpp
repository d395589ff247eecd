/*
 * Compares the JSON listing of the tracks with what the loaders return. The world and track
 * numbers in each entry choose the track to load, and the entry is then matched against that
 * track's data and its outlines at scale 1. A change to a field's name or to the scale of the
 * listed outlines fails here.
 */
#include "levels/LevelsJson.h"
#include "levels/Outline.h"
#include "levels/TrackData.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelsJson, ListsEveryTrackWithItsFieldsAndUnscaledOutlines)
{
    const nlohmann::json all = levels::allTracksJson();
    ASSERT_TRUE(all.is_array());
    ASSERT_EQ(all.size(), 45u);
    for (const nlohmann::json& entry : all) {
        const int w = entry.at("world").get<int>();
        const int t = entry.at("track").get<int>();
        SCOPED_TRACE(std::to_string(w) + "/" + std::to_string(t));
        EXPECT_FALSE(entry.contains("error"));
        const auto data = levels::loadTrackData(w, t);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(entry.at("Outlines"), data->Outlines);
        EXPECT_EQ(entry.at("CarX"), data->CarX);
        EXPECT_EQ(entry.at("CarY"), data->CarY);
        EXPECT_EQ(entry.at("CarR"), data->CarR);
        EXPECT_EQ(entry.at("PointX"), data->PointX);
        EXPECT_EQ(entry.at("PointY"), data->PointY);
        EXPECT_EQ(entry.at("NoPoint"), data->NoPoint);
        EXPECT_EQ(entry.at("Object"), data->Object);
        EXPECT_EQ(entry.at("ObjectX"), data->ObjectX);
        EXPECT_EQ(entry.at("ObjectY"), data->ObjectY);
        EXPECT_EQ(entry.at("NoObject"), data->NoObject);
        const levels::OutlineSet set = levels::loadOutlineModule(w, t)->physicsData(1);
        // Two keys differ only in case: "Outlines" is the number of outlines, while "outlines" is
        // an object that maps each outline's name to its list of fixtures.
        const nlohmann::json& outlines = entry.at("outlines");
        ASSERT_EQ(outlines.size(), set.data.size());
        for (const auto& [name, fixtures] : set.data) {
            const nlohmann::json& list = outlines.at(name);
            ASSERT_EQ(list.size(), fixtures.size());
            const nlohmann::json& first = list.front();
            EXPECT_EQ(first.at("pe_fixture_id"), "");
            // The JSON library compares numbers by value, so the integer 2 also matches a density
            // stored as 2.0.
            EXPECT_EQ(first.at("density"), 2);
            EXPECT_EQ(first.at("friction"), 0);
            EXPECT_EQ(first.at("bounce"), 0);
            // A braced list of pairs that start with a string becomes a JSON object, so the keys
            // are matched by name.
            EXPECT_EQ(first.at("filter"), (nlohmann::json{{"categoryBits", 1}, {"maskBits", 65535}, {"groupIndex", 0}}));
            EXPECT_EQ(first.at("shape").get<std::vector<double>>(), fixtures.front().shape);
        }
    }
}

}  // namespace
