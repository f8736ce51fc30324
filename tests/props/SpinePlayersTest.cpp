/*
 * Checks the tap-driven skeleton players by building small props in code, tapping them and
 * stepping the clock. The evidence comes from the animation calls recorded in the trace, the entry
 * now on track 0, and the public fields of players and buttons. Components are added and their
 * fields filled before the prop is activated, and a frame runs before the first tap. Step lengths
 * end just past an animation, such as 0.55 s for a 0.5 s one, so its completion has been handled
 * when the checks run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/media/BoneFollower.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "locations/den_kitchen/DD_LittleDragon.h"
#include "play/TouchItem.h"
#include "props/players/PlayAnimRandomReturn_Click.h"
#include "props/players/SpineAni_CollBtn.h"
#include "props/players/SpineAni_CollBtn01.h"
#include "props/players/SpineLiseAni_CollBtn.h"
#include "props/players/Spine_CollBtn_Effect.h"
#include "props/players/Toys_SpineClickBtn.h"
#include "props/players/Toys_SpineCollBtn.h"
#include "props/players/restBoneNAME.h"
#include "tests/props/PlayersWorld.h"

namespace {

using Names = std::vector<std::string>;

// Builds one prop, "Bell", with a 1 s idle and a 0.5 s tap animation. The same idle name goes to
// the skeleton and to the player, so an empty name gives a prop that has nothing to return to.
class TapOncePlayerTest : public PlayersWorld {
protected:
    engine::Ref<SpineAni_CollBtn> player;
    engine::Ref<MyCollButton> button;
    // Stays empty unless Build is asked for it; the test that taps through TouchItem as well as
    // the button is the one that needs it.
    engine::Ref<TouchItem> item;

    void Build(const std::string& idle, bool withButton, bool withItem) {
        engine::GameObject* o = Prop("Bell");
        Skeleton(o, {{"idle", 1.0f}, {"ring", 0.5f}}, idle, true);
        if (withButton) button = o->AddComponent<MyCollButton>();
        if (withItem) item = o->AddComponent<TouchItem>();
        player = o->AddComponent<SpineAni_CollBtn>();
        player->startAniName = idle;
        player->AniName = "ring";
        o->SetActive(true);
        Frame();
        // Drops the calls made while the prop started up, so the lists the tests compare begin
        // with the first tap.
        engine::Trace::Get().Clear();
    }
    // Null once the track has been emptied, so tests that read the entry's name check it first.
    engine::TrackEntryPtr Track0() { return player->skeleton->state().GetCurrent(0); }
};

TEST_F(TapOncePlayerTest, ATapPlaysOnceIgnoresTapsMeanwhileAndGoesBackToTheIdleLoop) {
    Build("idle", true, false);
    Click(button.Get());
    EXPECT_FALSE(player->CanPaly);
    EXPECT_FALSE(button->canClick);
    // Calls the player directly, past the button that is now locked, so it is the player's own
    // CanPaly state that must refuse the second start.
    player->OnClick();  // while it plays
    EXPECT_EQ(AnimCalls("Bell", "SetAnimation"), Names{"ring"});
    // The tap animation lasts 0.5 s; the extra 0.05 s leaves room for the completion to be handled
    // and the idle to start.
    e.StepSeconds(0.55f);
    EXPECT_TRUE(player->CanPaly);
    EXPECT_TRUE(button->canClick);
    ASSERT_TRUE(Track0());
    EXPECT_EQ(Track0()->animationName(), "idle");
    EXPECT_TRUE(Track0()->loop());
    // The idle loop's own completions do not touch the player.
    e.StepSeconds(1.1f);
    // The 1.1 s step runs past one full 1 s idle loop. A handler that took that completion for the
    // tap animation's would add another entry here.
    EXPECT_EQ(AnimCalls("Bell", "SetAnimation"), (Names{"ring", "idle"}));
}

TEST_F(TapOncePlayerTest, WithoutAnIdleTheTrackIsEmptiedAtOnce) {
    Build("", true, false);
    Click(button.Get());
    e.StepSeconds(0.55f);
    // The empty animation is set when the tap animation completes, but the track still has an
    // entry at that point; it takes the next frame to clear it, hence the Frame() before the null
    // check.
    EXPECT_EQ(AnimCalls("Bell", "SetEmptyAnimation").size(), 1u);
    Frame();
    EXPECT_EQ(Track0(), nullptr);
}

TEST_F(TapOncePlayerTest, PlayingOnlyOnceLocksTheButtonButTouchesStillPlay) {
    Build("idle", true, true);
    // Set after the build and before the tap: the flag decides whether the button is unlocked when
    // the animation completes. CanPaly comes back either way, so the two states part here.
    player->IsCanClick = false;
    Click(button.Get());
    e.StepSeconds(0.55f);
    EXPECT_TRUE(player->CanPaly);
    EXPECT_FALSE(button->canClick);
    Click(button.Get());
    EXPECT_EQ(AnimCalls("Bell", "SetAnimation"), (Names{"ring", "idle"}));
    // The touch event reaches the player without passing the button's canClick, so a third call is
    // recorded although the button stays locked.
    item->MyOnTouchClick.Invoke();
    EXPECT_EQ(AnimCalls("Bell", "SetAnimation"), (Names{"ring", "idle", "ring"}));
}

TEST_F(TapOncePlayerTest, AnUnknownTapAnimationLeavesThePropReady) {
    Build("idle", true, false);
    // The skeleton knows "idle" and "ring" and nothing else, so this name cannot be resolved. The
    // prop must not stay locked waiting for a completion that will not come.
    player->AniName = "nosuch";
    Click(button.Get());
    EXPECT_TRUE(player->CanPaly);
    EXPECT_TRUE(button->canClick);
    EXPECT_TRUE(Logged("nosuch", engine::LogLevel::Error));
}

// Each round taps, lets the drawn animation end and checks the return to the idle. Unlike the
// single-animation player, this one leaves its button clickable while it plays and relies on
// CanPaly to ignore taps.
TEST_F(PlayersWorld, TheListPlayerDrawsItsTapAnimationAndEndsOnAnyButTheIdle) {
    engine::GameObject* o = Prop("Jar");
    Skeleton(o, {{"idle", 1.0f}, {"a", 0.5f}, {"b", 0.5f}}, "idle", true);
    auto* button = o->AddComponent<MyCollButton>();
    auto* player = o->AddComponent<SpineLiseAni_CollBtn>();
    player->startAniName = "idle";
    player->AniName = {"a", "b"};
    o->SetActive(true);
    Frame();
    std::set<std::string> seen;
    // Twelve rounds make it unlikely that an even draw misses one of the two names: 2 × (1/2)^12,
    // about 1 in 2048.
    for (int i = 0; i < 12; ++i) {
        // Cleared in each round, as the previous round's return to the idle is recorded too and
        // would spoil the count of one below.
        engine::Trace::Get().Clear();
        Click(button);
        EXPECT_TRUE(button->canClick);
        player->OnClick();  // ignored while playing
        Names calls = AnimCalls("Jar", "SetAnimation");
        // Fatal on a mismatch, because the next line reads calls[0].
        ASSERT_EQ(calls.size(), 1u);
        seen.insert(calls[0]);
        e.StepSeconds(0.55f);
        EXPECT_TRUE(player->CanPaly);
        EXPECT_EQ(o->GetComponent<engine::SkeletonAnimation>()->state().GetCurrent(0)->animationName(),
                  "idle");
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));
}

TEST_F(PlayersWorld, TheEffectPlayerPlaysItsAnimationAndShowsItsEffect) {
    engine::GameObject* o = Prop("Drum");
    Skeleton(o, {{"hit", 0.3f}});
    auto* button = o->AddComponent<MyCollButton>();
    engine::GameObject* stars = Obj("Stars", LocRoot());
    // Hidden beforehand, so finding it active at the end can only be the tap's doing.
    stars->SetActive(false);
    auto* player = o->AddComponent<Spine_CollBtn_Effect>();
    player->ClickAniName = "hit";
    player->effect = stars;
    o->SetActive(true);
    Frame();
    Click(button);
    EXPECT_EQ(AnimCalls("Drum", "SetAnimation"), Names{"hit"});
    EXPECT_TRUE(stars->activeSelf());
}

// The toy buttons' figure sits on a child.
class ToyButtonTest : public PlayersWorld {
protected:
    // Points at the figure of the toy built last. Each call of Toy replaces it, and Track0 follows
    // it.
    engine::SkeletonAnimation* figure = nullptr;
    engine::GameObject* Toy(const std::string& name) {
        engine::GameObject* o = Prop(name);
        // The figure sits two levels down, under "Body", so a toy must search deeper than its
        // direct children to find the name given in spineName.
        figure = Skeleton(Obj("Figure", Obj("Body", o)),
                          {{"open", 0.5f}, {"close", 0.5f}, {"loop", 1.0f}, {"after", 1.0f}}, "close", true);
        return o;
    }
    engine::TrackEntryPtr Track0() { return figure->state().GetCurrent(0); }
};

TEST_F(ToyButtonTest, TheClickButtonOpensOnceThenLoopsItsFollowUp) {
    // Runs the same steps with and without a follow-up. The name is added to the prop's name,
    // giving "Boxafter" and "Box", so the two toys stay distinct.
    for (const std::string endName : {"after", ""}) {
        SCOPED_TRACE(endName);
        engine::GameObject* o = Toy("Box" + endName);
        auto* toy = o->AddComponent<Toys_SpineClickBtn>();
        toy->spineName = "Figure";
        toy->openName = "open";
        toy->endName = endName;
        o->SetActive(true);
        Frame();
        // Confirms that the toy found the nested figure by name; the checks after it read the
        // track through the fixture's pointer to that figure.
        ASSERT_EQ(toy->spine_animation.Get(), figure);
        Click(toy);
        EXPECT_FALSE(figure->loop);
        EXPECT_EQ(Track0()->animationName(), "open");
        EXPECT_FALSE(Track0()->loop());
        e.StepSeconds(0.55f);
        // With no follow-up the finished opening remains the current entry and does not loop, so
        // the figure holds its open pose.
        EXPECT_EQ(Track0()->animationName(), endName.empty() ? "open" : endName);
        EXPECT_EQ(Track0()->loop(), !endName.empty());
    }
}

// Walks through three taps: open with a hand-over to the loop, close, and open again in looping
// mode. The object in gameObj is shown and hidden together with spineIsOpen.
TEST_F(ToyButtonTest, TheOpenCloseButtonTogglesGoesIntoItsLoopAndShowsItsObject) {
    engine::GameObject* o = Toy("Chest");
    engine::GameObject* gold = Obj("Gold", o);
    gold->SetActive(false);
    auto* toy = o->AddComponent<Toys_SpineCollBtn>();
    toy->spineName = "Figure";
    toy->openName = "open";
    toy->closeName = "close";
    toy->loopName = "loop";
    toy->gameObj = gold;
    o->SetActive(true);
    Frame();
    Click(toy);
    EXPECT_TRUE(toy->spineIsOpen);
    EXPECT_TRUE(gold->activeSelf());
    EXPECT_EQ(Track0()->animationName(), "open");
    EXPECT_FALSE(Track0()->loop());
    e.StepSeconds(0.55f);
    EXPECT_EQ(Track0()->animationName(), "loop");
    EXPECT_TRUE(Track0()->loop());
    Click(toy);
    EXPECT_FALSE(toy->spineIsOpen);
    EXPECT_FALSE(gold->activeSelf());
    e.StepSeconds(0.55f);
    // At 0.55 s the closing has ended as well, yet "close" is still current: the hand-over to
    // loopName belongs to the opening alone.
    EXPECT_EQ(Track0()->animationName(), "close");
    // Looping openings never hand over to the loop.
    toy->isOneLoop = false;
    Click(toy);
    // Long enough for two full 0.5 s passes, so a hand-over on the first or second completion
    // would already show.
    e.StepSeconds(1.2f);
    EXPECT_EQ(Track0()->animationName(), "open");
    EXPECT_TRUE(Track0()->loop());
}

TEST_F(PlayersWorld, RestBoneNameRebindsTheFollowerOnStart) {
    engine::GameObject* figureObj = Prop("Figure");
    auto* s = figureObj->AddComponent<engine::SkeletonAnimation>();
    auto data = engine::SkeletonDataAsset::Create("Figure", {{"idle", 1}});
    // The default bones are replaced before the asset is given to the skeleton, so both the old
    // and the new bone name exist in it.
    data->bones = {"root", "hand", "head"};
    s->SetSkeletonDataAsset(data);
    engine::GameObject* o = Obj("Hat", figureObj);
    auto* follower = o->AddComponent<engine::BoneFollower>();
    follower->boneName = "hand";
    o->AddComponent<restBoneNAME>()->newBoneName = "head";
    // Activating comes last: the follower starts out bound to "hand" and the new name is already
    // in place when the components start.
    figureObj->SetActive(true);
    Frame();
    EXPECT_EQ(follower->boneName, "head");
}

// A picture that becomes a figure: the figure is a hidden child, an items
// holder has six templates, and a second figure shares the same data.
class PictureFigureTest : public PlayersWorld {
protected:
    engine::Ref<SpineAni_CollBtn01> player;
    engine::Ref<MyCollButton> button;
    engine::Ref<engine::SkeletonAnimation> figure;
    engine::Ref<engine::GameObject> picture;
    engine::Ref<engine::GameObject> other;

    // Builds the picture, its hidden figure, a neighbour with the same skeleton data and the item
    // templates, then activates the picture last, when the player's fields are filled.
    void SetUp() override {
        PlayersWorld::SetUp();
        picture = Prop("Egg");
        picture->transform()->SetPosition({2, 1, 0});
        picture->AddComponent<engine::SpriteRenderer>();
        picture->AddComponent<engine::BoxCollider2D>();
        button = picture->AddComponent<MyCollButton>();
        engine::GameObject* figureObj = Obj("Chick", picture.Get());
        figureObj->SetActive(false);
        auto data = engine::SkeletonDataAsset::Create("Chick", {{"hatch", 1.0f}});
        figure = figureObj->AddComponent<engine::SkeletonAnimation>();
        figure->SetSkeletonDataAsset(data);
        other = Obj("OtherChick", LocRoot());
        // Shares the data asset but is never tapped; it shows whether fading one figure leaks into
        // others.
        other->AddComponent<engine::SkeletonAnimation>()->SetSkeletonDataAsset(data);
        engine::GameObject* items = Obj("Items", LocRoot());
        // The templates stay hidden under their holder. A dropped item is looked for under the
        // picture instead, where it must be active.
        items->SetActive(false);
        for (int i = 0; i < 6; ++i) Obj("Toy" + std::to_string(i), items);
        player = picture->AddComponent<SpineAni_CollBtn01>();
        player->AniName = "hatch";
        player->items = items;
        player->isBingSound = true;
        picture->SetActive(true);
        Frame();
    }
    std::shared_ptr<engine::Material> FigureMaterial() {
        return figure->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    }
    // Collects the active children of the picture whose names begin with "items". rfind with
    // position 0 can match at the start alone, so the figure "Chick" is left out.
    std::vector<engine::GameObject*> Dropped() {
        std::vector<engine::GameObject*> out;
        for (int i = 0; i < picture->transform()->childCount(); ++i) {
            engine::GameObject* c = picture->transform()->GetChild(i)->gameObject();
            if (c->name().rfind("items", 0) == 0 && c->activeSelf()) out.push_back(c);
        }
        return out;
    }
};

TEST_F(PictureFigureTest, ATapShowsTheFigureDropsOneItemFadesAndComesBackWithSmoke) {
    // Taken before the tap, so the later check looks at the material the neighbour had when
    // nothing was fading yet.
    auto otherMaterial = other->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    Click(button.Get());
    EXPECT_FALSE(button->canClick);
    EXPECT_TRUE(figure->gameObject()->activeSelf());
    EXPECT_FALSE(picture->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(picture->GetComponent<engine::BoxCollider2D>()->enabled());
    // The trace names the figure by its path, as it is a child of the picture.
    EXPECT_EQ(AnimCalls("Egg/Chick", "SetAnimation"), Names{"hatch"});
    const Names sounds = Clips(SoundsPlayed());
    // Searches for the prefix "bing", since other sounds may play on the same tap and the clip's
    // full name is not fixed here.
    EXPECT_TRUE(std::find_if(sounds.begin(), sounds.end(),
                             [](const std::string& c) { return c.rfind("bing", 0) == 0; }) != sounds.end());

    // The two steps bracket the drop: nothing at 0.3 s, one item by 0.4 s after the tap.
    e.StepSeconds(0.3f);
    EXPECT_TRUE(Dropped().empty());
    e.StepSeconds(0.1f);
    auto dropped = Dropped();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    // The animation ends at 1 s; the fade takes 1 s more and touches only this figure.
    e.StepSeconds(1.7f);
    // The clock stands at 0.3 + 0.1 + 1.7 = 2.1 s, just past the 1 s animation and the 1 s fade.
    EXPECT_NEAR(FigureMaterial()->color().a, 0, 1e-3);
    EXPECT_NEAR(otherMaterial->color().a, 1, 1e-6);
    EXPECT_FALSE(button->canClick);
    // Clickable again 5 s after the completion.
    e.StepSeconds(3.8f);
    // Now at 5.9 s, just short of 1 + 5 = 6 s; the next step moves to 6.1 s and the lock must be
    // gone.
    EXPECT_FALSE(button->canClick);
    e.StepSeconds(0.2f);
    EXPECT_TRUE(button->canClick);
    EXPECT_TRUE(picture->GetComponent<engine::BoxCollider2D>()->enabled());
    e.StepSeconds(0.1f);
    EXPECT_NEAR(FigureMaterial()->color().a, 1, 1e-3);
    auto& smokes = GameObjectPool::Instance()->cache["Smoke_Food"];
    ASSERT_EQ(smokes.size(), 1u);
    EXPECT_EQ(smokes[0]->transform()->parent(), LocRoot()->transform());
    // One unit above the picture, which stands at (2, 1, 0). The smoke hangs under the location
    // root, not under the picture.
    EXPECT_EQ(smokes[0]->transform()->position(), (engine::Vector3{2, 2, 0}));
    EXPECT_EQ(figure->state().GetCurrent(0), nullptr);
    // A second round drops a second item.
    Click(button.Get());
    e.StepSeconds(0.4f);
    // The first round's item is still there and active, so the count grows to two instead of
    // staying at one.
    EXPECT_EQ(Dropped().size(), 2u);
}

TEST_F(PictureFigureTest, TooFewItemTemplatesDropNothingAndSayWhy) {
    engine::GameObject* few = Obj("Few", LocRoot());
    Obj("Only", few);
    // Replaces the six templates after the start, so the number is judged at the time of the drop,
    // not when the prop starts.
    player->items = few;
    Click(button.Get());
    e.StepSeconds(0.5f);
    EXPECT_TRUE(Dropped().empty());
    EXPECT_TRUE(Logged("six item templates", engine::LogLevel::Warning));
}

// The little dragon's figure: a child of the object that carries DD_LittleDragon.
class IdleCycleTest : public PlayersWorld {
protected:
    engine::Ref<PlayAnimRandomReturn_Click> figure;
    engine::Ref<DD_LittleDragon> dragon;

    // Sets up four 0.5 s animations, of which "hd" is the idle and the other three are the random
    // choices. No frame runs here, so each test decides when the cycle begins.
    void Build(bool isNoClick) {
        engine::GameObject* den = Prop("LittleDragon");
        dragon = den->AddComponent<DD_LittleDragon>();
        dragon->isUnlock = false;
        engine::GameObject* o = Obj("Figure", den);
        Skeleton(o, {{"hd", 0.5f}, {"wave", 0.5f}, {"spin", 0.5f}, {"nod", 0.5f}});
        figure = o->AddComponent<PlayAnimRandomReturn_Click>();
        figure->animNames = {"wave", "spin", "nod"};
        figure->isNoClick = isNoClick;
        figure->soundType = {SoundType::lang, SoundType::huli};
        figure->delayAudio = 0.5f;
        figure->clickPlaySound = false;
        den->SetActive(true);
    }
    // The trace is not cleared by Build, so the first "hd" from the start is part of the list.
    Names Played() { return AnimCalls("LittleDragon/Figure", "SetAnimation"); }
};

TEST_F(IdleCycleTest, TheCycleIsTwoIdlesThenOneRandomAnimationTwice) {
    Build(true);
    Frame();
    // 6.24 s covers twelve 0.5 s animations with a little slack for the frame lost at each change.
    e.StepSeconds(0.52f * 12);
    Names played = Played();
    ASSERT_GE(played.size(), 12u);
    for (int round = 0; round < 3; ++round) {
        // A round is four plays, so rounds begin at 0, 4 and 8 and the highest index read is 11,
        // which the size check above covers.
        const std::size_t at = static_cast<std::size_t>(round) * 4;
        SCOPED_TRACE(round);
        EXPECT_EQ(played[at], "hd");
        EXPECT_EQ(played[at + 1], "hd");
        EXPECT_NE(played[at + 2], "hd");
        EXPECT_EQ(played[at + 3], played[at + 2]);
    }
}

TEST_F(IdleCycleTest, TheCycleStopsOnceTheLittleDragonIsUnlocked) {
    Build(true);
    Frame();
    e.StepSeconds(0.6f);
    // The first idle ended at 0.5 s and the second has begun. Unlocking now lets that second one
    // finish but must prevent a third start.
    ASSERT_EQ(Played().size(), 2u);
    dragon->isUnlock = true;
    e.StepSeconds(0.6f);
    // Read after the running idle has ended, so that last completion is already counted and any
    // later change would mean the cycle went on.
    const int counted = figure->NoClick;
    e.StepSeconds(3);
    EXPECT_EQ(Played().size(), 2u);
    EXPECT_EQ(figure->NoClick, counted);
}

TEST_F(IdleCycleTest, WithoutTheIdleFlagNothingPlays) {
    Build(false);
    e.StepSeconds(2);
    EXPECT_TRUE(Played().empty());
}

TEST_F(IdleCycleTest, ATapLocksTheButtonMovesTheIndexAndPlaysASoundLaterWithoutLeavingTheCycle) {
    Build(true);
    Frame();
    Click(figure.Get());
    EXPECT_FALSE(figure->canClick);
    EXPECT_EQ(figure->nowPlayIndex, 1);
    // The tap moves the index but starts no animation: the running idle is still the one recorded
    // call.
    EXPECT_EQ(Played(), Names{"hd"});
    // The sound is due 0.5 s after the tap, so 0.4 s must be silent and 0.6 s must have it. By
    // then the second idle has also begun, as the cycle runs on.
    e.StepSeconds(0.4f);
    EXPECT_TRUE(Clips(SoundsPlayed()).empty());
    e.StepSeconds(0.2f);
    const Names sounds = Clips(SoundsPlayed());
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0] == "lang" || sounds[0] == "huli") << sounds[0];
    EXPECT_EQ(Played(), (Names{"hd", "hd"}));
    // No second tap: nothing gives the click back.
    Click(figure.Get());
    EXPECT_EQ(figure->nowPlayIndex, 1);
}

}  // namespace
