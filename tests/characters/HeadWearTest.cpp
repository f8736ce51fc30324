/*
 * Puts hats, glasses, masks and wings on figures and checks where each ends up: parent, local
 * position, sorting order and the head's two lists of worn items and worn kinds. A new item pushes
 * out a worn one of the same kind, which then drops to whatever lies below a point nearer the
 * middle, so several tests place a ledge exactly there and expect the old item on it. Positions
 * are read after a short wait, because putting on is a movement over time.
 */
#include <gtest/gtest.h>

#include "tests/characters/BodyPartsWorld.h"

namespace {

class HeadWearTest : public BodyPartsWorld {
protected:
    // The item must have a parent: the parent pointer is followed without a check, so this suits
    // worn items and not loose ones.
    static std::string ParentName(Goods* g) { return g->transform()->parent()->gameObject()->name(); }
    // Unwraps the head's references in list order, so comparing the result also checks the order
    // in which items were put on.
    static std::vector<Goods*> Worn(CharaTouVessel* head) {
        std::vector<Goods*> out;
        for (const auto& g : head->hatGoodss) out.push_back(g.Get());
        return out;
    }
};

TEST_F(HeadWearTest, ASecondHatReplacesTheFirstWhichIsPushedOutTowardTheMiddle) {
    // Either side of the middle, the pushed-out hat starts its drop 1.5 nearer x = 0
    // at the character's height.
    for (float x : {2.0f, -2.0f}) {
        SCOPED_TRACE(x);
        Character* c = Figure("Shizi", {x, 0.5f, 0});
        CharaTouVessel* head = Head(c);
        Toys* first = Item("First", {x, 1.5f, 0});
        // The first hat goes on through the general search for a character under it, the second
        // one below is handed straight to the head.
        ASSERT_TRUE(HitSth::Instance()->HitCharaVessel(first));
        EXPECT_EQ(first->parentVessel.Get(), head);
        EXPECT_EQ(ParentName(first), "HitTouPoint");
        EXPECT_EQ(first->ThisSortingOrder(), 30);
        EXPECT_EQ(Face(c), "kaixin");
        Seconds(0.3f);
        // "HitTouPoint" lies 0.1 above the head, so a local y of -0.1 under it is the head's
        // origin.
        EXPECT_TRUE(Near(first->transform()->localPosition(), {0, -0.1f, -0.01f})) << "at the head's own origin";
        // Read after the hat has settled, because the ledge must lie under the place it is pushed
        // to: with fromX at 2 the ledge goes to 0.5, with -2 to -0.5.
        float fromX = first->transform()->position().x;
        Vessel* ledge = Ledge("Ledge", {fromX > 0 ? fromX - 1.5f : fromX + 1.5f, 0.5f});
        Toys* second = Item("Second", {x, 1.5f, 0});
        head->PutInVessel(second);
        EXPECT_EQ(Worn(head), std::vector<Goods*>{second});
        EXPECT_EQ(head->wearTouShiType, std::vector<TouShiType>{TouShiType::hat});
        EXPECT_EQ(first->parentVessel.Get(), ledge);
        EXPECT_EQ(head->itemCount, 1);
        // The hats go before the figure: the second one hangs under its head, and destroying the
        // figure first would take that hat along and leave a dangling pointer.
        for (Goods* g : std::initializer_list<Goods*>{first, second}) engine::object::DestroyImmediate(g->gameObject());
        engine::object::DestroyImmediate(c->gameObject());
        engine::object::DestroyImmediate(ledge->gameObject());
        Frame();
    }
}

TEST_F(HeadWearTest, GlassesAndAHatAreWornTogetherAndASecondHatPushesOnlyTheHat) {
    Character* c = Figure("Shizi", {0, 0, 0});
    CharaTouVessel* head = Head(c);
    TestWear* hat = Wear("Hat", {0, 1, 0}, {TouShiType::hat});
    TestWear* glasses = Wear("Glasses", {0, 0.8f, 0}, {TouShiType::glasses});
    head->PutInVessel(hat);
    head->PutInVessel(glasses);
    EXPECT_EQ(Worn(head), (std::vector<Goods*>{hat, glasses}));
    EXPECT_EQ(head->wearTouShiType, (std::vector<TouShiType>{TouShiType::hat, TouShiType::glasses}));
    EXPECT_EQ(hat->wornColl, 1);
    TestWear* cap = Wear("Cap", {0, 1, 0}, {TouShiType::hat});
    head->PutInVessel(cap);
    // The pushed-out hat leaves its slot and the cap is added at the end, so the glasses move to
    // the front. The list of kinds has to change in step with the list of items.
    EXPECT_EQ(Worn(head), (std::vector<Goods*>{glasses, cap}));
    EXPECT_EQ(head->wearTouShiType, (std::vector<TouShiType>{TouShiType::glasses, TouShiType::hat}));
    EXPECT_EQ(hat->wornColl, 0) << "back to its held look";
    EXPECT_EQ(glasses->parentVessel.Get(), head);
    TestWear* more = Wear("More", {0, 0.8f, 0}, {TouShiType::glasses});
    head->PutInVessel(more);
    EXPECT_NE(glasses->parentVessel.Get(), head) << "glasses push out glasses";
    EXPECT_EQ(more->ThisSortingOrder(), 40);
}

struct PlaceCase {
    const char* name;
    std::vector<TouShiType> kinds;
    // Adds the Glasses title to an item whose kind stays hat. Such an item is placed like glasses,
    // order 40 under "Tou", while the head still records it as a hat.
    bool glassesTitle;
    int order;
    const char* parent;
    float z;
};

TEST_F(HeadWearTest, EachPlacementHasItsSortingOrderParentAndDepth) {
    // Point 0.2 above the item, "GlassesPos" 0.1 below the head, "HitTouPoint" 0.1 above.
    const PlaceCase cases[] = {
        {"hat", {TouShiType::hat}, false, 30, "HitTouPoint", -0.03f},
        {"hat of the glasses kind", {TouShiType::hat}, true, 40, "Tou", -0.04f},
        {"glasses", {TouShiType::glasses}, false, 40, "Tou", -0.04f},
        {"eye mask", {TouShiType::eyeMask}, false, 29, "Tou", -0.02f},
        {"face mask", {TouShiType::faceMask}, false, 28, "Tou", -0.01f},
        {"eye and face mask", {TouShiType::eyeMask, TouShiType::faceMask}, false, 28, "Tou", -0.01f},
    };
    for (const PlaceCase& k : cases) {
        SCOPED_TRACE(k.name);
        Character* c = Figure("Shizi", {0, 0, 0});
        CharaTouVessel* head = Head(c);
        TestWear* w = Wear("Wear", {0, 1, 0}, k.kinds);
        if (k.glassesTitle) w->hitTitles.push_back(_MyTitleEnum::Glasses);
        head->PutInVessel(w);
        EXPECT_EQ(w->ThisSortingOrder(), k.order);
        EXPECT_EQ(ParentName(w), k.parent);
        Seconds(0.3f);
        // The same y of -0.3 fits both parents. Under "HitTouPoint" the item's point comes to -0.3
        // + 0.2 = -0.1, the head's origin; under "Tou" the same sum is the height of "GlassesPos".
        EXPECT_TRUE(Near(w->transform()->localPosition(), {0, -0.3f, k.z}))
            << w->transform()->localPosition().y << " " << w->transform()->localPosition().z;
        EXPECT_EQ(head->wearTouShiType, k.kinds);
        engine::object::DestroyImmediate(c->gameObject());
        Frame();
    }
}

TEST_F(HeadWearTest, TheHeadReachesItemsWithinItsDistanceOrCoveringItsPoints) {
    Character* c = Figure("Shizi", {0, 0, 0});
    CharaTouVessel* head = Head(c);
    // "HitTouPoint" sits at (0, 1); a 1 x 1 box 0.85 to the right covers neither
    // the head (0, 0.9) nor "GlassesPos" (0, 0.8).
    EXPECT_TRUE(head->CanInVessel(Item("Near", {0.85f, 1, 0})));
    EXPECT_FALSE(head->CanInVessel(Item("Far", {0.95f, 1, 0})));
    // At 1.2 to the right this is farther away than the refused item above, but its box runs from
    // x -0.1 to 2.5 and y 0.7 to 1.1, so it is accepted for covering the head.
    EXPECT_TRUE(head->CanInVessel(Item("Wide", {1.2f, 0.9f, 0}, {2.6f, 0.4f}))) << "its box covers the head";
    head->canOverride = false;
    head->PutInVessel(Item("Hat", {0, 1, 0}));
    EXPECT_FALSE(head->CanInVessel(Item("Cap", {0, 1, 0}))) << "a hat is worn and may not be replaced";
    // Glasses are still accepted with canOverride off, because no worn item is of their kind and
    // nothing would be replaced.
    EXPECT_TRUE(head->CanInVessel(Wear("Glasses", {0, 0.8f, 0}, {TouShiType::glasses})));
    // No mask is worn, so this refusal comes from the switched-off head and not from canOverride.
    head->SetVesselCanUse(false);
    EXPECT_FALSE(head->CanInVessel(Wear("Mask", {0, 0.8f, 0}, {TouShiType::faceMask})));
}

TEST_F(HeadWearTest, AHatTakenOffACharacterOnAFullSeatSkipsThatSeatInItsOwnDrop) {
    Vessel* seat = Box("Seat", _MyTitleEnum::chair, {0, 0, 0}, {3, 3});
    seat->maxCount = 1;
    Character* c = Figure("Shizi", {0, 0, 0});
    c->transform()->SetParent(seat->transform(), true);
    // The count is set by hand because the character was only parented to the seat, not put in
    // through it. With maxCount 1 the seat is now full.
    seat->itemCount = 1;
    CharaTouVessel* head = Head(c);
    Toys* hat = Item("Hat", {0, 1, 0});
    head->PutInVessel(hat);
    head->PutInVessel(Item("Cap", {0, 1, 0}));
    // Guards the back() call below, which is undefined on an empty list.
    ASSERT_FALSE(hat->wasInVessels.empty());
    EXPECT_EQ(hat->wasInVessels.back().Get(), seat->This_Coll());
    EXPECT_NE(hat->parentVessel.Get(), seat);
}

TEST_F(HeadWearTest, ASecondHatOnASimplifiedFigureIsPushedOutAtTheHolderHeight) {
    Character_DB* figure = Figure<Character_DB>("Xiaoche", {2, 1, 0});
    CharaTouVessel* head = Head(figure);
    EXPECT_EQ(head->Chara(), nullptr);
    Toys* first = Item("First", {2, 2, 0});
    head->PutInVessel(first);
    Seconds(0.3f);
    // There is no Character to take the height from, so the figure's own y of 1 is expected, with
    // the same 1.5 toward the middle.
    Vessel* ledge = Ledge("Ledge", {first->transform()->position().x - 1.5f, 1});
    Toys* second = Item("Second", {2, 2, 0});
    head->PutInVessel(second);
    EXPECT_EQ(first->parentVessel.Get(), ledge);
    EXPECT_EQ(second->parentVessel.Get(), head);
}

TEST_F(HeadWearTest, AuthoredHeadWearIsPutOnAtTheEndOfTheFirstFrame) {
    Character* c = Figure("Shizi", {0, 0, 0});
    (void)c;
    engine::GameObject* o = Obj("Other", LocRoot()->gameObject());
    engine::GameObject* tou = Obj("Tou", o);
    Obj("HitTouPoint", tou)->transform()->SetLocalPosition({0, 0.1f, 0});
    Obj("GlassesPos", tou);
    // The hat is a child of "Tou" before the head component is added. No test code puts it on; the
    // head has to find it among its children.
    engine::GameObject* hatObj = ItemObj("Hat", {0, 0, 0}, 1, tou);
    Toys* hat = hatObj->AddComponent<Toys>();
    hat->Reset();
    auto* head = tou->AddComponent<CharaTouVessel>();
    head->Mytitle = _MyTitleEnum::characters_Tou;
    Frame();
    Frame();
    EXPECT_EQ(Worn(head), std::vector<Goods*>{hat});
    EXPECT_EQ(hat->parentVessel.Get(), head);
}

TEST_F(HeadWearTest, ASecondWingPushesTheFirstOutTowardTheMiddleAboveTheCharacter) {
    Character* c = Figure("Shizi", {2, 0, 0});
    auto* back = Part<CharaWingVessel>(c, "Wing");
    TestWear* first = Wear("First", {2, 0.2f, 0}, {}, {0.1f, 0.3f, 0});
    ASSERT_TRUE(back->CanInVessel(first));
    back->PutInVessel(first);
    EXPECT_EQ(first->ThisSortingOrder(), 30);
    EXPECT_EQ(first->parentVessel.Get(), back);
    Seconds(0.3f);
    // The x and y are the wing's point offset negated, which brings that point onto the origin of
    // the back.
    EXPECT_TRUE(Near(first->transform()->localPosition(), {-0.1f, -0.3f, 0.05f}));
    float fromX = first->transform()->position().x;
    // Wings are pushed 0.5 toward the middle, not 1.5 like hats, and start 0.1 above the
    // character, who stands at y 0.
    Vessel* ledge = Ledge("Ledge", {fromX - 0.5f, 0.1f});
    TestWear* second = Wear("Second", {2, 0.2f, 0}, {}, {0.1f, 0.3f, 0});
    // Calls InWing directly, which must replace the worn wing as well: the count stays at 1.
    back->InWing(second);
    EXPECT_EQ(back->itemCount, 1);
    EXPECT_EQ(second->parentVessel.Get(), back);
    EXPECT_EQ(first->parentVessel.Get(), ledge);
}

}  // namespace
