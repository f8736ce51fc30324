/*
 * Checks where a released item comes to rest: on a ground line, on the floor, or where it was let
 * go. Some tests release through touches, while others call the item's or the ground line's drop
 * method directly and then step time to see the hop, the fall and the landing. Each test starts
 * with a floor at -3 and adds its own lines above or below it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "play/isHandVessel.h"
#include "tests/play/DropWorld.h"

using engine::TouchPhase;
using engine::Vector3;

namespace {

class GroundLineTest : public DropWorld {
protected:
    void SetUp() override {
        DropWorld::SetUp();
        Floor(-3);
    }
    Toys* Loose(Vector3 at) {
        Toys* toy = NewToy("Toy", at);
        CountFalls(toy);
        return toy;
    }
};

TEST_F(GroundLineTest, AToyReleasedHighAboveTheLineFallsOntoItWithTheFallEventOnTime) {
    GroundLine(-2);
    Toys* toy = Loose({0, 0.8f, 0});
    // Held by the finger 0.2 above the touch: let go at y 1.
    Touch(0, TouchPhase::Began, Px(0, 0.8f));
    Touch(0, TouchPhase::Moved, Px(0.5f, 0.8f));
    Touch(0, TouchPhase::Ended, Px(0.5f, 0.8f));
    EXPECT_NEAR(Pos(toy).y, 1, 1e-2);
    EXPECT_FLOAT_EQ(Pos(toy).z, -2);
    // A fall from 1 to -2 covers 3 units, so the event is due after sqrt(3) x 0.5, about 0.87 s.
    // The toy is then still just off the line and lands within the next 0.1 s.
    StepThroughFall(std::sqrt(3.0f) * 0.5f);
    EXPECT_GT(std::fabs(Pos(toy).y + 2), 1e-3);
    Seconds(0.1f);
    EXPECT_NEAR(Pos(toy).y, -2, 1e-4);
    EXPECT_NEAR(Pos(toy).x, 0.5f, 1e-4);
    EXPECT_EQ(toy->parentVessel, nullptr);
    EXPECT_EQ(toy->transform()->parent(), LocRoot());
}

struct GroundCase {
    const char* what;
    std::vector<float> lines;
    float dropY;
    float top;   // of the hop; NaN for a fall
    float rest;  // y and depth at rest
};

TEST_F(GroundLineTest, TheItemComesToRestOnTheGroundBandNeverBelowTheFloor) {
    const float fall = std::nanf("");
    // A hop peaks 0.5 above its start, as -1.7 + 0.5 = -1.2. Let go below the floor, the item is
    // first raised to it: -3 + 0.5 = -2.5.
    const GroundCase cases[] = {
        {"0.3 above the line hops onto it", {-2}, -1.7f, -1.2f, -2},
        {"below the line settles where let go", {-2}, -2.5f, -2.0f, -2.5f},
        {"a line below the floor gives way to the floor", {-4}, 1, fall, -3},
        {"of two lines the upper one is the ground", {-1, -2}, 1, fall, -1},
        {"with no line it settles where let go", {}, 1, 1.5f, 1},
        {"let go below the floor it settles on it", {}, -4, -2.5f, -3},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::GameObject*> made;
        for (float y : c.lines) made.push_back(GroundLine(y));
        Toys* toy = Loose({0, c.dropY, 0});
        made.push_back(toy->gameObject());
        Lifted(toy);
        // Stands in for the order of a real lift, so that the reset to 0 is visible.
        toy->SetThisSortingOrder(500);
        toy->HitVessel();
        EXPECT_EQ(toy->ThisSortingOrder(), 0);
        // The depth takes the resting value at once, before any frame moves the item.
        EXPECT_FLOAT_EQ(Pos(toy).z, c.rest);
        if (!std::isnan(c.top)) {
            Seconds(0.2f);
            EXPECT_NEAR(Pos(toy).y, c.top, 1e-3);
            Seconds(0.17f);
        } else {
            Seconds(2);
        }
        EXPECT_NEAR(Pos(toy).y, c.rest, 1e-4);
        // Switches off this case's lines and toy, or the next case would find them as ground.
        for (engine::GameObject* o : made) o->SetActive(false);
        Frame();
    }
}

TEST_F(GroundLineTest, AHandLookItemHoldingThingsKeepsItsRotationOtherwiseItUntilts) {
    GroundLine(-2);
    for (bool hand : {false, true}) {
        Toys* toy = Loose({0, 1, 0});
        // Two children make it an item that holds things; its 30 degrees then survive the drop.
        if (hand) {
            toy->gameObject()->AddComponent<isHandVessel>();
            Obj("A", toy->gameObject());
            Obj("B", toy->gameObject());
        }
        toy->transform()->SetLocalEulerAngles({0, 0, 30});
        MyGroundLine::Instance()->DropDown(toy);
        Seconds(0.6f);
        EXPECT_NEAR(toy->transform()->eulerAngles().z, hand ? 30 : 0, 1e-3);
        toy->gameObject()->SetActive(false);
    }
}

TEST_F(GroundLineTest, TheGroundBelowAPointIsTheFirstLineTheRayMeets) {
    GroundLine(-1);
    GroundLine(-2);
    Box("Shelf", _MyTitleEnum::shelf, {0, 0, 0});
    // The ray passes the shelf at 0 and stops at the line at -1. Started at -1.7 it meets only -2,
    // and with nothing below -5 the point's own height comes back.
    EXPECT_FLOAT_EQ(MyGroundLine::Instance()->PointFromGround({0, 3, 0}), -1);
    EXPECT_FLOAT_EQ(MyGroundLine::Instance()->PointFromGround({0, -1.7f, 0}), -2);
    EXPECT_FLOAT_EQ(MyGroundLine::Instance()->PointFromGround({0, -5, 0}), -5);
}

}  // namespace
