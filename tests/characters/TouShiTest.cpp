/*
 * Checks how head pieces change their looks, colliders and sounds when a head takes them and when
 * they leave it. Piece builds a loose item with a held look, a "Head" look and, on request, a
 * second collider for the worn state; the tests then hand it to the character's head container and
 * read renderers and colliders back. Some switches show at once, while the mask's looks, its fade
 * and the push of a replaced hat need simulated time, so the steps between checks matter. The
 * derived mask and wig pieces go through the same helper, with their extra children supplied by a
 * callback.
 */
#include <gtest/gtest.h>

#include "characters/TouShi_MianMo.h"
#include "characters/TouShi_WithBackHair.h"
#include "engine/physics/Physics.h"
#include "engine/render/SortingGroup.h"
#include "tests/characters/BodyPartsWorld.h"

namespace {

class TouShiTest : public BodyPartsWorld {
protected:
    // The audio manager is destroyed and made again after the clip is registered, so the one these
    // tests count plays on is created with ChangeClothes already among the assets.
    void SetUp() override {
        BodyPartsWorld::SetUp();
        Template("Effect/Smoke_Food", R"({"name": "Smoke_Food"})");
        assets->Clip("Sounds/ChangeClothes", 30);
        engine::object::DestroyImmediate(AudioManager::Instance()->gameObject());
        AudioManager::Instance();
    }

    // A piece with a 1 x 1 picking box, the worn look "Head" and, when
    // `wornArea`, a 2 x 0.4 worn collider 0.8 above the box's centre.
    template <class T = TouShi>
    T* Piece(const std::string& name, engine::Vector3 pos, std::vector<TouShiType> kinds, bool wornArea,
             bool start = true, engine::GameObject* parent = nullptr,
             const std::function<void(engine::GameObject*)>& authored = {}) {
        // The children and colliders are put on the object before the component is added, so the
        // component finds them when it wakes. The kinds are set after Reset, so its presets cannot
        // overwrite them.
        engine::GameObject* o = ItemObj(name, pos, 1, parent);
        Obj("Head", o)->AddComponent<engine::SpriteRenderer>();
        MakeObject("Point", o)->transform()->SetLocalPosition({0, 0.2f, 0});
        if (wornArea) {
            // The worn area spans 0.6 to 1.0 above the centre and 1 to each side, while the
            // picking box ends at 0.5 both ways. The two never overlap, so a touch point can tell
            // them apart.
            auto* worn = o->AddComponent<engine::BoxCollider>();
            worn->SetSize({2, 0.4f, 1});
            worn->SetCenter({0, 0.8f, 0});
        }
        if (authored) authored(o);
        T* t = o->AddComponent<T>();
        t->Reset();
        t->touShiTypes = std::move(kinds);
        // Without this frame the piece has woken but not run its start step, a state one test
        // below depends on.
        if (start) Frame();
        return t;
    }
    static engine::SpriteRenderer* HeadLook(TouShi* t) {
        return t->transform()->Find("Head")->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    static engine::SpriteRenderer* HoldLook(TouShi* t) { return t->GetComponent<engine::SpriteRenderer>(); }
    // GetComponent gives the first box collider, which is the picking box because Piece adds the
    // worn one later. Adding the worn collider first would make this read the wrong one.
    static bool BoxOn(TouShi* t) { return t->GetComponent<engine::BoxCollider>()->enabled(); }
    // Whose collider a touch at the world point meets first.
    static TouchItem* PickedAt(engine::Vector2 at) {
        engine::Camera* c = SceneProperty::Instance()->MainCam();
        engine::Vector2 px = Px(at.x, at.y);
        // Hits whose own object carries no TouchItem are passed over, so null means that no
        // touchable item lies under the point, not that nothing was hit.
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(c->ScreenPointToRay({px.x, px.y, 0})))
            if (TouchItem* item = hit.collider->gameObject()->GetComponent<TouchItem>()) return item;
        return nullptr;
    }
};

struct LookCase {
    const char* name;
    bool wornArea;
    // Plays expected for one switch; the test doubles it once the piece has been both put on and
    // taken off.
    int sounds;
};

TEST_F(TouShiTest, PuttingOnAndTakingOffSwitchesTheLooksAndOnlyAWornAreaSwitchesCollidersAndSounds) {
    const LookCase cases[] = {{"single collider", false, 0}, {"worn picking area", true, 1}};
    for (const LookCase& k : cases) {
        SCOPED_TRACE(k.name);
        Character* c = Figure("Shizi", {0, 0, 0});
        CharaTouVessel* head = Head(c);
        TouShi* hat = Piece("Hat", {0, 1, 0}, {TouShiType::hat}, k.wornArea);
        // The count runs on through both cases, so each case measures from its own starting value.
        const int before = Played("ChangeClothes");
        head->PutInVessel(hat);
        EXPECT_TRUE(HeadLook(hat)->enabled());
        EXPECT_FALSE(HoldLook(hat)->enabled());
        // A piece with a single collider must keep it on while worn, or nothing would be left to
        // pick it by. No frame passes between PutInVessel and these checks, so the switch has to
        // be immediate.
        EXPECT_EQ(BoxOn(hat), !k.wornArea);
        if (k.wornArea) {
            EXPECT_TRUE(hat->tou_Coll->enabled());
        }
        EXPECT_EQ(Played("ChangeClothes") - before, k.sounds);
        Seconds(0.3f);
        hat->OutVessel(true);
        EXPECT_FALSE(HeadLook(hat)->enabled());
        EXPECT_TRUE(HoldLook(hat)->enabled());
        EXPECT_TRUE(BoxOn(hat));
        if (k.wornArea) {
            EXPECT_FALSE(hat->tou_Coll->enabled());
        }
        EXPECT_EQ(Played("ChangeClothes") - before, 2 * k.sounds);
        // Both cases use the same names and places, so the first figure and hat have to be gone at
        // once or the second case would meet them.
        engine::object::DestroyImmediate(hat->gameObject());
        engine::object::DestroyImmediate(c->gameObject());
        Frame();
    }
}

TEST_F(TouShiTest, AWornPieceIsPickedOnlyByItsWornAreaAndALoosePieceOnlyByItsBox) {
    Character* c = Figure("Shizi", {0, -2, 0});
    TouShi* hat = Piece("Hat", {4, 0, 0}, {TouShiType::hat}, true);
    // The worn area reaches 0.8 above the box's centre; the box's own top is 0.5 above.
    EXPECT_EQ(PickedAt({4, 0}), hat);
    // The point is 0.8 to the right and 0.8 up from the hat at (4, 0): inside the worn area (x 3
    // to 5, y 0.6 to 1.0) but outside the box (x 3.5 to 4.5, y up to 0.5).
    EXPECT_EQ(PickedAt({4.8f, 0.8f}), nullptr) << "the worn area is off while loose";
    Head(c)->PutInVessel(hat);
    Seconds(0.3f);
    // The character's own box would answer for the head.
    c->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    // The touch points are taken from the colliders' present bounds because putting the hat on
    // moves it. 0.4 below the centre is still inside the box, whose half height is 0.5, and well
    // under the worn area.
    engine::Vector3 inBoxOnly = hat->GetComponent<engine::BoxCollider>()->bounds().center + engine::Vector3{0, -0.4f, 0};
    EXPECT_EQ(PickedAt({inBoxOnly.x, inBoxOnly.y}), nullptr) << "the box is off while worn";
    engine::Vector3 worn = hat->tou_Coll->bounds().center;
    // 0.8 to the side lies within the worn area's half width of 1 but beyond the box's 0.5, so
    // only the worn collider can answer.
    EXPECT_EQ(PickedAt({worn.x + 0.8f, worn.y}), hat);
}

TEST_F(TouShiTest, APiecePutOnBeforeItsStartStepKeepsTheLookTheSceneGaveIt) {
    Character* c = Figure("Shizi", {0, 0, 0});
    TouShi* hat = Piece("Hat", {0, 1, 0}, {TouShiType::hat}, true, false);
    // Switched off by hand so that a put-on which did touch the looks would be noticed: it would
    // turn this renderer on.
    HeadLook(hat)->SetEnabled(false);
    Head(c)->PutInVessel(hat);
    EXPECT_FALSE(HeadLook(hat)->enabled());
    EXPECT_TRUE(HoldLook(hat)->enabled());
    EXPECT_FALSE(BoxOn(hat)) << "the colliders switch all the same";
    EXPECT_TRUE(hat->tou_Coll->enabled());
}

TEST_F(TouShiTest, APieceAuthoredOnAHeadWakesWithItsWornColliders) {
    Character* c = Figure("Shizi", {0, 0, 0});
    // The piece is created as a child of the head and PutInVessel is never called, so the worn
    // state must come from the parent alone. The loose piece below is the counterpart with no head
    // above it.
    TouShi* hat = Piece("Hat", {0, 1, 0}, {TouShiType::hat}, true, true, Head(c)->gameObject());
    EXPECT_FALSE(BoxOn(hat));
    EXPECT_TRUE(hat->tou_Coll->enabled());
    TouShi* loose = Piece("Loose", {3, 1, 0}, {TouShiType::hat}, true);
    EXPECT_TRUE(BoxOn(loose));
    EXPECT_FALSE(loose->tou_Coll->enabled());
}

TEST_F(TouShiTest, ASecondHatTakesTheHeadAndTheFirstGoesBackToItsHeldLookWhileTheGlassesStay) {
    // The figure stands off centre at x = 2, so that a push toward the middle shows up as a
    // smaller x at the end.
    Character* c = Figure("Shizi", {2, 0, 0});
    CharaTouVessel* head = Head(c);
    TouShi* hat = Piece("Hat", {2, 1, 0}, {TouShiType::hat}, true);
    TouShi* glasses = Piece("Glasses", {2, 0.8f, 0}, {TouShiType::glasses}, false);
    head->PutInVessel(hat);
    head->PutInVessel(glasses);
    Seconds(0.3f);
    TouShi* cap = Piece("Cap", {2, 1, 0}, {TouShiType::hat}, true);
    // Only the piece of the same kind has to give way: the cap displaces the first hat, while the
    // glasses keep their place and their worn look.
    head->PutInVessel(cap);
    EXPECT_EQ(cap->parentVessel.Get(), head);
    EXPECT_EQ(glasses->parentVessel.Get(), head);
    EXPECT_NE(hat->parentVessel.Get(), head);
    EXPECT_TRUE(HoldLook(hat)->enabled());
    EXPECT_FALSE(HeadLook(hat)->enabled());
    EXPECT_TRUE(BoxOn(hat));
    EXPECT_TRUE(HeadLook(glasses)->enabled());
    Seconds(1.0f);
    EXPECT_LT(hat->transform()->position().x, 2.0f) << "pushed out toward the middle";
}

TEST_F(TouShiTest, AFaceMaskShowsOnTheFaceCannotBeTakenOffFadesAndRespawnsAtItsStartPlace) {
    Character* c = Figure("Shizi", {0, 0, 0});
    CharaTouVessel* head = Head(c);
    engine::GameObject* holdLook = nullptr;
    // The callback adds both mask looks before the component exists, which lets it pick up the
    // renderer of MaskInFace on its own. The held look is assigned by hand afterwards.
    TouShi_MianMo* mask = Piece<TouShi_MianMo>("Mask", {3, 1, 0}, {TouShiType::faceMask}, false, true, nullptr,
                                               [&](engine::GameObject* o) {
                                                   holdLook = Obj("MaskHold", o);
                                                   Obj("MaskInFace", o)->AddComponent<engine::SpriteRenderer>();
                                                   o->transform()->Find("MaskInFace")->gameObject()->SetActive(false);
                                               });
    mask->maskHold = holdLook;
    ASSERT_TRUE(mask->canRebuild);
    engine::GameObject* onFace = mask->transform()->Find("MaskInFace")->gameObject();
    ASSERT_EQ(mask->maskInFaceSR.Get(), onFace->GetComponent<engine::SpriteRenderer>());

    Drag(mask, {{2, 1}, {0.5f, 1}, {0, 1}});
    ASSERT_EQ(mask->parentVessel.Get(), head);
    EXPECT_FALSE(BoxOn(mask)) << "untouchable on the face";
    EXPECT_TRUE(HoldLook(mask)->enabled()) << "its looks stay as they were";
    // The change from the held object to the one on the face is checked only after a frame, unlike
    // the collider, which is off as soon as the drag ends.
    Frame();
    EXPECT_FALSE(holdLook->activeSelf());
    EXPECT_TRUE(onFace->activeSelf());
    EXPECT_EQ(PooledOut("Smoke_Food"), 1);

    Drag(mask, {{0, 1}, {3, 1}});
    EXPECT_EQ(mask->parentVessel.Get(), head) << "the finger cannot take it off";

    // The waits add up to 2.8, then 3.3, then 4.0 s, on top of the frames already spent since the
    // drop. They fall before the fade, inside it and after its end, so changing one wait moves the
    // later checks too.
    Seconds(2.8f);
    EXPECT_FLOAT_EQ(mask->maskInFaceSR->color.a, 1) << "shown in full for 3 s";
    Seconds(0.5f);
    EXPECT_EQ(mask->parentVessel.Get(), head);
    float a = mask->maskInFaceSR->color.a;
    EXPECT_GT(a, 0.0f);
    EXPECT_LT(a, 0.9f) << "fading";
    Seconds(0.7f);
    EXPECT_TRUE(head->hatGoodss.empty()) << "gone from the face 4 s after it was put on";
    EXPECT_TRUE(head->wearTouShiType.empty());
    EXPECT_TRUE(holdLook->activeSelf());
    EXPECT_FALSE(onFace->activeSelf());
    // The fade has to be undone, or the mask would be invisible the next time it is put on.
    EXPECT_FLOAT_EQ(mask->maskInFaceSR->color.a, 1);
    EXPECT_TRUE(BoxOn(mask)) << "touchable again";
    Seconds(2.0f);
    // The mask's own z is used as the expected one, so only x and y are compared with the start
    // place.
    EXPECT_TRUE(Near(mask->transform()->position(), {3, 1, mask->transform()->position().z}, 0.05f));
    EXPECT_EQ(mask->transform()->parent(), LocRoot());
}

TEST_F(TouShiTest, TakingOffAFaceMaskChangesNothing) {
    TouShi_MianMo* mask = Piece<TouShi_MianMo>("Mask", {3, 1, 0}, {TouShiType::faceMask}, true);
    const bool box = BoxOn(mask), worn = mask->tou_Coll->enabled();
    // Turned on first so that a take-off which did switch the looks would show by turning it off.
    HeadLook(mask)->SetEnabled(true);
    mask->EnableColl(false);
    EXPECT_EQ(BoxOn(mask), box);
    EXPECT_EQ(mask->tou_Coll->enabled(), worn);
    EXPECT_TRUE(HeadLook(mask)->enabled());
}

TEST_F(TouShiTest, BackHairShowsAndTheOwnSortingGroupIsOffExactlyWhileWorn) {
    Character* c = Figure("Shizi", {0, 0, 0});
    engine::GameObject* hair = nullptr;
    auto* wig = Piece<TouShi_WithBackHair>("Wig", {3, 1, 0}, {TouShiType::hat}, false, true, nullptr,
                                           [&](engine::GameObject* o) {
                                               o->AddComponent<engine::SortingGroup>();
                                               hair = Obj("BackHair", o);
                                           });
    wig->backHair = hair;
    // The back hair is assigned after the piece's first frame, so the not-worn state is applied
    // once more by hand to hide it before the checks.
    wig->EnableColl(false);
    auto* group = wig->GetComponent<engine::SortingGroup>();
    EXPECT_FALSE(hair->activeSelf());
    EXPECT_TRUE(group->enabled());
    Head(c)->PutInVessel(wig);
    EXPECT_TRUE(hair->activeSelf());
    EXPECT_FALSE(group->enabled());
    EXPECT_TRUE(HeadLook(wig)->enabled());
    wig->OutVessel(true);
    EXPECT_FALSE(hair->activeSelf());
    EXPECT_TRUE(group->enabled());
}

TEST_F(TouShiTest, SwitchingDragOffAlsoTakesTheWornAreaOffAndOnLeavesItAlone) {
    TouShi* hat = Piece("Hat", {3, 1, 0}, {TouShiType::hat}, true);
    // A loose piece has its worn area off already, so it is forced on here; otherwise the check
    // after SetCanDrag(false) would pass without anything being switched.
    hat->tou_Coll->SetEnabled(true);
    hat->SetCanDrag(false);
    EXPECT_FALSE(BoxOn(hat));
    EXPECT_FALSE(hat->tou_Coll->enabled());
    EXPECT_TRUE(hat->canTouch);
    hat->SetCanDrag(true);
    EXPECT_TRUE(BoxOn(hat));
    // The two directions are not mirror images: switching drag on restores the picking box only,
    // since the worn area belongs to a piece on a head.
    EXPECT_FALSE(hat->tou_Coll->enabled());
}

}  // namespace
