/*
 * Checks how an outline module hands out a track's walls. Each physicsData call must return a
 * separate set, scaled from the stored numbers, so neither an earlier call nor a caller's edits
 * show up in a later one. Lookups in such a set go by outline name and by a fixture index counted
 * from one, and a miss is reported without an error.
 */
#include "levels/Outline.h"

#include <gtest/gtest.h>

namespace {

TEST(OutlineModule, PhysicsDataScalesFreshDataEveryCall)
{
    const auto module = levels::loadOutlineModule(2, 5);
    ASSERT_TRUE(module.has_value());
    const levels::OutlineSet unscaled = module->physicsData();
    // The order of these calls matters: scaling the stored data in place would turn a 10 into 30
    // here and 90 in the next call, and the last call would no longer match the first.
    levels::OutlineSet tripled = module->physicsData(3);
    const levels::OutlineSet again = module->physicsData(3);
    const levels::OutlineSet unscaledAgain = module->physicsData(1);

    ASSERT_EQ(tripled.data.size(), unscaled.data.size());
    for (const auto& [name, fixtures] : unscaled.data) {
        const levels::FixtureList* big = tripled.get(name);
        ASSERT_NE(big, nullptr) << name;
        ASSERT_EQ(big->size(), fixtures.size());
        for (std::size_t f = 0; f < fixtures.size(); ++f) {
            ASSERT_EQ((*big)[f].shape.size(), fixtures[f].shape.size());
            for (std::size_t i = 0; i < fixtures[f].shape.size(); ++i) {
                EXPECT_DOUBLE_EQ((*big)[f].shape[i], 3.0 * fixtures[f].shape[i]);
            }
        }
    }
    // A second call is scaled once, not twice, and a later unscaled call is
    // untouched by the scaled ones.
    EXPECT_EQ(again.data, tripled.data);
    EXPECT_EQ(unscaledAgain.data, unscaled.data);
    // Changing what one call returned leaves the next call's data alone.
    tripled.data.begin()->second.front().shape.front() = 12345.0;
    // The comparison uses the second scaled set because the first has just been altered.
    EXPECT_EQ(module->physicsData(3).data, again.data);
}

TEST(OutlineModule, GetAndFixtureIdsByNameAndIndex)
{
    const auto module = levels::loadOutlineModule(1, 1);
    ASSERT_TRUE(module.has_value());
    const levels::OutlineSet set = module->physicsData(3);
    const levels::FixtureList* first = set.get("outline1");
    ASSERT_NE(first, nullptr);
    // The pointer leads into the set itself rather than to a copy, so it is usable only while the
    // set lives.
    EXPECT_EQ(first, &set.data.at("outline1"));
    EXPECT_EQ(set.get("outline0"), nullptr);
    EXPECT_EQ(set.get("outline99"), nullptr);

    EXPECT_EQ(set.getFixtureId("outline1", 1), std::optional<std::string>(""));
    // The list's size is itself the last valid index; 0 and size + 1 both give nothing.
    EXPECT_EQ(set.getFixtureId("outline1", static_cast<int>(first->size())), std::optional<std::string>(""));
    EXPECT_EQ(set.getFixtureId("outline1", 0), std::nullopt);
    EXPECT_EQ(set.getFixtureId("outline1", static_cast<int>(first->size()) + 1), std::nullopt);
    EXPECT_EQ(set.getFixtureId("nope", 1), std::nullopt);
}

}  // namespace
