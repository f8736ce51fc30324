// The collect sequence shows the bundled "Effect/ShowSpecial" behind the
// collected tool: its glow grows and turns until the star flies off, and a
// second collect reuses the same copy with the same turn, started afresh.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "play/ToyCollectInScene.h"
#include "props/Registration.h"
#include "props/effects/ShowSpecial.h"
#include "tests/play/ToolsWorld.h"

using engine::TouchPhase;
using engine::Vector3;

namespace {

// Each collectible is built in code and tapped through screen touches, so the test takes the same
// path as a finger would.
class ShowSpecialCollectTest : public ToolsWorld {
protected:
    void SetUp() override {
        RegisterEffects();
        ToolsWorld::SetUp();
    }
    ToyCollectInScene* Collectible(const std::string& name, LToolsEnum tool, Vector3 pos) {
        engine::GameObject* o = Obj(name, LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::SpriteRenderer>();
        // The box is centred on the object, so Tap() at the object's own position lands inside it.
        o->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.6f, 0.2f});
        auto* c = o->AddComponent<ToyCollectInScene>();
        c->lToolsEnum = tool;
        return c;
    }
    void Tap(Vector3 world) {
        Touch(0, TouchPhase::Began, Px(world.x, world.y));
        Touch(0, TouchPhase::Ended, Px(world.x, world.y));
    }
    static float Z(engine::Transform* t) {
        // Euler angles may come back as 0 to 360, so a turn of -1 degree reads as 359. Folding
        // values above 180 to negative ones lets a check near 0 accept a small error on either
        // side.
        const float z = t->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
};

TEST_F(ShowSpecialCollectTest, TheCollectedToolsGlowGrowsAndTurnsAndIsReusedWithTheSameTurn) {
    Bar();
    ToyCollectInScene* apple = Collectible("ApplePic", LToolsEnum::Apple, {3, -2, 0});
    ToyCollectInScene* crown = Collectible("CrownPic", LToolsEnum::Crown, {-3, -2, 0});
    Frame();
    Tap({3, -2});
    engine::Transform* holder = apple->transform()->parent();
    ASSERT_NE(holder, nullptr);
    engine::Transform* glowObj = holder->Find("ShowSpecial(Clone)");
    ASSERT_NE(glowObj, nullptr) << "the pooled glow under the holder";
    auto* glow = glowObj->gameObject()->GetComponent<DezoEffect::ShowSpecial>();
    ASSERT_NE(glow, nullptr) << "the template carries its component";
    engine::Transform* guang = glowObj->Find("guang");
    ASSERT_NE(guang, nullptr);

    // At 90 degrees a second, 0.6 s of turning is about 54 degrees, so the bound of 40 leaves room
    // for a late start.
    Seconds(0.6f);
    EXPECT_NEAR(guang->localScale().x, 1, 1e-3) << "grown in 0.5 s";
    EXPECT_GT(Z(guang), 40) << "turning at 90 degrees a second";
    // This copy is taken before the glow goes off, to be compared with the component's tween after
    // the second collect.
    const engine::Tween turn = glow->rotateTween;
    Seconds(0.5f);
    EXPECT_FALSE(glowObj->gameObject()->activeSelf()) << "off when the star flies";
    EXPECT_NEAR(Z(guang), 0, 1e-3) << "rewound";

    Seconds(2);
    Tap({-3, -2});
    EXPECT_TRUE(glowObj->gameObject()->activeSelf()) << "the next collect reuses the copy";
    // The pointer found after the first tap is used again here, so the check shows that this very
    // object now sits beside the crown.
    EXPECT_EQ(glowObj->parent(), crown->transform()->parent());
    Seconds(0.5f);
    // Half a second at 90 degrees a second is 45 degrees. The slack of 3 degrees is about 0.03 s
    // of turning.
    EXPECT_NEAR(Z(guang), 45, 3) << "turning again from the start";
    EXPECT_TRUE(glow->rotateTween == turn) << "the same turn, never rebuilt";
}

}  // namespace
