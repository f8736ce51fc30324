/*
 * Checks two vessels that act on what is put into them: a belt that carries an item along its path
 * points, and a grill that sizzles while it holds food. Items go in through InVessel directly,
 * without a drag, and the tests then step time and compare positions, log lines and sound
 * channels. The belt reports the end of a ride through onMoveFinished, which the fixture counts in
 * finished. The grill has to keep track of a channel that AudioManager may give to another sound.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/AudioManager.h"
#include "tests/play/SoundChannels.h"
#include "play/BarbecueVessel.h"
#include "play/ConveyorVessel.h"
#include "tests/play/FoodWorld.h"
#include "tests/support/LogLines.h"

using engine::Vector3;

namespace {

class ConveyorTest : public FoodWorld {
protected:
    int finished = 0;
    // The path (-4, 0), (0, 0), (4, 0) at speed 2.
    ConveyorVessel* NewBelt(ConveyorDirection direction) {
        auto* belt = Box<ConveyorVessel>("Belt", _MyTitleEnum::rock, {0, 0, 0}, {10, 2});
        Points(belt, {{-4, 0}, {0, 0}, {4, 0}});
        belt->speed = 2;
        belt->direction = direction;
        // The listener captures the fixture, so the belt must not outlive the test.
        belt->onMoveFinished.AddListener("count", [this](Goods*) { ++finished; });
        Frame();
        return belt;
    }
};

// Times are distance over speed 2 for an item landing at x = -1.5. To the right it is 1.5 units to
// x = 0, so 0.75 s, then 4 units in 2 s. To the left it is 2.5 units to x = -4, so 1.25 s, and the
// path ends there, so lastTime is 0. firstStep ends in the index of the point it goes to first.
struct BeltCase {
    ConveyorDirection direction;
    float firstX, firstTime;  // the end of the landing segment it goes to first
    float lastX, lastTime;
    const char* firstStep;
};

TEST_F(ConveyorTest, AnItemRidesPointToPointAtTheBeltsSpeedAndFinishesOnce) {
    const BeltCase cases[] = {
        {ConveyorDirection::right, 0, 0.75f, 4, 2, "----------1"},
        {ConveyorDirection::left, -4, 1.25f, -4, 0, "----------0"},
    };
    for (const BeltCase& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.direction));
        finished = 0;
        // Lines from the case before would otherwise satisfy the log checks of this one.
        engine::LogSink::Get().Clear();
        ConveyorVessel* belt = NewBelt(c.direction);
        Toys* toy = NewToy("Box", {-1.5f, 0.5f, 0});
        // Dropped half a unit above the path, whose nearest point is (-1.5, 0).
        belt->InVessel(toy, {-1.5f, 0.5f, 0});
        Seconds(0.3f);
        EXPECT_NEAR(Pos(toy).x, -1.5f, 0.02f) << "first onto the nearest point of the path in 0.3 s";
        EXPECT_NEAR(Pos(toy).y, 0, 1e-3);
        EXPECT_NEAR(Pos(toy).z, 0, 1e-3) << "at world depth 0";
        EXPECT_TRUE(HasLogLine(engine::LogLevel::Info, c.firstStep));
        Seconds(c.firstTime / 2);
        // At half the time a linear move is halfway: x = -0.75 to the right and -2.75 to the left.
        EXPECT_NEAR(Pos(toy).x, (-1.5f + c.firstX) / 2, 0.05f) << "linear";
        Seconds(c.firstTime / 2);
        EXPECT_NEAR(Pos(toy).x, c.firstX, 0.05f);
        Seconds(c.lastTime);
        EXPECT_NEAR(Pos(toy).x, c.lastX, 1e-3);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(HasLogLine(engine::LogLevel::Info, "Box"));
        // A further second at the end of the path gives a repeated event the time to show up.
        Seconds(1);
        EXPECT_EQ(finished, 1) << "raised once";
        engine::object::Destroy(belt->gameObject());
        engine::object::Destroy(toy->gameObject());
        Frame();
    }
}

TEST_F(ConveyorTest, ABeltWithOnePointLandsTheItemWithoutARide) {
    auto* belt = Box<ConveyorVessel>("Belt", _MyTitleEnum::rock, {0, 0, 0}, {10, 2});
    Points(belt, {{0, 0.5f}});
    belt->onMoveFinished.AddListener("count", [this](Goods*) { ++finished; });
    Frame();
    Toys* toy = NewToy("Box", {1, 2, 0});
    belt->InVessel(toy, {1, 2, 0});
    // One point gives no segment to ride, so the toy stays with the belt, a warning is logged and
    // the finish event is not raised.
    Seconds(2);
    EXPECT_EQ(Holder(toy), "Belt");
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Warning, "fewer than two path points"));
}

class GrillTest : public FoodWorld {
protected:
    BarbecueVessel* NewGrill() {
        auto* grill = Box<BarbecueVessel>("Grill", _MyTitleEnum::food, {0, 0, 0}, {4, 2});
        grill->Reset();
        grill->soundType = SoundType::huasa;
        Frame();
        return grill;
    }
};

TEST_F(GrillTest, OneSizzleForAllTheFoodStoppedWhenTheLastFoodLeaves) {
    BarbecueVessel* grill = NewGrill();
    Food* a = NewFood("Meat", {-1, 0, 0});
    Food* b = NewFood("Fish", {1, 0, 0});
    grill->InVessel(a, {-1, 0, 0});
    grill->InVessel(b, {1, 0, 0});
    EXPECT_EQ(Played("huasa"), 1) << "a second food starts no second sizzle";
    // The channel is fetched while the sizzle plays, so the same one can be checked after each
    // food leaves.
    AudioSourceItem* sizzle = ChannelOf("huasa");
    ASSERT_TRUE(Sounds(sizzle));
    grill->GetOutVessel(a);
    EXPECT_TRUE(Sounds(sizzle));
    grill->GetOutVessel(b);
    EXPECT_FALSE(Sounds(sizzle));
}

TEST_F(GrillTest, AfterASwitchAwayTheSizzleComesBackAndAReusedChannelIsLeftAlone) {
    BarbecueVessel* grill = NewGrill();
    Food* meat = NewFood("Meat", {0, 0, 0});
    grill->InVessel(meat, {0, 0, 0});
    AudioSourceItem* sizzle = ChannelOf("huasa");
    ASSERT_TRUE(Sounds(sizzle));
    // Silences the grill from outside while the food is still in it, so the grill is left with a
    // channel that no longer plays its sizzle.
    AudioManager::Instance()->StopAllSound();
    Seconds(0.1f);
    AudioSourceItem* other = AudioManager::Instance()->PlaySound(SoundType::water, true);
    ASSERT_EQ(other, sizzle) << "the freed channel is reused";
    // The last food leaving normally stops the sizzle. Here the channel plays water, so the grill
    // has to notice that it is no longer its own.
    grill->GetOutVessel(meat);
    EXPECT_TRUE(Sounds(other)) << "the reused channel is not stopped";
    grill->InVessel(meat, {0, 0, 0});
    EXPECT_TRUE(Sounds(ChannelOf("huasa"))) << "the sizzle plays again";
    // One start for each time the food went in; the stop from outside must not keep the second
    // from playing.
    EXPECT_EQ(Played("huasa"), 2);
}

}  // namespace
