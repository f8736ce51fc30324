#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "play/DragMoveCam.h"
#include "play/Goods.h"
#include "tests/play/PlayWorld.h"

namespace {

class DragMoveCamTest : public PlayWorld {
protected:
    engine::Ref<Goods> goods;
    engine::Ref<DragMoveCam> drag;

    void SetUp() override {
        PlayWorld::SetUp();
        Boot();
        engine::GameObject* item = Obj("Toy");
        auto* box = item->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 1, 1});
        goods = item->AddComponent<Goods>();
        goods->this_Coll = box;
        drag = item->AddComponent<DragMoveCam>();
        drag->canMove = true;
    }
    // One drag step with the item `offset` world units right of the camera.
    void DragStep(float offset) {
        goods->transform()->SetPosition({CamPos().x + offset, 0, 0});
        drag->MouseDrag();
        e.Step(1.0f / 60);
    }
};

TEST_F(DragMoveCamTest, WithoutLeftAndRightEdgeDragAndDropMoveNothing) {
    EnterAndStep(SceneNameType::ElvesHole);
    engine::Vector3 before = CamPos();
    for (int i = 0; i < 10; ++i) DragStep(9.5f);
    for (int i = 0; i < 10; ++i) DragStep(-9.5f);
    EXPECT_EQ(CamPos(), before);
    // The drop point keeps its x, and with no floor a low drop keeps its y.
    engine::Vector2 fitted = Global()->Fit_InScene(goods.Get(), {30, -50, 0});
    EXPECT_FLOAT_EQ(fitted.x, 30);
    EXPECT_FLOAT_EQ(fitted.y, -50);
}

TEST_F(DragMoveCamTest, TheRightEighthScrollsAtLeastATenthPerStepUpToTheRightLimit) {
    EnterAndStep(SceneNameType::DragonDen);
    float x0 = CamPos().x;
    DragStep(9.5f);
    EXPECT_GE(CamPos().x - x0, 0.1f);
    for (int i = 0; i < 100; ++i) DragStep(9.5f);
    EXPECT_NEAR(CamPos().x, 12 - 9.6f, 1e-4);
    // Outside the zones a step only re-clamps.
    float x1 = CamPos().x;
    DragStep(0);
    EXPECT_FLOAT_EQ(CamPos().x, x1);
    // The left eighth scrolls back, down to the left limit.
    for (int i = 0; i < 100; ++i) DragStep(-9.5f);
    EXPECT_NEAR(CamPos().x, -12 + 9.6f, 1e-4);
}

TEST_F(DragMoveCamTest, NothingMovesUntilTheItemIsLifted) {
    EnterAndStep(SceneNameType::DragonDen);
    drag->canMove = false;
    float x0 = CamPos().x;
    for (int i = 0; i < 5; ++i) DragStep(9.5f);
    EXPECT_FLOAT_EQ(CamPos().x, x0);
}

}  // namespace
