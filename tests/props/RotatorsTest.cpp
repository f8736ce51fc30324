/*
 * Turns levers, wheels and a balance with a simulated pointer, spawns pooled items by touch, and
 * checks how a location's end points fit the screen. Rotator tests move the pointer around a pivot
 * one frame at a time and compare the resulting z angle with the pointer's angle. The spawner
 * tests follow a copy from the touch to its holder and back to the pool. Angles are compared
 * modulo a full turn, since one pose can be read as 0 or as almost 360.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "frame/GameObjectPool.h"
#include "play/MoveCam.h"
#include "props/DragRotate.h"
#include "props/DragRotate_Balance.h"
#include "props/DragToCreateSth.h"
#include "props/FitLeftRightPoint.h"
#include "props/Registration.h"
#include "play/Registration.h"
#include "tests/play/DropWorld.h"
#include "tests/props/MouseFrames.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

// The z angle in (-180, 180].
float SignedZ(engine::Transform* t, bool local = true) {
    // An angle read as 330 becomes -30, so it can be compared directly with limits such as -30 and
    // 30. With local false the parents' turns are included.
    float z = local ? t->localEulerAngles().z : t->eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

class RotatorsTest : public DropWorld {
protected:
    // Pooled copies are made through the registry.
    void SetUp() override {
        RegisterPlayCore();
        RegisterProps();
        DropWorld::SetUp();
    }
    void Mouse(Vector2 world, bool held) { MouseFrame(e, Px(world.x, world.y), held); }
    // The pointer at `degrees` around `pivot`, `radius` away.
    static Vector2 Around(Vector2 pivot, float degrees, float radius = 1) {
        float r = degrees * kPi / 180;
        return {pivot.x + radius * std::cos(r), pivot.y + radius * std::sin(r)};
    }
    // Limits of 0 and 0, the defaults here, leave the rotator free to turn all the way round. They
    // are set before the first frame.
    template <class T>
    T* Rotator(const std::string& name, Vector3 pos, float left = 0, float right = 0) {
        engine::GameObject* o = Obj(name, LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        // The box extends 1.5 each way from the pivot, so pointers at a radius of 1, and the one
        // at 1.4 along the x axis, press on it.
        o->AddComponent<engine::BoxCollider2D>()->size = {3, 3};
        T* r = o->AddComponent<T>();
        r->leftRotate = left;
        r->rightRotate = right;
        Frame();
        return r;
    }
};

// The steps run in order. 725 loses one turn to become 365, is above 180 and folds to 5. 200 folds
// to -160 and is then clamped to -30, not 30. -360 and 180 lie exactly on the edges and are
// neither wrapped nor folded.
TEST(DragRotateClampAngle, WrapsOnceThenFoldsAbove180ThenClamps) {
    struct Case {
        float angle, min, max, expected;
    } cases[] = {
        {-400, -180, 180, -40}, {-370, -180, 180, -10}, {-360, -400, 400, -360}, {370, -180, 180, 10},
        {725, -400, 400, 5},    {190, -180, 180, -170}, {181, -180, 180, -179},  {180, -180, 180, 180},
        {350, -30, 30, -10},    {200, -30, 30, -30},    {45, -30, 30, 30},        {-45, -30, 30, -30},
        {10, -30, 30, 10},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DragRotate::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST_F(RotatorsTest, ALimitedRotatorStopsAtItsEndsWhileTheFingerCirclesThePivot) {
    DragRotate* lever = Rotator<DragRotate>("Lever", {1, 0, 0}, -30, 30);
    float highest = -1000, lowest = 1000;
    // Twice round one way, then twice round the other.
    Mouse(Around({1, 0}, 0), true);
    for (int step = 1; step <= 144; ++step) {
        // Steps 1 to 72 climb from 10 to 720 degrees; steps 73 to 144 come back from 710 to 0.
        float deg = step <= 72 ? step * 10.0f : (144 - step) * 10.0f;
        Mouse(Around({1, 0}, deg), true);
        float z = SignedZ(lever->transform());
        // The range is checked at every step, because the pointer passes the far side of the pivot
        // again and again, where an angle jumps between 180 and -180.
        ASSERT_GE(z, -30.01f) << "step " << step;
        ASSERT_LE(z, 30.01f) << "step " << step;
        highest = std::max(highest, z);
        lowest = std::min(lowest, z);
    }
    Mouse(Around({1, 0}, 0), false);
    // Staying inside the range would also hold for a lever that never moves, so both ends must
    // have been reached.
    EXPECT_NEAR(highest, 30, 1e-3);
    EXPECT_NEAR(lowest, -30, 1e-3);
}

TEST_F(RotatorsTest, AnUnlimitedRotatorFollowsTheFingersAngleRoundAFullCircle) {
    for (bool reverse : {false, true}) {
        DragRotate* wheel = Rotator<DragRotate>(reverse ? "Back" : "Wheel", {0, 0, 0});
        wheel->reverse = reverse;
        int turns = 0;
        wheel->OnDragRotate.AddListener("n", [&] { ++turns; });
        const float sign = reverse ? -1.0f : 1.0f;
        Mouse(Around({0, 0}, 0), true);
        for (int deg = 15; deg <= 360; deg += 15) {
            Mouse(Around({0, 0}, static_cast<float>(deg)), true);
            float expected = std::remainder(sign * deg, 360.0f);
            // The remainder brings the difference into -180 to 180, so a wheel at 359.99 counts as
            // 0.01 away from 0.
            EXPECT_NEAR(std::remainder(SignedZ(wheel->transform()) - expected, 360.0f), 0, 1e-2)
                << (reverse ? "reversed, " : "") << deg << " degrees";
        }
        // A full circle in steps of 15 degrees gives 24 turns; the press at the start is not
        // reported as one.
        EXPECT_EQ(turns, 24);
        // Moving out along the same direction does not turn it: only the angle counts.
        Mouse(Around({0, 0}, 360, 1.4f), true);
        EXPECT_NEAR(std::remainder(SignedZ(wheel->transform()), 360.0f), 0, 1e-2);
        // A step straight through the pivot turns it half way round about z.
        Mouse(Around({0, 0}, 180, 1), true);
        EXPECT_NEAR(std::fabs(SignedZ(wheel->transform())), 180, 1e-2);
        EXPECT_NEAR(wheel->transform()->localEulerAngles().x, 0, 1e-3) << "no flip about another axis";
        EXPECT_NEAR(wheel->transform()->localEulerAngles().y, 0, 1e-3);
        Mouse(Around({0, 0}, 180, 1), false);
        // The next wheel has the same pivot, so this one is switched off to keep it from being
        // under the pointer too.
        wheel->gameObject()->SetActive(false);
    }
}

TEST_F(RotatorsTest, ABalanceKeepsItsPanAtItsWorldAngleWhileTheBeamTurns) {
    // A limit of 0 leaves the beam free; 25 stops it early. The pan has to match the beam's real
    // turn, not the pointer's: at 90 degrees it needs a local angle of -80 in the first case and
    // -15 in the second.
    for (float limit : {0.0f, 25.0f}) {
        engine::GameObject* o = Obj("Scale", LocRoot()->gameObject());
        o->AddComponent<engine::BoxCollider2D>()->size = {4, 4};
        engine::GameObject* beam = Obj("Beam", o);
        engine::GameObject* pan = Obj("Pan", beam);
        pan->transform()->SetLocalPosition({1.5f, 0, 0});
        // A world angle of 10 tells a pan that keeps its starting angle from one that is merely
        // held level at 0.
        pan->transform()->SetEulerAngles({0, 0, 10});
        auto* balance = o->AddComponent<DragRotate_Balance>();
        balance->rotateTf = beam;
        balance->reverseTf = pan;
        balance->leftRotate = -limit;
        balance->rightRotate = limit;
        Frame();
        Mouse(Around({0, 0}, 0), true);
        for (int deg = 10; deg <= 90; deg += 10) {
            Mouse(Around({0, 0}, static_cast<float>(deg)), true);
            float beamZ = SignedZ(beam->transform());
            EXPECT_NEAR(beamZ, limit > 0 ? std::min<float>(deg, limit) : deg, 1e-2) << "limit " << limit;
            EXPECT_NEAR(SignedZ(pan->transform(), false), 10, 1e-2) << "limit " << limit << ", " << deg;
        }
        EXPECT_NEAR(SignedZ(o->transform()), 0, 1e-3) << "the component's own object stays";
        Mouse(Around({0, 0}, 90), false);
        o->SetActive(false);
    }
}

// A spawner at (-2, 1) with an inactive template, a basket straight below it and a shelf at x 3.
// Where a copy lands therefore shows whether it fell at once or was carried, and made counts the
// spawner's own events.
class SpawnerTest : public RotatorsTest {
protected:
    engine::GameObject* tpl = nullptr;
    engine::Ref<DragToCreateSth> tree;
    int made = 0;

    void SetUp() override {
        RotatorsTest::SetUp();
        tpl = Obj("Apple", LocRoot()->gameObject());
        tpl->AddComponent<engine::SpriteRenderer>();
        tpl->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 1});
        tpl->AddComponent<DragMoveCam>();
        tpl->AddComponent<Toys>()->Reset();
        // The template stays off, so it cannot be touched itself; the copies are expected to be
        // active.
        tpl->SetActive(false);
        engine::GameObject* o = Obj("Tree", LocRoot()->gameObject());
        o->transform()->SetPosition({-2, 1, 0});
        o->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        tree = o->AddComponent<DragToCreateSth>();
        tree->Reset();
        // Moving is allowed, so the check that the spawner stays in place means something.
        tree->canMove = true;
        tree->toCreate_Obj = tpl;
        tree->onCreateSth.AddListener("n", [this] { ++made; });
        Box("Basket", _MyTitleEnum::shelf, {-2, -2, 0}, {2, 1});
        Box("Shelf", _MyTitleEnum::shelf, {3, -2, 0}, {2, 1});
        Frame();
    }
    Goods* Held() {
        return TF()->pressedTouchItems.empty() ? nullptr : dynamic_cast<Goods*>(TF()->pressedTouchItems[0].Get());
    }
};

TEST_F(SpawnerTest, EveryTouchMakesACopyThatDropsAtOnceOrIsCarriedWhileTheSpawnerStays) {
    struct Case {
        bool liftAtOnce;
        // The first two passes make new copies and the last two reuse them, so both ways of
        // letting go are tried with each.
        const char* holder;
    } cases[] = {{true, "Basket"}, {false, "Shelf"}, {true, "Basket"}, {false, "Shelf"}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const bool reused = i >= 2;
        SCOPED_TRACE(std::string(c.liftAtOnce ? "lift at once" : "carried") + (reused ? ", reused copy" : ""));
        auto& pooled = GameObjectPool::Instance()->cache["Apple"];
        // The free copies are noted before the touch, since the one that gets reused is active
        // afterwards and could no longer be picked out.
        std::vector<engine::GameObject*> freeBefore;
        for (auto& p : pooled)
            if (!p->activeSelf()) freeBefore.push_back(p.Get());
        Touch(0, TouchPhase::Began, Px(-2, 1));
        if (c.liftAtOnce) Touch(0, TouchPhase::Ended, Px(-2, 1));
        Frame();
        Frame();
        if (!c.liftAtOnce) {
            Goods* held = Held();
            ASSERT_NE(held, nullptr) << "the copy took the finger";
            EXPECT_EQ(TF()->pressedTouchItems.size(), 1u) << "the spawner let the finger go";
            EXPECT_EQ(TF()->fingerCount, 1);
            EXPECT_EQ(held->gameObject()->name(), "Apple(Clone)");
            EXPECT_EQ(held->transform()->parent(), LocRoot()) << "made under the location";
            // Ten moves of 0.5 carry the copy from x -2 to x 3, above the shelf.
            for (int k = 1; k <= 10; ++k) Touch(0, TouchPhase::Moved, Px(-2 + 0.5f * k, 1));
            EXPECT_NEAR(held->transform()->position().x, 3, 0.05f);
            Touch(0, TouchPhase::Ended, Px(3, 1));
        }
        Seconds(2);
        EXPECT_EQ(made, static_cast<int>(i) + 1);
        EXPECT_EQ(TF()->fingerCount, 0);
        EXPECT_EQ(tree->transform()->position(), (Vector3{-2, 1, 0})) << "the spawner never moves";
        // The copy of this touch: a free one when there was one, else the newest.
        engine::GameObject* madeObj = freeBefore.empty() ? pooled.back().Get() : freeBefore.front();
        Goods* copy = madeObj->GetComponent<Goods>();
        ASSERT_NE(copy, nullptr);
        ASSERT_TRUE(madeObj->activeSelf());
        EXPECT_EQ(Holder(copy), c.holder);
        EXPECT_FALSE(copy->canRebuild) << "a spawned item never respawns";
        if (i == 1) {
            // Both copies back to the pool: the next touches reuse them.
            for (auto& p : pooled) {
                // Each copy leaves its holder before it goes back to the pool, so the basket and
                // the shelf are empty again for the reused ones.
                p->GetComponent<Goods>()->OutVessel(true);
                GameObjectPool::Instance()->MyDestory(p.Get());
            }
            Frame();
        }
        if (reused) {
            EXPECT_EQ(pooled.size(), 2u) << "no new copy while one is free";
        }
    }
}

class NarrowBoundsTest : public RotatorsTest {};

TEST_F(NarrowBoundsTest, ANarrowLocationGetsScreenWideBoundsAndAShortRubberBandWhileShown) {
    // 1920 x 1080 at orthographic size 5.4: half the screen is 9.6 units wide.
    struct Case {
        SceneNameType where;
        float right;
        float left_after, right_after, band;
    } cases[] = {{SceneNameType::GroundBase, 5, -9.6f, 9.6f, 0.1f}, {SceneNameType::StartGame, 12, -12, 12, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.where)));
        engine::GameObject* root = Global()->allSceneObj[c.where].Get();
        Obj("Left", root)->transform()->SetPosition({-c.right, 0.5f, 2});
        Obj("Right", root)->transform()->SetPosition({c.right, -3, 2});
        root->AddComponent<FitLeftRightPoint>();
        EnterAndStep(c.where);
        Frame();
        // A band below 1 marks the narrow case, in which z becomes 0 as well. The two ends have
        // different heights, and each must keep its own.
        EXPECT_EQ(root->transform()->Find("Left")->position(), (Vector3{c.left_after, 0.5f, c.band < 1 ? 0.0f : 2}));
        EXPECT_EQ(root->transform()->Find("Right")->position(), (Vector3{c.right_after, -3, c.band < 1 ? 0.0f : 2}));
        EXPECT_FLOAT_EQ(MoveCam::Instance()->smothDis, c.band);
        EnterAndStep(SceneNameType::ElvesHole);
        EXPECT_FLOAT_EQ(MoveCam::Instance()->smothDis, 1) << "leaving restores the default band";
        // On the second showing the ends are already at their final place. The band has to be set
        // again because leaving put it back to 1, but the ends must not move further.
        EnterAndStep(c.where);
        EXPECT_FLOAT_EQ(MoveCam::Instance()->smothDis, c.band) << "shown again";
        EXPECT_FLOAT_EQ(root->transform()->Find("Right")->position().x, c.right_after) << "decided once";
        EnterAndStep(SceneNameType::ElvesHole);
    }
}

}  // namespace
