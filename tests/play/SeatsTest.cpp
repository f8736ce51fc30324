/*
 * Puts characters and toys into seats, a bed, a rope and a door, and checks pose, sound, holder
 * and release. Into usually starts it: the character leaves the row, is placed at a drop point and
 * handed straight to InVessel, after which frames run until its tweens end. GetOutVessel takes it
 * off again, while BackBan and BackScene stand for the trip to the tray and back. Timed checks
 * fall on either side of a tween's end, so changing a duration in a container means changing the
 * waits here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "frame/DoorType.h"
#include "frame/FindHelper.h"
#include "play/Bed_Vessel.h"
#include "play/Chair.h"
#include "play/Chair_RideHorse.h"
#include "play/CharaWing.h"
#include "play/isHandVessel.h"
#include "play/DragInDoor.h"
#include "play/SpineQQVessel.h"
#include "play/Vessel_Rope.h"
#include "tests/play/SeatsWorld.h"
#include "tests/support/LogLines.h"

using engine::Vector3;

namespace {

class SeatsTest : public SeatsWorld {
protected:
    // Counts the analytics records with this name since the trace was last cleared; each
    // comparison adds 0 or 1.
    static int Logged(const std::string& event) {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind("analytics")) n += r.value("name", "") == event;
        return n;
    }
    // A missing transform counts as inactive, so a false result alone does not prove that the
    // object exists.
    static bool Active(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }
};

struct SeatNameCase {
    const char* name;
    // How many dandelion events one sitting should log: 1 for the dandelion seat, 0 for a plain
    // one.
    int logged;
};

TEST_F(SeatsTest, ASeatBendsTheLegsOfACharacterAndStraightensThemWhenItLeaves) {
    for (const SeatNameCase& c : {SeatNameCase{Chair::kDandelionName, 1}, SeatNameCase{"Chair", 0}}) {
        SCOPED_TRACE(c.name);
        // Without this the plain chair's case would still count the event logged by the dandelion
        // seat.
        engine::Trace::Get().Clear();
        auto* seat = Seat<::Chair>(c.name, {-3, 0, 0});
        auto* zhu = Chara("Zhu", -2);
        Into(seat, zhu, {-3, 0, 0});
        EXPECT_EQ(Logged(Chair::kDandelionEvent), c.logged) << "only the dandelion seat is counted";
        // The legs turn gradually: 0.3 s is enough to reach -20 and 20, and 0.6 s to come back to
        // 0.
        Seconds(0.3f);
        EXPECT_NEAR(Z(zhu->LLeg_Tf), -20, 0.5f);
        EXPECT_NEAR(Z(zhu->RLeg_Tf), 20, 0.5f);
        seat->GetOutVessel(zhu);
        Seconds(0.6f);
        EXPECT_NEAR(Z(zhu->LLeg_Tf), 0, 0.5f) << "standing up turns the limbs back";
        EXPECT_EQ(Logged(Chair::kDandelionEvent), c.logged) << "taking a character off logs nothing";
        engine::object::Destroy(seat->gameObject());
        engine::object::Destroy(zhu->gameObject());
        Frame();
    }
}

TEST_F(SeatsTest, ASeatLeavesAnItemWithoutACharacterAlone) {
    auto* seat = Seat<::Chair>("Chair", {-3, 0, 0});
    Toys* toy = NewToy("Ball", {-3, 0, 0});
    // The seat still takes and releases the toy; only the leg bending has nothing to work on. An
    // empty holder name means that nothing holds it.
    seat->InVessel(toy, {-3, 0, 0});
    Seconds(0.5f);
    EXPECT_EQ(Holder(toy), "Chair");
    seat->GetOutVessel(toy);
    EXPECT_EQ(Holder(toy), "");
}

TEST_F(SeatsTest, ARideSeatHidesTheFarLegWhileRidingAndAcrossTheTray) {
    auto* horse = Seat<Chair_RideHorse>("Horse", {-3, 0, 0});
    auto* zhu = Chara("Zhu", -2);
    // Into returns while the landing is still running, so the leg is visible at first and hidden
    // only after the wait.
    Into(horse, zhu, {-3, 0, 0});
    EXPECT_TRUE(zhu->LLeg_Tf->activeSelf()) << "hidden once the landing ends";
    Seconds(1);
    ASSERT_EQ(Holder(zhu), "Horse");
    EXPECT_FALSE(zhu->LLeg_Tf->activeSelf());
    // The tray hooks are called directly, in the order of a real trip: showing the leg on the way
    // out, hiding it again on the return.
    horse->BackBan(zhu);
    EXPECT_TRUE(zhu->LLeg_Tf->activeSelf()) << "the leg shows in the tray";
    horse->BackScene(zhu);
    EXPECT_FALSE(zhu->LLeg_Tf->activeSelf());
    horse->GetOutVessel(zhu);
    EXPECT_TRUE(zhu->LLeg_Tf->activeSelf());
}

TEST_F(SeatsTest, ASwingPlaysItsAnimationsForAnyItemAndKeepsTheRidersTurnAcrossTheTray) {
    auto* swing = Seat<SpineQQVessel>("Swing", {-3, 0, 0});
    swing->skeleton = Obj("Rope", swing->gameObject())->AddComponent<engine::SkeletonAnimation>();
    swing->skeleton->SetSkeletonDataAsset(engine::SkeletonDataAsset::Create("swing", {{"fly", 1}, {"rest", 1}}));
    swing->addName = "fly";
    swing->removeName = "rest";
    Toys* toy = NewToy("Ball", {-3, 0, 0});
    swing->InVessel(toy, {-3, 0, 0});
    // The track is fetched anew on each call, because starting another animation replaces the
    // current entry.
    auto track = [&] { return swing->skeleton->state().GetCurrent(0); };
    ASSERT_TRUE(track());
    EXPECT_EQ(track()->animationName(), "fly");
    EXPECT_TRUE(track()->loop());
    swing->GetOutVessel(toy);
    EXPECT_EQ(track()->animationName(), "rest");
    EXPECT_TRUE(track()->loop());

    auto* zhu = Chara("Zhu", -2);
    Into(swing, zhu, {-3, 0, 0});
    Seconds(1);
    // Any tilt other than 0 would do. BackBan has to remember the 15 degrees before levelling the
    // rider, or BackScene would have nothing to restore.
    zhu->transform()->SetLocalEulerAngles({0, 0, 15});
    swing->BackBan(zhu);
    EXPECT_NEAR(Z(zhu->transform()), 0, 1e-3) << "level in the tray";
    swing->BackScene(zhu);
    EXPECT_NEAR(Z(zhu->transform()), 15, 1e-3) << "its turn on the swing again";
}

class BedTest : public SeatsTest {
protected:
    // The number of points decides where a sleeper ends up: with one it is moved onto (3.5, 0.5),
    // with two it stays where it was dropped. Z_Particle sits two levels down and starts switched
    // off, so the bed has to search deeply for it and switch it on.
    Bed_Vessel* NewBed(bool particles = true, int points = 1) {
        auto* bed = Box<Bed_Vessel>("Bed", _MyTitleEnum::justCharacter, {3, 0, 0}, {4, 2});
        bed->Reset();
        if (points == 1) Points(bed, {{3.5f, 0.5f}});
        else Points(bed, {{2, 0}, {4, 0}});
        if (particles) Obj("Z_Particle", Obj("Fx", bed->gameObject()))->SetActive(false);
        Frame();
        return bed;
    }
    engine::Transform* Zs(Bed_Vessel* bed) { return FindHelper::FindChild(bed->transform(), "Z_Particle"); }
    // The bed may play either of two snores, so both names are tried; the result is null when
    // neither has a channel.
    static AudioSourceItem* Snore() {
        AudioSourceItem* ch = ChannelOf("zz1");
        return ch ? ch : ChannelOf("zz2");
    }
};

TEST_F(BedTest, ASleeperSnoresWithZsAndItsSleepFaceAndWakesWhenTakenOut) {
    for (bool particles : {true, false}) {
        SCOPED_TRACE(particles ? "with Zs" : "without Zs");
        Bed_Vessel* bed = NewBed(particles);
        auto* zhu = Chara("Zhu", -2);
        CharaVessel* hand = zhu->lArm_Hand.Get();
        Into(bed, zhu, {2, 0, 0});
        AudioSourceItem* snore = Snore();
        ASSERT_TRUE(Sounds(snore)) << "zz1 or zz2, looping";
        EXPECT_TRUE(snore->audioSource->loop);
        EXPECT_EQ(Face(zhu), "shui");
        EXPECT_FALSE(hand->canHitVessel) << "the body parts take nothing while it sleeps";
        if (particles) {
            EXPECT_TRUE(Active(Zs(bed)));
        }
        // The move from (2, 0) to the bed's point takes 0.3 s; the extra 0.05 s makes sure it has
        // ended.
        Seconds(0.35f);
        EXPECT_NEAR(zhu->transform()->position().x, 3.5f, 1e-3) << "onto the bed's point in 0.3 s";
        EXPECT_NEAR(zhu->transform()->position().y, 0.5f, 1e-3);

        bed->GetOutVessel(zhu);
        EXPECT_FALSE(Sounds(snore));
        EXPECT_EQ(Face(zhu), "moren");
        // The hand must take things again after waking, or the character could hold nothing from
        // then on.
        EXPECT_TRUE(hand->canHitVessel);
        if (particles) {
            EXPECT_FALSE(Active(Zs(bed)));
        }
        engine::object::Destroy(bed->gameObject());
        engine::object::Destroy(zhu->gameObject());
        Seconds(0.1f);
    }
}

TEST_F(BedTest, WakingLeavesALoopAloneThatTookTheSnoringChannelMeanwhile) {
    Bed_Vessel* bed = NewBed();
    auto* zhu = Chara("Zhu", -2);
    Into(bed, zhu, {2, 0, 0});
    AudioSourceItem* snore = Snore();
    ASSERT_TRUE(Sounds(snore));
    // This frees the channel while the sleeper is still in bed, and the next loop then gets that
    // same channel. On waking, the bed must therefore check what the channel is playing now
    // instead of just stopping it.
    AudioManager::Instance()->StopAllSound();
    Seconds(0.1f);
    AudioSourceItem* other = AudioManager::Instance()->PlaySound(SoundType::huasa, true);
    ASSERT_EQ(other, snore) << "the freed channel is reused";
    bed->GetOutVessel(zhu);
    EXPECT_TRUE(Sounds(other)) << "the other loop keeps playing";
    EXPECT_EQ(other->audioname, "huasa");

    // The same character goes back to bed, which shows that the lost channel left nothing behind
    // that blocks a new snore.
    Into(bed, zhu, {2, 0, 0});
    EXPECT_TRUE(Sounds(Snore())) << "the next sleeper snores again";
}

TEST_F(BedTest, ABedWithTwoPointsLeavesTheSleeperWhereItWasDropped) {
    Bed_Vessel* bed = NewBed(true, 2);
    auto* zhu = Chara("Zhu", -2);
    Into(bed, zhu, {2.5f, 0.2f, 0});
    // Read after the landing call, so the later comparison covers only what happens during the
    // half second in bed.
    const int order = zhu->ThisSortingOrder();
    Seconds(0.5f);
    EXPECT_NEAR(zhu->transform()->position().x, 2.5f, 1e-3);
    EXPECT_NEAR(zhu->transform()->position().y, 0.2f, 1e-3);
    EXPECT_EQ(zhu->ThisSortingOrder(), order) << "not re-sorted";
    EXPECT_EQ(Face(zhu), "shui");
}

TEST_F(BedTest, TheQuiltFoldsBackAndForthAndIgnoresTapsWhileMoving) {
    auto* bed = Box<Bed_Vessel>("Bed", _MyTitleEnum::justCharacter, {3, 0, 0}, {4, 2});
    bed->Reset();
    bed->quilt = Obj("Quilt", bed->gameObject());
    // Opening shrinks the quilt's height from 1 to 0.4; closing brings it back to 1.
    bed->openScale = {1, 0.4f, 1};
    MyCollButton* button = bed->gameObject()->AddComponent<MyCollButton>();
    Frame();
    bed->QuiltClick();
    // The opened state flips at once, while the button stays blocked until the fold has ended.
    EXPECT_TRUE(bed->IsOpened());
    EXPECT_FALSE(button->canClick);
    Seconds(0.25f);
    // This calls the method directly instead of going through the blocked button, so QuiltClick
    // itself must refuse it. Otherwise the quilt would count as closed halfway through opening.
    bed->QuiltClick();
    EXPECT_TRUE(bed->IsOpened()) << "a tap while folding is ignored";
    Seconds(0.3f);
    EXPECT_NEAR(bed->quilt->transform()->localScale().y, 0.4f, 1e-3);
    EXPECT_TRUE(button->canClick);
    bed->QuiltClick();
    Seconds(0.55f);
    EXPECT_FALSE(bed->IsOpened());
    EXPECT_NEAR(bed->quilt->transform()->localScale().y, 1, 1e-3);
}

// A drop point and the pose expected from it. The position is local to the rope, and leftArm tells
// which arm should have turned to armZ.
struct RopeCase {
    const char* what;
    float dropX, dropY;
    float bodyZ, x, y, armZ;
    bool leftArm;
};

// The rope at x 5, its top point at local (0, 2), its bottom at (0, -2).
TEST_F(SeatsTest, ACharacterHangsOnTheSideItWasDroppedWithinTheRopesEnds) {
    // The side comes from the drop's x against the rope's 5, and exactly 5 counts as right. Height
    // is kept between the two points: a drop at (4.2, -1) gives x -0.15, y -1 and a turn of 22,
    // while one at y 3.5 is brought down to 2.
    const RopeCase cases[] = {
        {"right of the rope", 5.5f, 0.5f, -22, 0.15f, 0.5f, -80, true},
        {"exactly at the rope", 5, 0, -22, 0.15f, 0, -80, true},
        {"left of the rope", 4.2f, -1, 22, -0.15f, -1, 80, false},
        {"above the top", 5.3f, 3.5f, -22, 0.15f, 2, -80, true},
        {"below the bottom", 4.5f, -3, 22, -0.15f, -2, 80, false},
    };
    for (const RopeCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rope = Box<Vessel_Rope>("Rope", _MyTitleEnum::justCharacter, {5, 0, 0}, {1, 6});
        rope->Reset();
        Points(rope, {{5, 2}, {5, -2}});
        Frame();
        auto* zhu = Chara("Zhu", -2);
        Into(rope, zhu, {c.dropX, c.dropY, 0});
        // At 0.2 s the body must be partly turned, between 1 and 21 degrees either way; by 0.35 s
        // it has reached 22. A pose set in one go would fail here.
        Seconds(0.2f);
        EXPECT_GT(std::abs(Z(zhu->transform())), 1) << "moving";
        EXPECT_LT(std::abs(Z(zhu->transform())), 21);
        Seconds(0.15f);
        engine::Transform* tf = zhu->transform();
        EXPECT_NEAR(Z(tf), c.bodyZ, 0.01f);
        EXPECT_NEAR(tf->localPosition().x, c.x, 1e-3);
        EXPECT_NEAR(tf->localPosition().y, c.y, 1e-3);
        EXPECT_NEAR(Z(c.leftArm ? zhu->lArm_Tf : zhu->rArm_Tf), c.armZ, 0.01f);
        // Zhu hangs below the rope: it goes first, then the rope.
        engine::object::Destroy(zhu->gameObject());
        Frame();
        engine::object::Destroy(rope->gameObject());
        Frame();
    }
}

class DoorTest : public SeatsTest {
protected:
    // The destination comes from a separate component on the same object, so a door made here
    // leads to DragonDen.
    DragInDoor* NewDoor() {
        auto* door = Box<DragInDoor>("Door", _MyTitleEnum::door, {6, 0, 0}, {2, 3});
        door->Reset();
        door->gameObject()->AddComponent<DoorType>()->nextSceneNameType = SceneNameType::DragonDen;
        Frame();
        return door;
    }
    // Each started switch writes one error-level line with this text, so the line count serves as
    // the number of switches.
    static int Pushes() { return LogLineCount(engine::LogLevel::Error, "PushSelectRoom"); }
};

TEST_F(DoorTest, ACharacterDroppedIntoTheDoorGoesThroughAndWaitsInTheTrayFreeToBeTaken) {
    DragInDoor* door = NewDoor();
    auto* zhu = Chara("Zhu", -2);
    Into(door, zhu, {6, 0, 0});
    EXPECT_TRUE(zhu->isThroughDoor);
    EXPECT_EQ(Root()->nextSceneName, SceneNameType::DragonDen);
    // The location being left is pushed, so one pass through the door from SelectRoom adds exactly
    // one entry.
    ASSERT_EQ(Root()->sceneNameLayer.size(), 1u);
    EXPECT_EQ(Root()->sceneNameLayer.back(), SceneNameType::SelectRoom);
    EXPECT_NEAR(zhu->transform()->position().x, 6, 1e-3) << "the door moves nothing";
    // 0.45 s is just before the move to the tray at 0.5 s, and the next wait ends just after it,
    // at 0.55 s.
    Seconds(0.45f);
    EXPECT_FALSE(InRow(zhu));
    Seconds(0.1f);
    EXPECT_TRUE(InRow(zhu)) << "into the tray after 0.5 s";
    EXPECT_EQ(door->itemCount, 0) << "out of the door first";
    EXPECT_FALSE(zhu->parentVessel);
    // Neither the current holder nor the list of earlier ones may still mention the door, or the
    // character would not be free to be dragged later.
    EXPECT_TRUE(zhu->wasInVessels.empty());
    EXPECT_EQ(Pushes(), 1);

    // Arrived where no point receives it, it is pulled out of the row and dragged.
    Visit(SceneNameType::DragonDen);
    Seconds(0.1f);
    EXPECT_FALSE(zhu->isThroughDoor);
    ASSERT_TRUE(InRow(zhu));
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Vector3 p = zhu->transform()->position();
    // Touches are given in pixels, so the character's world position is converted with the camera
    // in use after the switch.
    auto screen = [cam](float x, float y) {
        const engine::Vector3 s = cam->WorldToScreenPoint({x, y, 0});
        return engine::Vector2{s.x, s.y};
    };
    Touch(0, engine::TouchPhase::Began, screen(p.x, p.y));
    // The finger rises 2.5 units in steps, as a real drag would, which pulls the character out of
    // the row.
    for (float dy : {0.5f, 1.2f, 1.8f, 2.5f}) Touch(0, engine::TouchPhase::Moved, screen(p.x, p.y + dy));
    EXPECT_FALSE(InRow(zhu));
    EXPECT_TRUE(zhu->canMove);
    // Still 0 and not -1: dragging it away must not take it out of the door a second time.
    EXPECT_EQ(door->itemCount, 0);
}

TEST_F(DoorTest, ASecondCharacterForcedDownOverTheDoorDuringTheSwitchStartsNoOtherSwitch) {
    DragInDoor* door = NewDoor();
    GroundLine(-2);
    auto* zhu = Chara("Zhu", -2);
    auto* mao = Chara("Mao", 2);
    mao->PutInScene({0, 0, 0}, nullptr);
    Seconds(1);
    const engine::Vector3 at = mao->transform()->position();
    // The second finger goes down on Mao and ends over the door's centre at (6, 0) without being
    // lifted. Mao is thus still being dragged when Zhu enters and starts the switch.
    Touch(1, engine::TouchPhase::Began, Px(at.x, at.y));
    for (float x : {2.0f, 4.0f, 6.0f}) Touch(1, engine::TouchPhase::Moved, Px(x, 0));
    Into(door, zhu, {6, 0, 0});
    Frame();
    EXPECT_EQ(Pushes(), 1) << "one switch";
    EXPECT_EQ(Root()->sceneNameLayer.size(), 1u);
    EXPECT_NE(Holder(mao), "Door") << "the door takes nothing while the switch runs";
    EXPECT_FALSE(mao->isThroughDoor);
    // Only Zhu is counted, and it is still inside because its 0.5 s wait for the tray has just
    // begun.
    EXPECT_EQ(door->itemCount, 1);
}

TEST_F(DoorTest, TheDoorRefusesItemsThatAreNoCharacter) {
    DragInDoor* door = NewDoor();
    Toys* toy = NewToy("Ball", {6, 0, 0});
    EXPECT_FALSE(door->CanInVessel(toy));
    auto* zhu = Chara("Zhu", -2);
    EXPECT_TRUE(door->CanInVessel(zhu));
    // The same character was accepted one line earlier, so the loading flag alone causes the
    // refusal.
    Root()->isLoadingScene = true;
    EXPECT_FALSE(door->CanInVessel(zhu));
    Root()->isLoadingScene = false;
}

TEST_F(SeatsTest, AWingToyIsForTheWingFirstAndGetsAPointWhenItHasNone) {
    for (bool hasPoint : {true, false}) {
        SCOPED_TRACE(hasPoint ? "with a point" : "without");
        // Errors are counted per round, so lines from the previous one must go.
        engine::LogSink::Get().Clear();
        engine::GameObject* o = Obj("Wing", LocRoot()->gameObject());
        Obj("Feather", o);
        // The point lies one level deeper than the toy's own children, so finding it takes a
        // search through the whole subtree.
        if (hasPoint) Obj(CharaWing::kPointName, Obj("Deep", o));
        CharaWing* wing = o->AddComponent<CharaWing>();
        wing->Reset();
        ASSERT_FALSE(wing->hitCharaTitles.empty());
        EXPECT_EQ(wing->hitCharaTitles.front(), _MyTitleEnum::characters_Wing);
        EXPECT_EQ(LogLineCount(engine::LogLevel::Error, CharaWing::kNoPoint), hasPoint ? 0 : 1);
        if (!hasPoint) {
            EXPECT_EQ(o->transform()->GetChild(0)->gameObject()->name(), CharaWing::kPointName) << "added as the first child";
            EXPECT_NEAR(o->transform()->GetChild(0)->localPosition().x, 0, 1e-6);
        }
        // Reset may run more than once on the same toy and must not insert the wing kind again.
        wing->Reset();
        EXPECT_EQ(std::count(wing->hitCharaTitles.begin(), wing->hitCharaTitles.end(), _MyTitleEnum::characters_Wing), 1);
    }
}

TEST_F(SeatsTest, AHandLookToyShowsItsClosedLookAtTouchDownAndGainsTheHandKindOnce) {
    Toys* toy = NewToy("Book", {-3, 0, 0});
    toy->hitCharaTitles = {_MyTitleEnum::characters_Tou};
    Obj("Open", toy->gameObject());
    isHandVessel* marker = toy->gameObject()->AddComponent<isHandVessel>();
    Frame();
    engine::GameObject* open = toy->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(open->activeSelf());
    EXPECT_TRUE(open->GetComponent<engine::SpriteRenderer>()) << "child 0 gets a renderer for the open look";
    // The open look is forced on so that the touch-down below has something to undo.
    marker->ShowOpen(true);
    // Two touches in a row show that the second adds nothing: the list goes from one kind to two
    // and stays there.
    for (int i = 0; i < 2; ++i) toy->MyOnTouchDown.Invoke();
    EXPECT_FALSE(open->activeSelf()) << "the closed look at touch-down";
    EXPECT_TRUE(toy->GetComponent<engine::SpriteRenderer>()->enabled());
    ASSERT_EQ(toy->hitCharaTitles.size(), 2u) << "the hand kind is added only once";
    EXPECT_EQ(toy->hitCharaTitles.back(), _MyTitleEnum::characters_hand);

    // With a second child present, the next touch drops the front entry, so the list shrinks from
    // head and hand kinds to the hand kind alone.
    Obj("Second", toy->gameObject());
    toy->MyOnTouchDown.Invoke();
    ASSERT_EQ(toy->hitCharaTitles.size(), 1u) << "carrying two, the first kind goes";
    EXPECT_EQ(toy->hitCharaTitles.front(), _MyTitleEnum::characters_hand);
}

}  // namespace
