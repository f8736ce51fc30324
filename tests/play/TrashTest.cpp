/*
 * Drags items over a trash can and checks what follows: the lid opening under a hovering item, the
 * flight to the throw-in point, the shrink, and the item's return to its start or its removal.
 * Positions, scale and lid height are sampled at chosen moments while the movements run, so the
 * waits add up and depend on each other. Other cases release an item where, or in a state in
 * which, the can must leave it alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "tests/play/FoodWorld.h"
#include "tests/support/LogLines.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class TrashTest : public FoodWorld {
protected:
    // Reads the child named Gaizi without a check, so it is called only for cans made with a lid.
    float LidY(Trash* can) { return can->transform()->Find("Gaizi")->localPosition().y; }
};

// The can at (4, -2), 2 x 2, its throw-in point at (4, -2.5) and its lid at local y 1.
TEST_F(TrashTest, AThrownCupLiftsTheLidFallsInAndComesBackEmptyToItsStart) {
    GroundLine(-4);
    Trash* can = NewTrash("Can", {4, -2, 0});
    Cup* cup = NewCup("Cup", {-4, -3, 0});
    ASSERT_TRUE(Shown(cup, "milk"));

    // The last argument keeps the finger down after the path, so the cup hovers over the can until
    // Up lets it go.
    Drag(cup, {{0, -1}, {4, -1.6f}}, true);
    Hold({4, -1.6f}, 0.25f);
    EXPECT_FLOAT_EQ(LidY(can), 1.3f) << "the lid lifts 0.3 in 0.2 s while the cup hovers";

    // Emptied just before the release, so that the sound count below covers the throw alone.
    engine::Trace::Get().Clear();
    Up({4, -1.6f});
    EXPECT_EQ(cup->transform()->parent(), can->transform());
    EXPECT_FALSE(cup->canTouch) << "a swallowed item cannot be taken";
    EXPECT_EQ(Played("PutInTrash"), 1);
    Seconds(0.3f);
    EXPECT_NEAR(Pos(cup).y, -2.2f, 0.03f) << "first up to 0.3 above the throw-in point";
    Seconds(0.2f);
    EXPECT_NEAR(Pos(cup).y, -2.5f, 0.02f) << "then down onto it";
    EXPECT_NEAR(Pos(cup).x, 4, 0.02f) << "x reaches the point in 0.5 s";
    EXPECT_GT(cup->transform()->localScale().x, 0.1f) << "the shrink starts after 0.3 s and takes 0.5 s";
    EXPECT_FALSE(HasLogLine(engine::LogLevel::Error, "chidongxi"));
    // The waits since the release now total 0.82 s, just past the 0.3 s delay plus the 0.5 s
    // shrink, so the respawn has taken place.
    Seconds(0.32f);
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Error, "chidongxi")) << "the respawn is logged";
    EXPECT_EQ(cup->transform()->parent(), LocRoot()) << "back under its start parent";
    EXPECT_TRUE(cup->isEmpty);
    EXPECT_FALSE(Shown(cup, "milk")) << "a cup always comes back empty";
    EXPECT_FLOAT_EQ(cup->transform()->localScale().x, 0) << "hidden for a second before it reappears";

    Seconds(1.0f + 0.5f + 0.3f + 0.1f);
    EXPECT_NEAR(Pos(cup).x, -4, 1e-3);
    EXPECT_NEAR(Pos(cup).y, -3, 1e-3);
    EXPECT_FLOAT_EQ(cup->transform()->localScale().x, 1);
    EXPECT_TRUE(cup->canTouch);
    EXPECT_FLOAT_EQ(LidY(can), 1) << "the lid is closed again";
}

TEST_F(TrashTest, TheLidClosesHalfASecondAfterTheLastHover) {
    Trash* can = NewTrash("Can", {4, -2, 0});
    Cup* cup = NewCup("Cup", {-4, -3, 0});
    Drag(cup, {{4, -1.6f}}, true);
    Hold({4, -1.6f}, 0.1f);
    EXPECT_GT(LidY(can), 1.05f);
    EXPECT_LT(LidY(can), 1.3f) << "opening";
    Hold({4, -1.6f}, 0.2f);
    EXPECT_FLOAT_EQ(LidY(can), 1.3f);
    // The finger leaves the can here. 0.45 s is still inside the 0.5 s hold, and the next 0.3 s
    // brings the total to 0.75 s, past hold and closing together (0.7 s).
    Hold({-4, 3}, 0.45f);
    EXPECT_FLOAT_EQ(LidY(can), 1.3f) << "held open for 0.5 s after the last hover";
    Hold({-4, 3}, 0.3f);
    EXPECT_FLOAT_EQ(LidY(can), 1) << "then closed in 0.2 s";
    Up({-4, 3});
}

// One release that the can must not accept: the world point where the finger goes up, and the
// toy's canInTrash flag.
struct MissCase {
    const char* what;
    Vector2 release;
    bool canInTrash;
};

TEST_F(TrashTest, AnItemNotReleasedRightOverTheCanOrNotForTheTrashIsNeverTaken) {
    // The can covers x 3 to 5 and y -3 to -1. So (4, 1) lies above it and (6.5, -1.6) to its
    // right, while (4, -1.6) is inside and only the flag keeps the toy out.
    const MissCase cases[] = {
        {"next to the can, with the can below the drop point", {4, 1}, true},
        {"beside the can", {6.5f, -1.6f}, true},
        {"right over the can, not for the trash", {4, -1.6f}, false},
    };
    GroundLine(-4);
    Trash* can = NewTrash("Can", {4, -2, 0});
    for (const MissCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* o = ItemObj(std::string("Toy ") + c.what, {-4, -3, 0});
        Toys* toy = o->AddComponent<Toys>();
        toy->Reset();
        toy->canInTrash = c.canInTrash;
        Frame();
        Drag(toy, {c.release}, true);
        Hold(c.release, 0.3f);
        if (!c.canInTrash) {
            EXPECT_FLOAT_EQ(LidY(can), 1) << "the lid never opens";
        }
        Up(c.release);
        Seconds(1.5f);
        EXPECT_NE(toy->transform()->parent(), can->transform());
        EXPECT_FLOAT_EQ(toy->transform()->localScale().x, 1);
        EXPECT_EQ(toy->transform()->parent(), LocRoot()) << "it rests on the ground";
        Seconds(1.0f);
    }
}

// One kind of can and item: lid decides how the can is built, canRebuild whether both foods come
// back or are gone.
struct SwallowCase {
    const char* what;
    bool lid;
    bool canRebuild;
};

TEST_F(TrashTest, EveryItemThrownInRespawnsOnItsOwnOrIsGoneWithoutRebuild) {
    const SwallowCase cases[] = {
        {"a can with a lid", true, true},
        {"a can without a lid", false, true},
        {"an item without rebuild", true, false},
    };
    for (const SwallowCase& c : cases) {
        SCOPED_TRACE(c.what);
        Trash* can = NewTrash(std::string("Can ") + c.what, {4, -2, 0}, c.lid);
        Food* first = NewFood("First", {-5, -3, 0});
        Food* second = NewFood("Second", {-2, -3, 0});
        first->canRebuild = second->canRebuild = c.canRebuild;
        Drag(first, {{4, -1.6f}});
        // The second food is thrown while the first is still in flight, so two swallows overlap
        // and each must end at its own start point.
        Seconds(0.2f);
        // Released half a unit right of the throw-in point, so x equal to 4 later shows that the
        // food really moved there.
        Drag(second, {{4.5f, -1.6f}});
        Seconds(0.5f);
        EXPECT_NEAR(Pos(second).x, 4, 0.02f) << "each flies to the throw-in point";
        Seconds(2.5f);
        for (Food* f : {first, second}) {
            if (c.canRebuild) {
                EXPECT_TRUE(f->gameObject()->activeSelf());
                EXPECT_NEAR(Pos(f).x, f == first ? -5 : -2, 1e-3);
                EXPECT_NEAR(Pos(f).y, -3, 1e-3);
                EXPECT_FLOAT_EQ(f->transform()->localScale().x, 1);
            } else {
                EXPECT_FALSE(f->gameObject()->activeSelf()) << "handed back to the pool";
            }
        }
        if (c.lid) {
            EXPECT_FLOAT_EQ(LidY(can), 1);
        }
        // Each case uses the same places again, so the old can and foods are switched off before
        // the next set is made.
        can->gameObject()->SetActive(false);
        first->gameObject()->SetActive(false);
        second->gameObject()->SetActive(false);
    }
}

}  // namespace
