/*
 * Checks the ways between locations: doors that open first and switch on a later click, the back
 * button, the hub's doors and sign, and the drifting clouds. Every switch is read from two fields
 * of the root object: nextSceneName, the location asked for, and sceneNameLayer, the trail of
 * locations left behind. Entering appends the current location to the trail, and going back takes
 * the last one off. Since the root keeps both between cases, looped tests set them anew and step
 * about two seconds so that a switch can finish. Entries are made directly with EnterAndStep.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/BoxCollider.h"
#include "frame/BackDoor.h"
#include "frame/BackDoor_DB.h"
#include "frame/Back_Btn.h"
#include "frame/DoorType.h"
#include "frame/Main_OpenDoor.h"
#include "frame/Main_OpenDoor_DB.h"
#include "frame/MyEvent.h"
#include "frame/Select_Clouds.h"
#include "frame/Select_Door.h"
#include "frame/Select_RateUs.h"
#include "frame/StartGame.h"
#include "tests/play/PlayWorld.h"

namespace {

constexpr float kDt = 1.0f / 60;
const engine::Vector2 kAt{960, 540};

class DoorsTest : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        Boot();
    }
    // Relies on the Boot in SetUp; at() throws for a location that is not registered.
    engine::GameObject* Location(SceneNameType s) { return Global()->allSceneObj.at(s).Get(); }

    // A door object in `location` with its DoorType and two pictures, started.
    template <class Door>
    Door* MakeDoor(SceneNameType location, SceneNameType next) {
        engine::GameObject* host = Obj("Door", Location(location));
        host->AddComponent<engine::BoxCollider>();
        host->AddComponent<DoorType>()->nextSceneNameType = next;
        open = Obj("Open", host);
        open->SetActive(false);
        close = Obj("Close", host);
        // A door derived from BackScene takes its clicks from a MyCollButton beside it, so one is
        // added before the door. The entering doors get none here.
        if constexpr (std::is_base_of_v<BackScene, Door>) host->AddComponent<MyCollButton>();
        Door* door = host->AddComponent<Door>();
        // Decided at compile time: a door type without an openDoor member skips the block, so one
        // helper serves the sprite doors and the animated ones.
        if constexpr (requires { door->openDoor; }) {
            door->openDoor = open.Get();
            door->closeDoor = close.Get();
        }
        // The step starts the door, so the fields above have to be set before it. What a test sets
        // on the returned door comes after its start.
        e.Step(kDt);
        return door;
    }
    static void Click(MyCollButton* b, engine::Vector2 down = kAt, engine::Vector2 up = kAt) {
        b->Press(down);
        b->Release(up);
    }
    bool IsOpen(engine::Component* door) { return door->GetComponent<DoorType>()->isDoorOpen; }

    // These belong to the door made last; each MakeDoor replaces them.
    engine::Ref<engine::GameObject> open, close;
};

struct SpriteDoorCase {
    const char* name;
    bool entering;  // Main_OpenDoor enters, BackDoor goes back
};

TEST_F(DoorsTest, ASpriteDoorOpensOnTheFirstClickSwitchesOnTheSecondAndClosesOnItsNextEntry) {
    for (const SpriteDoorCase& c :
         {SpriteDoorCase{"Main_OpenDoor", true}, SpriteDoorCase{"BackDoor", false}}) {
        SCOPED_TRACE(c.name);
        // A trail of one entry shows both directions: entering makes it two long, going back makes
        // it empty.
        Root()->sceneNameLayer = {SceneNameType::ElvesHole};
        Root()->nextSceneName = SceneNameType::None;
        engine::Component* door = nullptr;
        MyCollButton* button = nullptr;
        if (c.entering) {
            auto* d = MakeDoor<Main_OpenDoor>(SceneNameType::SelectRoom, SceneNameType::Dungeon);
            d->openDoor_Sound = SoundType::openDoor;
            door = d;
            // Main_OpenDoor is itself the button, while BackDoor has one beside it, so both end up
            // in the same pointer for the shared steps.
            button = d;
        } else {
            door = MakeDoor<BackDoor>(SceneNameType::SelectRoom, SceneNameType::ElvesHole);
            button = door->GetComponent<MyCollButton>();
        }

        Click(button);
        EXPECT_TRUE(IsOpen(door));
        EXPECT_TRUE(open->activeSelf());
        EXPECT_FALSE(close->activeSelf());
        EXPECT_EQ(Root()->nextSceneName, SceneNameType::None) << "the first click only opens";

        Click(button);
        if (c.entering) {
            EXPECT_EQ(Root()->nextSceneName, SceneNameType::Dungeon);
            // The location being left, SelectRoom, goes on the end of the trail.
            EXPECT_EQ(Root()->sceneNameLayer,
                      (std::vector<SceneNameType>{SceneNameType::ElvesHole, SceneNameType::SelectRoom}));
        } else {
            // The target is the last entry of the trail, and using it removes it.
            EXPECT_EQ(Root()->nextSceneName, SceneNameType::ElvesHole);
            EXPECT_TRUE(Root()->sceneNameLayer.empty());
        }
        e.StepSeconds(2);

        // Any entry resets the state; only the door's own location resets its look.
        EnterAndStep(SceneNameType::Dungeon);
        // After an entry elsewhere the door counts as closed while its open picture still shows.
        // The look follows only on the entry to SelectRoom, where the door stands.
        EXPECT_FALSE(IsOpen(door));
        EXPECT_TRUE(open->activeSelf());
        EnterAndStep(SceneNameType::SelectRoom);
        EXPECT_FALSE(open->activeSelf());
        EXPECT_TRUE(close->activeSelf());

        // Cleared so that a switch asked for by the next click would be seen.
        Root()->nextSceneName = SceneNameType::None;
        Click(button);
        EXPECT_TRUE(IsOpen(door));
        EXPECT_EQ(Root()->nextSceneName, SceneNameType::None) << "closed again: a click opens it first";
        // Removed before the next case, so that the old door doesn't answer that case's entries.
        engine::object::Destroy(door->gameObject());
        e.Step(kDt);
    }
}

TEST_F(DoorsTest, AnOpenedAnimatedDoorStaysOpenAcrossEntriesAndGoesThroughAtOnce) {
    struct Case {
        const char* name;
        bool entering;  // Main_OpenDoor_DB enters, BackDoor_DB goes back
    } cases[] = {{"BackDoor_DB", false}, {"Main_OpenDoor_DB", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Root()->sceneNameLayer = {SceneNameType::ElvesHole};
        Root()->nextSceneName = SceneNameType::None;
        // The two animated doors are set off differently, one by a call to OpenDoor and one by a
        // click on its button. tap hides that from the shared steps and is valid only until the
        // door is destroyed.
        std::function<void()> tap;
        engine::Component* door = nullptr;
        if (c.entering) {
            auto* d = MakeDoor<Main_OpenDoor_DB>(SceneNameType::SelectRoom, SceneNameType::Dungeon);
            d->openDoorName = "open";
            tap = [d] { d->OpenDoor(); };
            door = d;
        } else {
            auto* d = MakeDoor<BackDoor_DB>(SceneNameType::SelectRoom, SceneNameType::ElvesHole);
            d->openDoorName = "open";
            auto* button = d->GetComponent<MyCollButton>();
            tap = [button] { Click(button); };
            door = d;
        }
        tap();
        EXPECT_TRUE(IsOpen(door));
        EXPECT_EQ(Root()->nextSceneName, SceneNameType::None);
        EnterAndStep(SceneNameType::Dungeon);
        EnterAndStep(SceneNameType::SelectRoom);
        // Unlike a sprite door, this one is still open after an entry to its own location, so the
        // next tap switches without opening first.
        EXPECT_TRUE(IsOpen(door));
        tap();
        EXPECT_EQ(Root()->nextSceneName, c.entering ? SceneNameType::Dungeon : SceneNameType::ElvesHole);
        // From a trail of one, entering adds SelectRoom and makes two; going back takes the entry
        // off and leaves none.
        EXPECT_EQ(Root()->sceneNameLayer.size(), c.entering ? 2u : 0u);
        engine::object::Destroy(door->gameObject());
        e.StepSeconds(2);
        // Returns to the door's location, where the next case starts.
        EnterAndStep(SceneNameType::SelectRoom);
    }
}

TEST_F(DoorsTest, TheBackButtonLeadsToTheStartPageFromTheHubAndBackElsewhere) {
    engine::GameObject* host = Obj("Back_Btn");
    auto* back = host->AddComponent<Back_Btn>();
    e.Step(kDt);
    ASSERT_EQ(Global()->ActiveScene_Enum, SceneNameType::SelectRoom);
    Click(back);
    EXPECT_EQ(Root()->nextSceneName, SceneNameType::StartGame);
    // From the hub the button enters the start page as a door would, so the hub goes on the trail.
    // The start page's button further down depends on that entry to find its way back.
    EXPECT_EQ(Root()->sceneNameLayer, (std::vector<SceneNameType>{SceneNameType::SelectRoom}));
    e.StepSeconds(2);

    // The start page's button goes back to where it was entered from.
    EnterAndStep(SceneNameType::StartGame);
    engine::GameObject* startHost = Obj("StartBtn", Location(SceneNameType::StartGame));
    auto* startBtn = startHost->AddComponent<MyCollButton>();
    startHost->AddComponent<StartGame>()->startBtn = startBtn;
    e.Step(kDt);
    Click(startBtn);
    EXPECT_EQ(Root()->nextSceneName, SceneNameType::SelectRoom);
    EXPECT_TRUE(Root()->sceneNameLayer.empty());
    e.StepSeconds(2);

    // Elsewhere it goes back.
    Root()->sceneNameLayer = {SceneNameType::SelectRoom};
    EnterAndStep(SceneNameType::Dungeon);
    Click(back);
    EXPECT_EQ(Root()->nextSceneName, SceneNameType::SelectRoom);
    EXPECT_TRUE(Root()->sceneNameLayer.empty());
}

TEST_F(DoorsTest, AFinishedDishPulsesTheBackButtonUntilItsClick) {
    engine::GameObject* host = Obj("Back_Btn");
    auto* back = host->AddComponent<Back_Btn>();
    e.Step(kDt);
    EnterAndStep(SceneNameType::Dungeon);
    MyEvent::Instance()->WinFood();
    e.StepSeconds(0.5f);
    // One pulse takes a second: up to 1.2 in the first half and back to 1 in the second.
    EXPECT_NEAR(host->transform()->localScale().x, 1.2f, 0.02f);
    e.StepSeconds(0.5f);
    EXPECT_NEAR(host->transform()->localScale().x, 1.0f, 0.02f);
    // A quarter second into the next pulse the scale is between 1 and 1.2, so the click has
    // something to reset.
    e.StepSeconds(0.25f);
    Root()->sceneNameLayer = {SceneNameType::SelectRoom};
    Click(back);
    EXPECT_EQ(host->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    // Were the pulse still running, the scale would have moved away from 1 by now.
    e.StepSeconds(0.3f);
    EXPECT_EQ(host->transform()->localScale(), (engine::Vector3{1, 1, 1})) << "the click stops the pulse";
    EXPECT_EQ(Root()->nextSceneName, SceneNameType::SelectRoom);
}

TEST_F(DoorsTest, TheBackButtonIsUsableAgainAtEverySwitch) {
    auto* back = Obj("Back_Btn")->AddComponent<Back_Btn>();
    e.Step(kDt);
    back->SetBtnCanUse(false);
    EnterAndStep(SceneNameType::Dungeon);
    Root()->sceneNameLayer = {SceneNameType::SelectRoom};
    Click(back);
    // The trail keeps its entry, so the click did nothing. It also shows that the entry to Dungeon
    // alone doesn't make the button usable again.
    EXPECT_EQ(Root()->sceneNameLayer.size(), 1u) << "unusable: no switch";
    // The event that opens a switch gives the button back, so the same click now goes through.
    MyEvent::Instance()->_StartLoadingScene();
    Click(back);
    EXPECT_TRUE(Root()->sceneNameLayer.empty());
}

TEST_F(DoorsTest, AHubDoorShrinksItsParentWhilePressedAndEntersOnlyOnAClick) {
    struct Case {
        const char* name;
        // 200 pixels to the side of the press, far enough to leave the door, so the release
        // doesn't count as a click.
        engine::Vector2 up;
        bool enters;
    } cases[] = {{"click", kAt, true}, {"released away", {kAt.x + 200, kAt.y}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Root()->nextSceneName = SceneNameType::None;
        Root()->sceneNameLayer.clear();
        engine::GameObject* parent = Obj("DoorFrame", Location(SceneNameType::SelectRoom));
        // A scale other than 1 tells the two meanings of the shrink apart: the pressed size is
        // 0.75 itself, not 0.75 of 2, which would be 1.5. The release has to bring back the 2.
        parent->transform()->SetLocalScale({2, 2, 1});
        engine::GameObject* child = Obj("Door", parent);
        auto* door = child->AddComponent<Select_Door>();
        door->nextSceneName = SceneNameType::DragonDen;
        e.Step(kDt);
        EXPECT_EQ(parent->layer(), Select_Door::kHubLayer);
        // The door puts its parent on the hub layer as well as itself, though only the child
        // carries the component.
        EXPECT_EQ(child->layer(), Select_Door::kHubLayer);
        door->Press(kAt);
        e.StepSeconds(0.15f);
        EXPECT_NEAR(parent->transform()->localScale().x, 0.75f, 1e-4);
        door->Release(c.up);
        e.StepSeconds(0.25f);
        // The size comes back on either kind of release; only the switch depends on where the
        // finger was lifted.
        EXPECT_NEAR(parent->transform()->localScale().x, 2, 1e-4);
        EXPECT_EQ(Root()->nextSceneName, c.enters ? SceneNameType::DragonDen : SceneNameType::None);
        engine::object::Destroy(parent);
        // Lets a switch asked for by the click run out before the hub is entered again for the
        // next case.
        e.StepSeconds(2);
        EnterAndStep(SceneNameType::SelectRoom);
    }
}

TEST_F(DoorsTest, TheRateUsSignOpensTheReviewPageOnAChildsTapWithoutAGate) {
    engine::GameObject* sign = Obj("RateUs", Location(SceneNameType::SelectRoom));
    auto* rate = sign->AddComponent<Select_RateUs>();
    e.Step(kDt);
    EXPECT_EQ(sign->layer(), Select_Door::kHubLayer);
    // Leaves only what the click records, so exactly one opened address is expected.
    engine::Trace::Get().Clear();
    Click(rate);
    auto urls = engine::Trace::Get().OfKind("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0].dump().find("&showAllReviews=true"), std::string::npos) << urls[0].dump();
}

TEST_F(DoorsTest, CloudsDriftOnlyWhileTheirLayerIsEnabled) {
    engine::GameObject* layer = Obj("Clouds", Location(SceneNameType::SelectRoom));
    engine::GameObject* cloud = Obj("Cloud", layer);
    layer->AddComponent<Select_Clouds>();
    e.Step(kDt);
    e.StepSeconds(0.7f);
    // The cloud has no component of its own: the layer moves its children. The drift is small, at
    // most 0.1 up from the start, with a little room for rounding.
    float y = cloud->transform()->localPosition().y;
    EXPECT_GT(y, 0.001f);
    EXPECT_LE(y, 0.1f + 1e-5);
    layer->SetActive(false);
    e.StepSeconds(0.5f);
    // Compared with the last height and not with the start: switching the layer off freezes the
    // cloud where it is.
    EXPECT_FLOAT_EQ(cloud->transform()->localPosition().y, y);
    layer->SetActive(true);
    e.StepSeconds(0.2f);
    // Switching the layer on again must take the motion up anew, without another start of the
    // component.
    EXPECT_NE(cloud->transform()->localPosition().y, y);
}

}  // namespace
