/*
 * Drags a make-up tool over figures with a simulated finger and checks when it makes a character
 * up. While the tool is held, a check at intervals looks for a head under its tip; two checks in a
 * row on the same head change the face, play the sound and effect, take the tool from the finger
 * and put it in the character's hand. The tests steer this by the number of frames the finger
 * rests at each place, so those frame counts belong to the 0.2 s check interval and must change
 * with it.
 */
#include <gtest/gtest.h>

#include "characters/HuaZhuang.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "frame/AudioSourceItem.h"
#include "tests/characters/BodyPartsWorld.h"

namespace {

// Figures' head points lie 1.0 above them. A tool's tip sits 0.5 above its
// centre and the drag holds the centre 0.2 above the finger, so a finger 0.7
// below a head point rests the tip on it.
class HuaZhuangTest : public BodyPartsWorld {
protected:
    static constexpr float kTipAboveFinger = 0.7f;

    void SetUp() override {
        BodyPartsWorld::SetUp();
        Template("Effect/Smoke_HuaZhuang", R"({"name": "Smoke_HuaZhuang"})");
        assets->Clip("Sounds/huaZhuang", 30);
        // The audio manager is destroyed and made again after the clip is added, so the instance
        // these tests use is created with the clip already there.
        engine::object::DestroyImmediate(AudioManager::Instance()->gameObject());
        AudioManager::Instance();
    }
    // The tip and the particle object are attached before the component is added and reset,
    // because the tool finds them among its children; nothing here assigns them. The frame at the
    // end lets it start up before a test presses it.
    HuaZhuang* Tool(engine::Vector3 at) {
        engine::GameObject* o = ItemObj("Brush", at);
        Obj("huaZhuangPoint", o)->transform()->SetLocalPosition({0, 0.5f, 0});
        Obj("Sparkle", o)->AddComponent<engine::ParticleSystem>();
        auto* t = o->AddComponent<HuaZhuang>();
        t->Reset();
        t->dragPlaySound = SoundType::huasa;
        Frame();
        return t;
    }
    // The finger that puts the tool's tip on the point.
    static engine::Vector2 FingerFor(engine::Vector3 tip) { return {tip.x, tip.y - kTipAboveFinger}; }
    static engine::Vector3 HeadPoint(Character* c) { return Head(c)->HitPointTf()->position(); }
    // Touches the tool at its present position, so the press lands on it wherever the test placed
    // it.
    void Press(HuaZhuang* t) {
        engine::Vector3 p = Pos(t);
        Touch(0, engine::TouchPhase::Began, Px(p.x, p.y));
    }
    // Each touch event takes one frame, so at sixty frames a second 30 frames are half a second,
    // enough for the checks near 0.2 s and 0.4 s.
    void HoldFrames(engine::Vector2 q, int frames) {
        for (int i = 0; i < frames; ++i) Touch(0, engine::TouchPhase::Moved, Px(q.x, q.y));
    }
    static bool MadeUp(Character* c) { return Face(c) == "huazhuang"; }
    // A loose tool has a null parent vessel; the cast then gives null and the answer is false.
    // Comparing Chara() tells one figure's hand from another's.
    static bool InHandOf(HuaZhuang* t, Character* c) {
        auto* hand = dynamic_cast<CharaHandVessel*>(t->parentVessel.Get());
        return hand && hand->Chara() == c;
    }
};

TEST_F(HuaZhuangTest, RestingTheTipOnAHeadForTwoChecksMakesUpTheCharacterAndPutsTheToolInItsHand) {
    Character* c = Figure("Shizi", {0, 0, 0});
    HuaZhuang* tool = Tool({4, -1, 0});
    Press(tool);
    EXPECT_TRUE(tool->effect->activeSelf()) << "its particles show while held";
    ASSERT_TRUE(tool->sourceItem);
    // Kept separately because the tool drops its own reference once the make-up is done, and the
    // sound item is still needed below to see that it stopped.
    engine::Ref<AudioSourceItem> loop = tool->sourceItem;
    EXPECT_EQ(loop->audioname, "huasa");
    HoldFrames(FingerFor(HeadPoint(c)), 30);
    ASSERT_TRUE(MadeUp(c));
    EXPECT_FALSE(c->canChangeFace);
    EXPECT_EQ(Played("huaZhuang"), 1);
    EXPECT_EQ(PooledOut("Smoke_HuaZhuang"), 1);
    EXPECT_TRUE(InHandOf(tool, c)) << "in the hand with the finger still down";
    // The finger has not been lifted yet: the tool lets go of it by itself, and the touch system
    // must count no held finger either.
    EXPECT_EQ(tool->FingerID, -1);
    EXPECT_FALSE(tool->touchOn);
    EXPECT_EQ(TF()->fingerCount, 0);
    EXPECT_FALSE(tool->isHitAllVessel);
    EXPECT_FALSE(tool->effect->activeSelf());
    EXPECT_FALSE(tool->sourceItem);
    EXPECT_FALSE(loop->audioSource->isPlaying()) << "the held sound stops";
    EXPECT_EQ(Face(c), "huazhuang") << "no happy face from the hand";

    c->ChangeFace(CharacterFace::kaixin);
    EXPECT_TRUE(MadeUp(c)) << "the face is locked while made up";
    Up(FingerFor(HeadPoint(c)));
    EXPECT_TRUE(InHandOf(tool, c)) << "lifting the finger afterwards does nothing more";
    // Longer than the make-up face lasts, so the ordinary face and the unlocked flag are both due
    // by now.
    Seconds(1.3f);
    EXPECT_EQ(Face(c), "moren") << "after the length of the make-up face";
    EXPECT_TRUE(c->canChangeFace);
    EXPECT_EQ(Played("huaZhuang"), 1);
}

TEST_F(HuaZhuangTest, PassingTheTipQuicklyOverAHeadDoesNothing) {
    Character* c = Figure("Shizi", {0, 0, 0});
    GroundLine(-3);
    HuaZhuang* tool = Tool({4, -1, 0});
    Press(tool);
    // Checks run at the press and every 0.2 s: on the head across only the
    // second one, away at the first and the third.
    HoldFrames(FingerFor(HeadPoint(c)), 17);
    // That makes 37 frames, about 0.62 s, so the checks near 0.4 s and 0.6 s both find the tip
    // away from the head.
    HoldFrames({4, -1}, 20);
    EXPECT_FALSE(MadeUp(c));
    EXPECT_TRUE(c->canChangeFace);
    Up({4, -1});
    EXPECT_EQ(tool->parentVessel.Get(), nullptr);
    EXPECT_TRUE(tool->isHitAllVessel);
    EXPECT_FALSE(tool->effect->activeSelf());
    EXPECT_FALSE(tool->sourceItem);
    EXPECT_EQ(Played("huaZhuang"), 0);
    Seconds(1.0f);
    EXPECT_NEAR(Pos(tool).y, -3.0f, 0.05f) << "dropped onto the ground like any toy";
}

TEST_F(HuaZhuangTest, MovingFromOneHeadToAnotherWaitsForTwoChecksOnTheSecond) {
    Character* a = Figure("Shizi", {-2, 0, 0});
    Character* b = Figure("Mao", {2, 0, 0});
    HuaZhuang* tool = Tool({0, -2, 0});
    Press(tool);
    // The check near 0.2 s finds the first head, the one near 0.4 s the second.
    HoldFrames(FingerFor(HeadPoint(a)), 17);
    HoldFrames(FingerFor(HeadPoint(b)), 14);
    EXPECT_FALSE(MadeUp(a));
    EXPECT_FALSE(MadeUp(b)) << "one check on the second head is not enough";
    // After 31 frames, about 0.52 s, the second head has been found once. Twelve more reach 0.72 s
    // and take in the check near 0.6 s, its second.
    HoldFrames(FingerFor(HeadPoint(b)), 12);
    EXPECT_FALSE(MadeUp(a));
    EXPECT_TRUE(MadeUp(b));
    EXPECT_TRUE(InHandOf(tool, b));
}

struct ReachCase {
    const char* name;
    CharacterFace frontFace;
    // Whether this tool is expected to make up the front figure. It is false for the figure that
    // already wears the make-up face, since the tool must then go to the back one.
    bool frontMadeUp;
};

TEST_F(HuaZhuangTest, TheFrontHeadWinsUnlessItsCharacterSleepsOrIsMadeUpAlready) {
    const ReachCase cases[] = {
        {"both awake", CharacterFace::moren, true},
        {"front asleep", CharacterFace::shui, false},
        {"front made up", CharacterFace::huazhuang, false},
    };
    for (const ReachCase& k : cases) {
        SCOPED_TRACE(k.name);
        Character* back = Figure("Shizi", {0, 0, 0});
        Character* front = Figure("Mao", {0.3f, 0, -1});
        front->ChangeFace(k.frontFace);
        HuaZhuang* tool = Tool({4, -1, 0});
        Press(tool);
        // The tip rests midway, 0.15 in x from either head point, so distance favours neither and
        // the smaller z of the front figure decides.
        HoldFrames(FingerFor((HeadPoint(back) + HeadPoint(front)) * 0.5f), 30);
        EXPECT_EQ(InHandOf(tool, front), k.frontMadeUp);
        EXPECT_EQ(InHandOf(tool, back), !k.frontMadeUp);
        EXPECT_EQ(MadeUp(back), !k.frontMadeUp);
        EXPECT_EQ(Face(front), k.frontMadeUp ? "huazhuang" : std::string(engine::EnumName(k.frontFace)));
        Up({4, -1});
        // The tool is destroyed first because it sits in the hand of one of the figures and would
        // otherwise go with it.
        for (engine::Component* o : std::initializer_list<engine::Component*>{tool, back, front})
            engine::object::DestroyImmediate(o->gameObject());
        Frame();
    }
}

TEST_F(HuaZhuangTest, AHeadOutOfReachOrOfASimplifiedFigureIsNoTarget) {
    Character* c = Figure("Shizi", {0, 0, 0});
    Character_DB* figure = Figure<Character_DB>("Xiaoche", {-4, 0, 0});
    HuaZhuang* tool = Tool({4, -1, 0});
    Press(tool);
    engine::Vector3 p = HeadPoint(c);
    // Each offset alone is within reach, as the 0.95 below shows, but together they give the root
    // of 0.49 + 0.5625, about 1.03, which is too far.
    HoldFrames(FingerFor({p.x + 0.7f, p.y + 0.75f, 0}), 2);
    EXPECT_EQ(tool->HitTouOnDrag(), nullptr) << "reach is measured in x and y together";
    // HitTouOnDrag is asked directly, and the few frames used here end well before the check at
    // 0.2 s, so no make-up interferes.
    HoldFrames(FingerFor({p.x + 0.95f, p.y, 0}), 1);
    EXPECT_EQ(tool->HitTouOnDrag(), Head(c));
    HoldFrames(FingerFor(Head(figure)->HitPointTf()->position()), 1);
    EXPECT_EQ(tool->HitTouOnDrag(), nullptr) << "a figure without a face";
    Up({4, -1});
}

}  // namespace
