/*
 * Plays simulated touches on draggable items and checks what a lift, a drag, a release, a throw
 * into the trash and a respawn do to them. The fixture builds items and containers under the
 * location root and hooks their events to one shared log, so a test can compare the exact order in
 * which an item and its container report a move. Time passes only as the tests step frames, which
 * is how waits and tweens are checked part way and at their end. Objects are set up before the
 * frame that starts them, since start containers and the trash title are handled from that frame
 * on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "play/DragMoveCam.h"
#include "play/Toys.h"
#include "play/Vessel.h"
#include "tests/play/TouchWorld.h"

using engine::TouchPhase;
using engine::Vector3;
using Log = std::vector<std::string>;

namespace {

class GoodsTest : public TouchWorld {
protected:
    // A toy with the authoring preset, a sprite at `order` and an edge scroll.
    Toys* Toy(const std::string& name, Vector3 pos, engine::GameObject* parent = nullptr, int order = 7) {
        // The position set below is a world position, so a toy made inside a container is not
        // offset by its parent.
        engine::GameObject* o = Obj(name, parent ? parent : LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        // The default 7 differs from the 500 of a lift and the 0 of a release, so a test can tell
        // which step wrote the order last.
        o->AddComponent<engine::SpriteRenderer>()->sortingOrder = order;
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        o->AddComponent<DragMoveCam>();
        Toys* toy = o->AddComponent<Toys>();
        // Runs after the sprite, collider and edge scroll are on the object, and before a test
        // overrides single fields of the preset.
        toy->Reset();
        Watch(toy, name);
        return toy;
    }
    // Writes entries such as "Toy:out Chair". The name is captured by value because the listeners
    // outlive this call.
    void Watch(Goods* g, const std::string& name) {
        g->MyOnTouchDown.AddListener("log", [this, name] { log.push_back(name + ":down"); });
        g->MyOnTouchUp.AddListener("log", [this, name] { log.push_back(name + ":up"); });
        g->onOutVessel.AddListener("log", [this, name](Vessel* v) { log.push_back(name + ":out " + v->gameObject()->name()); });
        g->onInVessel.AddListener("log", [this, name](Vessel* v) { log.push_back(name + ":in " + v->gameObject()->name()); });
    }
    // A test that needs a container that can refuse items passes a maxCount of 1 and canOverride
    // false.
    Vessel* Container(const std::string& name, _MyTitleEnum title, Vector3 pos, int maxCount = -1,
                      bool canOverride = true) {
        engine::GameObject* o = Obj(name, LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        Vessel* v = o->AddComponent<Vessel>();
        v->Mytitle = title;
        v->maxCount = maxCount;
        v->canOverride = canOverride;
        // A test may add its own listener to the same event under another key; both then run.
        v->onChildAdded.AddListener("log", [this, name](Goods* g) { log.push_back(name + ":added " + g->gameObject()->name()); });
        v->onChildRemoved.AddListener("log", [this, name](Goods* g) { log.push_back(name + ":removed " + g->gameObject()->name()); });
        v->onGoodsRebuildInVessel.AddListener("log", [this, name](Goods* g) { log.push_back(name + ":rebuilt " + g->gameObject()->name()); });
        return v;
    }
    // Only x and y reach the screen, so a press at {0, 0, 0} also hits a toy lying at depth 1.
    void Press(Vector3 at) { Touch(0, TouchPhase::Began, Px(at.x, at.y)); }
    void Release(Vector3 at) { Touch(0, TouchPhase::Ended, Px(at.x, at.y)); }
    void Seconds(float s) {
        // Counts 60 frames to the second and rounds to the nearest one: 0.35 s gives 21 + 0.5, cut
        // to 21 frames. Without the half, a product just under a whole number would lose a frame.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) Frame();
    }
};

TEST_F(GoodsTest, LiftingFromAContainerLeavesItFirstThenLifts) {
    Vessel* chair = Container("Chair", _MyTitleEnum::chair, {0, 0, 0});
    Toys* toy = Toy("Toy", {0, 0, 1}, chair->gameObject());
    int orderWhenRemoved = -1;
    // Samples the order at the moment of removal; after the press it would already read 500.
    chair->onChildRemoved.AddListener("order", [&](Goods* g) { orderWhenRemoved = g->ThisSortingOrder(); });
    Frame();
    // The toy was made as a child directly and not put in through InVessel, so the count is set by
    // hand for the lift to bring back to 0.
    chair->itemCount = 1;
    Press({0, 0, 0});
    EXPECT_EQ(log, (Log{"Toy:down", "Toy:out Chair", "Chair:removed Toy"}));
    // The container took it out before the lift raised its sorting order.
    EXPECT_EQ(orderWhenRemoved, 0);
    EXPECT_EQ(toy->ThisSortingOrder(), 500);
    EXPECT_EQ(toy->parentVessel, nullptr);
    EXPECT_EQ(chair->itemCount, 0);
    EXPECT_EQ(toy->transform()->parent(), LocRoot());
    EXPECT_TRUE(toy->wasInVessels.empty());
}

TEST_F(GoodsTest, ALiftTiltsGrowsAndComesForwardAndTheReleaseUndoesIt) {
    Toys* toy = Toy("Toy", {1, 1, 2});
    // A start scale other than 1 shows that the growth is a factor of the toy's own scale: 2 x 1.2
    // = 2.4.
    toy->transform()->SetLocalScale({2, 2, 2});
    Frame();
    Press({1, 1, 0});
    Vector3 p = toy->transform()->position();
    EXPECT_FLOAT_EQ(p.z, -10);
    EXPECT_EQ(toy->ThisSortingOrder(), 500);
    EXPECT_TRUE(toy->This_DragMoveCam()->canMove);
    Seconds(0.1f);
    EXPECT_NEAR(toy->transform()->localScale().x, 2.4f, 1e-3);
    // The growth is complete after 0.1 s, the tilt of one degree only after 0.2 s.
    Seconds(0.1f);
    EXPECT_NEAR(toy->transform()->eulerAngles().z, 1, 1e-3);
    // Dragging lays it at depth -6, 0.2 above the finger.
    Touch(0, TouchPhase::Moved, Px(2, 1));
    p = toy->transform()->position();
    EXPECT_NEAR(p.x, 2, 1e-4);
    EXPECT_NEAR(p.y, 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(p.z, -6);
    Release({2, 1, 0});
    EXPECT_EQ(toy->ThisSortingOrder(), 0);
    EXPECT_FALSE(toy->This_DragMoveCam()->canMove);
    Seconds(0.1f);
    EXPECT_NEAR(toy->transform()->localScale().x, 2, 1e-3);
    // The scale is already back while the tilt is still on its way, so the two are checked at
    // different times.
    EXPECT_GT(toy->transform()->eulerAngles().z, 0.01f);
    Seconds(0.1f);
    EXPECT_NEAR(toy->transform()->eulerAngles().z, 0, 1e-3);
    // With nothing to find it falls in place.
    EXPECT_NEAR(toy->transform()->position().x, 2, 1e-4);
    EXPECT_EQ(toy->transform()->parent(), LocRoot());
}

struct SortingCase {
    const char* name;
    bool group;
    bool sprite;
    // The value read back, which is 0 when there is no renderer to hold it.
    int reads;  // after writing 42
};

TEST_F(GoodsTest, TheSortingOrderIsTheGroupsElseTheSpritesElseNone) {
    const SortingCase cases[] = {
        {"sorting group first", true, true, 42},
        {"sprite alone", false, true, 42},
        {"neither reads 0 and ignores writes", false, false, 0},
    };
    for (const SortingCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* o = Obj(c.name, LocRoot()->gameObject());
        engine::SortingGroup* group = c.group ? o->AddComponent<engine::SortingGroup>() : nullptr;
        engine::SpriteRenderer* sprite = c.sprite ? o->AddComponent<engine::SpriteRenderer>() : nullptr;
        Goods* g = o->AddComponent<Goods>();
        g->SetThisSortingOrder(42);
        EXPECT_EQ(g->ThisSortingOrder(), c.reads);
        // With both present the write goes to the group alone and the sprite keeps its 0.
        if (group && sprite) {
            EXPECT_EQ(sprite->sortingOrder, 0);
        }
    }
}

// The titles an item looks for before its first frame, and the same list after it.
struct TrashCase {
    std::vector<_MyTitleEnum> titles;
    std::vector<_MyTitleEnum> expected;
};

TEST_F(GoodsTest, AnItemThatMayBeThrownAwayFitsTheTrashThird) {
    using T = _MyTitleEnum;
    // The trash goes in at index 2, moving later titles back by one: rock shifts from index 2 to
    // 3. A list with fewer than two titles gets it at the end.
    const TrashCase cases[] = {
        {{T::ground, T::groundVessel, T::rock, T::chair, T::shelf},
         {T::ground, T::groundVessel, T::trash, T::rock, T::chair, T::shelf}},
        {{T::ground, T::food}, {T::ground, T::food, T::trash}},
        {{T::cup}, {T::cup, T::trash}},
        {{}, {T::trash}},
    };
    for (const TrashCase& c : cases) {
        Toys* toy = Toy("Toy", {0, 0, 0});
        toy->hitTitles = c.titles;
        // The trash is added during this frame, so the list has to be replaced before it.
        Frame();
        EXPECT_EQ(toy->hitTitles, c.expected);
    }
}

TEST_F(GoodsTest, ABareItemIsLiftedAndReleasedWithoutItsOptionalParts) {
    engine::GameObject* o = Obj("Bare", LocRoot()->gameObject());
    o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    // A plain item with no renderer, no edge scroll and no preset, so the two flags are set by
    // hand.
    Goods* g = o->AddComponent<Goods>();
    g->canMove = true;
    g->canInTrash = true;
    Watch(g, "Bare");
    Frame();
    Press({0, 0, 0});
    Touch(0, TouchPhase::Moved, Px(1, 0));
    Release({1, 0, 0});
    // Raised directly, as no trash container exists here. The item ends switched off.
    g->OnInTrash.Invoke();
    Seconds(0.2f);
    EXPECT_EQ(log, (Log{"Bare:down", "Bare:up"}));
    EXPECT_EQ(g->ThisSortingOrder(), 0);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(GoodsTest, AThrownAwayToyComesBackAboveItsStartPlaceAndDropsOntoIt) {
    Toys* toy = Toy("Toy", {3, -1, 0});
    Frame();
    Press({3, -1, 0});
    // Let go away from the start place, so that the return home shows in the position.
    Touch(0, TouchPhase::Moved, Px(-2, 2));
    Release({-2, 2, 0});
    toy->OnInTrash.Invoke();
    // Back home at once, invisible for a second.
    EXPECT_EQ(toy->transform()->localPosition(), Vector3(3, -1, 0));
    EXPECT_EQ(toy->transform()->localScale(), Vector3(0, 0, 0));
    // The respawn restores the order the toy was made with, not the 0 left by the release.
    EXPECT_EQ(toy->ThisSortingOrder(), 7);
    Seconds(0.9f);
    EXPECT_EQ(toy->transform()->localScale(), Vector3(0, 0, 0));
    Seconds(0.15f);
    // At 1.05 s the toy hangs 0.6 above its start place, -1 + 0.6 = -0.4, while it grows. By 1.55
    // s it has its full scale, and by 1.9 s it has dropped back to -1.
    EXPECT_NEAR(toy->transform()->localPosition().y, -0.4f, 1e-4);
    Seconds(0.5f);
    EXPECT_NEAR(toy->transform()->localScale().x, 1, 1e-3);
    Seconds(0.35f);
    EXPECT_NEAR(toy->transform()->localPosition().y, -1, 1e-3);
    EXPECT_TRUE(Logged("chidongxi", engine::LogLevel::Error));
}

TEST_F(GoodsTest, ASwallowedItemWithoutRespawnIsPooledAndLaterLiftsFromNoContainer) {
    Vessel* trash = Container("Trash", _MyTitleEnum::trash, {4, 0, 0});
    Toys* toy = Toy("Toy", {0, 0, 0});
    // Without a respawn the toy is switched off at once instead of being sent home.
    toy->canRebuild = false;
    Frame();
    trash->InVessel(toy);
    toy->OnInTrash.Invoke();
    EXPECT_FALSE(toy->gameObject()->activeSelf());
    // The cleared link is why the later lift reports no "out" and leaves the trash's count at 1.
    EXPECT_EQ(toy->parentVessel, nullptr);
    // Reused from the pool and lifted.
    toy->gameObject()->SetActive(true);
    toy->transform()->SetPosition({-3, 0, 0});
    log.clear();
    Press({-3, 0, 0});
    EXPECT_EQ(log, (Log{"Toy:down"}));
    EXPECT_EQ(toy->FingerID, 0);
    EXPECT_EQ(trash->itemCount, 1);
}

TEST_F(GoodsTest, ARespawnRefusedByAFullStartContainerLeavesALooseItem) {
    Vessel* shelf = Container("Shelf", _MyTitleEnum::shelf, {0, 0, 0}, 1, false);
    Toys* toy = Toy("Toy", {0, 0, 1}, shelf->gameObject());
    toy->startInVessel = true;
    // Two frames: the toy enters its start container only in the second.
    Frame();
    Frame();
    EXPECT_EQ(shelf->itemCount, 1);
    Press({0, 0, 0});
    Release({0, 0, 0});
    // Something else takes the place while the toy is away.
    Toys* other = Toy("Other", {5, 0, 0});
    Frame();
    shelf->InVessel(other);
    toy->OnInTrash.Invoke();
    // Cleared after the throw, so the log holds only what the respawn itself raises.
    log.clear();
    Seconds(1.1f);
    // The shelf reports the rebuild, but no "added" follows because Other fills its single place.
    EXPECT_EQ(log, (Log{"Shelf:rebuilt Toy"}));
    EXPECT_EQ(toy->parentVessel, nullptr);
    EXPECT_EQ(toy->transform()->parent(), LocRoot());
    // Lets the respawn animation end before the toy is pressed where it then lies.
    Seconds(1);
    // A later lift takes nothing out of the shelf. Other rests on the shelf
    // at the toy's start place, so it must not take the press.
    other->canTouch = false;
    log.clear();
    Press(toy->transform()->position());
    EXPECT_EQ(log, (Log{"Toy:down"}));
    EXPECT_EQ(shelf->itemCount, 1);
}

TEST_F(GoodsTest, AnItemThatStartsInAContainerSettlesThereAFrameLater) {
    Vessel* rock = Container("Rock", _MyTitleEnum::rock, {0, 0, 0});
    Toys* toy = Toy("Toy", {0, 0.5f, 0}, rock->gameObject());
    toy->startInVessel = true;
    Frame();
    // One frame is not enough: the container still counts nothing.
    EXPECT_EQ(rock->itemCount, 0);
    Frame();
    EXPECT_EQ(rock->itemCount, 1);
    EXPECT_EQ(log, (Log{"Toy:in Rock", "Rock:added Toy"}));
    ASSERT_EQ(toy->wasInVessels.size(), 2u);
    // The history holds colliders, not containers, so the match is made through the rock's
    // collider.
    EXPECT_EQ(toy->wasInVessels[1].Get(), rock->This_Coll());
}

TEST_F(GoodsTest, AFallEventComesAfterItsWaitUnlessTheItemIsTakenFirst) {
    Toys* toy = Toy("Toy", {0, 0, 0});
    int falls = 0;
    toy->OnFallDown.AddListener("n", [&] { ++falls; });
    Frame();
    toy->FallDown(0.3f);
    Seconds(0.35f);
    EXPECT_EQ(falls, 1);
    toy->FallDown(0.3f);
    Press({0, 0, 0});
    // The wait would have ended after 18 frames and 21 are stepped, so an event still pending
    // would show.
    Seconds(0.35f);
    EXPECT_EQ(falls, 1);
}

TEST_F(GoodsTest, AToyDraggedAtTheRightScreenEdgeScrollsTheCameraUntilItIsLetGo) {
    EnterAndStep(SceneNameType::DragonDen);
    Seconds(1);
    // The toy under the screen centre, wherever the location put the camera.
    Toys* toy = Toy("Toy", {CamPos().x, 0, 0});
    Frame();
    Press({0, 0, 0});
    // Stops here if the press missed, as the camera checks below would then mean nothing.
    ASSERT_EQ(toy->FingerID, 0);
    float x0 = CamPos().x;
    // Raw pixels near the right edge. The finger stays at one spot, so the camera has to move on
    // repeated events without any finger travel.
    for (int i = 0; i < 5; ++i) Touch(0, TouchPhase::Moved, {1900, 540});
    EXPECT_GT(CamPos().x, x0 + 0.4f);
    Release({9.4f, 0, 0});
    float x1 = CamPos().x;
    // Once let go the edge scroll is off.
    toy->DragMove();
    Frame();
    EXPECT_FLOAT_EQ(CamPos().x, x1);
}

}  // namespace
