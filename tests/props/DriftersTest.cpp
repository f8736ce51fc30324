/*
 * Checks the drifting objects that pick random end points in a rectangle between two corner
 * objects. The draw itself is tested first, including the turn towards the end point and a missing
 * corner. A drifter is then followed through enabling, finishing and being stopped midway. Last, a
 * tapped figure runs off while it fades, which must not touch the look of another figure with the
 * same skeleton data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/SkeletonAnimation.h"
#include "engine/media/SkeletonDataAsset.h"
#include "engine/render/MeshRenderer.h"
#include "props/movers/RamdomMoveItem.h"
#include "props/movers/RandomMove.h"
#include "props/movers/SpineRandomMove.h"
#include "tests/props/MoversWorld.h"
#include "tests/support/LogLines.h"

using engine::Vector3;

namespace {

// The two corners are shared by the tests and lie in the current location.
class DriftersTest : public MoversWorld {
protected:
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;

    void SetUp() override {
        MoversWorld::SetUp();
        // Corners given the wrong way round on purpose: the draw does not care.
        left = Obj("Left corner", LocRoot()->gameObject());
        left->transform()->SetPosition({4, -1, 0});
        right = Obj("Right corner", LocRoot()->gameObject());
        right->transform()->SetPosition({-4, 3, 0});
    }
    // The corners (4, -1) and (-4, 3) sorted by axis give x from -4 to 4 and y from -1 to 3, edges
    // included.
    static bool InRect(Vector3 p) { return p.x >= -4 && p.x <= 4 && p.y >= -1 && p.y <= 3; }
};

TEST_F(DriftersTest, EndPointsLieInTheRectangleAtTheItemsDepthAndTurnTheItemToFaceThem) {
    engine::GameObject* item = Obj("Leaf", LocRoot()->gameObject());
    item->transform()->SetPosition({0.5f, 1, 7});
    int leftward = 0;
    // The draw turns the item but does not move it, so 0.5 stays the dividing line for all 200
    // draws. An end at x -2 gives scale x -1, and one at x 3 gives 1.
    for (int i = 0; i < 200; ++i) {
        const Vector3 end = RandomMove::EndMovePos(item->transform(), left, right);
        ASSERT_TRUE(InRect(end)) << end.x << ", " << end.y;
        EXPECT_EQ(end.z, 7);
        EXPECT_EQ(item->transform()->localScale(), Vector3(end.x < 0.5f ? -1.0f : 1.0f, 1, 1));
        if (end.x < 0.5f) ++leftward;
    }
    // With an even spread, 4.5 of the 8 units lie to the left, or about 112 of 200 draws. The wide
    // bounds catch a one-sided draw without failing by chance.
    EXPECT_GT(leftward, 50);
    EXPECT_LT(leftward, 150);
    // Without a corner it stays where it is.
    EXPECT_EQ(RandomMove::EndMovePos(item->transform(), left, nullptr), Vector3(0.5f, 1, 7));
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Warning, "Leaf: no left and right corner"));
}

TEST_F(DriftersTest, ADrifterMovesOnceInFiveSecondsEachTimeItIsSwitchedOn) {
    // The area is off until its corners are set, because the drifter below it sets out as soon as
    // it is enabled.
    engine::GameObject* area = Off("Snowflakes", {0, 0, 0});
    auto* move = area->AddComponent<RandomMove>();
    move->left = left;
    move->right = right;
    engine::GameObject* flake = Obj("Flake", area);
    flake->AddComponent<RamdomMoveItem>();
    area->SetActive(true);
    const Vector3 start = flake->transform()->position();
    Seconds(2.5f);
    const Vector3 midway = flake->transform()->position();
    EXPECT_NE(midway, start);
    // This brings the total to 5.1 s, just past the 5 s move, so the position read next is final.
    Seconds(2.6f);
    const Vector3 end = flake->transform()->position();
    EXPECT_TRUE(InRect(end));
    Seconds(5);
    EXPECT_EQ(flake->transform()->position(), end) << "once per enable";
    // Switched off midway it stops there; switched on it sets out again.
    flake->SetActive(false);
    // Switching off and on again starts a new move from the place reached, not from the first
    // start.
    flake->SetActive(true);
    Seconds(1);
    flake->SetActive(false);
    const Vector3 stopped = flake->transform()->position();
    EXPECT_NE(stopped, end);
    Seconds(1);
    EXPECT_EQ(flake->transform()->position(), stopped);
    flake->SetActive(true);
    Seconds(5.1f);
    EXPECT_TRUE(InRect(flake->transform()->position()));
    EXPECT_NE(flake->transform()->position(), stopped);
}

// The figures share one skeleton data asset, so fading its material directly would fade both.
TEST_F(DriftersTest, ATappedFigureFadesOnlyItsOwnMaterialsRunsOffAndIsGone) {
    auto data = engine::SkeletonDataAsset::Create("fox", {{"run", 1}});
    auto figure = [&](const std::string& name) {
        engine::GameObject* o = Off(name, {0, 0, 0});
        o->AddComponent<engine::SkeletonAnimation>()->SetSkeletonDataAsset(data);
        auto* run = o->AddComponent<SpineRandomMove>();
        run->left = left;
        run->right = right;
        o->SetActive(true);
        return run;
    };
    SpineRandomMove* fox = figure("Fox");
    SpineRandomMove* other = figure("OtherFox");
    Frame();
    engine::MeshRenderer* foxR = fox->skeletonAni->meshRenderer();
    engine::MeshRenderer* otherR = other->skeletonAni->meshRenderer();
    ASSERT_TRUE(foxR && otherR);
    EXPECT_TRUE(foxR->IsInstance(foxR->sharedMaterial())) << "its own copies from the start";
    EXPECT_NE(foxR->sharedMaterial(), data->materials[0]);
    // This reference turns false once the object is destroyed, which lets the test watch for the
    // end.
    engine::Ref<engine::GameObject> gone(fox->gameObject());
    // Holding the material keeps it readable however long the figure lasts.
    std::shared_ptr<engine::Material> own = foxR->sharedMaterial();
    fox->OnClick();
    // The run takes about 1.5 s, so this is the half: out-quad gives 1 - 0.5 * 0.5 = 0.75 faded,
    // leaving an alpha of 0.25.
    Seconds(0.75f);
    // Half way with the default ease (out-quad): three quarters faded.
    EXPECT_NEAR(own->color().a, 0.25, 0.05);
    // At 1.45 s the figure still exists and is nearly invisible; the later step to 1.65 s passes
    // the end of the run.
    Seconds(0.7f);
    ASSERT_TRUE(gone);
    EXPECT_TRUE(InRect(gone->transform()->position()));
    EXPECT_LT(own->color().a, 0.05);
    EXPECT_EQ(otherR->sharedMaterial()->color().a, 1) << "the other figure keeps its look";
    EXPECT_EQ(data->materials[0]->color().a, 1);
    Seconds(0.2f);
    EXPECT_FALSE(gone) << "destroyed when the run ends";
}

}  // namespace
