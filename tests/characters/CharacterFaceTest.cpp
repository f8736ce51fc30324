/*
 * Drives a character's head through its faces and checks what plays on track 0 of the head's
 * animation state. The tests change a face through the character, let simulated frames pass, then
 * read the track or ask the character which face it shows. Timed faces are followed through
 * callbacks that count their calls. Some waits are random, so those tests check bounds instead of
 * exact times.
 */
#include <gtest/gtest.h>

#include "tests/characters/CharacterWorld.h"

namespace {

class CharacterFaceTest : public CharacterWorld {
protected:
    engine::SkeletonComponent* Head(Character* c) { return c->skeletonAni.Get(); }
    // Times, in seconds from now, at which the head starts the default face again.
    std::vector<float> MorenStarts(Character* c, float seconds) {
        std::vector<float> at;
        // The entry already playing is remembered first, so it does not count as a start. Entries
        // are compared by identity, not by name, which makes a replay of the same animation
        // visible.
        engine::TrackEntry* last = Head(c)->state().GetCurrent(0).get();
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            Frame();
            engine::TrackEntry* now = Head(c)->state().GetCurrent(0).get();
            // The frame has already run when the time is taken, so the first one (i = 0) counts as
            // 1/60 s.
            if (now != last && now && now->animationName() == "moren") at.push_back((i + 1) / 60.0f);
            last = now;
        }
        return at;
    }
};

struct FaceCase {
    CharacterFace face;
    float length;
    bool loops;
};

TEST_F(CharacterFaceTest, EachFacePlaysItsAnimationAndReportsItsLength) {
    // The lengths repeat those given to the head's skeleton data in CharacterWorld and must change
    // with them. The default face is the one case that does not loop.
    const FaceCase cases[] = {{CharacterFace::kaixin, 1, true},
                              {CharacterFace::chi, 0.8f, true},
                              {CharacterFace::shui, 2, true},
                              {CharacterFace::huazhuang, 1.2f, true},
                              {CharacterFace::moren, 1.5f, false}};
    Character* shizi = Chara<Character>("Shizi", 0);
    for (const FaceCase& k : cases) {
        SCOPED_TRACE(engine::EnumName(k.face));
        EXPECT_FLOAT_EQ(shizi->ChangeFace(k.face), k.length);
        auto entry = Head(shizi)->state().GetCurrent(0);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->animationName(), engine::EnumName(k.face));
        EXPECT_EQ(entry->loop(), k.loops);
        EXPECT_EQ(shizi->GetNowFace(), k.face);
    }
}

TEST_F(CharacterFaceTest, AnAnimationThatIsNoFaceReadsAsTheDefault) {
    Character* shizi = Chara<Character>("Shizi", 0);
    shizi->ChangeFace(CharacterFace::chi);
    // Set straight on the track, past ChangeFace. A remembered face would still read chi here, so
    // the result shows that the face is derived from the running animation.
    Head(shizi)->state().SetAnimation(0, "blink", false);
    EXPECT_EQ(shizi->GetNowFace(), CharacterFace::moren);
}

TEST_F(CharacterFaceTest, ATimedFaceCallsBackAfterTwoToFourSecondsUnlessAnotherFaceComesFirst) {
    Character* shizi = Chara<Character>("Shizi", 0);
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        int calls = 0;
        float at = -1;
        // With a length of -1 the wait is drawn at random, hence the fixed seeds and the bounds of
        // 2 and 4 seconds below.
        shizi->ChangeFaceAMinites(CharacterFace::chi, -1, [&] {
            ++calls;
            shizi->ChangeFace(CharacterFace::moren);
        });
        EXPECT_EQ(Face(shizi), "chi");
        // Gives up after 300 frames, one second past the longest wait, so a lost callback fails
        // the test instead of hanging it.
        for (int i = 1; i <= 5 * 60 && calls == 0; ++i) {
            Frame();
            if (calls) at = i / 60.0f;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_GE(at, 2.0f);
        // The callback comes on a frame, so it may be up to one frame late.
        EXPECT_LE(at, 4.0f + 1 / 60.0f);
    }
    int dropped = 0;
    shizi->ChangeFaceAMinites(CharacterFace::kaixin, 1.0f, [&] { ++dropped; });
    Seconds(0.5f);
    shizi->ChangeFace(CharacterFace::shui);
    // By now 2.5 s have passed since the timed face began. Its callback was due at 1 s, so it was
    // dropped, not merely delayed.
    Seconds(2);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(Face(shizi), "shui");
}

TEST_F(CharacterFaceTest, ALockedFaceNeitherChangesNorCallsBack) {
    Character* shizi = Chara<Character>("Shizi", 0);
    shizi->ChangeFace(CharacterFace::kaixin);
    shizi->SetFaceCanChanged(false);
    int calls = 0;
    // A refused change reports length 0.
    EXPECT_EQ(shizi->ChangeFace(CharacterFace::chi), 0);
    shizi->ChangeFaceAMinites(CharacterFace::chi, 0.5f, [&] { ++calls; });
    shizi->ChangeFaceAMinites(CharacterFace::chi, [&] { ++calls; });
    // Three seconds outlast both requests: 0.5 s for the first and the 0.8 s length of chi for the
    // second.
    Seconds(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Face(shizi), "kaixin");
}

TEST_F(CharacterFaceTest, TheTimedFaceOfItsOwnLengthCallsBackWhenTheAnimationEnds) {
    Character* shizi = Chara<Character>("Shizi", 0);
    int calls = 0;
    shizi->ChangeFaceAMinites(CharacterFace::shui, [&] { ++calls; });
    // shui lasts 2 s, so the checks at 1.9 s and 2.1 s enclose its end.
    Seconds(1.9f);
    EXPECT_EQ(calls, 0);
    Seconds(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CharacterFaceTest, TheDefaultFaceReplaysEveryThreeToSevenSecondsOnOneChain) {
    Character* shizi = Chara<Character>("Shizi", 0);
    shizi->ChangeFace(CharacterFace::moren);
    // Asked for twice on purpose: if the second call started another chain of replays, the two
    // would interleave and some gaps would fall below 3 s.
    shizi->ChangeFace(CharacterFace::moren);
    std::vector<float> at = MorenStarts(shizi, 40);
    // Even if each wait took the full 7 s, 40 s would hold five starts (5 * 7 = 35).
    ASSERT_GE(at.size(), 5u);
    float prev = 0;
    for (float t : at) {
        EXPECT_GE(t - prev, 3.0f - 1 / 60.0f);
        EXPECT_LE(t - prev, 7.0f + 1 / 60.0f);
        prev = t;
    }
}

TEST_F(CharacterFaceTest, ReplaysStopOnceAnotherFaceShowsAndGoOnWhileSwitchedOff) {
    Character* shizi = Chara<Character>("Shizi", 0);
    shizi->ChangeFace(CharacterFace::kaixin);
    // Ten seconds exceed the longest wait of 7 s, so a replay still pending would have shown up.
    EXPECT_TRUE(MorenStarts(shizi, 10).empty());
    shizi->ChangeFace(CharacterFace::moren);
    engine::TrackEntryPtr before = Head(shizi)->state().GetCurrent(0);
    shizi->gameObject()->SetActive(false);
    Seconds(7.1f);
    // The replay ran on the shared host while the character was off.
    EXPECT_NE(Head(shizi)->state().GetCurrent(0), before);
}

}  // namespace
