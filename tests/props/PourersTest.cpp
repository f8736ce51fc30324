/*
 * Presses, releases and clicks the pouring props in a simulated world and checks, at chosen
 * moments, which cups are filled, which streams show and which loops sound. Game time moves on
 * only through Seconds and Frame, so the waits in a test add up to one timeline and each check
 * sits just before or just after an expected change. Held pourers find what is under them by
 * polling their reach, while the drink machine and the juice press react to what enters their
 * holder. The trace and the sound channels outlive a single pass of a loop, so a case clears the
 * trace before it counts sounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/tween/TweenAnimation.h"
#include "play/MyCollButton.h"
#include "props/pourers/JuiceFruit.h"
#include "props/pourers/JuiceMachine.h"
#include "props/pourers/WaterMechine.h"
#include "props/pourers/WaterPool.h"
#include "tests/props/PourersWorld.h"
#include "tests/support/LogLines.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class PourersTest : public PourersWorld {};

// The kettle stands at (0, 2) with its reach 2 below it, over a cup at the origin.
TEST_F(PourersTest, AKettleFillsOnlyAnEmptyCupWithItsDrinkThatStaysUnderTheStreamAcrossAPoll) {
    // Pourer hangs the reach 2 below the item, so a kettle at y 2 has its reach centred on the
    // origin, where the cups are placed.
    Kettle* kettle = Pourer<Kettle>("Kettle", {0, 2, 0}, "WaterColl");
    auto* toy = kettle->GetComponent<Toys>();
    struct Case {
        const char* what;
        std::vector<std::string> drinks;
        bool full;
        bool leavesEarly;
        bool filled;
    };
    // The full cup lists water as well as milk, so only its being full can keep the kettle from
    // filling it. The last cup is empty, so only its list of drinks can.
    const Case cases[] = {
        {"a cup that stays", {"water"}, false, false, true},
        {"a cup that leaves after 0.3 s", {"water"}, false, true, false},
        {"a full cup", {"milk", "water"}, true, false, false},
        {"a cup without the drink", {"milk"}, false, false, false},
    };
    for (const Case& c : cases) {
        Cup* cup = DrinkCup("Cup", {0, 0, 0}, c.drinks, false);
        // The cup is made empty and then given milk by name, so the later check can tell that the
        // milk is still the drink it shows.
        if (c.full) cup->ChangeCupState(std::string("milk"));
        engine::Trace::Get().Clear();
        Press(toy);
        Seconds(0.3f);
        // The cup leaves at 0.3 s, between the polls at 0 and 0.5 s, so the first poll sees it and
        // the second does not.
        if (c.leavesEarly) cup->transform()->SetPosition({6, 0, 0});
        // This brings the clock to 0.45 s, just short of the second poll; the next wait ends at
        // 0.55 s, just past it. A cup that stayed has then been seen twice and is filled.
        Seconds(0.15f);
        EXPECT_FALSE(Shown(cup, "water")) << c.what << ": not before the second poll";
        Seconds(0.1f);
        EXPECT_EQ(Shown(cup, "water"), c.filled) << c.what;
        EXPECT_EQ(cup->isEmpty, !c.full && !c.filled) << c.what;
        if (c.full) {
            EXPECT_TRUE(Shown(cup, "milk")) << c.what;
        }
        if (c.leavesEarly) {
            // Back at 0.55 s: the polls at 1 s and 1.5 s both see it.
            cup->transform()->SetPosition({0, 0, 0});
            // From 0.55 s this runs to 1.45 s, when only the poll at 1 s has seen the returned
            // cup. The following 0.1 s takes in the poll at 1.5 s, which fills it.
            Seconds(0.9f);
            EXPECT_FALSE(Shown(cup, "water"));
            Seconds(0.1f);
            EXPECT_TRUE(Shown(cup, "water")) << "back under the stream it is seen by two polls in a row";
        }
        // Two more polls pass over the cup in this second. The sound count stays at 1 because a
        // filled cup is no longer empty and is left alone.
        Seconds(1.0f);
        EXPECT_EQ(Played("addCoffee"), (c.filled || c.leavesEarly) ? 1 : 0) << c.what << ": filled once";
        Up(Vector2{0, 2});
        Seconds(0.5f);
        // The old cup has to be gone before the next pass puts another one at the same spot, or
        // the reach would cover both.
        engine::object::Destroy(cup->gameObject());
        Frame();
    }
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Info, "True--------------"));
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Info, "False"));
}

TEST_F(PourersTest, AKettleReleasedHidesItsStreamDisablesItsReachStopsPouringAndOnlyItsOwnLoop) {
    Kettle* kettle = Pourer<Kettle>("Kettle", {0, 2, 0}, "WaterColl");
    // A loop of its own choosing lets the test find the kettle's channel by that clip and later
    // start a different loop beside it.
    kettle->dragSoundType = SoundType::waterPool;
    engine::GameObject* lid = MakeObject("Lid", kettle->gameObject());
    // The tweens are built when the component wakes.
    lid->SetActive(false);
    auto* anim = lid->AddComponent<engine::TweenAnimation>();
    // The entry moves the lid from local y 0 to 1 in 0.2 s, so the 0.3 s waits after the lift and
    // after the release both outlast it.
    engine::TweenAnimationEntry up;
    up.type = engine::TweenAnimationType::LocalMove;
    up.endValueV3 = {0, 1, 0};
    up.duration = 0.2f;
    anim->tweens = {up};
    // Without autoPlay the lid rests until the kettle starts it. Without autoKill the finished
    // tween is kept, which the release needs in order to play it backwards.
    anim->autoPlay = false;
    anim->autoKill = false;
    lid->SetActive(true);
    Frame();
    auto* toy = kettle->GetComponent<Toys>();
    auto* reach = Child(kettle, "WaterColl")->GetComponent<engine::BoxCollider>();
    EXPECT_FALSE(reach->enabled()) << "the reach is off at rest";

    Press(toy);
    EXPECT_TRUE(reach->enabled());
    EXPECT_TRUE(Active(kettle, "Waterdrops"));
    EXPECT_TRUE(Sounds(ChannelOf("waterPool")));
    Seconds(0.3f);
    EXPECT_NEAR(lid->transform()->localPosition().y, 1, 1e-4) << "the lid's tween restarted at the lift";

    // A location switch stops every sound; a freed channel may then carry another loop.
    AudioManager::Instance()->StopAllSound();
    Seconds(0.1f);
    // The kettle's own loop has already been stopped here. A release that stopped whatever its old
    // channel now carries would silence this one.
    AudioSourceItem* other = AudioManager::Instance()->PlaySound(SoundType::dropWater, true);
    Up(Vector2{0, 2});
    EXPECT_TRUE(Sounds(other)) << "the release stops only the kettle's own loop";
    EXPECT_FALSE(reach->enabled());
    EXPECT_FALSE(Active(kettle, "Waterdrops"));
    Seconds(0.3f);
    EXPECT_NEAR(lid->transform()->localPosition().y, 0, 1e-4) << "played backwards at the release";

    // The cup arrives only after the release and then waits 1.5 s, three times the poll interval,
    // so a poll left running would have filled it.
    Cup* cup = DrinkCup("Cup", {0, 0, 0}, {"water"}, false);
    Seconds(1.5f);
    EXPECT_TRUE(cup->isEmpty) << "no pouring after the release";
}

TEST_F(PourersTest, AnItemOfTheKettlesKindThatIsNoCupIsSkipped) {
    Kettle* kettle = Pourer<Kettle>("Kettle", {0, 2, 0}, "WaterColl");
    // The puddle has the same kind as the kettle's drink but carries no Cup. It lies at the centre
    // of the reach and the cup 0.2 to the side, so both are inside the box, which extends 0.5 each
    // way.
    Food* puddle = NewFood("Puddle", {0, 0, 0}, FoodEnum::water);
    Cup* cup = DrinkCup("Cup", {0.2f, 0, 0}, {"water"}, false);
    engine::Trace::Get().Clear();
    Press(kettle->GetComponent<Toys>());
    Seconds(1.2f);
    EXPECT_TRUE(Shown(cup, "water")) << "the cup beside it is still filled";
    // One sound for the one cup: the puddle neither counts as a filling nor ends the search before
    // the cup's turn.
    EXPECT_EQ(Played("addCoffee"), 1);
    EXPECT_TRUE(puddle->gameObject()->activeSelf());
}

// The pourer at (0, 2) with its reach 2 below; a tilting part "Can" under it.
TEST_F(PourersTest, ATiltingPourerReportsWhatStayedUnderItsStreamThroughEachPollAndTiltsWhileHeld) {
    // Two intervals show that the poll follows holdDuration. Every wait below is a share of it:
    // with 0.25 the checks fall at 0.2, 0.3 and 0.55 s, around the reports at 0.25 and 0.5 s.
    for (float interval : {0.5f, 0.25f}) {
        Topple* topple = Pourer<Topple>("Topple", {0, 2, 0}, "HitColl");
        topple->holdDuration = interval;
        engine::GameObject* can = MakeObject("Can", topple->gameObject());
        topple->dragRotateTf = can;
        std::vector<std::string> heard;
        // The callback keeps a reference to heard, which lives for one pass only. The pourer is
        // destroyed at the end of the pass, while heard still exists.
        topple->onHitIn = [&heard](engine::Collider* c) { heard.push_back(c->gameObject()->name()); };
        Food* stays = NewFood("Stays", {0, 0, 0}, FoodEnum::water);
        Food* passes = NewFood("Passes", {0.2f, 0, 0}, FoodEnum::water);
        // The fire stays under the stream throughout but is of another kind, so its name must not
        // turn up in heard.
        Food* fire = NewFood("Fire", {-0.2f, 0, 0}, FoodEnum::fire);
        auto* reach = Child(topple, "HitColl")->GetComponent<engine::BoxCollider>();
        EXPECT_FALSE(Active(topple, "Waterdrops")) << interval << ": the stream is hidden at start";
        EXPECT_FALSE(reach->enabled());

        Press(topple->GetComponent<Toys>());
        EXPECT_TRUE(Active(topple, "Waterdrops"));
        EXPECT_TRUE(Sounds(ChannelOf("dropWater")));
        Seconds(interval * 0.5f);
        // Moved away halfway through the first interval, this one was there at the lift but not at
        // the poll, and so is not reported.
        passes->transform()->SetPosition({8, 0, 0});
        Seconds(interval * 0.5f - 0.05f);
        EXPECT_TRUE(heard.empty()) << interval << ": nothing before a whole interval";
        Seconds(0.1f);
        EXPECT_EQ(heard, std::vector<std::string>{"Stays"}) << interval;
        EXPECT_NEAR(can->transform()->localEulerAngles().z, 45, 1e-3) << interval;
        Seconds(interval);
        EXPECT_EQ(heard, (std::vector<std::string>{"Stays", "Stays"})) << interval << ": once per interval";

        // The channel is taken while the loop still plays, so that the check after the release
        // asks about that same channel.
        AudioSourceItem* channel = ChannelOf("dropWater");
        Up(Vector2{0, 2});
        EXPECT_FALSE(Sounds(channel));
        EXPECT_FALSE(Active(topple, "Waterdrops"));
        EXPECT_FALSE(reach->enabled());
        Seconds(0.25f);
        EXPECT_NEAR(can->transform()->localEulerAngles().z, 0, 1e-3) << interval;
        Seconds(interval * 2);
        EXPECT_EQ(heard.size(), 2u) << interval << ": no report after the release";
        // Foods left behind would lie under the next pourer too and add their names to its list.
        // The tilting part is a child of the pourer and goes with it.
        for (engine::Component* c : std::vector<engine::Component*>{topple, stays, passes, fire})
            engine::object::Destroy(c->gameObject());
        Seconds(0.5f);
    }
}

// A vessel at (4, 0) that also carries the drink machine, with a child named after the drink as
// its stream. Tests put cups in and take them out by calling the vessel directly, so time counts
// from the exact moment of entry.
class DrinkMachineTest : public PourersTest {
protected:
    WaterMechine* machine = nullptr;
    Vessel* holder = nullptr;
    engine::Transform* stream = nullptr;
    void SetUp() override {
        PourersTest::SetUp();
        holder = Box<Vessel>("Machine", _MyTitleEnum::coffeeCup, {4, 0, 0});
        MakeObject("coffee", holder->gameObject());
        machine = holder->gameObject()->AddComponent<WaterMechine>();
        // The name matches both the child object and the drink in the cups' lists. It is set
        // before the first frame, ahead of the check that the stream starts hidden.
        machine->waterName = "coffee";
        Frame();
        stream = holder->transform()->Find("coffee");
    }
    // The stream's height scale serves as its state: 0 is hidden, 1 is fully grown, and values
    // between mean it is still growing.
    float StreamY() { return stream->localScale().y; }
};

TEST_F(DrinkMachineTest, ACupPutInIsFilledOnceAfterTheStreamGrewAndTheStreamHidesAfter) {
    EXPECT_EQ(stream->localScale(), (Vector3{1, 0, 1})) << "hidden at start";
    Cup* cup = NewCup("Cup", {4, 0, 0}, {"coffee"}, false);
    engine::Trace::Get().Clear();
    // From this entry the checks fall at 0.45, 0.85, 0.93, 1.08 and 1.18 s. They bracket the
    // stream's start at 0.5 s, its full height at 0.8 s, the filling at 0.9 s and the hiding at
    // 1.1 s.
    holder->InVessel(cup, {4, 0, 0});
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(StreamY(), 0) << "the stream waits 0.5 s";
    Seconds(0.4f);
    EXPECT_NEAR(StreamY(), 1, 1e-4) << "grown in 0.3 s";
    EXPECT_EQ(Played("coffeeMechine"), 1);
    EXPECT_TRUE(cup->isEmpty) << "not before 0.9 s";
    Seconds(0.08f);
    EXPECT_TRUE(Shown(cup, "coffee"));
    EXPECT_FALSE(cup->isEmpty);
    Seconds(0.15f);
    EXPECT_NEAR(StreamY(), 1, 1e-4) << "still pouring until 1.1 s";
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(StreamY(), 0);
    // The filled cup stays in the machine for two more seconds, long enough for a second round to
    // show up in the sound count.
    Seconds(2);
    EXPECT_EQ(Played("coffeeMechine"), 1) << "one fill per entry";
}

TEST_F(DrinkMachineTest, ACupTakenOutEarlyStaysEmptyAndTheStreamHidesAtOnce) {
    // At 0.3 s the stream has not begun; at 0.7 s it is growing. Leaving has to cancel the waiting
    // step in the first case and the running growth in the second.
    for (float out : {0.3f, 0.7f}) {
        Cup* cup = NewCup("Cup", {4, 0, 0}, {"coffee"}, false);
        holder->InVessel(cup, {4, 0, 0});
        Seconds(out);
        holder->GetOutVessel(cup);
        EXPECT_FLOAT_EQ(StreamY(), 0) << out;
        // This wait goes well past 0.9 and 1.1 s after the entry, so a filling or a stream that
        // was still pending would be seen.
        Seconds(1.5f);
        EXPECT_TRUE(cup->isEmpty) << out;
        EXPECT_FLOAT_EQ(StreamY(), 0) << out;
        engine::object::Destroy(cup->gameObject());
        Frame();
    }
}

TEST_F(DrinkMachineTest, AFullCupOrOneWithoutTheDrinkIsLeftAsItIs) {
    struct Case {
        std::vector<std::string> drinks;
        bool full;
    };
    // The first cup can take coffee but is full; the second is empty but knows only milk. Each
    // fails one condition alone.
    for (const Case& c : {Case{{"coffee"}, true}, Case{{"milk"}, false}}) {
        Cup* cup = NewCup("Cup", {4, 0, 0}, c.drinks, c.full);
        engine::Trace::Get().Clear();
        holder->InVessel(cup, {4, 0, 0});
        Seconds(1.5f);
        EXPECT_EQ(cup->isEmpty, !c.full);
        EXPECT_EQ(Played("coffeeMechine"), 0);
        EXPECT_FLOAT_EQ(StreamY(), 0);
        // The cup leaves the vessel before it is destroyed, so the next pass finds the vessel
        // empty.
        holder->GetOutVessel(cup);
        engine::object::Destroy(cup->gameObject());
        Frame();
    }
}

// A tap whose water and puddle are child objects and whose button sits on the same object. Make
// chooses whether it starts open; the tests then click the button directly and read the state from
// the two scales.
class TapTest : public PourersTest {
protected:
    WaterPool* tap = nullptr;
    MyCollButton* button = nullptr;
    engine::Transform* water = nullptr;
    engine::Transform* puddle = nullptr;
    void Make(bool open) {
        engine::GameObject* o = Obj("Tap", LocRoot()->gameObject());
        // Set up as a scene file would, before the tap is first enabled.
        o->SetActive(false);
        o->AddComponent<engine::BoxCollider>();
        water = MakeObject("Water", o)->transform();
        puddle = MakeObject("Puddle", o)->transform();
        // This is the start size the puddle grows from and shrinks back to. It must be set before
        // the tap is enabled, since the tap then changes the scale to nothing or to full.
        puddle->SetLocalScale({0.2f, 0.2f, 1});
        button = o->AddComponent<MyCollButton>();
        tap = o->AddComponent<WaterPool>();
        tap->Reset();
        // The flag is set after Reset, so no default can replace it, and before the object is
        // enabled, when the tap takes up its starting state.
        tap->isOpenWater = open;
        o->SetActive(true);
        Frame();
    }
    float PuddleX() { return puddle->localScale().x; }
};

TEST_F(TapTest, OpeningGrowsTheWaterThenThePuddleFromItsStartSizeAndClosingShrinksItAway) {
    Make(false);
    EXPECT_EQ(water->localScale(), (Vector3{1, 0, 1}));
    EXPECT_EQ(puddle->localScale(), (Vector3{0, 0, 0})) << "closed, the puddle is gone";

    // Counted from this click, the checks fall at 0.25, 0.55, 1.55 and 2.65 s. The water grows
    // until 0.5 s and the puddle from then until 2.5 s, so at 1.55 s it must be well between 0.2
    // and 1.
    button->OnMouseClick();
    EXPECT_TRUE(tap->isOpenWater);
    EXPECT_TRUE(Sounds(ChannelOf("waterPool")));
    Seconds(0.25f);
    EXPECT_GT(water->localScale().y, 0.2f);
    EXPECT_LT(water->localScale().y, 0.99f) << "growing over 0.5 s";
    EXPECT_FLOAT_EQ(PuddleX(), 0);
    Seconds(0.3f);
    EXPECT_NEAR(PuddleX(), 0.2f, 0.05f) << "the puddle appears at its start size";
    Seconds(1.0f);
    EXPECT_GT(PuddleX(), 0.3f);
    EXPECT_LT(PuddleX(), 0.95f) << "growing over 2 s";
    Seconds(1.1f);
    EXPECT_EQ(puddle->localScale(), (Vector3{1, 1, 1}));

    AudioSourceItem* channel = ChannelOf("waterPool");
    button->OnMouseClick();
    EXPECT_FALSE(tap->isOpenWater);
    EXPECT_FALSE(Sounds(channel));
    Frame();
    EXPECT_FLOAT_EQ(water->localScale().y, 0) << "the water stops at once";
    // The puddle shrinks for 2 s: just before that it is still above 0.2, and at about 2.1 s it is
    // gone. It never dwindles smoothly to nothing, but drops from 0.2 to 0 at the end.
    Seconds(1.9f);
    EXPECT_GT(PuddleX(), 0.2f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(PuddleX(), 0) << "shrunk to its start size over 2 s, then gone";

    // Reopened while it still shrinks: the puddle grows on from where it is.
    button->OnMouseClick();
    // The water needs 0.5 s, so the puddle gets 0.1 s of growth, then 1 s of its 2 s shrinking.
    // After the last click it has had only about 0.05 s to grow, so the bound of 0.25 sits just
    // above the start size of 0.2.
    Seconds(0.6f);
    button->OnMouseClick();
    Seconds(1.0f);
    button->OnMouseClick();
    Seconds(0.55f);
    EXPECT_GT(PuddleX(), 0.25f) << "not put back to the start size";
}

TEST_F(TapTest, AnOpenTapStartsFullAndSoundsEachTimeItComesBack) {
    Make(true);
    EXPECT_EQ(water->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(puddle->localScale(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(Sounds(ChannelOf("waterPool")));
    // With every channel silenced first, a loop heard after the object comes back must have been
    // started by its return.
    AudioManager::Instance()->StopAllSound();
    Seconds(0.1f);
    tap->gameObject()->SetActive(false);
    tap->gameObject()->SetActive(true);
    AudioSourceItem* again = ChannelOf("waterPool");
    EXPECT_TRUE(Sounds(again));

    tap->gameObject()->SetActive(false);
    tap->gameObject()->SetActive(true);
    Seconds(0.1f);
    int loops = 0;
    // Slots can be empty or free, so both are ruled out before the name is compared. A return that
    // started a second loop beside the first would make the count 2.
    for (const auto& r : AudioManager::Instance()->SourceItems)
        loops += r && !r->IsFree() && r->audioname == "waterPool" && Sounds(r.Get());
    EXPECT_EQ(loops, 1) << "coming back while still sounding keeps one loop";
}

// A juice press at x 4 linked to a separate kettle holder at x 7. A fruit dropped into the press
// changes its juice, and the press passes the name, picture and stream colour on to the kettle in
// that holder.
class JuicePressTest : public PourersTest {
protected:
    JuiceMachine* press = nullptr;
    Vessel* kettleHolder = nullptr;
    std::shared_ptr<engine::Sprite> orangeSpr = Spr(), grapeSpr = Spr(), orangeKettle = Spr(), grapeKettle = Spr();
    // The sprites are compared by pointer. Each call makes a new object, so the four can be told
    // apart although their rectangles are equal.
    static std::shared_ptr<engine::Sprite> Spr() { return engine::Sprite::CreateWithoutTexture({0, 0, 10, 10}); }

    void SetUp() override {
        PourersTest::SetUp();
        GroundLine(-1);
        press = Box<JuiceMachine>("Press", _MyTitleEnum::juiceFruit, {4, 0, 0});
        engine::GameObject* juice = MakeObject("Juice", press->gameObject());
        press->juiceSR = juice->AddComponent<engine::SpriteRenderer>();
        kettleHolder = Box<Vessel>("KettleHolder", _MyTitleEnum::CoffeeKettle, {7, 0, 0});
        press->juiceKettleVessel = kettleHolder;
        // An entry holds the fruit kind, the press picture, the kettle picture and the stream
        // colour. Only orange and purple grape are listed; the mango test relies on its kind
        // having no entry.
        press->juiceInfos = {{JuiceMachine::JuiceFruitType::orange, orangeSpr, orangeKettle, {1, 0.5f, 0, 1}},
                             {JuiceMachine::JuiceFruitType::grape_Purple, grapeSpr, grapeKettle, {0.5f, 0, 1, 1}}};
        Frame();
    }
    Kettle* JuiceKettle() {
        Kettle* kettle = Pourer<Kettle>("JuiceKettle", {7, 0, 0}, "WaterColl");
        // The press recolours the stream under this "Kettle" child. Pourer has already made
        // another "Waterdrops" directly on the item, so Stream has to look up the longer path.
        engine::GameObject* look = MakeObject("Kettle", kettle->gameObject());
        look->AddComponent<engine::SpriteRenderer>();
        MakeObject("Waterdrops", look)->AddComponent<engine::ParticleSystem>();
        return kettle;
    }
    Food* Fruit(const std::string& name, JuiceMachine::JuiceFruitType type, engine::Vector3 at) {
        Food* fruit = NewFood(name, at);
        JuiceFruit* tag = fruit->gameObject()->AddComponent<JuiceFruit>();
        // The kind is set before Reset runs, so Reset must leave that field alone or the grape
        // would lose its kind.
        tag->juiceFruitType = type;
        tag->Reset();
        return fruit;
    }
    engine::SpriteRenderer* Look(Kettle* k) { return Child(k, "Kettle")->GetComponent<engine::SpriteRenderer>(); }
    engine::ParticleSystem* Stream(Kettle* k) {
        return Child(k, "Kettle/Waterdrops")->GetComponent<engine::ParticleSystem>();
    }
};

TEST_F(JuicePressTest, AFruitDroppedInRespawnsAndTurnsThePressAndItsKettleToItsJuiceWhichTheKettlePours) {
    EXPECT_EQ(press->juiceSR->sprite(), orangeSpr) << "the press shows its juice at start";
    Kettle* kettle = JuiceKettle();
    kettleHolder->InVessel(kettle->GetComponent<Toys>(), {7, 0, 0});
    Seconds(0.5f);
    EXPECT_EQ(kettle->waterName, "orange") << "a kettle landing in its holder takes the current juice";
    EXPECT_EQ(Look(kettle)->sprite(), orangeKettle);
    // Smokes counts the pooled copies, active or not, so 0 means that no smoke has been made at
    // all up to here.
    EXPECT_EQ(Smokes(), 0) << "no smoke for the start";

    Food* grape = Fruit("Grape", JuiceMachine::JuiceFruitType::grape_Purple, {-3, 0, 0});
    Drag(grape, {{0, 0}, {4, 0}});
    EXPECT_EQ(Smokes(), 2);
    EXPECT_EQ(press->nowJuiceType, JuiceMachine::JuiceFruitType::grape_Purple);
    EXPECT_EQ(press->juiceSR->sprite(), grapeSpr);
    // The kettle's drink is the kind's enum name, spelled exactly as in a cup's list. That shared
    // spelling is what lets the kettle fill the cup below.
    EXPECT_EQ(kettle->waterName, "grape_Purple");
    EXPECT_EQ(Look(kettle)->sprite(), grapeKettle);
    EXPECT_EQ(Stream(kettle)->startColor, (engine::Color{0.5f, 0, 1, 1}));
    Seconds(2.0f);
    EXPECT_NEAR(Pos(grape).x, -3, 1e-3) << "the fruit is back where it came from";
    EXPECT_NEAR(grape->transform()->localScale().x, 1, 1e-4);

    // The kettle's reach is 2 below (7, 0), right on this cup. The cup accepts both juices, so the
    // kettle's current drink alone decides which one appears, and 0.6 s covers the polls at 0 and
    // 0.5 s.
    Cup* cup = DrinkCup("Cup", {7, -2, 0}, {"grape_Purple", "orange"}, false);
    Press(kettle->GetComponent<Toys>());
    Seconds(0.6f);
    EXPECT_TRUE(Shown(cup, "grape_Purple"));
    EXPECT_FALSE(Shown(cup, "orange"));
}

TEST_F(JuicePressTest, AFruitWithoutAnEntryMakesTheSmokesAndChangesNothingElse) {
    Kettle* kettle = JuiceKettle();
    kettleHolder->InVessel(kettle->GetComponent<Toys>(), {7, 0, 0});
    Seconds(0.5f);
    Food* mango = Fruit("Mango", JuiceMachine::JuiceFruitType::mango_green, {-3, 0, 0});
    Drag(mango, {{0, 0}, {4, 0}});
    // The smokes come from the drop itself and do not depend on an entry; the juice, the picture
    // and the kettle's drink do. The fruit still returns to x -3.
    EXPECT_EQ(Smokes(), 2);
    EXPECT_EQ(press->nowJuiceType, JuiceMachine::JuiceFruitType::orange);
    EXPECT_EQ(press->juiceSR->sprite(), orangeSpr);
    EXPECT_EQ(kettle->waterName, "orange");
    Seconds(2.0f);
    EXPECT_NEAR(Pos(mango).x, -3, 1e-3);
}

}  // namespace
