/*
 * Checks how fish pick random points inside an outlined pond and how they swim between them. The
 * range types are tested on their own first: points stay inside the outline, and an outline that
 * yields none falls back to a fixed point. The fish are then stepped frame by frame, and the life
 * of the move tween is used to cut the motion into legs, whose ends, facing, speed and rests are
 * measured. Holding, releasing and switching off a fish are checked through the same two tweens,
 * one for the swim and one for the bob at rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "props/movers/FishMove.h"
#include "props/movers/FishMoveRange.h"
#include "props/movers/OutlinePoint.h"
#include "props/movers/Port_FishMove.h"
#include "props/movers/Port_FishMoveRange.h"
#include "tests/props/MoversWorld.h"
#include "tests/support/LogLines.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// An L-shaped pond: its top right quarter lies outside, inside the rectangle drawn from.
const std::vector<Vector2> kPond{{-3, -3}, {3, -3}, {3, -1}, {0, -1}, {0, 1}, {-3, 1}};
// Larger than the pond on every side: the rectangle covers 48 square units and the pond 18, so a
// plain draw from it would often miss and the outline test has real work to do.
constexpr Vector2 kCornerA{-4, -4}, kCornerB{4, 2};

// One leg of a swim as seen frame by frame.
struct Leg {
    // Local positions at the two ends of the leg. The start is taken before the frame in which the
    // tween first shows, as that frame may already have moved the fish.
    Vector3 from, to;
    double start = 0, end = 0;
    // Read on the first frame of the leg, so the fish has to turn as it sets off and not on the
    // way.
    float scaleX = 0;
};

class FishTest : public MoversWorld {
protected:
    // Points to the pond made last; a further call to Pond replaces it.
    engine::GameObject* pondObj = nullptr;

    // A pond of the given range type with the outline and corners.
    template <class Range>
    Range* Pond(const std::vector<Vector2>& outline = kPond, Vector2 a = kCornerA, Vector2 b = kCornerB) {
        pondObj = Obj("Pond", LocRoot()->gameObject());
        auto* range = pondObj->AddComponent<Range>();
        range->range_Tfs = Markers(pondObj, outline);
        auto corners = Markers(pondObj, {a, b});
        range->lRangePoint = corners[0];
        range->rRangePoint = corners[1];
        return range;
    }
    // The fish is set up while switched off, so its first swim begins with the range already
    // assigned. It is a child of the pond, which stands at the origin unless a test moves it.
    FishMove* Fish(FishMoveRange* range, Vector3 at = {-1.5f, -2, 0}) {
        engine::GameObject* o = Off("Fish", at, range->gameObject());
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        o->AddComponent<DragMoveCam>();
        auto* fish = o->AddComponent<FishMove>();
        fish->Reset();
        fish->hitTitles = {_MyTitleEnum::shelf};
        fish->fishMoveRange = range;
        o->SetActive(true);
        return fish;
    }
    double Now() const { return engine::Time::timeAsDouble(); }

    // Steps `seconds`, cutting the motion into legs by the move tween's life.
    template <class F>
    std::vector<Leg> Legs(F* fish, float seconds) {
        // Call this before the first leg begins, as a leg already under way would be recorded from
        // the middle. Frames are counted at 60 a second. Two legs with no idle frame between them
        // would be merged, which the rests prevent.
        std::vector<Leg> legs;
        bool moving = false;
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            const Vector3 before = fish->transform()->localPosition();
            Frame();
            const bool now = fish->moveTween.IsActive();
            if (now && !moving) legs.push_back({before, {}, Now(), 0, fish->transform()->localScale().x});
            if (!now && moving) {
                legs.back().to = fish->transform()->localPosition();
                legs.back().end = Now();
            }
            moving = now;
        }
        // A leg still running when time is up has no end point or end time, so it is dropped
        // rather than measured.
        if (moving) legs.pop_back();
        return legs;
    }
};

TEST_F(FishTest, RandomPointsFallInsideTheOutlineAndReachEveryPartOfIt) {
    FishMoveRange* world = Pond<FishMoveRange>();
    int left = 0, bottomRight = 0;
    for (int i = 0; i < 300; ++i) {
        const Vector3 p = world->GetNextPoint_World();
        ASSERT_TRUE(Inside(p, kPond)) << p.x << ", " << p.y;
        EXPECT_EQ(p.z, 0);
        if (p.x < 0 && p.y > -1) ++left;
        if (p.x > 0 && p.y < -1) ++bottomRight;
    }
    // The upper left and lower right parts are 6 square units each out of 18, so an even spread
    // puts about 100 of the 300 points in each. Thirty leaves ample room for chance and still
    // catches a part that is hardly ever reached.
    EXPECT_GT(left, 30);
    EXPECT_GT(bottomRight, 30);

    // The local point is the same draw less the parent's world position.
    engine::GameObject* parent = Obj("Parent", LocRoot()->gameObject());
    parent->transform()->SetPosition({2, 1, 5});
    parent->transform()->SetLocalScale({3, 3, 1});
    // Seeding again with the same number repeats the draw, so the world and local results can be
    // compared exactly. The parent's scale of 3 is there to show that it is left out: only the
    // position is subtracted.
    engine::Random::InitState(11);
    const Vector3 w = world->GetNextPoint_World();
    engine::Random::InitState(11);
    const Vector3 l = world->GetNextPoint_Local(parent->transform());
    EXPECT_EQ(l, w - Vector3(2, 1, 5));
    engine::Random::InitState(11);
    EXPECT_EQ(world->GetNextPoint_Local(nullptr), w);
}

TEST_F(FishTest, TheSwimmingPondReadsItsLocalOutlineOnce) {
    Port_FishMoveRange* range = Pond<Port_FishMoveRange>();
    // Local points: moving and scaling the pond changes nothing.
    pondObj->transform()->SetPosition({20, 10, 0});
    // In world space the corner (3, -3) would now be at (26, 4), far from the pond's own numbers,
    // so a range that read world positions would fail at once.
    pondObj->transform()->SetLocalScale({2, 2, 1});
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(Inside(range->GetNextPoint(), kPond));
    ASSERT_EQ(range->range_V3s.size(), kPond.size());
    EXPECT_EQ(range->range_V3s[1], Vector3(3, -3, 0));
    // Read once: a point moved later is not seen.
    range->range_Tfs[1]->transform()->SetLocalPosition({30, -3, 0});
    EXPECT_EQ(range->range_V3s[1], Vector3(3, -3, 0));
    // Had the moved point been read, the outline would reach past x 3 while the rectangle goes to
    // 4, and some points would fall outside the pond.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(Inside(range->GetNextPoint(), kPond));
}

TEST_F(FishTest, AnOutlineOutsideItsRectangleGivesItsFirstPointWithOneLogLine) {
    const std::vector<Vector2> away{{10, 10}, {12, 10}, {12, 12}};
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        Vector3 expected;
    } cases[] = {
        {"outside the rectangle", away, {10, 10, 0}},
        {"only two points", {{-1, -1}, {1, 1}}, {-1, -1, 0}},
    };
    // The first outline lies wholly beyond the rectangle and the second encloses no area, so no
    // draw can succeed in either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the two warnings counted below are one from each kind of
        // range.
        engine::LogSink::Get().Clear();
        FishMoveRange* world = Pond<FishMoveRange>(c.outline);
        EXPECT_EQ(world->GetNextPoint_World(), c.expected);
        Port_FishMoveRange* local = Pond<Port_FishMoveRange>(c.outline);
        EXPECT_EQ(local->GetNextPoint(), c.expected);
        EXPECT_EQ(LogLineCount(engine::LogLevel::Warning, "found no random point inside the outline"), 2);
    }
    // An empty outline falls back to the pond itself.
    FishMoveRange* none = Pond<FishMoveRange>({});
    pondObj->transform()->SetPosition({1, 2, 3});
    // The fallback keeps the pond's x and y but gives z as 0, although the pond stands at depth 3.
    EXPECT_EQ(none->GetNextPoint_World(), Vector3(1, 2, 0));
    EXPECT_EQ(movers::RandomPointInOutline({}, {0, 0}, {1, 1}, {5, 5, 0}, "x"), Vector3(5, 5, 0));
}

TEST_F(FishTest, AFishSwimsLegsToPointsInsideThePondFacingItsWayAndRestsThreeToEightSeconds) {
    FishMove* fish = Fish(Pond<FishMoveRange>());
    const std::vector<Leg> legs = Legs(fish, 40);
    // Three legs fit even at worst: the longest way across is about 7.2 units or 3.6 s, and three
    // of those with two rests of 8 s make about 27 s.
    ASSERT_GE(legs.size(), 3u);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const Leg& leg = legs[i];
        SCOPED_TRACE("leg " + std::to_string(i));
        // The pond is the fish's parent at the origin: local points are world points.
        EXPECT_TRUE(Inside(leg.to, kPond)) << leg.to.x << ", " << leg.to.y;
        EXPECT_EQ(leg.scaleX, leg.to.x > leg.from.x ? 1.0f : -1.0f);
        const double d = std::hypot(leg.to.x - leg.from.x, leg.to.y - leg.from.y);
        // The allowance is three frames, because a leg's start and end are seen only at frame
        // steps.
        EXPECT_NEAR(leg.end - leg.start, d / 2, 0.05) << "two units a second";
        if (i > 0) {
            const double rest = leg.start - legs[i - 1].end;
            EXPECT_GE(rest, 3 - 0.05);
            EXPECT_LE(rest, 8 + 0.05);
        }
    }
}

TEST_F(FishTest, BetweenLegsTheFishBobsUpATenthAndBack) {
    FishMove* fish = Fish(Pond<FishMoveRange>());
    while (fish->moveTween.IsActive() || !fish->idleTween.IsActive()) Frame();
    const float arrival = fish->transform()->localPosition().y;
    float high = arrival, low = arrival;
    // 150 frames are 2.5 s, less than the shortest rest of 3 s, so no new leg can start and spoil
    // the measured height.
    for (int i = 0; i < 150; ++i) {
        Frame();
        high = std::max(high, fish->transform()->localPosition().y);
        low = std::min(low, fish->transform()->localPosition().y);
    }
    EXPECT_NEAR(high - arrival, 0.1, 0.01);
    EXPECT_NEAR(low, arrival, 1e-4);
}

TEST_F(FishTest, AReleasedFishEntersNoContainerWaitsThenSwimsFromWhereItWasLetGo) {
    FishMove* fish = Fish(Pond<FishMoveRange>());
    // Its title is in the fish's hitTitles and it stands where the fish is, so the title can't be
    // what keeps the fish out.
    Box("Basket", _MyTitleEnum::shelf, {-2, -2, 0}, {4, 4});
    Seconds(0.5f);
    const Vector3 at = fish->transform()->position();
    Touch(0, TouchPhase::Began, Px(at.x, at.y));
    ASSERT_TRUE(fish->mouseDown);
    EXPECT_FALSE(fish->moveTween.IsActive());
    EXPECT_FALSE(fish->idleTween.IsActive());
    // Dragged left, it faces left at the lifted size.
    for (int i = 1; i <= 30; ++i) Touch(0, TouchPhase::Moved, Px(at.x - 0.03f * i, at.y));
    EXPECT_EQ(fish->transform()->localScale(), Vector3(-1.2f, 1.2f, 1.2f));
    EXPECT_FALSE(fish->moveTween.IsActive()) << "no swim while held";
    // The same point as the last move, 30 steps of 0.03 to the left, so the release itself adds no
    // jump.
    const Vector2 let{at.x - 0.9f, at.y};
    Touch(0, TouchPhase::Ended, Px(let.x, let.y));
    const double released = Now();
    const Vector3 dropped = fish->transform()->position();
    // The fish keeps its offset from the finger, so it rests beside the release point by that
    // amount.
    EXPECT_NEAR(dropped.x, let.x + fish->offset.x, 1e-4);
    EXPECT_NEAR(dropped.y, let.y + fish->offset.y, 1e-4);
    // Lets the size return from 1.2 to 1. It has to stay below the one-second minimum wait, or the
    // fish might already be swimming.
    Seconds(0.2f);
    const Vector3 s = fish->transform()->localScale();
    EXPECT_NEAR(s.x, -1, 1e-4) << "keeps its facing, back at size 1";
    EXPECT_NEAR(s.y, 1, 1e-4);
    EXPECT_EQ(fish->ThisSortingOrder(), 0);
    EXPECT_FALSE(fish->This_DragMoveCam()->canMove);
    EXPECT_EQ(Holder(fish), "");
    // An empty holder alone would miss a fish that was taken in and let out again, so the log is
    // searched as well.
    for (const std::string& line : log) EXPECT_EQ(line.find("Basket:added"), std::string::npos) << line;
    // Still for at least a second, swimming again within two.
    while (!fish->moveTween.IsActive() && Now() - released < 2.1) {
        EXPECT_EQ(fish->transform()->position(), dropped);
        Frame();
    }
    ASSERT_TRUE(fish->moveTween.IsActive());
    EXPECT_GE(Now() - released, 1.0 - 1e-3);
    EXPECT_LE(Now() - released, 2.0 + 0.02);
    while (fish->moveTween.IsActive()) Frame();
    // The release point may lie outside the pond, but the next leg's target does not.
    EXPECT_TRUE(Inside(fish->transform()->position(), kPond));
}

TEST_F(FishTest, SwitchedOffTheFishStopsAndSwitchedOnItSwimsAgainUnlessHeld) {
    FishMove* fish = Fish(Pond<FishMoveRange>());
    Frame();
    ASSERT_TRUE(fish->moveTween.IsActive());
    fish->gameObject()->SetActive(false);
    EXPECT_FALSE(fish->moveTween.IsActive());
    EXPECT_FALSE(fish->idleTween.IsActive());
    fish->gameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(fish->moveTween.IsActive());
    // Set by hand instead of through a touch, so the switch off and on is tried with nothing but
    // the held flag to stop the swim.
    fish->mouseDown = true;
    fish->SetEnabled(false);
    fish->SetEnabled(true);
    // Longer than the longest rest of 8 s, so a swim that was merely waiting would have begun by
    // now.
    Seconds(10);
    EXPECT_FALSE(fish->moveTween.IsActive()) << "held: no swim";
}

TEST_F(FishTest, ASwimmingFishTakesEachLegAtASpeedInItsRangeAndBobsByItsOwnHeight) {
    Port_FishMoveRange* range = Pond<Port_FishMoveRange>();
    engine::GameObject* o = Off("Swimmer", {-1.5f, -2, 0}, pondObj);
    auto* fish = o->AddComponent<Port_FishMove>();
    fish->fishMoveRange = range;
    fish->swimSpeed = {1, 1.5f};
    fish->idleMoveY = 0.3f;
    o->SetActive(true);
    const std::vector<Leg> legs = Legs(fish, 40);
    ASSERT_GE(legs.size(), 3u);
    for (const Leg& leg : legs) {
        EXPECT_TRUE(Inside(leg.to, kPond));
        EXPECT_EQ(leg.scaleX, leg.to.x > leg.from.x ? 1.0f : -1.0f);
        // Speed is checked leg by leg, since each leg has its own within swimSpeed.
        const double speed = std::hypot(leg.to.x - leg.from.x, leg.to.y - leg.from.y) / (leg.end - leg.start);
        EXPECT_GE(speed, 1 - 0.05);
        EXPECT_LE(speed, 1.5 + 0.05);
    }
    // The bob of a fresh rest, from its arrival.
    while (!fish->moveTween.IsActive()) Frame();
    while (fish->moveTween.IsActive() || !fish->idleTween.IsActive()) Frame();
    // A new leg was awaited first, so this height is taken as a rest begins and not part of the
    // way through a bob.
    const float arrival = o->transform()->localPosition().y;
    float high = arrival;
    for (int i = 0; i < 150; ++i) {
        Frame();
        high = std::max(high, o->transform()->localPosition().y);
    }
    EXPECT_NEAR(high - arrival, 0.3, 0.01);
    // Switched off, only the bob stops; switched on, a new swim begins.
    fish->SetEnabled(false);
    EXPECT_FALSE(fish->idleTween.IsActive());
    // Time enough for a pending swim to show itself. Switching on again must then give a moving
    // fish by the next frame, without a rest first.
    Seconds(10);
    EXPECT_FALSE(fish->moveTween.IsActive()) << "no second swim runs on";
    fish->SetEnabled(true);
    Frame();
    EXPECT_TRUE(fish->moveTween.IsActive());
}

}  // namespace
