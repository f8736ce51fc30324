/*
 * Puts items into containers, mostly by direct calls to InVessel and HitVessel, and checks who
 * holds an item, where it comes to rest and in which order the events fire. The events go to the
 * fixture's shared log as "<object>:<event>" lines, which a test clears before the step it is
 * about and then compares. The cases cover full, pass-through and switched-off containers, and the
 * timed hold that a dragged item starts on a container.
 */
#include <gtest/gtest.h>

#include "tests/play/DropWorld.h"

using engine::Vector3;
using T = _MyTitleEnum;

namespace {

// Logs the drag-over hold as a trash can's lid would move.
class LidVessel : public Vessel {
public:
    // Not owned; a test points it at the fixture's log before the first signal, as both hooks
    // write through it unchecked.
    std::vector<std::string>* out = nullptr;
    void InHitSth_Drag() override { out->push_back("lid up"); }
    void RemoveHitSth_Drag() override { out->push_back("lid down"); }
};

class VesselTest : public DropWorld {};

TEST_F(VesselTest, AFullContainerPushesItsOldestOutInTheDocumentedOrder) {
    Vessel* box = Box("Box", T::rock, {0, 0, 0});
    box->maxCount = 1;
    Box("Shelf", T::shelf, {0, -3, 0});
    Toys* a = NewToy("A", {0, 0, 0});
    Toys* b = NewToy("B", {0, 0.5f, 0});
    box->InVessel(a);
    // Drops the lines of A's own entry, so the log holds only what B's entry causes.
    log.clear();
    bool landingStartedFirst = false;
    // The full event is the last step of the push, so a landing tween already active on B here
    // shows that B's landing was started before A was reported.
    box->onVesselFull.AddListener("t", [&](engine::Transform*) { landingStartedFirst = b->moveY_Tween.IsActive(); });
    box->InVessel(b, {0, 0.5f, 0});
    // A leaves and B is in before A gets its new holder, and the full event closes the sequence.
    // The box therefore still counts one item afterwards.
    EXPECT_EQ(log, (Log{"A:out Box", "Box:removed A", "B:in Box", "Box:added B", "A:in Shelf", "Shelf:added A",
                        "Box:full A"}));
    EXPECT_TRUE(landingStartedFirst);
    EXPECT_EQ(box->itemCount, 1);
    EXPECT_EQ(Holder(b), "Box");
    EXPECT_EQ(Holder(a), "Shelf");
    Seconds(1);
    EXPECT_EQ(log.back(), "Shelf:fin A");
}

TEST_F(VesselTest, AFullContainerThatMayNotPushOutRefusesAndTheDropGoesOn) {
    Vessel* box = Box("Box", T::rock, {0, 0, 0});
    box->maxCount = 1;
    // The box is full and may not push A out, so B's drop has to go past it to the shelf at y -3.
    box->canOverride = false;
    Box("Shelf", T::shelf, {0, -3, 0});
    Toys* a = NewToy("A", {0, 0, 0});
    Toys* b = NewToy("B", {0, 0.5f, 0});
    box->InVessel(a);
    EXPECT_FALSE(box->CanInVessel(b));
    Lifted(b);
    b->HitVessel();
    EXPECT_EQ(Holder(a), "Box");
    EXPECT_EQ(Holder(b), "Shelf");
    EXPECT_EQ(box->itemCount, 1);
}

// One overflow rule and the expected end of A, which is pushed out from (0, 0).
struct OverflowCase {
    SetFull rule;
    const char* holder;  // of the pushed-out item, "" for none
    float x, y;          // where it comes to rest
};

TEST_F(VesselTest, EachOverflowRuleMovesThePushedOutItemItsWayAndThenReportsIt) {
    // With noMove A stays at (0, 0), with useGroundLine it falls to -4, and with useEndPos it goes
    // to (3, -1). The two box rules end on the shelf's line at y -2, straight below at x 0 or
    // under the end point at x 3.
    const OverflowCase cases[] = {
        {SetFull::noMove, "", 0, 0},        {SetFull::useGroundLine, "", 0, -4}, {SetFull::useEndPos, "", 3, -1},
        {SetFull::toOtherBox, "Shelf", 0, -2}, {SetFull::endPosOtherBox, "Shelf", 3, -2},
    };
    GroundLine(-4);
    // Ten units wide, so that it also lies under x 3. Its points set the resting height to -2
    // instead of its centre's -3.
    Vessel* shelf = Box("Shelf", T::shelf, {0, -3, 0}, {10, 2});
    Points(shelf, {{-5, -2}, {5, -2}});
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.rule)));
        Vessel* box = Box("Box", T::rock, {0, 0, 0});
        box->maxCount = 1;
        box->howDoWenSetFull = c.rule;
        box->endPos = {3, -1, 0};
        Toys* a = NewToy("A", {0, 0, 0});
        Toys* b = NewToy("B", {0, 0, 0});
        box->InVessel(a);
        // Lets A settle, so that its own landing does not mix with the push.
        Seconds(0.5f);
        log.clear();
        box->InVessel(b);
        EXPECT_EQ(log.back(), "Box:full A");
        Seconds(2);
        EXPECT_EQ(Holder(a), c.holder);
        EXPECT_NEAR(Pos(a).x, c.x, 1e-3);
        EXPECT_NEAR(Pos(a).y, c.y, 1e-3);
        for (engine::GameObject* o : {box->gameObject(), a->gameObject(), b->gameObject()}) o->SetActive(false);
        Frame();
    }
}

TEST_F(VesselTest, AnItemSentToTheEndPointFallsWhileItSlidesOrMovesThereWhenNotAbove) {
    // The end point is at y -1, so the start at 1 is above it and the start at -2 below, which
    // takes the other way of moving.
    const float starts[] = {1, -2};
    for (float startY : starts) {
        Vessel* box = Box("Box", T::rock, {0, startY, 0});
        box->maxCount = 1;
        box->howDoWenSetFull = SetFull::useEndPos;
        box->endPos = {3, -1, 0};
        Toys* a = NewToy("A", {0, startY, 0});
        box->InVessel(a);
        Seconds(0.5f);
        box->InVessel(NewToy("B", {0, startY, 0}));
        // Depth follows the end height at once.
        EXPECT_FLOAT_EQ(Pos(a).z, -1);
        // The sideways move is over within 0.3 s from above and 0.2 s from below; the height gets
        // another second.
        Seconds(startY > -1 ? 0.3f : 0.2f);
        EXPECT_NEAR(Pos(a).x, 3, 1e-3);
        Seconds(1);
        EXPECT_NEAR(Pos(a).y, -1, 1e-3);
        box->gameObject()->SetActive(false);
        a->gameObject()->SetActive(false);
    }
}

// Whether a shelf lies under the pass-through container, and the holder and height expected in the
// end; an empty holder means the toy lies on the ground line.
struct PassCase {
    bool shelfBelow;
    const char* holder;
    float restY;
};

TEST_F(VesselTest, APassThroughContainerHandsTheItemOnAndKeepsNoHoldOnIt) {
    const PassCase cases[] = {{true, "Shelf", -3}, {false, "", -4}};
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.holder);
        engine::GameObject* ground = GroundLine(-4);
        Vessel* pass = Box("Pass", T::rock, {0, 0, 0});
        pass->maxCount = 0;
        pass->onlyInclude = true;
        Vessel* shelf = c.shelfBelow ? Box("Shelf", T::shelf, {0, -3, 0}) : nullptr;
        Toys* toy = NewToy("Toy", {0, 3, 0});
        log.clear();
        Lifted(toy);
        toy->HitVessel();
        // With maxCount 0 the toy is itself the overflow, so its leaving lines come before its
        // entering ones. A shelf below takes it before the full event is sent.
        Log expected{"Toy:out Pass", "Pass:removed Toy", "Toy:in Pass", "Pass:added Toy"};
        if (c.shelfBelow) expected.insert(expected.end(), {"Toy:in Shelf", "Shelf:added Toy"});
        expected.push_back("Pass:full Toy");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(Holder(toy), c.holder);
        EXPECT_EQ(pass->itemCount, 0);
        Seconds(2);
        EXPECT_NEAR(Pos(toy).y, c.restY, 1e-3);
        // The next lift leaves the pass-through container alone.
        log.clear();
        // Pressing the toy where it rests lifts it again; a line naming Pass would mean that the
        // container still had a hold on it.
        Touch(0, engine::TouchPhase::Began, Px(Pos(toy).x, Pos(toy).y));
        for (const std::string& line : log) EXPECT_EQ(line.find("Pass"), std::string::npos) << line;
        EXPECT_EQ(pass->itemCount, 0);
        Touch(0, engine::TouchPhase::Canceled, Px(Pos(toy).x, Pos(toy).y));
        for (engine::GameObject* o : {ground, pass->gameObject(), toy->gameObject()}) o->SetActive(false);
        if (shelf) shelf->gameObject()->SetActive(false);
        Frame();
    }
}

TEST_F(VesselTest, TheDragOverHoldStartsOnceAndEndsHalfASecondAfterTheLastSignal) {
    auto* lid = Box<LidVessel>("Trash", T::trash, {0, 0, 0});
    lid->out = &log;
    lid->HitSth_Drag();
    // The second signal comes 0.3 s after the first and restarts the wait. At 0.75 s the lid is
    // still up, only 0.45 s after that signal, and at 0.85 s it is down.
    Seconds(0.3f);
    lid->HitSth_Drag();
    Seconds(0.45f);
    EXPECT_EQ(log, (Log{"lid up"}));
    Seconds(0.1f);
    EXPECT_EQ(log, (Log{"lid up", "lid down"}));
    EXPECT_FALSE(lid->counting);
}

TEST_F(VesselTest, AHoldCutShortByLeavingTheLocationStartsAfreshOnReturn) {
    auto* lid = Box<LidVessel>("Trash", T::trash, {0, 0, 0});
    lid->out = &log;
    Toys* toy = NewToy("Toy", {0, 2, 0});
    // Sends the signal the way a drag does, through HitSth with the toy's collider, instead of
    // calling the lid directly.
    auto hover = [&] { HitSth::Instance()->_HitVessel_OnDrag(toy->This_Coll(), T::trash); };
    // Ten frames last about 0.17 s, so the 0.5 s hold is still running when the location is left.
    for (int i = 0; i < 10; ++i) {
        hover();
        Frame();
    }
    EnterAndStep(SceneNameType::SelectRoom);
    EnterAndStep(SceneNameType::ElvesHole);
    EXPECT_EQ(log, (Log{"lid up", "lid down"}));
    EXPECT_FALSE(lid->counting);
    for (int i = 0; i < 10; ++i) {
        hover();
        Frame();
    }
    EXPECT_EQ(log, (Log{"lid up", "lid down", "lid up"}));
    // The last hover was one frame earlier, so this makes about 0.47 s, short of the end; the next
    // 0.1 s goes past it.
    Seconds(0.45f);
    EXPECT_EQ(log.size(), 3u);
    Seconds(0.1f);
    EXPECT_EQ(log, (Log{"lid up", "lid down", "lid up", "lid down"}));
}

TEST_F(VesselTest, ASignalToASwitchedOffContainerStartsNoHold) {
    auto* lid = Box<LidVessel>("Trash", T::trash, {0, 0, 0});
    lid->out = &log;
    lid->gameObject()->SetActive(false);
    // Sent while the container is off, so it must neither write a line nor leave counting set, or
    // the later signal could not start a hold of its own.
    lid->HitSth_Drag();
    lid->gameObject()->SetActive(true);
    EXPECT_FALSE(lid->counting);
    lid->HitSth_Drag();
    Seconds(0.6f);
    EXPECT_EQ(log, (Log{"lid up", "lid down"}));
}

TEST_F(VesselTest, AContainerSwitchedOffLetsDropsPassToWhatLiesBelow) {
    Vessel* chair = Box("Chair", T::chair, {0, 0, 0});
    Box("Shelf", T::shelf, {0, -3, 0});
    chair->SetVesselCanUse(false);
    Toys* toy = NewToy("Toy", {0, 0, 0});
    Lifted(toy);
    toy->HitVessel();
    EXPECT_EQ(Holder(toy), "Shelf");
    chair->SetVesselCanUse(true);
    // Takes the toy off the shelf first, then drops it at the chair's centre, given as a point so
    // that the toy's present place does not matter.
    toy->OutVessel(true);
    toy->HitVessel({0, 0});
    EXPECT_EQ(Holder(toy), "Chair");
}

}  // namespace
