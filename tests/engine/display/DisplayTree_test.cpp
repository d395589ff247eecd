/*
 * Checks the display tree's geometry, order and visibility, and the frame timing of sprites.
 * Objects are made through a stage group, which hands back plain pointers to its children, and are
 * then moved, scaled or turned through their fields. Positions are compared in content
 * coordinates, where y grows downwards. Sprites take their time from a shared frame clock that the
 * test sets by hand, so no test has to wait.
 */
#include <gtest/gtest.h>

#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/display/Sprite.h"
#include "engine/core/Clock.h"

namespace {

constexpr float kEps = 1e-3f;

TEST(DisplayTree, NestedTransformsPlaceTheAnchor) {
    eng::Group stage;
    eng::Group* world = stage.newGroup();
    world->x = 100;
    world->y = 50;
    world->xScale = world->yScale = 2;
    eng::Rect* r = world->newRect(10, 20, 40, 30);
    // The group's scale applies before its offset: 100 + 2 × 10 = 120 and 50 + 2 × 20 = 90.
    const eng::Vec2 p = r->contentPosition();
    EXPECT_NEAR(p.x, 120, kEps);
    EXPECT_NEAR(p.y, 90, kEps);

    world->rotation = 90;  // clockwise: +x turns to +y
    // The scaled offset (20, 40) turns to (-40, 20), which is then added to the group's position.
    const eng::Vec2 q = r->contentPosition();
    EXPECT_NEAR(q.x, 100 - 40, kEps);
    EXPECT_NEAR(q.y, 50 + 20, kEps);
}

TEST(DisplayTree, AnchorsAndMirroringAffectHitTesting) {
    eng::Group stage;
    // The anchor starts at the centre, so the image spans x 80..120 and y 90..110.
    eng::Image* img = stage.newImage("images/x.png", 100, 100, 40, 20);
    EXPECT_TRUE(img->hitTest(81, 91));
    EXPECT_FALSE(img->hitTest(79, 100));
    // With the anchor at the top left, the same position gives x 100..140 and y 100..120.
    img->anchorX = 0;
    img->anchorY = 0;
    EXPECT_TRUE(img->hitTest(139, 119));
    EXPECT_FALSE(img->hitTest(99, 100));
    img->xScale = -1;  // mirrored about its anchor: now spans x 60..100
    EXPECT_TRUE(img->hitTest(61, 110));
    EXPECT_FALSE(img->hitTest(101, 110));
    // Content x 70 lies 30 to the left of the anchor, and the mirroring turns that into local x
    // +30.
    const eng::Vec2 local = img->contentToLocal(70, 110);
    EXPECT_NEAR(local.x, 30, kEps);
}

TEST(DisplayTree, CircleHitsInsideItsRadiusOnly) {
    eng::Group stage;
    eng::Circle* c = stage.newCircle(50, 50, 10);
    EXPECT_TRUE(c->hitTest(57, 57));
    // 9 across and 9 down is about 12.7 from the centre: inside the circle's bounding square but
    // beyond its radius of 10.
    EXPECT_FALSE(c->hitTest(59, 59));
}

TEST(DisplayTree, RemoveSelfAndReorder) {
    eng::Group stage;
    eng::Rect* a = stage.newRect(0, 0, 1, 1);
    eng::Rect* b = stage.newRect(0, 0, 1, 1);
    eng::Group* g = stage.newGroup();
    EXPECT_EQ(&stage.child(0), a);
    stage.toFront(*a);
    EXPECT_EQ(&stage.child(2), a);
    // Adopting moves b out of the stage, which keeps a and g.
    g->adopt(*b);
    EXPECT_EQ(stage.numChildren(), 2u);
    EXPECT_EQ(b->parent(), g);
    b->removeSelf();
    EXPECT_EQ(g->numChildren(), 0u);
    stage.toBack(*g);
    EXPECT_EQ(&stage.child(0), g);
}

TEST(DisplayTree, IsShownFollowsAncestors) {
    eng::Group stage;
    eng::Group* g = stage.newGroup();
    eng::Rect* r = g->newRect(0, 0, 5, 5);
    EXPECT_TRUE(r->isShown());
    g->isVisible = false;
    EXPECT_FALSE(r->isShown());
}

TEST(Sprite, SequencesAdvanceOnTheFrameClock) {
    eng::ImageSheet sheet("images/sparks.png", eng::SheetOptions::grid(200, 200, 20, 5));
    eng::SpriteSequence once{"burst", 1, 20, {}, 1000, 1};
    eng::Sprite s(sheet, {once});
    // The clock is set before play so that the sequence starts at 0 and the later times count from
    // there.
    eng::setFrameClockMs(0);
    s.play();
    EXPECT_EQ(s.frame(), 1);
    eng::setFrameClockMs(50);  // 50 ms a frame
    EXPECT_EQ(s.frame(), 2);
    eng::setFrameClockMs(999);
    // 999 / 50 is 19 whole steps after frame 1, hence frame 20, with 1 ms of the pass still to
    // run.
    EXPECT_EQ(s.frame(), 20);
    EXPECT_TRUE(s.isPlaying());
    eng::setFrameClockMs(5000);  // one pass, then it rests on the last frame
    EXPECT_EQ(s.frame(), 20);
    EXPECT_FALSE(s.isPlaying());
    s.setFrame(3);
    EXPECT_EQ(s.sheetFrame(), 3);
    EXPECT_FLOAT_EQ(s.width(), 200);
}

TEST(ImageSheet, TrimmedFramesDrawAtTheirUntrimmedSize) {
    eng::SheetOptions o;
    eng::SheetFrame f{10, 20, 30, 40, true, 5, 6, 50, 60};
    o.frames.push_back(f);
    eng::ImageSheet sheet("world1/objects.png", o);
    eng::Sprite s(sheet);
    EXPECT_FLOAT_EQ(s.width(), 50);
    EXPECT_FLOAT_EQ(s.height(), 60);
    EXPECT_EQ(sheet.frame(99).x, 10);  // out of range falls back to frame 1
}

}  // namespace

namespace {

TEST(DisplayTree, GroupsPlaceLocalPointsFromTheirOriginAndCentreOnTheirChildren) {
    eng::Group stage;
    eng::Group* g = stage.newGroup();
    g->x = 100;
    g->y = 100;
    g->newRect(50, 10, 20, 20);  // spans 40..60 × 0..20 in the group
    const eng::Vec2 origin = g->localToContent(0, 0);
    EXPECT_NEAR(origin.x, 100, kEps);
    EXPECT_NEAR(origin.y, 100, kEps);
    // The child's centre (50, 10) plus the group's position (100, 100) gives (150, 110), whereas
    // the origin ignores the children.
    const eng::Vec2 c = g->contentCentre();
    EXPECT_NEAR(c.x, 150, kEps);
    EXPECT_NEAR(c.y, 110, kEps);
    eng::Rect* r = stage.newRect(10, 10, 4, 4);
    EXPECT_NEAR(r->contentCentre().x, 10, kEps);
}

}  // namespace
