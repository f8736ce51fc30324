/*
 * Drives small effect components in a booted game world and checks what they show, for how long,
 * and how they go away again. The fixture writes its effect templates before the boot so that the
 * pool can copy them later; the tests then build objects by hand, let frames or seconds pass, and
 * look at active flags, particle counts, tweens and sound channels. Timed checks often come in
 * pairs, one just before a change is due and one just after, so the waits in a test add up and
 * can't be resized singly. A Ref turns false when its object is destroyed, which tells destruction
 * from mere hiding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/AudioManager.h"
#include "frame/GameObjectPool.h"
#include "play/MyCollButton.h"
#include "props/effects/ClickPlayEffect.h"
#include "props/effects/CollBtn_Effect.h"
#include "props/effects/DownPlayEffect.h"
#include "props/effects/DragPlayEffect.h"
#include "props/effects/Effect.h"
#include "props/effects/Effect_Btn.h"
#include "props/effects/Effect_MFZ.h"
#include "props/effects/Effect_Vessel.h"
#include "props/effects/ParMove.h"
#include "props/effects/ShowSpecial.h"
#include "props/effects/SpecialEffect.h"
#include "props/effects/effect_Action.h"
#include "props/effects/effect_QPrandon.h"
#include "tests/play/SoundChannels.h"
#include "tests/props/EffectsWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The templates have to exist before the boot, because its scan is what makes them loadable. The
// base SetUp therefore calls BeforeBoot ahead of Boot, and a template added in a test body would
// come too late for that scan.
class EffectsTest : public EffectsWorld {
protected:
    // Templates "Effect/Spark_<type>" carrying Effect with each removal.
    void BeforeBoot() override {
        // Walking the enum gives a newly added removal type its template without a change here.
        // For destroy the loop writes "Effect/Spark_destroy" with destroyType "destroy".
        for (Effect::DestroyType type : engine::EnumValues<Effect::DestroyType>()) {
            const std::string name = SparkName(type);
            Template("Effect/" + name,
                     R"({"name": ")" + name + R"(", "components": [{"type": "Effect", "f": {"destroyType": ")" +
                         std::string(engine::EnumName(type)) + R"("}}]})");
        }
        // Has no components, so a copy of it stays until whoever made it takes it away. The magic
        // pool test relies on that.
        Template("Effect/ps_back", R"({"name": "ps_back"})");
    }
    static std::string SparkName(Effect::DestroyType type) { return "Spark_" + std::string(engine::EnumName(type)); }
    // The check doesn't stop the test: a missing template is reported here and null is still
    // returned to the caller.
    engine::GameObject* SparkTemplate(Effect::DestroyType type = Effect::DestroyType::gameobjectPoolCollect) {
        engine::GameObject* t = engine::Resources::Get().LoadTemplate("Effect/" + SparkName(type));
        EXPECT_NE(t, nullptr);
        return t;
    }
    // Returns a Ref rather than a raw pointer, so a test can ask whether the copy still exists
    // after its removal time has passed.
    engine::Ref<engine::GameObject> Spawn(engine::GameObject* tmpl) {
        return GameObjectPool::Instance()->CreateObject(tmpl, {0, 0, 0});
    }
};

TEST_F(EffectsTest, PooledCopiesShownWithinTheDelayAreTwoAndEachGoesBackOneSecondAfterItWasShown) {
    engine::GameObject* tmpl = SparkTemplate();
    engine::Ref<engine::GameObject> a = Spawn(tmpl);
    // The second copy starts 0.5 s after the first, so the two removals fall due at 1.0 s and 1.5
    // s. The checks below sit at 0.95 s, 1.05 s and 1.55 s, around those two moments.
    Seconds(0.5f);
    engine::Ref<engine::GameObject> b = Spawn(tmpl);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get()) << "the first copy is still shown";
    EXPECT_EQ(a->name(), "Spark_gameobjectPoolCollect(Clone)");

    Seconds(0.45f);
    EXPECT_TRUE(a->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(a->activeSelf()) << "handed back 1 s after it was shown";
    EXPECT_TRUE(b->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(b->activeSelf());

    // Both copies are free by now, so this also fixes which one is chosen: the one created first.
    engine::Ref<engine::GameObject> c = Spawn(tmpl);
    EXPECT_EQ(c.Get(), a.Get()) << "the next spawn reuses the first free copy";
    Seconds(0.95f);
    EXPECT_TRUE(c->activeSelf()) << "timed afresh when reused";
    Seconds(0.1f);
    EXPECT_FALSE(c->activeSelf());
}

// One removal type and whether its copy is gone by the time the test would switch it on again.
struct EarlyDisableCase {
    Effect::DestroyType type;
    bool destroyed;
};

// Switched off half-way through the wait and on again 0.7 s later.
TEST_F(EffectsTest, OnlyAPendingDestructionOutlivesADisable) {
    const EarlyDisableCase cases[] = {
        {Effect::DestroyType::gameobjectPoolCollect, false},
        {Effect::DestroyType::destroy, true},
        {Effect::DestroyType::justHide, false},
    };
    // The removal would fall due at 1.0 s, inside the gap from 0.5 s to 1.2 s in which the copy is
    // off. Had the wait merely been paused, its remaining 0.5 s would hide the copy at 1.7 s,
    // before the check at 2.15 s.
    for (const EarlyDisableCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        engine::Ref<engine::GameObject> copy = Spawn(SparkTemplate(c.type));
        Seconds(0.5f);
        copy->SetActive(false);
        Seconds(0.7f);
        // Nothing is left to switch on after a destruction, so this case ends before the copy is
        // dereferenced.
        if (c.destroyed) {
            EXPECT_FALSE(copy) << "destroyed while switched off";
            continue;
        }
        ASSERT_TRUE(copy);
        copy->SetActive(true);
        Seconds(0.95f);
        EXPECT_TRUE(copy->activeSelf()) << "the removal from the first showing was dropped";
        Seconds(0.1f);
        EXPECT_FALSE(copy->activeSelf()) << "removed 1 s after it was shown again";
    }
}

TEST_F(EffectsTest, DelayDestroyRestartsTheWaitWithItsOwnType) {
    engine::Ref<engine::GameObject> copy = Spawn(SparkTemplate());
    Seconds(0.5f);
    // Called at 0.5 s with a wait of 2 s, which moves the removal to 2.5 s. The check at 1.5 s
    // lies past the original 1.0 s, and the one at 2.6 s expects an empty Ref, which the
    // template's own pool type would not give: it leaves the object alive but inactive.
    copy->GetComponent<Effect>()->DelayDestroy(Effect::DestroyType::destroy, 2);
    Seconds(1.0f);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf()) << "the first wait was stopped";
    Seconds(1.1f);
    EXPECT_FALSE(copy);
}

// A toy at (-4, -3) with a looping "huasa" and a child system at its centre.
class DragPlayEffectTest : public EffectsTest {
protected:
    // Both pointers are filled by Make, which a test has to call before Down, Move or Up.
    Toys* toy = nullptr;
    engine::ParticleSystem* trail = nullptr;

    // The two rates are emission per second and per unit travelled. A test sets one of them to
    // zero, so that whatever appears can come from the other alone.
    void Make(float perSecond, float perUnit) {
        GroundLine(-4);
        engine::GameObject* o = Obj("Wand", LocRoot()->gameObject());
        o->transform()->SetPosition({-4, -3, 0});
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        o->AddComponent<DragMoveCam>();
        toy = o->AddComponent<Toys>();
        toy->Reset();
        trail = Particles(o, "Trail", perSecond, perUnit);
        auto* effect = o->AddComponent<DragPlayEffect>();
        // The particle system and the sound are assigned before the first frame runs, so the
        // component begins with both in place.
        effect->part = trail;
        effect->playSound = SoundType::huasa;
        Frame();
    }
    // Presses wherever the toy is now, so it still hits after an earlier drag has carried the toy
    // away from its starting point.
    void Down() {
        const Vector3 p = toy->transform()->position();
        Touch(0, engine::TouchPhase::Began, Px(p.x, p.y));
    }
    void Move(Vector2 q) { Touch(0, engine::TouchPhase::Moved, Px(q.x, q.y)); }
    void Up(Vector2 q) { Touch(0, engine::TouchPhase::Ended, Px(q.x, q.y)); }
};

TEST_F(DragPlayEffectTest, TheLiftsJumpToTheDragDepthEmitsNoBurstButDraggingDoes) {
    Make(0, 10);
    // Shifting the resting toy by 0.5 units would give 5 particles at 10 a unit, so a count of
    // zero shows that the configured rate is held back even before the first press.
    toy->transform()->SetPosition({-4, -3, 0.5f});
    Frame();
    EXPECT_EQ(trail->particleCount(), 0) << "the rates are zero while it rests";

    Down();
    ASSERT_FLOAT_EQ(toy->transform()->position().z, -10) << "the lift jumps 10 units toward the camera";
    // The rate over distance returns with a delay, once the jump is behind it. These two frames
    // let that happen, so the move that follows does emit.
    Frame();
    Frame();
    EXPECT_EQ(trail->particleCount(), 0) << "10 units at 10 a unit would be 100 particles";

    // One unit of travel at 10 a unit makes about 10 particles; the bounds allow one either way.
    Move({-3, -3});
    Frame();
    EXPECT_GE(trail->particleCount(), 9) << "the rate over distance is back while dragged";
    EXPECT_LE(trail->particleCount(), 11);

    Up({-3, -3});
    // Compared with a count taken right after the release, since the particles from the drag live
    // for 5 s and are still there. A jump from x -3 to 2 would add about 50 if the rate were still
    // on.
    const int left = trail->particleCount();
    toy->transform()->SetPosition({2, -3, 0});
    Frame();
    EXPECT_EQ(trail->particleCount(), left) << "zero again once released";
}

TEST_F(DragPlayEffectTest, AReleaseRightAfterThePressLeavesTheRatesAtZero) {
    Make(0, 10);
    Down();
    // No frame passes between press and release, so the restore is still pending when the finger
    // lifts. The two frames that follow give it time to fire if the release had not cancelled it.
    Up({-4, -3});
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(trail->rateOverDistance(), 0) << "the delayed restore does not outlive the release";
}

struct ReleaseSoundCase {
    const char* what;
    // Whether all sound is stopped during the drag and the freed channel is then taken by another
    // loop.
    bool switchedLocation;
    // Whether the channel taken at the press still sounds after the release.
    bool channelSounds;
};

TEST_F(DragPlayEffectTest, TheReleaseStopsOnlyItsOwnLoop) {
    const ReleaseSoundCase cases[] = {
        {"held and let go", false, false},
        {"a location switch freed the channel and another sound took it", true, true},
    };
    // One toy serves both cases, so each pass has to leave it released and the channels quiet.
    // With a zero rate over distance, the 5 seen after the press can only be the rate over time,
    // which returns without waiting a frame.
    Make(5, 0);
    for (const ReleaseSoundCase& c : cases) {
        SCOPED_TRACE(c.what);
        Down();
        // Keeps the channel itself, not its name. In the second case the same channel object
        // carries another sound by the time of the release.
        AudioSourceItem* held = ChannelOf("huasa");
        ASSERT_TRUE(Sounds(held));
        EXPECT_TRUE(held->audioSource->loop);
        EXPECT_FLOAT_EQ(trail->rateOverTime(), 5) << "the rate over time comes back at once";
        std::vector<AudioSourceItem*> others;
        if (c.switchedLocation) {
            AudioManager::Instance()->StopAllSound();
            const Vector3 p = toy->transform()->position();
            for (int i = 0; i < 4; ++i) Move({p.x, p.y});
            // Free channels go out in creation order; take them until the held one carries "water".
            while (others.size() < 8 && (others.empty() || others.back() != held))
                others.push_back(AudioManager::Instance()->PlaySound(SoundType::water, true));
            // The loop also gives up after eight sounds, so this tells a channel that was really
            // taken over from one that was never reached.
            ASSERT_EQ(others.back(), held);
        }
        Up({toy->transform()->position().x, toy->transform()->position().y});
        Frame();
        // The pointer is the same in both cases, so what decides is the sound the channel carries
        // now: "huasa" must fall silent, while "water" belongs to someone else and must go on.
        EXPECT_EQ(Sounds(held), c.channelSounds);
        if (c.switchedLocation) {
            EXPECT_EQ(held->audioname, "water");
        }
        EXPECT_FLOAT_EQ(trail->rateOverTime(), 0);
        // The "water" loops would otherwise hold their channels into the next pass. In the first
        // case the list is empty and nothing is stopped.
        for (AudioSourceItem* o : others) AudioManager::Instance()->StopSound(o);
        Seconds(1.5f);
    }
}

TEST_F(EffectsTest, ClickPlayEffectSwitchesLoopingParticlesAndReplaysOneShotsOnEveryClick) {
    struct Case {
        bool isLoop;
        // isPlaying after the start and after clicks 1, 2 and 3; a one-shot
        // is stopped after each check, so only a new play shows it playing.
        std::vector<bool> playing;
    };
    const Case cases[] = {
        {true, {false, true, false, true}},
        {false, {true, true, true, true}},
    };
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isLoop ? "a switch" : "one shot per click");
        engine::GameObject* o = Obj(c.isLoop ? "Fountain" : "Puff", LocRoot()->gameObject());
        o->transform()->SetPosition({x, 2, 0});
        x += 4;
        engine::ParticleSystem* ps = Particles(o, "Par", 5, 0);
        // With play on awake off, the state after the first frame is the component's own doing: a
        // looping system waits for a click, while a one-shot has been played once.
        ps->playOnAwake = false;
        ps->loop = c.isLoop;
        // Long enough that a one-shot can't run out by itself during the test, so a system found
        // stopped was stopped by a call.
        ps->duration = 60;
        auto* button = o->AddComponent<ClickPlayEffect>();
        button->par = ps;
        button->isLoop = c.isLoop;
        Frame();
        EXPECT_EQ(ps->isPlaying(), c.playing[0]);
        // Entry 0 is the state before any click, so the index doubles as the click number. For the
        // switch, clicks 1, 2 and 3 give on, off, on.
        for (std::size_t i = 1; i < c.playing.size(); ++i) {
            const Vector2 at = Px(o->transform()->position().x, 2);
            button->Press(at);
            button->Release(at);
            Frame();
            EXPECT_EQ(ps->isPlaying(), c.playing[i]) << "after click " << i;
            if (!c.isLoop) ps->Stop();
        }
    }
}

TEST_F(EffectsTest, BubblesBlowBetweenLeftAndRightWithZEqualToY) {
    engine::GameObject* tmpl = Obj("Bubble");
    tmpl->SetActive(false);
    engine::GameObject* blower = Obj("Blower", LocRoot()->gameObject());
    blower->transform()->SetPosition({3, 1, 0});
    MakeObject("left", blower)->transform()->SetLocalPosition({-2, 0, 0});
    MakeObject("right", blower)->transform()->SetLocalPosition({2, 1, 0});
    auto* q = blower->AddComponent<effect_QPrandon>();
    q->item = tmpl;
    Frame();
    // The three children are "left", "right" and the first copy.
    EXPECT_EQ(blower->transform()->childCount(), 3) << "the first copy comes on the first frame";
    // Called directly, so thirty more positions are drawn without waiting out the random gap
    // between copies.
    for (int i = 0; i < 30; ++i) q->NewObj();
    // Starts at 2 to skip the two markers, which were added first.
    for (int i = 2; i < blower->transform()->childCount(); ++i) {
        const Vector3 p = blower->transform()->GetChild(i)->localPosition();
        // The bounds are the markers' local positions, (-2, 0) and (2, 1), so the blower standing
        // at (3, 1) doesn't enter into them.
        EXPECT_GE(p.x, -2);
        EXPECT_LE(p.x, 2);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 1);
        EXPECT_FLOAT_EQ(p.z, p.y);
    }
    EXPECT_GE(q->EndTime, effect_QPrandon::kMinGap);
    EXPECT_LE(q->EndTime, effect_QPrandon::kMaxGap);
}

// The collect glow: "guang" turns 90 degrees a second while shown; the turn
// is the same tween every time, rewound on hiding.
TEST_F(EffectsTest, ShowSpecialGrowsAndTurnsItsGlowWithOneTweenRewoundOnHiding) {
    engine::GameObject* o = Obj("ShowSpecial", LocRoot()->gameObject());
    // Kept off until both children and showObj are in place, because the effect runs when the
    // object is switched on.
    o->SetActive(false);
    engine::GameObject* glow = MakeObject("guang", o);
    engine::GameObject* star = MakeObject("star", o);
    auto* show = o->AddComponent<DezoEffect::ShowSpecial>();
    show->showObj = star;
    o->SetActive(true);
    EXPECT_FLOAT_EQ(star->transform()->localScale().x, 0);
    Seconds(0.5f);
    EXPECT_NEAR(glow->transform()->localScale().x, 1, 1e-3);
    EXPECT_NEAR(star->transform()->localScale().x, 1, 0.05f) << "popped in over 0.3 s after 0.2 s";
    Seconds(1.0f);
    EXPECT_NEAR(ZRotation(glow->transform()), 135, 2) << "1.5 s at 90 degrees a second";

    // A copy of the handle, compared at the end to show that the second showing runs the same
    // tween.
    const engine::Tween turn = show->rotateTween;
    o->SetActive(false);
    EXPECT_NEAR(ZRotation(glow->transform()), 0, 1e-3);
    EXPECT_FLOAT_EQ(star->transform()->localScale().x, 0);
    Seconds(0.5f);
    o->SetActive(true);
    // Half a second at 90 degrees a second gives 45. Had the turn resumed where it was when
    // hidden, it would stand near 180.
    Seconds(0.5f);
    EXPECT_NEAR(ZRotation(glow->transform()), 45, 2) << "turning again from the start";
    EXPECT_TRUE(show->rotateTween == turn) << "never rebuilt";
}

TEST_F(EffectsTest, TheMagicPoolMarksWhatItHoldsAndACharacterBackFromTheTray) {
    auto* pool = Box<Effect_MFZ>("MagicPool", _MyTitleEnum::ground, {0, -3, 0});
    pool->game = engine::Resources::Get().LoadTemplate("Effect/ps_back");
    Toys* toy = NewToy("Duck", {-4, 2, 0});
    Frame();
    // Looks for the mark among the item's children by the copy's name and gives null when there is
    // none.
    auto mark = [](Goods* g) { return g->transform()->Find(Effect_MFZ::kCopyName); };

    pool->InVessel(toy);
    Frame();
    ASSERT_NE(mark(toy), nullptr) << "a copy on the item it took";
    EXPECT_EQ(mark(toy)->localPosition(), Vector3(0, 0, 0));
    EXPECT_TRUE(mark(toy)->gameObject()->activeSelf());
    toy->OutVessel(true);
    Frame();
    EXPECT_EQ(mark(toy), nullptr) << "destroyed when the item leaves";

    pool->BackScene(toy);
    // The mark is there as soon as BackScene returns, whereas a removal is looked at one frame
    // after the call.
    ASSERT_NE(mark(toy), nullptr) << "put back from the tray";
    pool->BackBan(toy);
    Frame();
    EXPECT_EQ(mark(toy), nullptr) << "off to the tray";
    // A second call with no mark left on the toy, which has to pass without effect.
    pool->BackBan(toy);
    Frame();
    EXPECT_EQ(mark(toy), nullptr) << "nothing to remove is no fault";
}

TEST_F(EffectsTest, AFloatingBubbleRisesForFiveSecondsOrPopsOneAndAHalfSecondsAfterATap) {
    struct Case {
        bool tapped;
        float goneAfter;
    };
    for (const Case c : {Case{false, Effect_Btn::kRiseSeconds}, Case{true, Effect_Btn::kPopSeconds}}) {
        SCOPED_TRACE(c.tapped ? "tapped" : "never tapped");
        engine::GameObject* o = Obj("Bubble", LocRoot()->gameObject());
        o->transform()->SetPosition({0, 0, 0});
        o->AddComponent<engine::SpriteRenderer>();
        // The order of creation matters: the picture and the shine become children 0 and 1, the
        // ones a tap hides, while the burst comes after them and is switched on.
        engine::GameObject* picture = MakeObject("Picture", o);
        MakeObject("Shine", o);
        engine::GameObject* burst = MakeObject("effect", o);
        burst->SetActive(false);
        auto* btn = o->AddComponent<MyCollButton>();
        o->AddComponent<Effect_Btn>()->sprites = {nullptr, nullptr};
        engine::Ref<engine::GameObject> ref(o);
        Frame();
        if (c.tapped) {
            Seconds(1);
            btn->Press(Px(0, o->transform()->position().y));
            btn->Release(Px(0, o->transform()->position().y));
            EXPECT_TRUE(burst->activeSelf());
            EXPECT_FALSE(picture->activeSelf()) << "children 0 and 1 go";
            EXPECT_FALSE(o->GetComponent<engine::SpriteRenderer>()->enabled());
            EXPECT_FALSE(btn->canClick);
            const float y = o->transform()->position().y;
            Seconds(0.5f);
            EXPECT_FLOAT_EQ(o->transform()->position().y, y) << "the rise stops";
        }
        // Stops about 0.05 s short of the end in both cases. After a tap, 0.5 s has already gone
        // on checking that the rise stopped, hence 0.55. The further 0.1 s below carries the test
        // past the end.
        Seconds(c.goneAfter - (c.tapped ? 0.55f : 0.05f));
        ASSERT_TRUE(ref);
        // A tapped bubble stopped part of the way up, so the full height applies to the other case
        // alone.
        if (!c.tapped) {
            EXPECT_NEAR(o->transform()->position().y, Effect_Btn::kRise, 0.1f);
        }
        Seconds(0.1f);
        EXPECT_FALSE(ref);
    }
}

// isEnable chooses between the two endings: true leaves the object in place but inactive, false
// destroys it.
struct StopCase {
    bool isEnable;
    bool destroyed;
};

TEST_F(EffectsTest, AStoppedSystemSwitchesItsEffectOffOrDestroysIt) {
    for (const StopCase c : {StopCase{true, false}, StopCase{false, true}}) {
        SCOPED_TRACE(c.isEnable ? "isEnable" : "destroy");
        engine::GameObject* o = Obj("Puff", LocRoot()->gameObject());
        engine::ParticleSystem* ps = o->AddComponent<engine::ParticleSystem>();
        ps->loop = false;
        // Emission ends at 0.1 s and a particle lives 0.2 s, so the last can survive until 0.3 s.
        // The checks at 0.2 s and 0.5 s fall on either side, which shows that the effect waits for
        // the particles and not just for the end of emission.
        ps->duration = 0.1f;
        ps->startLifetime = 0.2f;
        // Without this action the system would not report its stop, and the component would have
        // nothing to react to.
        ps->stopAction = engine::ParticleSystemStopAction::Callback;
        o->AddComponent<effect_Action>()->isEnable = c.isEnable;
        engine::Ref<engine::GameObject> ref(o);
        Seconds(0.2f);
        ASSERT_TRUE(ref);
        EXPECT_TRUE(o->activeSelf()) << "its particles still live";
        Seconds(0.3f);
        EXPECT_EQ(!ref, c.destroyed);
        if (ref) {
            EXPECT_FALSE(ref->activeSelf());
        }
    }
}

TEST_F(EffectsTest, OneColourDrawnFromColorsStartsTheSystemAndEachDirectChild) {
    engine::GameObject* o = Obj("Confetti", LocRoot()->gameObject());
    // Switched on only after the colours and the child exist, so that the draw has both to work
    // with.
    o->SetActive(false);
    auto* own = o->AddComponent<engine::ParticleSystem>();
    auto* child = Particles(o, "Bits", 0, 0);
    auto* action = o->AddComponent<effect_Action>();
    action->isResetColor = true;
    action->Colors = {engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1)};
    o->SetActive(true);
    Frame();
    // Either colour is right, since the draw is random. What is fixed is that the child gets the
    // one its parent got.
    EXPECT_TRUE(own->startColor == action->Colors[0] || own->startColor == action->Colors[1]);
    EXPECT_TRUE(child->startColor == own->startColor) << "the same draw for the children";
}

TEST_F(EffectsTest, TheGlowPlaysAndStopsWithTheSameTurn) {
    engine::GameObject* o = Obj("Glow", LocRoot()->gameObject());
    engine::Transform* guang = MakeObject("guang", o)->transform();
    auto* glow = o->AddComponent<DezoEffect::SpecialEffect>();
    Frame();
    EXPECT_FLOAT_EQ(guang->localScale().x, 0) << "the start plays it from nothing";
    Seconds(1);
    EXPECT_NEAR(guang->localScale().x, 1, 1e-3);
    EXPECT_NEAR(ZRotation(guang), 90, 3);
    const engine::Tween turn = glow->rotateTween;
    // Stopping hides the whole object and also puts scale and angle back, so that the next play
    // starts from nothing.
    glow->StopEffect();
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FLOAT_EQ(guang->localScale().x, 0);
    EXPECT_NEAR(ZRotation(guang), 0, 1e-3);
    glow->PlayEffect();
    EXPECT_TRUE(o->activeSelf());
    // 45 degrees after half a second means that the turn began again at zero and did not go on
    // from the 90 reached before.
    Seconds(0.5f);
    EXPECT_NEAR(ZRotation(guang), 45, 3);
    EXPECT_TRUE(glow->rotateTween == turn);
}

TEST_F(EffectsTest, APressPlaysTheSoundAndParticlesOfAButtonOrAnItem) {
    for (bool item : {false, true}) {
        SCOPED_TRACE(item ? "an item" : "a button");
        engine::GameObject* o = Obj(item ? "Bell" : "Gong", LocRoot()->gameObject());
        // The two objects stand eight units apart, so the second touch can't land on the first
        // one.
        o->transform()->SetPosition({item ? 4.0f : -4.0f, 2, 0});
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        if (item) o->AddComponent<Toys>()->Reset();
        engine::ParticleSystem* ps = Particles(o, "Ring", 5, 0);
        ps->playOnAwake = false;
        auto* down = o->AddComponent<DownPlayEffect>();
        down->par = ps;
        down->soundType = SoundType::water;
        Frame();
        // The component adds the button itself when it finds no item beside it; an item gets its
        // press through the touch instead.
        EXPECT_EQ(o->GetComponent<MyCollButton>() != nullptr, !item) << "a button only where there is no item";
        const Vector2 at = Px(o->transform()->position().x, 2);
        Touch(0, engine::TouchPhase::Began, at);
        // The button is pressed by a direct call, on top of the touch that an item answers.
        if (!item) o->GetComponent<MyCollButton>()->Press(at);
        EXPECT_TRUE(ps->isPlaying());
        AudioSourceItem* ch = ChannelOf("water");
        ASSERT_TRUE(Sounds(ch));
        EXPECT_FALSE(ch->audioSource->loop);
        Touch(0, engine::TouchPhase::Ended, at);
        // Silences this pass's channel, so that the "water" found in the next pass is the one
        // started by its own press.
        AudioManager::Instance()->StopSound(ch);
        Seconds(0.1f);
    }
}

TEST_F(EffectsTest, ACollButtonDropsItsCopyUnderItselfAtThePressPoint) {
    engine::GameObject* o = Obj("Drum", LocRoot()->gameObject());
    // The depth of 3 is there to differ from the copy's: the copy hangs under the button but is
    // expected at world z 0, not at the button's depth.
    o->transform()->SetPosition({1, 1, 3});
    auto* btn = o->AddComponent<CollBtn_Effect>();
    btn->EffectItem = SparkTemplate();
    Frame();
    EXPECT_NE(o->GetComponent<engine::BoxCollider>(), nullptr) << "the button's own start adds a collider";
    btn->Press(Px(1.5f, 0.5f));
    btn->Release(Px(1.5f, 0.5f));
    // Searching below the button proves the parent as well as the copy. The position is then
    // compared in world space with the press point, not with the button's centre at (1, 1).
    engine::Transform* copy = o->transform()->Find("Spark_gameobjectPoolCollect(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->position().x, 1.5f, 1e-3);
    EXPECT_NEAR(copy->position().y, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(copy->position().z, 0);
}

TEST_F(EffectsTest, AContainerShowsItsEffectWhileItHoldsSomething) {
    auto* box = Box("Nest", _MyTitleEnum::ground, {0, -3, 0});
    engine::GameObject* sparkle = MakeObject("Sparkle", box->gameObject());
    sparkle->SetActive(false);
    box->gameObject()->AddComponent<Effect_Vessel>()->effectGameObj = sparkle;
    Toys* egg = NewToy("Egg", {-4, 2, 0});
    Frame();
    // Both changes are checked without a frame in between, so the effect has to follow the
    // container's calls directly and not by polling.
    box->InVessel(egg);
    EXPECT_TRUE(sparkle->activeSelf());
    egg->OutVessel(true);
    EXPECT_FALSE(sparkle->activeSelf());
}

TEST_F(EffectsTest, StillParticlesAreDrawnToTheTargetAfterTheDelayAndTheEmptySystemSwitchesOff) {
    engine::GameObject* target = Obj("Bar", LocRoot()->gameObject());
    target->transform()->SetPosition({4, 0, 0});
    engine::GameObject* o = Obj("Stars", LocRoot()->gameObject());
    o->SetActive(false);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->startSpeed = 0;
    ps->startLifetime = 2;
    // No emission of its own, so the three particles emitted by hand are the whole population and
    // the system can run empty.
    ps->SetRateOverTime(0);
    auto* mover = o->AddComponent<ParMove>();
    mover->target = target;
    o->SetActive(true);
    ps->Emit(3);
    // Returns -1 when no particle lives, a value that fails the position checks, so an emptied
    // system can't pass for one at rest.
    auto firstX = [&] {
        std::vector<engine::Particle> live;
        ps->GetParticles(live);
        return live.empty() ? -1.0f : live[0].position.x;
    };
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(firstX(), 0) << "held for delayTime";
    // At 1.1 s the particle must be under way but not yet there: past 0.5 and short of the target
    // at 4.
    Seconds(0.2f);
    EXPECT_GT(firstX(), 0.5f) << "drawn toward the target";
    EXPECT_LT(firstX(), 4);
    // This reaches 2.1 s, beyond the 2 s lifetime, so no particle can be left whether or not it
    // got to the target.
    Seconds(1.0f);
    EXPECT_FALSE(o->activeSelf()) << "no particle left";
    EXPECT_FALSE(mover->ParCanMove);
}

}  // namespace
