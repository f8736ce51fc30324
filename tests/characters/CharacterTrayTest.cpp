/*
 * Plays through the life of a character around the tray: pressed in the row, pulled out by a
 * finger, carried, dropped into the location or put back into a slot. Most steps go through
 * simulated touches, with Px turning world positions into screen points. Others call the character
 * directly to check slots, limbs and hands. The tray's drop zone spans y -5 to -3, which decides
 * whether a release counts as over the tray.
 */
#include <gtest/gtest.h>

#include "engine/asset/Operations.h"
#include "tests/characters/CharacterWorld.h"

using engine::TouchPhase;
using engine::Vector3;

namespace {

using CharacterTrayTest = CharacterWorld;

// How far the finger rises, in world units, and whether that takes the character out.
struct RiseCase {
    const char* what;
    float rise;
    bool out;
};

TEST_F(CharacterTrayTest, AFingerRisingAWholeUnitPullsTheCharacterOutWithItsVoiceOnce) {
    const RiseCase cases[] = {{"just under a unit", 0.99f, false}, {"a whole unit", 1.0f, true}};
    for (const RiseCase& k : cases) {
        SCOPED_TRACE(k.what);
        // The trace gathers sounds and events across rounds. Clearing it lets the counts below
        // cover this round alone.
        engine::Trace::Get().Clear();
        Character* shizi = Chara<Character>("Shizi", -3);
        Touch(0, TouchPhase::Began, Px(-3, -4));
        EXPECT_EQ(Face(shizi), "kaixin");
        Touch(0, TouchPhase::Moved, Px(-3, -4 + k.rise));
        EXPECT_EQ(shizi->canMove, k.out);
        // Leaving the row waits for the next frame.
        EXPECT_TRUE(InRow(shizi));
        // The finger no longer rises. These moves just let time pass, so the short pull has its
        // chance to go wrong and the full one to leave the row.
        Touch(0, TouchPhase::Moved, Px(-3, -4 + k.rise));
        Touch(0, TouchPhase::Moved, Px(-3, -4 + k.rise));
        EXPECT_EQ(InRow(shizi), !k.out);
        EXPECT_EQ(Plays("shizi"), k.out ? 1 : 0);
        if (k.out) {
            // While carried, it hangs under the camera and not yet under the location.
            EXPECT_EQ(ParentName(shizi), "Main Camera");
            EXPECT_FALSE(shizi->banshiChair->activeSelf());
            EXPECT_FALSE(shizi->ignoreUI);
        }
        const std::vector<std::string> events = AnalyticsNames();
        // Expected once in both cases, so the event belongs to the press and not to the pull.
        EXPECT_EQ(std::count(events.begin(), events.end(), "人物点击_狮子"), 1);
        Touch(0, TouchPhase::Ended, Px(-3, -4 + k.rise));
        // Removed before the next round creates another Shizi at the same spot, where the old one
        // could otherwise take the touch.
        shizi->gameObject()->SetActive(false);
        engine::object::Destroy(shizi->gameObject());
        Frame();
    }
}

TEST_F(CharacterTrayTest, PressedAndReleasedWithoutAPullItStaysInItsSlotAndRelaxes) {
    Character* shizi = Chara<Character>("Shizi", -3);
    Touch(0, TouchPhase::Began, Px(-3, -4));
    Seconds(0.2f);
    // A pressed character is drawn at order 500. After the release it must be back at 0.
    EXPECT_EQ(shizi->ThisSortingOrder(), 500);
    Touch(0, TouchPhase::Ended, Px(-3, -4));
    Seconds(0.2f);
    EXPECT_TRUE(InRow(shizi));
    EXPECT_FALSE(shizi->canMove);
    EXPECT_EQ(Face(shizi), "moren");
    EXPECT_EQ(shizi->ThisSortingOrder(), 0);
    EXPECT_NEAR(shizi->transform()->localScale().x, 1, 1e-4);
    EXPECT_NEAR(shizi->transform()->localPosition().x, -3, 1e-4);
}

TEST_F(CharacterTrayTest, ReleasedOverTheTrayItGoesBackElsewhereItDropsIntoTheLocation) {
    GroundLine(-3);
    Character* shizi = Chara<Character>("Shizi", -3);
    Touch(0, TouchPhase::Began, Px(-3, -4));
    // The first step, from -4 to -3, is the whole unit needed to pull it out. The following ones
    // carry it above the drop zone.
    for (float y : {-3.0f, -2.5f, -1.0f}) Touch(0, TouchPhase::Moved, Px(-3, y));
    ASSERT_FALSE(InRow(shizi));
    // Up in the location: it falls onto the ground line there.
    Touch(0, TouchPhase::Ended, Px(-3, -1));
    Seconds(1);
    EXPECT_EQ(ParentName(shizi), "SelectRoom");
    EXPECT_TRUE(shizi->canMove);
    // Picked up again and let go over the tray: back into the row, seat shown.
    Touch(1, TouchPhase::Began, Px(-3, shizi->transform()->position().y));
    Touch(1, TouchPhase::Moved, Px(2, -4));
    Touch(1, TouchPhase::Ended, Px(2, -4));
    EXPECT_TRUE(InRow(shizi));
    EXPECT_FALSE(shizi->canMove);
    EXPECT_TRUE(shizi->ignoreUI);
    EXPECT_TRUE(shizi->banshiChair->activeSelf());
}

// Where the character is dropped and the slot expected for it, as an index in the row and as a
// distance from one neighbour.
struct SlotCase {
    const char* what;
    float worldX;
    int siblingIndex;
    // The row opens a gap of half the width plus the spacing on each side of
    // the dropped character: 1.2 from its neighbour for two of width 1.
    const char* neighbour;
    float fromNeighbour;
};

TEST_F(CharacterTrayTest, BackInTheRowTheSlotFollowsTheNeighbourByWorldX) {
    // Neighbours of width 1 at -2 and 2; the gap is 0.1.
    const SlotCase cases[] = {
        {"right of the last", 5, 2, "Zhu", 1.2f},
        {"between the two", 0, 1, "Zhu", -1.2f},
        {"left of the first", -5, 0, "Mao", -1.2f},
    };
    Character* mao = Chara<Character>("Mao", -2);
    Character* zhu = Chara<Character>("Zhu", 2);
    Character* shizi = Chara<Character>("Shizi", 6);
    for (const SlotCase& k : cases) {
        SCOPED_TRACE(k.what);
        shizi->PutInScene({k.worldX, 1, 0}, nullptr);
        ASSERT_FALSE(InRow(shizi));
        // The slot is chosen from the world x at the moment of PutInBanShi, so the position is set
        // once more right before it.
        shizi->transform()->SetPosition({k.worldX, 1, 0});
        shizi->PutInBanShi();
        EXPECT_TRUE(InRow(shizi));
        // Three characters give the indexes 0 to 2. Dropped at 0, between Mao at -2 and Zhu at 2,
        // it becomes number 1.
        EXPECT_EQ(shizi->transform()->GetSiblingIndex(), k.siblingIndex);
        const Character* neighbour = std::string(k.neighbour) == "Mao" ? mao : zhu;
        // Measured against the neighbour's target, because the neighbours get new targets as well
        // when the gap opens.
        EXPECT_NEAR(shizi->endPos.x - neighbour->endPos.x, k.fromNeighbour, 1e-4);
        EXPECT_NEAR(shizi->endPos.y, 0, 1e-4);
        // The returning character stands in its slot at once. No time has passed since the call.
        EXPECT_NEAR(shizi->transform()->rect()->anchoredPosition.x, shizi->endPos.x, 1e-4);
        Seconds(0.5f);
    }
}

TEST_F(CharacterTrayTest, AloneInTheRowItSitsAtTheRowsOrigin) {
    Character* shizi = Chara<Character>("Shizi", 3);
    shizi->PutInScene({4, 1, 0}, nullptr);
    shizi->PutInBanShi();
    // The former x of 3 is not kept: with no neighbour to follow, the slot is 0.
    EXPECT_NEAR(shizi->transform()->localPosition().x, 0, 1e-4);
    EXPECT_NEAR(shizi->endPos.x, 0, 1e-4);
}

// A drag step and the angles, in degrees, that the four limbs should reach.
struct SwingCase {
    const char* what;
    float dx, dy;
    float lArm, rArm, lLeg, rLeg;
};

TEST_F(CharacterTrayTest, LimbsSwingWithTheDragWithinTheirLimits) {
    // The values fit 100 degrees per unit of dx for arms and 80 for legs, against the motion, plus
    // 200 and 130 per unit of dy with opposite signs left and right. In the last case the left arm
    // gets 10 + 10 = 20, the right 10 - 10 = 0, the left leg 8 + 6.5 = 14.5. A full unit up would
    // give the left arm 200, so its limit of 45 applies.
    const SwingCase cases[] = {
        {"right by 0.1", 0.1f, 0, -10, -10, -8, -8},
        {"fast up", 0, 1, 45, -45, 80, -80},
        {"fast down", 0, -1, -90, 90, -80, 80},
        {"left and up a little", -0.1f, 0.05f, 20, 0, 14.5f, 1.5f},
    };
    Character* shizi = Chara<Character>("Shizi", 0);
    shizi->PutInScene({0, 0, 0}, nullptr);
    for (const SwingCase& k : cases) {
        SCOPED_TRACE(k.what);
        Vector3 p = shizi->transform()->position();
        // The swing comes from the distance to last_V3. Setting it to the old position makes that
        // distance exactly dx and dy.
        shizi->last_V3 = {p.x, p.y};
        shizi->transform()->SetPosition({p.x + k.dx, p.y + k.dy, p.z});
        shizi->OnTouchDrag();
        // The limbs turn over time, so the angles are read after they have had time to arrive.
        Seconds(0.3f);
        EXPECT_NEAR(Z(shizi->lArm_Tf), k.lArm, 0.01);
        EXPECT_NEAR(Z(shizi->rArm_Tf), k.rArm, 0.01);
        EXPECT_NEAR(Z(shizi->LLeg_Tf), k.lLeg, 0.01);
        EXPECT_NEAR(Z(shizi->RLeg_Tf), k.rLeg, 0.01);
        shizi->transform()->SetPosition(p);
    }
}

TEST_F(CharacterTrayTest, AHoldingArmAndLegsInADressStayStill) {
    Character* shizi = Chara<Character>("Shizi", 0);
    shizi->PutInScene({0, 0, 0}, nullptr);
    // An angle that neither the swing nor the reset would produce, so any movement of the holding
    // arm shows.
    shizi->lArm_Tf->transform()->SetLocalEulerAngles({0, 0, 30});
    shizi->lArm_Hand->InVessel(NewToy("Toy", {0, 0, 0}));
    shizi->clothesType = "dress";
    shizi->last_V3 = {0, 0};
    shizi->transform()->SetPosition({0, 1, 0});
    shizi->OnTouchDrag();
    Seconds(0.3f);
    EXPECT_NEAR(Z(shizi->lArm_Tf), 30, 0.01);
    // The free arm still swings to its limit, which proves that the drag took effect.
    EXPECT_NEAR(Z(shizi->rArm_Tf), -45, 0.01);
    EXPECT_NEAR(Z(shizi->LLeg_Tf), 0, 0.01);
    shizi->SitDown();
    shizi->ResetLimbsRotate();
    Seconds(0.6f);
    EXPECT_NEAR(Z(shizi->lArm_Tf), 30, 0.01);
    // The reset brings the free arm back to 0, while the holding arm keeps its 30 and the legs in
    // the dress ignore the sitting pose.
    EXPECT_NEAR(Z(shizi->rArm_Tf), 0, 0.01);
    EXPECT_NEAR(Z(shizi->LLeg_Tf), 0, 0.01);
    EXPECT_NEAR(Z(shizi->RLeg_Tf), 0, 0.01);
}

TEST_F(CharacterTrayTest, AnItemPutInAHandInTheRowCannotBeTaken) {
    Character* shizi = Chara<Character>("Shizi", 0);
    Toys* toy = NewToy("Toy", {0, -4, 0});
    shizi->rArm_Hand->InVessel(toy);
    // Locked while its holder is in the row, and released again as soon as the holder is in the
    // location.
    EXPECT_FALSE(toy->canTouch);
    shizi->PutInScene({0, 0, 0}, nullptr);
    EXPECT_TRUE(toy->canTouch);
}

// A hand that takes whatever is offered.
class GrabbingHand : public CharaVessel {
public:
    // Accepts anything, so a refusal in the test below cannot come from this check.
    bool CanInVessel(Goods*) override { return true; }
};

TEST_F(CharacterTrayTest, ACharacterDroppedOnAnotherIsNeverTakenByItsHand) {
    GroundLine(-1);
    Character* mao = Chara<Character>("Mao", 3);
    GrabbingHand* grab = Obj("Grab", mao->gameObject())->AddComponent<GrabbingHand>();
    grab->Mytitle = _MyTitleEnum::characters_hand;
    mao->PutInScene({2, 0, 0}, nullptr);
    // Lets Mao settle on the ground line. The drop is aimed at where it really stands, read
    // further down.
    Seconds(1);
    Character* shizi = Chara<Character>("Shizi", -3);
    Touch(0, TouchPhase::Began, Px(-3, -4));
    for (float y : {-3.0f, -2.5f, -1.5f}) Touch(0, TouchPhase::Moved, Px(-3, y));
    engine::Vector3 at = mao->transform()->position();
    Touch(0, TouchPhase::Moved, Px(at.x, at.y));
    Touch(0, TouchPhase::Ended, Px(at.x, at.y));
    Seconds(1);
    EXPECT_EQ(grab->itemCount, 0);
    EXPECT_EQ(Holder(shizi), "");
    EXPECT_EQ(ParentName(shizi), "SelectRoom");
}

TEST_F(CharacterTrayTest, LeavingAndEnteringALocationForcesAHeldCharacterDown) {
    GroundLine(-3);
    Character* shizi = Chara<Character>("Shizi", -3);
    Touch(0, TouchPhase::Began, Px(-3, -4));
    for (float y : {-3.0f, -2.0f, -1.0f}) Touch(0, TouchPhase::Moved, Px(-3, y));
    // The finger is still down: the start of loading alone must end the touch and put the
    // character into the location.
    MyEvent::Instance()->_StartLoadingScene();
    EXPECT_EQ(TouchFrame::Instance()->fingerCount, 0);
    EXPECT_EQ(ParentName(shizi), "SelectRoom");
}

TEST_F(CharacterTrayTest, ScenariosReadWhereACharacterIsAndCallItsTrayOperations) {
    Vessel* chair = Chair({4, 0, 0});
    Character* shizi = Chara<Character>("Shizi", -3);
    auto& ops = engine::OperationRegistry::Get();
    // Reads one property by name. An unknown name fails the test but does not stop it, and an
    // empty value is returned.
    auto read = [&](const char* name) {
        engine::Json v;
        EXPECT_TRUE(ops.Read(*shizi, name, v)) << name;
        return v;
    };
    EXPECT_EQ(read("inBanShi"), true);
    shizi->PutInScene({4, 0, 0}, chair);
    EXPECT_EQ(read("inBanShi"), false);
    EXPECT_EQ(read("container"), "Chair");
    engine::Json result;
    bool returns = false;
    std::string error;
    // Arguments travel as a JSON array with the face given by its name, and the result is the
    // length of chi, 0.8.
    ASSERT_TRUE(ops.Call(*shizi, "ChangeFace", engine::Json::array({"chi"}), result, returns, error)) << error;
    EXPECT_NEAR(result.get<float>(), 0.8f, 1e-5);
    EXPECT_EQ(read("face"), "chi");
    ASSERT_TRUE(ops.Call(*shizi, "PutInBanShi", engine::Json::array(), result, returns, error)) << error;
    EXPECT_EQ(read("inBanShi"), true);
}

TEST_F(CharacterTrayTest, InTheRowOnlyInterfaceOutsideTheTrayBlocksAPress) {
    Character* shizi = Chara<Character>("Shizi", -3);
    // The tray's own interface over the character.
    engine::GameObject* trayCanvas = Obj("TrayCanvas", tray->gameObject());
    trayCanvas->AddComponent<engine::Canvas>();
    trayCanvas->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* panel = Obj("Panel", trayCanvas);
    engine::RectData& r = panel->transform()->EnsureRect();
    r.sizeDelta = {300, 300};
    // Px counts from the corner of the screen and the anchored position from its centre, so half
    // of 1920 x 1080 is taken off.
    r.anchoredPosition = {Px(-3, -4).x - 960, Px(-3, -4).y - 540};
    engine::RectTransform::ApplyLayout(panel->transform());
    panel->AddComponent<engine::Image>();
    Frame();
    Touch(0, TouchPhase::Began, Px(-3, -4));
    // Finger 0 holds the character although the panel covers it, because the panel lies under the
    // tray.
    EXPECT_EQ(shizi->FingerID, 0);
    Touch(0, TouchPhase::Ended, Px(-3, -4));
    // Any other interface there does.
    Ui("Popup", Px(-3, -4), {300, 300});
    Touch(1, TouchPhase::Began, Px(-3, -4));
    // -1 means no finger holds it: the popup, which is not part of the tray, took the press.
    EXPECT_EQ(shizi->FingerID, -1);
}

}  // namespace
