#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "props/movers/KuangChe.h"
#include "tests/props/MoversWorld.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

namespace {

// The z angle in [0, 360).
float WheelZ(const engine::GameObject* w) {
    const float z = std::fmod(w->transform()->localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360 : z;
}

class KuangCheTest : public MoversWorld {
protected:
    // A rail from (-4, -2) up to (4, 0); the cart starts at (-2, -1.5).
    KuangChe* Cart(KuangChe::MoveType type, bool freezeZ) {
        engine::GameObject* o = Off("Cart", {-2, -1.5f, 0});
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        o->AddComponent<DragMoveCam>();
        Obj("WheelL", o);
        Obj("WheelR", o);
        auto* cart = o->AddComponent<KuangChe>();
        cart->canMove = true;
        cart->moveType = type;
        cart->freezeZ = freezeZ;
        cart->wheelRotate = 90;
        cart->moveSound = SoundType::click1;
        cart->left_Tf = Off("RailL", {-4, -2, 0});
        cart->right_Tf = Off("RailR", {4, 0, 0});
        o->SetActive(true);
        Frame();
        return cart;
    }
    static int LoopsPlayed() {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "play" && r.value("clip", "") == "click1" && r.value("loop", false)) ++n;
        return n;
    }
    static int LoopsStopped() {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "stop" && r.value("clip", "") == "click1") ++n;
        return n;
    }
};

TEST_F(KuangCheTest, TheCartStaysOnItsTrackAndItsWheelsTurnOnlyStrictlyBetweenTheEnds) {
    struct Step {
        Vector2 finger;
        // Expected for the line, and the y for the band.
        float x, lineY, areaY;
        // Left wheel angle after the step, with 90 degrees per unit of finger x.
        float wheel;
    };
    // The press is at the cart's own point, so the cart sits right under the finger.
    const Step steps[] = {
        {{-1, 3}, -1, -1.25f, 0, 270},      // inside: turned by -90 x 1
        {{2, -6}, 2, -0.5f, -2, 0},          // inside again: -90 x 3 more
        {{6, 1}, 4, 0, 0, 0},                // past the right end: no turn
        {{5, -1}, 4, 0, -1, 0},              // still past it
        {{3, -1}, 3, -0.25f, -1, 180},       // back inside: -90 x -2
        {{-9, -1}, -4, -2, -1, 180},         // past the left end
    };
    for (auto type : {KuangChe::MoveType::line, KuangChe::MoveType::area}) {
        for (bool freezeZ : {false, true}) {
            SCOPED_TRACE(std::string(type == KuangChe::MoveType::line ? "line" : "area") +
                         (freezeZ ? ", z frozen" : ""));
            KuangChe* cart = Cart(type, freezeZ);
            const int loopsBefore = LoopsPlayed(), stopsBefore = LoopsStopped();
            Touch(0, TouchPhase::Began, Px(-2, -1.5f));
            ASSERT_EQ(cart->FingerID, 0);
            EXPECT_TRUE(cart->This_DragMoveCam()->canMove) << "edge scrolling while held";
            EXPECT_EQ(LoopsPlayed(), loopsBefore + 1);
            Touch(0, TouchPhase::Moved, Px(-2, -1.5f));
            for (const Step& s : steps) {
                Touch(0, TouchPhase::Moved, Px(s.finger.x, s.finger.y));
                const Vector3 p = cart->transform()->position();
                const float y = type == KuangChe::MoveType::line ? s.lineY : s.areaY;
                EXPECT_NEAR(p.x, s.x, 1e-4) << "finger at " << s.finger.x;
                EXPECT_NEAR(p.y, y, 1e-4) << "finger at " << s.finger.x;
                // A dragged item lies at -6; with z free the cart's depth follows its height.
                EXPECT_NEAR(p.z, freezeZ ? -6 : y, 1e-4);
                EXPECT_NEAR(std::remainder(WheelZ(cart->lWheel.Get()) - s.wheel, 360.0f), 0, 1e-2)
                    << "finger at " << s.finger.x;
                EXPECT_NEAR(std::remainder(WheelZ(cart->rWheel.Get()) - s.wheel, 360.0f), 0, 1e-2);
            }
            Touch(0, TouchPhase::Ended, Px(-9, -1));
            EXPECT_FALSE(cart->This_DragMoveCam()->canMove);
            EXPECT_EQ(LoopsStopped(), stopsBefore + 1) << "the move sound stops";
            Touches({});
            cart->gameObject()->SetActive(false);
        }
    }
}

TEST_F(KuangCheTest, TheHookRunsOnEveryDragStepAndTheGrabOffsetIsKeptWithoutWheels) {
    struct CountingCart : KuangChe {
        int moves = 0;
        void OnKuangCheMove() override { ++moves; }
    };
    engine::GameObject* o = Off("Counting", {0, -1, 0});
    o->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
    auto* cart = o->AddComponent<CountingCart>();
    cart->canMove = true;
    cart->moveType = KuangChe::MoveType::area;
    cart->left_Tf = Off("L", {-4, -2, 0});
    cart->right_Tf = Off("R", {4, 0, 0});
    o->SetActive(true);
    Frame();
    // Taken half a unit left of its centre, it stays half a unit right of the finger.
    Touch(0, TouchPhase::Began, Px(-0.5f, -1));
    for (int i = 1; i <= 4; ++i) Touch(0, TouchPhase::Moved, Px(-0.5f + i * 0.5f, -1));
    EXPECT_EQ(cart->moves, 4);
    EXPECT_NEAR(cart->transform()->position().x, 2, 1e-4);
    EXPECT_NEAR(cart->transform()->position().y, -1, 1e-4);
    Touch(0, TouchPhase::Ended, Px(1.5f, -1));
}

}  // namespace
