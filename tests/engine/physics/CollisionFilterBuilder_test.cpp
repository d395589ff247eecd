/*
 * Registers names with the builder, pairs them with collide and checks the Box2D filter bits that
 * come out. Each new name takes the next free bit as its category, and a pair sets each name's bit
 * in the other's mask. Names that cannot be registered and pairs with an unknown name return
 * false.
 */
#include <gtest/gtest.h>

#include "engine/physics/CollisionFilterBuilder.h"

namespace eng {
namespace {

TEST(CollisionFilterBuilder, CategoriesInOrderAndMasksFromPairs) {
    CollisionFilterBuilder b;
    ASSERT_TRUE(b.addName("Start"));
    ASSERT_TRUE(b.addName("Car"));
    ASSERT_TRUE(b.addName("OpCar"));
    ASSERT_TRUE(b.addName("Alone"));
    ASSERT_TRUE(b.collide("Car", "Start"));
    ASSERT_TRUE(b.collide("Start", "OpCar"));  // either order
    ASSERT_TRUE(b.collide("Alone", "Alone"));

    struct Want {
        const char* name;
        std::uint16_t category, mask;
    };
    // Start is paired with Car (2) and OpCar (4), so its mask is 6, while each of those has just
    // Start's bit, 1. Alone is paired with itself and so finds its own bit, 8, in its mask.
    for (const Want& w : {Want{"Start", 1, 2 | 4}, Want{"Car", 2, 1}, Want{"OpCar", 4, 1}, Want{"Alone", 8, 8}}) {
        SCOPED_TRACE(w.name);
        const auto f = b.filter(w.name);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->categoryBits, w.category);
        EXPECT_EQ(f->maskBits, w.mask);
        EXPECT_EQ(f->groupIndex, 0);
    }
}

TEST(CollisionFilterBuilder, RefusesWhatItCannotHonour) {
    CollisionFilterBuilder b;
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(b.addName("n" + std::to_string(i)));
    }
    EXPECT_EQ(b.filter("n15")->categoryBits, 0x8000);
    EXPECT_FALSE(b.addName("n16")) << "only 16 category bits exist";
    EXPECT_FALSE(b.addName("n3")) << "a name registered twice";
    EXPECT_FALSE(b.addName(""));
    EXPECT_FALSE(b.collide("n1", "nobody"));
    EXPECT_EQ(b.filter("n1")->maskBits, 0) << "a failed pair changes nothing";
    EXPECT_FALSE(b.filter("nobody").has_value());
}

}  // namespace
}  // namespace eng
