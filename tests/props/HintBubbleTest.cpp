/*
 * Runs a thought bubble and a pointing hand frame by frame and checks their timing. The bubble
 * fixture builds its object switched off; switching it on starts a loop of random wait, pop-in,
 * breathing and shrink. Because the waits are random, the tests read the recorded show and hide
 * times and look up the scale relative to them. The hand fixture steps a fixed tapping cycle and
 * reads the hand's angle and the number of bursts in the trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "props/hints/HintBubble.h"
#include "props/hints/HintHand.h"
#include "tests/props/EffectsWorld.h"

namespace {

// A bubble "Bubble" under a switched-off "Thinker"; each frame's bubble scale
// and the times of the show and hide callbacks are recorded.
class HintBubbleTest : public EffectsWorld {
protected:
    HintBubble* hint = nullptr;
    engine::Transform* bubble = nullptr;
    // One scale is added after each frame, so scales[0] belongs to 1/60 s and scales[59] to 1 s. A
    // time under half a frame has no sample and would wrap the index in ScaleAt.
    std::vector<float> shows, hides, scales;
    // Moves on only after Frame returns, so a callback raised inside a frame still sees that
    // frame's start; hence the extra 1/60 in both callbacks.
    float now = 0;

    void SetUp() override {
        EffectsWorld::SetUp();
        engine::GameObject* o = Obj("Thinker", LocRoot()->gameObject());
        o->SetActive(false);
        bubble = MakeObject("Bubble", o)->transform();
        hint = o->AddComponent<HintBubble>();
        hint->hintBubble = bubble->gameObject();
        // Raised inside the frame that ends at now + one frame.
        hint->onShowHint = [this] { shows.push_back(now + 1.0f / 60); };
        hint->onHideHint = [this] { hides.push_back(now + 1.0f / 60); };
    }
    void Run(float seconds) {
        // The added half rounds to the nearest frame, so 0.3 s gives 18 frames even if the product
        // lands just under 18. Zero seconds runs none.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) {
            Frame();
            now += 1.0f / 60;
            scales.push_back(Scale());
        }
    }
    float Scale() const { return bubble->localScale().x; }
    // The recorded scale at time t.
    float ScaleAt(float t) const { return scales[static_cast<std::size_t>(t * 60 + 0.5f) - 1]; }
};

TEST_F(HintBubbleTest, WithTheDefaultsItPopsInBreathesStaysAndShrinks) {
    hint->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Scale(), 0);
    // Long enough for one whole showing: a start within about 3 s plus at most 8.3 s until the
    // hide.
    Run(12);
    ASSERT_GE(shows.size(), 1u);
    const float shown = shows[0];
    EXPECT_LE(shown, HintBubble::kStartWindow + 1.0f / 60) << "within the random start window";
    // A bubble shown in the first frame has no earlier sample to look up.
    if (shown > 2.0f / 60) {
        EXPECT_FLOAT_EQ(ScaleAt(shown - 1.0f / 60), 0);
    }

    const float full = shown + HintBubble::kPopInSeconds;
    EXPECT_NEAR(ScaleAt(full + 1.0f / 60), 1.1f, 0.01f) << "popped in to the max in 0.4 s";
    EXPECT_NEAR(ScaleAt(full + 0.5f), 1.0f, 0.01f) << "InOutSine is half-way at half the period";
    EXPECT_NEAR(ScaleAt(full + 1), 0.9f, 0.01f) << "down to the min in 1 s";
    EXPECT_NEAR(ScaleAt(full + 2), 1.1f, 0.01f) << "and back up in the next";

    ASSERT_GE(hides.size(), 1u);
    const float hidden = hides[0];
    EXPECT_GE(hidden - shown, 6 + HintBubble::kShrinkSeconds - 0.02f);
    EXPECT_LE(hidden - shown, 8 + HintBubble::kShrinkSeconds + 0.02f);
    EXPECT_FLOAT_EQ(ScaleAt(hidden), 0);
    const float before = ScaleAt(hidden - HintBubble::kShrinkSeconds - 1.0f / 60);
    EXPECT_GE(before, 0.9f - 1e-3f) << "still breathing until the 0.3 s shrink";
    EXPECT_LE(before, 1.1f + 1e-3f);

    // A second showing is not certain within 12 s: a hide at 11 s plus a pause of 2 s already lies
    // past the end.
    if (shows.size() > 1) {
        EXPECT_GE(shows[1] - hidden, 2 - 0.02f) << "the pause between showings";
        EXPECT_LE(shows[1] - hidden, 3 + 0.02f);
    }
}

TEST_F(HintBubbleTest, ShowHintWhileShownRestartsWithoutAShrink) {
    hint->gameObject()->SetActive(true);
    Run(3.5f);
    ASSERT_EQ(shows.size(), 1u);
    // Brings the clock to at least 1.5 s after the showing, when the pop-in is over and the bubble
    // breathes. Shown at 2.8 s, it runs 0.8 s more; shown at 0.2 s, it runs nothing.
    Run(shows[0] + 1.5f - now > 0 ? shows[0] + 1.5f - now : 0);
    const float called = now;
    const std::size_t from = scales.size();
    hint->ShowHint(2);
    // Covers the longest wait of 5 s, yet ends before the new showing could reach its own hide, at
    // least 6.3 s after it starts.
    Run(5.2f);
    EXPECT_TRUE(hides.empty()) << "no shrink, so no hide";
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_GE(shows[1] - called, 2 - 0.02f) << "the delay, then the start window";
    EXPECT_LE(shows[1] - called, 5 + 0.02f);
    for (std::size_t i = from; i < scales.size(); ++i) ASSERT_GE(scales[i], 0.9f - 1e-3f) << "kept breathing at " << i;
}

TEST_F(HintBubbleTest, HideHintShrinksFromTheCurrentScaleAndDisablingEndsTheLoop) {
    hint->gameObject()->SetActive(true);
    Run(3.5f);
    ASSERT_EQ(shows.size(), 1u);
    bool finished = false;
    hint->HideHint([&finished] { finished = true; });
    // One frame short of the shrink's end; the two frames that follow step across it, leaving a
    // frame of tolerance on each side.
    Run(HintBubble::kShrinkSeconds - 1.0f / 60);
    EXPECT_FALSE(finished);
    Run(2.0f / 60);
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_TRUE(hides.empty()) << "only the loop's shrink raises onHideHint";

    hint->ShowHint(0);
    Run(4);
    ASSERT_EQ(shows.size(), 2u);
    hint->gameObject()->SetActive(false);
    Run(HintBubble::kShrinkSeconds + 1.0f / 60);
    EXPECT_FLOAT_EQ(Scale(), 0) << "disabling shrinks the bubble";
    // Longer than a showing and its pause together, so a loop still alive would have shown the
    // bubble again.
    Run(20);
    EXPECT_EQ(shows.size(), 2u) << "and ends the loop";
}

// A hand "Hand" and its burst "ClickHint" under "Pointer", found by the preset.
class HintHandTest : public EffectsWorld {
protected:
    HintHand* hand = nullptr;
    engine::Transform* handTf = nullptr;

    void SetUp() override {
        EffectsWorld::SetUp();
        engine::GameObject* o = Obj("Pointer", LocRoot()->gameObject());
        handTf = MakeObject("Hand", o)->transform();
        handTf->gameObject()->SetActive(false);
        engine::ParticleSystem* burst = Particles(o, "ClickHint", 0, 0);
        // Keeps the particles from playing by themselves, so the play calls counted by Bursts come
        // from the taps.
        burst->playOnAwake = false;
        burst->loop = false;
        burst->duration = 0.1f;
        hand = o->AddComponent<HintHand>();
        hand->Reset();
        Frame();
        engine::Trace::Get().Clear();
    }
    float Z() { return ZRotation(handTf); }
    int Bursts() { return PlayCalls("Pointer/ClickHint"); }
};

TEST_F(HintHandTest, OneTapTakesOnePointEightSecondsAndItsPressEndsInABurst) {
    ASSERT_TRUE(hand->hand_Tf && hand->Click_Partic);
    hand->ClickHint();
    EXPECT_TRUE(handTf->gameObject()->activeSelf());
    Seconds(0.1f);
    EXPECT_NEAR(Z(), HintHand::kLiftedZ, 1e-3) << "still for 0.2 s";
    EXPECT_EQ(Bursts(), 0);
    Seconds(0.45f);
    EXPECT_NEAR(Z(), 0, 1e-3) << "pressed down after 0.2 + 0.3 s";
    EXPECT_EQ(Bursts(), 1);
    Seconds(0.8f);
    EXPECT_NEAR(Z(), HintHand::kLiftedZ, 1e-3) << "lifted from 1 s to 1.3 s";
    // This reaches 3.15 s. The second tap starts at 1.8 s and bursts at 2.3 s, while a third burst
    // would come only at 4.1 s.
    Seconds(1.8f);
    EXPECT_EQ(Bursts(), 2) << "one burst a tap";
}

TEST_F(HintHandTest, StopClickHintMidPressLeavesTheHandUprightWithNoBurst) {
    hand->ClickHint();
    // The press runs from 0.2 s to 0.5 s, so this stops half-way through it, before the burst.
    Seconds(0.35f);
    const float mid = Z();
    ASSERT_GT(mid, HintHand::kLiftedZ + 1) << "pressing";
    ASSERT_LT(mid, -1);
    hand->StopClickHint();
    EXPECT_FLOAT_EQ(Z(), 0);
    // More than one 1.8 s cycle, so a tapping that was still running would have moved the hand and
    // burst again.
    Seconds(3);
    EXPECT_FLOAT_EQ(Z(), 0) << "the tapping ended";
    EXPECT_EQ(Bursts(), 0);
    EXPECT_TRUE(handTf->gameObject()->activeSelf()) << "the hand stays visible";
}

}  // namespace
