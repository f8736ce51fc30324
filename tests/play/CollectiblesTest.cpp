/*
 * Plays through the collecting of scene items: a touch saves the tool's new state at once, the
 * picture grows and flies to the tool bar, and on arrival the bar gets its row. Each test sets
 * tool states, places an item in the current location, runs a Frame so that it starts, and then
 * drives it with touches or direct calls. Results are read from the item, from the bar and from
 * the engine trace, which is shared and holds the preference writes, analytics names and sounds.
 * Tests that count trace entries therefore clear it just before the action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Move_Star.h"
#include "play/MyCollButton.h"
#include "play/ToyCollectInScene.h"
#include "play/ToyCollectInSceneBtn.h"
#include "play/itemEnable.h"
#include "tests/play/ToolsWorld.h"

using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using Tools = std::vector<LToolsEnum>;

namespace {

class CollectiblesTest : public ToolsWorld {
protected:
    // A picture with a 3D box at `pos` in the current location, carrying T.
    template <class T>
    T* Collectible(const std::string& name, LToolsEnum tool, Vector3 pos) {
        engine::GameObject* o = Obj(name, LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(engine::Resources::Get().Load<engine::Sprite>("Pictures/button"));
        // An order unlike the other orders checked here, so the test can tell that the marker
        // takes it over from the picture.
        sr->sortingOrder = 7;
        o->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.6f, 0.2f});
        T* c = o->AddComponent<T>();
        c->lToolsEnum = tool;
        return c;
    }
    void Tap(Vector3 world) {
        Touch(0, TouchPhase::Began, Px(world.x, world.y));
        Touch(0, TouchPhase::Ended, Px(world.x, world.y));
    }
    static int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    // Needs at least one recorded write, since back() on an empty list is undefined; the caller
    // asserts the write count first.
    static std::string LastPref() { return engine::Trace::Get().OfKind("pref").back()["value"].get<std::string>(); }
};

TEST_F(CollectiblesTest, CollectingSavesFirstThenGrowsSparklesAndFliesToTheBarWhereTheRowGoesOnTop) {
    // Crown is already in use, so the bar has one row before Apple arrives and the order of the
    // two can be checked.
    SetState(LToolsEnum::Crown, LToolStatesEnum::IsUsing);
    Bar();
    ToyCollectInScene* apple = Collectible<ToyCollectInScene>("ApplePic", LToolsEnum::Apple, {3, -2, 0});
    Frame();
    ASSERT_TRUE(apple->hintObj) << "a collectible to be found carries the marker";
    EXPECT_TRUE(apple->isUnLock);
    EXPECT_EQ(apple->hintObj->GetComponent<engine::SortingGroup>()->sortingOrder, 7);
    // Drops what the setup and the first frame recorded, so the counts below begin at the touch.
    engine::Trace::Get().Clear();

    Touch(0, TouchPhase::Began, Px(3, -2));
    // Saved and logged in the frame of the touch, before any motion.
    EXPECT_EQ(State(LToolsEnum::Apple), LToolStatesEnum::IsUsing);
    ASSERT_EQ(PrefWrites(), 1);
    EXPECT_NE(LastPref().find("\"Apple\":2"), std::string::npos);
    EXPECT_EQ(Count(AnalyticsNames(), "Apple_收集到道具栏"), 1);
    EXPECT_EQ(Count(Sounds(), "collectLtool"), 1);
    // On the touch the picture gets a new parent named after the tool. The growth and the flight
    // are read from this holder, not from the picture.
    engine::Transform* holder = apple->transform()->parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameObject()->name(), "Apple");
    EXPECT_EQ(holder->parent(), LocRoot());
    EXPECT_EQ(holder->gameObject()->GetComponent<engine::SortingGroup>()->sortingOrder, 150);
    EXPECT_EQ(apple->GetComponent<engine::SpriteRenderer>()->sortingOrder, 20);
    // The growth has hardly begun in the frame of the touch; the full 1.7 is checked 0.45 s later.
    EXPECT_LT(holder->localScale().x, 1.1f);
    EXPECT_FALSE(apple->canTouch);
    EXPECT_FALSE(apple->hintObj);
    Touch(0, TouchPhase::Ended, Px(3, -2));

    Seconds(0.45f);
    EXPECT_NEAR(holder->localScale().x, 1.7f, 1e-3);
    EXPECT_FALSE(holder->gameObject()->GetComponent<Move_Star>()) << "the star waits 1 s";
    // 0.45 s and 0.6 s make 1.05 s since the touch, just past the 1 s wait.
    Seconds(0.6f);
    Move_Star* star = holder->gameObject()->GetComponent<Move_Star>();
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->target_Tf.Get(), bar->gameObject());
    // One frame is 1/60 s, so at speed 20 the holder moves 20 / 60, about 0.333 units. The bar
    // must still show Crown alone while it is on its way.
    Vector3 before = holder->position();
    Frame();
    EXPECT_NEAR((holder->position() - before).Magnitude(), 20.0f / 60, 1e-3) << "20 world units a second";
    EXPECT_EQ(bar->ShownTools(), Tools{LToolsEnum::Crown});

    Seconds(1.5f);
    // Apple stands first although Crown was in use earlier: a new row goes on top.
    EXPECT_EQ(bar->ShownTools(), (Tools{LToolsEnum::Apple, LToolsEnum::Crown}));
    EXPECT_FALSE(holder->gameObject()->activeSelf());
    EXPECT_EQ(PrefWrites(), 1) << "nothing more is written on arrival";
}

TEST_F(CollectiblesTest, AToolUsedDuringTheFlightGetsNoRow) {
    Bar();
    ToyCollectInScene* apple = Collectible<ToyCollectInScene>("ApplePic", LToolsEnum::Apple, {3, -2, 0});
    Frame();
    apple->TMouseDown();
    // The collect has already set IsUsing. Changing the state in mid-flight shows that the arrival
    // goes by the state at that time and not by the one saved at the touch.
    SetState(LToolsEnum::Apple, LToolStatesEnum::WasUsed);
    Seconds(3);
    EXPECT_TRUE(bar->ShownTools().empty());
}

TEST_F(CollectiblesTest, LeavingTheLocationHaltsTheFlightUntilItIsShownAgain) {
    Bar();
    ToyCollectInScene* apple = Collectible<ToyCollectInScene>("ApplePic", LToolsEnum::Apple, {3, -2, 0});
    Frame();
    apple->TMouseDown();
    // 1.2 s is past the 1 s wait, so the location is left while the item is already flying.
    Seconds(1.2f);
    EnterAndStep(SceneNameType::SelectRoom);
    // Long enough for the flight to end if it went on in the hidden location. The empty bar shows
    // that it stands still.
    Seconds(3);
    EXPECT_TRUE(bar->ShownTools().empty());
    EXPECT_EQ(State(LToolsEnum::Apple), LToolStatesEnum::IsUsing) << "the record already has it";
    EnterAndStep(SceneNameType::ElvesHole);
    // The flight goes on from where it stopped, with no new touch, and the row appears only now.
    Seconds(1.5f);
    EXPECT_EQ(bar->ShownTools(), Tools{LToolsEnum::Apple});
}

struct StartCase {
    LToolStatesEnum state;
    bool shown;
};

TEST_F(CollectiblesTest, ACollectibleShowsOnlyWhileItsToolIsToBeFoundAndItsContainerWaitsForIt) {
    Bar();
    const StartCase cases[] = {
        {LToolStatesEnum::ToUse, true},
        {LToolStatesEnum::IsUsing, false},
        {LToolStatesEnum::WasUsed, false},
    };
    int i = 0;
    for (const StartCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.state));
        // Each case takes its own tool, Flour and the ones after it, so a state left by one case
        // can't reach the next. i is already raised when the names below are made, which gives
        // Shelf1 and Pic1 for the first case.
        const LToolsEnum tool = static_cast<LToolsEnum>(static_cast<int>(LToolsEnum::Flour) + i++);
        SetState(tool, c.state);
        Vessel* shelf = Container("Shelf" + std::to_string(i), _MyTitleEnum::shelf, {-3, -2, 0}, {2, 1});
        ToyCollectInScene* item = Collectible<ToyCollectInScene>("Pic" + std::to_string(i), tool, {-3, -2, 0});
        // Shelf and item share one place, so the item has to know its container before the Frame
        // in which it starts and settles the shelf's collider.
        item->parentVessel = shelf;
        Frame();
        EXPECT_EQ(item->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(item->isUnLock, c.shown);
        // The collider is the reverse of the item: off while the item waits to be found, on when
        // there is nothing left to find.
        EXPECT_EQ(shelf->This_Coll()->enabled(), !c.shown);
        if (c.shown) {
            item->TMouseDown();
            EXPECT_TRUE(shelf->This_Coll()->enabled()) << "the container is free from the collect on";
        }
        // The state event shows it again only for ToUse.
        SetState(tool, LToolStatesEnum::ToUse);
        MyEvent::Instance()->_UpdateShow_ToyCollInScene(tool);
        EXPECT_TRUE(item->gameObject()->activeSelf());
    }
}

TEST_F(CollectiblesTest, AnUncollectableCollectibleHasNoMarkerAndIgnoresTouchesUntilMadeCollectable) {
    Bar();
    ToyCollectInScene* apple = Collectible<ToyCollectInScene>("ApplePic", LToolsEnum::Apple, {3, -2, 0});
    Frame();
    // Keeps hold of the marker itself, because SetCanDrag(false) empties hintObj. The object is
    // then still there, only inactive.
    engine::Ref<engine::GameObject> marker = apple->hintObj;
    apple->SetCanDrag(false);
    EXPECT_FALSE(apple->hintObj);
    EXPECT_FALSE(marker->activeSelf());
    // The same tap is made twice. It has to leave the state at ToUse here and collect after
    // SetCanDrag(true), so the difference comes from that call alone.
    Tap({3, -2, 0});
    EXPECT_EQ(State(LToolsEnum::Apple), LToolStatesEnum::ToUse);
    apple->SetCanDrag(true);
    ASSERT_TRUE(apple->hintObj);
    EXPECT_TRUE(apple->hintObj->activeSelf());
    Tap({3, -2, 0});
    EXPECT_EQ(State(LToolsEnum::Apple), LToolStatesEnum::IsUsing);
}

TEST_F(CollectiblesTest, TheButtonFormCollectsOnThePressAndASecondPressWhileItFliesDoesNothing) {
    Bar();
    ToyCollectInSceneBtn* seed = Collectible<ToyCollectInSceneBtn>("SeedPic", LToolsEnum::Seed, {-2, 1, 0});
    Frame();
    ASSERT_TRUE(seed->hintObj);
    engine::Trace::Get().Clear();
    Tap({-2, 1, 0});
    EXPECT_EQ(State(LToolsEnum::Seed), LToolStatesEnum::IsUsing);
    EXPECT_FALSE(seed->canClick);
    EXPECT_FALSE(seed->hintObj);
    EXPECT_FALSE(seed->GetComponent<engine::Collider>()->enabled()) << "its collider is off from the collect on";
    EXPECT_EQ(seed->transform()->parent()->gameObject()->name(), "Seed");
    // This form puts the order 20 on a sorting group on the picture, where ToyCollectInScene sets
    // it on the sprite renderer.
    EXPECT_EQ(seed->GetComponent<engine::SortingGroup>()->sortingOrder, 20);
    Seconds(0.3f);
    // Press is called directly because the collider is off and a tap would not reach the button.
    // At 0.3 s the item has not yet landed, so this tests the button's own guard, and the counts
    // below must stay at 1.
    seed->Press(Px(-2, 1));
    Seconds(3);
    EXPECT_EQ(PrefWrites(), 1);
    EXPECT_EQ(Count(AnalyticsNames(), "Seed_收集到道具栏"), 1);
    EXPECT_EQ(Count(Sounds(), "collectLtool"), 1);
    EXPECT_EQ(bar->ShownTools(), Tools{LToolsEnum::Seed});
}

TEST_F(CollectiblesTest, ItemEnableShowsByItsStateAndTheEventShowsItOnlyForToUse) {
    SetState(LToolsEnum::Crown, LToolStatesEnum::WasUsed);
    engine::GameObject* o = Obj("CrownOnThrone", LocRoot()->gameObject());
    o->transform()->SetPosition({0, 2, 0});
    o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 0.2f});
    o->AddComponent<MyCollButton>();
    itemEnable* shown = o->AddComponent<itemEnable>();
    shown->lTool = LToolsEnum::Crown;
    // Here the object shows for a used tool, the reverse of a collectible, which shows for ToUse.
    shown->EnanleEnum = LToolStatesEnum::WasUsed;
    Frame();
    EXPECT_TRUE(o->activeSelf());
    ASSERT_TRUE(shown->hintObj);
    Tap({0, 2, 0});
    EXPECT_FALSE(shown->hintObj->activeSelf()) << "a click removes the marker";
    // Crown is still WasUsed, which matched at the start. The event compares with ToUse instead,
    // so the same state now hides the object.
    MyEvent::Instance()->_UpdateShow_ToyCollInScene(LToolsEnum::Crown);
    EXPECT_FALSE(o->activeSelf());
}

}  // namespace
