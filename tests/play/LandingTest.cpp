/*
 * Drops toys and characters into containers in a simulated world and checks where they come to
 * rest, how they travel there and how they are sorted for drawing. The usual path is to build a
 * container, give it landing points, hand a lifted item to InVessel and let simulated time pass
 * before reading the position and the shared event log. Some cases ask GetEndPosInVessel or
 * GreaterThan2Point directly, which answer without moving an item. Loops that build a new
 * container for each case switch the old one off before the next turn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SortingGroup.h"
#include "play/IChara.h"
#include "play/SpineQQVessel.h"
#include "tests/play/DropWorld.h"

using engine::Vector2;
using engine::Vector3;
using T = _MyTitleEnum;

namespace {

// A character as the landing sees it: goods with a layout rectangle.
class TestChara : public Goods, public IChara {
public:
    // The overrides do nothing, so a position read in a test comes from the landing and not from a
    // pose change.
    void SitDown() override {}
    void ResetLimbsRotate() override {}
    void PutInScene(Vector3, Vessel*) override {}
    void PutInBanShi() override {}
};

class LandingTest : public DropWorld {
protected:
    // Returns a toy that is already lifted. The log is emptied last, so a test sees just the
    // events that follow its own call to InVessel.
    Toys* Dropped(const std::string& name, Vector3 at, Vector3 box = {1, 1, 1}) {
        Toys* toy = NewToy(name, at);
        toy->GetComponent<engine::BoxCollider>()->SetSize(box);
        CountFalls(toy);
        Lifted(toy);
        log.clear();
        return toy;
    }
    // The layout rectangle and the box get the same width, and one frame runs before the character
    // is handed out.
    TestChara* Chara(Vector3 at, float width) {
        engine::GameObject* o = Obj("Chara", LocRoot()->gameObject());
        o->transform()->SetPosition(at);
        o->transform()->EnsureRect().sizeDelta = {width, 2};
        o->AddComponent<engine::BoxCollider>()->SetSize({width, 2, 1});
        TestChara* c = o->AddComponent<TestChara>();
        Frame();
        return c;
    }
};

// A single point fixes x as well as y: the drops start left, right and exactly on the point, and
// all end at (1.5, 0.7).
TEST_F(LandingTest, WithOneLandingPointEveryDropLandsOnIt) {
    const Vector3 drops[] = {{-3, 4, 0}, {1.5f, 0.7f, 0}, {4, -2, 0}};
    Vessel* rock = Box("Rock", T::rock, {0, 0, 0}, {8, 8});
    Points(rock, {{1.5f, 0.7f}});
    for (Vector3 at : drops) {
        Toys* toy = Dropped("Toy", at);
        rock->InVessel(toy, at);
        Seconds(2);
        EXPECT_NEAR(Pos(toy).x, 1.5f, 1e-4);
        EXPECT_NEAR(Pos(toy).y, 0.7f, 1e-4);
    }
}

// The surface rises from (0, 0) to (2, 1), so at x = 1 the landing height is 0.5 and the fall from
// 3 covers 2.5 units.
TEST_F(LandingTest, OnATwoPointSlopeAnItemFallsWithABounceToItsHeightThere) {
    Vessel* slope = Box("Slope", T::rock, {0, 0, 0}, {4, 4});
    Points(slope, {{0, 0}, {2, 1}});
    Toys* toy = Dropped("Toy", {1, 3, 0});
    slope->InVessel(toy, {1, 3, 0});
    // Depth from the landing height at the start of the fall; no group keeps order 0.
    EXPECT_FLOAT_EQ(Pos(toy).z, 0.5f);
    EXPECT_EQ(toy->ThisSortingOrder(), 0);
    // The fall time grows with the square root of the distance: sqrt(2.5) * 0.5 is about 0.79
    // seconds. At that moment the item counts as added, but the fin event is still to come.
    StepThroughFall(std::sqrt(2.5f) * 0.5f);
    EXPECT_EQ(log, (Log{"Toy:in Slope", "Slope:added Toy"}));
    Seconds(0.1f);
    EXPECT_EQ(log.back(), "Slope:fin Toy");
    EXPECT_NEAR(Pos(toy).x, 1, 1e-4);
    EXPECT_NEAR(Pos(toy).y, 0.5f, 1e-4);
}

// The item starts 0.3 above the surface height of 0.5. It first rises to 1.0, is logged as added
// at that point, and then comes down to 0.5 without being counted as a fall.
TEST_F(LandingTest, AnItemLetGoJustAboveTheSurfaceHopsUpAndSettles) {
    Vessel* slope = Box("Slope", T::rock, {0, 0, 0}, {4, 4});
    Points(slope, {{0, 0}, {2, 1}});
    Toys* toy = Dropped("Toy", {1, 0.8f, 0});
    slope->InVessel(toy, {1, 0.8f, 0});
    Seconds(0.2f);
    EXPECT_NEAR(Pos(toy).y, 1.0f, 1e-3);
    EXPECT_EQ(log.back(), "Slope:added Toy");
    Seconds(0.17f);
    EXPECT_NEAR(Pos(toy).y, 0.5f, 1e-4);
    EXPECT_EQ(log.back(), "Slope:fin Toy");
    EXPECT_EQ(falls, 0);
}

struct EaseCase {
    engine::Ease ease;
    bool moves;
};

// Linear has arrived and reported fin within 0.25 seconds. With Unset the item stays at its drop
// height of 3 and no fin is logged, yet its depth has already been set from the landing height.
TEST_F(LandingTest, AnEaseOtherThanBounceSlidesAndTheUnsetEaseDoesNotMove) {
    const EaseCase cases[] = {{engine::Ease::Linear, true}, {engine::Ease::Unset, false}};
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.ease)));
        Vessel* slope = Box("Slope", T::rock, {0, 0, 0}, {4, 4});
        slope->putInEase = c.ease;
        Points(slope, {{0, 0}, {2, 1}});
        Toys* toy = Dropped("Toy", {1, 3, 0});
        slope->InVessel(toy, {1, 3, 0});
        EXPECT_FLOAT_EQ(Pos(toy).z, 0.5f);
        Seconds(0.25f);
        EXPECT_NEAR(Pos(toy).y, c.moves ? 0.5f : 3.0f, 1e-4);
        EXPECT_EQ(log.back() == "Slope:fin Toy", c.moves);
        slope->gameObject()->SetActive(false);
    }
}

struct RangeCase {
    const char* what;
    std::vector<Vector2> points;
    bool objInVessel;
    float dropX;
    float x, y;
};

TEST_F(LandingTest, TheLandingIsKeptOnTheContainersRange) {
    const RangeCase cases[] = {
        {"the whole item stays on", {{-1, 0}, {1, 0}}, true, 0.95f, 0.7f, 0},
        {"only the point stays on", {{-1, 0}, {1, 0}}, false, 0.95f, 0.95f, 0},
        {"only the point, past the left end", {{-1, 0}, {1, 0}}, false, -2, -0.99f, 0},
        {"the whole item, past the left end", {{-1, 0}, {1, 0}}, true, -2, -0.69f, 0},
        {"a range narrower than the item", {{-0.2f, 0}, {0.2f, 0}}, true, 0.95f, 0, 0},
        {"two points one above the other", {{0, 0}, {0, 1}}, true, 0.5f, 0, 1},
        {"an outline, the widest span", {{-2, 0}, {0, 1}, {2, 0}}, true, 1, 1, 0.5f},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vessel* shelf = Box("Shelf", T::shelf, {0, 0, 0}, {4, 4});
        shelf->ObjInVessel = c.objInVessel;
        Points(shelf, c.points);
        // Resting half width 0.3.
        Toys* toy = Dropped("Toy", {c.dropX, 3, 0}, {0.6f, 0.6f, 1});
        Vector3 end = shelf->GetEndPosInVessel(toy, {c.dropX, 3, 0});
        // Two points with the same x give a line without a slope, where a plain division by the x
        // distance would not be finite.
        EXPECT_TRUE(std::isfinite(end.y));
        EXPECT_NEAR(end.x, c.x, 1e-4);
        EXPECT_NEAR(end.y, c.y, 1e-4);
        // Only a preview: nothing moves.
        EXPECT_FALSE(toy->moveY_Tween.IsActive());
        EXPECT_EQ(shelf->putInEase, engine::Ease::OutBounce);
        shelf->gameObject()->SetActive(false);
        toy->gameObject()->SetActive(false);
    }
}

struct SeatCase {
    const char* what;
    T kind;
    bool swing;
    float y;
};

// A character on a plain chair ends 1.3 below the seat line. The same kind built as a
// SpineQQVessel keeps it on the line at 0, as does a rock.
TEST_F(LandingTest, ACharacterSitsLowerOnAChairButNotOnASwingSeat) {
    const SeatCase cases[] = {
        {"chair", T::chair, false, -1.3f}, {"swing seat", T::chair, true, 0}, {"rock", T::rock, false, 0}};
    for (const SeatCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vessel* seat = c.swing ? Box<SpineQQVessel>("Seat", c.kind, {0, 0, 0}, {4, 4})
                               : Box("Seat", c.kind, {0, 0, 0}, {4, 4});
        Points(seat, {{-2, 0}, {2, 0}});
        TestChara* chara = Chara({1, 2, 0}, 1);
        seat->InVessel(chara, {1, 2, 0});
        Seconds(2);
        EXPECT_NEAR(Pos(chara).x, 1, 1e-4);
        EXPECT_NEAR(Pos(chara).y, c.y, 1e-4);
        seat->gameObject()->SetActive(false);
        chara->gameObject()->SetActive(false);
    }
}

// The character is 1 wide and the outline spans 0.4. It is dropped at x = 0 but comes to rest on
// the outline's right corner (0.2, 0), although the container's collider is centred 3 units away.
TEST_F(LandingTest, ACharacterWiderThanANarrowSeatLandsOnItsOutlineEvenWithAnOffCentreCollider) {
    Vessel* seat = Box("Seat", T::rock, {0, 0, 0}, {1, 1});
    seat->GetComponent<engine::BoxCollider2D>()->offset = {3, 0};
    Points(seat, {{-0.2f, 0}, {0.2f, 0}, {0, -0.5f}});
    TestChara* chara = Chara({0, 2, 0}, 1);
    seat->InVessel(chara, {0, 2, 0});
    Seconds(2);
    EXPECT_NEAR(Pos(chara).x, 0.2f, 1e-4);
    EXPECT_NEAR(Pos(chara).y, 0, 1e-4);
}

struct OutlineCase {
    const char* what;
    bool onDip;
    Vector3 at;
    bool above;
    float y;
};

// At x = 1 the hill's side is at 0.5, so a point at 0.2 is inside and is still given the top. In
// the dip the side at x = -1 is also at 0.5, so a point at 0.8 counts as above although it is
// lower than the rim at 1.
TEST_F(LandingTest, OnAnOutlineAPointAboveLandsOnTheSurfaceBelowAndAPointInsideOnTheTop) {
    const OutlineCase cases[] = {
        {"above the hill", false, {1, 3, 0}, true, 0.5f},
        {"inside the hill", false, {1, 0.2f, 0}, false, 0.5f},
        {"above the side of a dip", true, {-1, 0.8f, 0}, true, 0.5f},
    };
    Vessel* hill = Box("Hill", T::rock, {0, 0, 0}, {4, 4});
    Points(hill, {{-2, 0}, {0, 1}, {2, 0}});
    Vessel* dip = Box("Dip", T::rock, {0, 0, 0}, {4, 4});
    Points(dip, {{-2, 1}, {0, 0}, {2, 1}, {2, -1}, {-2, -1}});
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The start value lies far from every expected height, so a call that leaves y unwritten
        // fails the check.
        float y = -99;
        EXPECT_EQ(HitSth::Instance()->GreaterThan2Point(c.at, c.onDip ? dip : hill, y), c.above);
        EXPECT_NEAR(y, c.y, 1e-4);
    }
}

struct SortCase {
    InVesselZBaseType rule;
    float landY;  // local
    int order;
    float localZ;  // NaN: world z checked instead
    float worldZ;
};

// The order is 1000 minus 100 times the local landing height: 0.25 gives 975 and -0.25 gives 1025,
// so a higher item gets a lower order. The local depth is height / 30, that plus the depth of
// child 0, or the depth of child 0 alone, by rule. With posY the world depth equals the world
// height, 1 + 0.25.
TEST_F(LandingTest, InsideASortingGroupTheOrderFollowsTheHeightAndTheDepthItsRule) {
    const float nan = std::nanf("");
    const SortCase cases[] = {
        {InVesselZBaseType::baseThisZ, 0.25f, 975, 0.25f / 30, nan},
        {InVesselZBaseType::baseThisZ, -0.25f, 1025, -0.25f / 30, nan},
        {InVesselZBaseType::baseChild0Z, 0.25f, 975, 0.25f / 30 + 0.5f, nan},
        {InVesselZBaseType::child0Z, 0.25f, 975, 0.5f, nan},
        {InVesselZBaseType::posY, 0.25f, 975, nan, 1.25f},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.rule)) + " " + std::to_string(c.landY));
        engine::GameObject* group = Obj("Group", LocRoot()->gameObject());
        group->AddComponent<engine::SortingGroup>();
        Vessel* shelf = Box("Shelf", T::shelf, {0, 1, 0}, {4, 4}, group);
        shelf->zBaseType = c.rule;
        Points(shelf, {{0, 1 + c.landY}});
        // Child 0 gets a depth of 0.5 at the same height, so the rules that use its z give other
        // results than baseThisZ.
        shelf->transform()->GetChild(0)->SetLocalPosition({0, c.landY, 0.5f});
        Toys* toy = Dropped("Toy", {0, 3, 0});
        shelf->InVessel(toy, {0, 3, 0});
        EXPECT_EQ(toy->ThisSortingOrder(), c.order);
        if (std::isnan(c.localZ)) {
            EXPECT_NEAR(Pos(toy).z, c.worldZ, 1e-5);
        } else {
            EXPECT_NEAR(toy->transform()->localPosition().z, c.localZ, 1e-5);
        }
        group->SetActive(false);
        toy->gameObject()->SetActive(false);
    }
}

}  // namespace
