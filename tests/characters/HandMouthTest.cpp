/*
 * Exercises how a character's hands and mouth accept, hold, refuse and give back items in a
 * stepped scene. Tests build a figure and items with the fixture's helpers, then offer an item
 * through a vessel call, through HitSth's drop and hover lookups, or with a dragged finger.
 * Seconds and Frame advance the scene, after which parent, angle, scale and face are read back.
 * HandMouthTest is only an alias of BodyPartsWorld, so the suite gets its own name without a
 * fixture of its own. Loops that build a figure per case destroy it before the next one, so that
 * an earlier figure cannot take a later item.
 */
#include <gtest/gtest.h>

#include "characters/HandPoint.h"
#include "play/BookToy.h"
#include "tests/support/LogLines.h"
#include "play/isHandVessel.h"
#include "tests/characters/BodyPartsWorld.h"

namespace {

using HandMouthTest = BodyPartsWorld;

// The arm whose PutInVessel is called, the item's x, and the arm that must end up holding it. The
// first and last may differ, because the call only starts the choice between the two arms.
struct ArmCase {
    const char* asked;
    float x;
    const char* taken;
};

TEST_F(HandMouthTest, TheNearerArmTakesTheItemTurnsOutAndTheCharacterSmiles) {
    // Position decides, not the arm asked: LArm asked with the item at 0.3 ends in RArm. At x 0
    // neither arm is nearer and the item goes to the one that was not asked, so the tie is listed
    // from both sides.
    const ArmCase cases[] = {{"LArm", -0.3f, "LArm"}, {"LArm", 0.3f, "RArm"}, {"RArm", 0.3f, "RArm"},
                             {"LArm", 0.0f, "RArm"}, {"RArm", 0.0f, "LArm"}};
    for (const ArmCase& k : cases) {
        SCOPED_TRACE(std::string(k.asked) + " " + std::to_string(k.x));
        Character* c = Figure("Shizi", {0, 0, 0});
        Toys* toy = Item("Toy", {k.x, -0.2f, 0});
        Hand(c, k.asked)->PutInVessel(toy);
        CharaHandVessel* hand = Hand(c, k.taken);
        EXPECT_EQ(toy->transform()->parent(), hand->HandStuffParent());
        EXPECT_EQ(toy->parentVessel.Get(), hand);
        EXPECT_TRUE(hand->isHold);
        EXPECT_EQ(hand->itemCount, 1);
        EXPECT_EQ(toy->ThisSortingOrder(), 50);
        EXPECT_EQ(Face(c), "kaixin");
        Seconds(0.3f);
        // The turn is animated, hence the wait before reading it. The arms mirror each other: -15
        // degrees for the left, 15 for the right.
        EXPECT_NEAR(Z(hand->transform()), hand->IsLeft() ? -15 : 15, 0.01);
        EXPECT_TRUE(Near(toy->transform()->localPosition(), {0, -0.34f, -0.01f}));
        // Together with the 0.3 above this is 1.1 seconds after the grab, by which time the smile
        // has given way to the resting face.
        Seconds(0.8f);
        EXPECT_EQ(Face(c), "moren");
        const char* other = std::string(k.taken) == "LArm" ? "RArm" : "LArm";
        EXPECT_NEAR(Z(Hand(c, other)->transform()), 0, 0.01) << "the other arm stays";
        // The toy is held below the character: it goes first.
        engine::object::DestroyImmediate(toy->gameObject());
        engine::object::DestroyImmediate(c->gameObject());
        Frame();
    }
}

TEST_F(HandMouthTest, AnArmTurnedAlreadyKeepsItsTurnWhenItTakesAnItem) {
    // One angle beyond the left arm's usual -15, one equal to it and one on the opposite side. A
    // hold neither adds to an existing turn nor replaces it: 30 stays 30, not 15 or -15.
    for (float turned : {-40.0f, -15.0f, 30.0f}) {
        SCOPED_TRACE(turned);
        Character* c = Figure("Shizi", {0, 0, 0});
        CharaHandVessel* hand = Hand(c, "LArm");
        hand->transform()->SetLocalEulerAngles({0, 0, turned});
        hand->PutInVessel(Item("Toy", {-0.3f, -0.2f, 0}));
        Seconds(0.3f);
        EXPECT_NEAR(Z(hand->transform()), turned, 0.01);
        engine::object::DestroyImmediate(c->gameObject());
        Frame();
    }
}

TEST_F(HandMouthTest, ADropOverTheArmGoesToTheHandThroughTheDropResolution) {
    Character* c = Figure("Shizi", {0, 0, 0});
    Toys* toy = Item("Toy", {0.5f, -0.2f, 0});
    // HitCharaVessel both looks for a vessel under the item and puts the item in, so its result
    // already means the toy is held. No arm is named here; x 0.5 alone leads to RArm.
    ASSERT_TRUE(HitSth::Instance()->HitCharaVessel(toy));
    EXPECT_EQ(toy->parentVessel.Get(), Hand(c, "RArm"));
    Toys* far = Item("Far", {3, 3, 0});
    EXPECT_FALSE(HitSth::Instance()->HitCharaVessel(far)) << "no hit point under the item";
}

TEST_F(HandMouthTest, ASecondItemPushesTheFirstOutBesideTheHandAtTheHolderHeight) {
    for (const char* arm : {"LArm", "RArm"}) {
        SCOPED_TRACE(arm);
        Character* c = Figure("Shizi", {0, 0, 0});
        CharaHandVessel* hand = Hand(c, arm);
        Toys* first = Item("First", {0, -0.2f, 0});
        hand->InVessel(first, 0.7f, false);
        // The scale is changed by hand so that the later comparison with startScale proves a
        // restore. Without this, an item that was never scaled would pass as well.
        first->transform()->SetLocalScale({0.5f, 0.5f, 1});
        Seconds(0.3f);
        engine::Vector3 was = first->transform()->position();
        float side = hand->IsLeft() ? -1.0f : 1.0f;
        float holderY = hand->HandStuffParent()->position().y;
        // The ledge has to exist before the second item arrives, since the first looks for a place
        // at the moment it is pushed out. It lies one unit outwards from the item's x, to the left
        // for LArm and to the right for RArm, at the holder's height and not the item's.
        Vessel* ledge = Ledge("Ledge", {was.x + side, holderY});
        Toys* second = Item("Second", {0, -0.2f, 0});
        hand->InVessel(second, 0.7f, false);
        EXPECT_EQ(hand->itemCount, 1);
        EXPECT_EQ(second->parentVessel.Get(), hand);
        EXPECT_EQ(first->parentVessel.Get(), ledge) << "returned to the scene from beside the hand";
        Seconds(0.4f);
        EXPECT_TRUE(Near(first->transform()->localScale(), first->startScale));
        EXPECT_TRUE(hand->isHold);
        // The items now sit in different vessels, first on the ledge and second in the hand, so
        // both are destroyed by name before either holder goes.
        for (Goods* g : std::initializer_list<Goods*>{first, second}) engine::object::DestroyImmediate(g->gameObject());
        engine::object::DestroyImmediate(c->gameObject());
        engine::object::DestroyImmediate(ledge->gameObject());
        Frame();
    }
}

struct GripCase {
    const char* arm;
    float gripScaleX;
    float holderScaleX;
};

TEST_F(HandMouthTest, AGripPointPlacesTheItemAndMirrorsItInTheLeftHandOnly) {
    // The holder's x scale times the item's own: a negative grip shows mirrored
    // in a left hand, a positive one in a right hand reads the other way round.
    const GripCase cases[] = {{"LArm", -1, -1}, {"RArm", -1, 1}, {"LArm", 1, 1}, {"RArm", 1, -1}};
    for (const GripCase& k : cases) {
        SCOPED_TRACE(std::string(k.arm) + " " + std::to_string(k.gripScaleX));
        Character* c = Figure("Shizi", {0, 0, 0});
        CharaHandVessel* hand = Hand(c, k.arm);
        Toys* toy = Item("Toy", {0, -0.2f, 0});
        engine::GameObject* grip = MakeObject("HandPoint", toy->gameObject());
        grip->AddComponent<HandPoint>();
        grip->transform()->SetLocalPosition({0.24f, 0.12f, 0});
        grip->transform()->SetLocalScale({k.gripScaleX, 1, 1});
        grip->transform()->SetLocalEulerAngles({0, 0, 30});
        hand->InVessel(toy, 0.7f, false);
        // Checked before any time passes and again after the arm has turned: the angle is set at
        // once, and the arm's own animation must not disturb it.
        EXPECT_NEAR(Z(toy->transform()), 30, 0.01) << "the item takes the grip's angles";
        Seconds(0.3f);
        EXPECT_NEAR(hand->HandStuffParent()->localScale().x, k.holderScaleX, 1e-3);
        EXPECT_NEAR(Z(toy->transform()), 30, 0.01) << "and keeps them";
        engine::object::DestroyImmediate(c->gameObject());
        Frame();
    }
}

// The item's box size, the two arguments passed on to InVessel, and the x scale and face expected
// afterwards.
struct SizeCase {
    engine::Vector2 box;
    float inHandScale;
    bool isInit;
    float scale;
    const char* face;
};

TEST_F(HandMouthTest, OnlyAnItemLargerThanOneUnitBothWaysShrinksToTheHandScale) {
    // Both sides must exceed one unit. A box of 1.2 by 0.8 keeps scale 1 although it is wide,
    // while 1.2 by 1.2 drops to the scale passed in. The last row sets isInit, which still shrinks
    // the item but leaves the face at rest.
    const SizeCase cases[] = {{{1.2f, 0.8f}, 0.7f, false, 1, "kaixin"},
                              {{1.2f, 1.2f}, 0.7f, false, 0.7f, "kaixin"},
                              {{1.2f, 1.2f}, 0.8f, true, 0.8f, "moren"}};
    for (const SizeCase& k : cases) {
        SCOPED_TRACE(std::to_string(k.box.y) + " " + std::to_string(k.inHandScale));
        Character* c = Figure("Shizi", {0, 0, 0});
        Toys* toy = Item("Toy", {-0.45f, -0.2f, 0}, k.box);
        Hand(c, "LArm")->InVessel(toy, k.inHandScale, k.isInit);
        EXPECT_EQ(Face(c), k.face) << "an authored item brings no face";
        Seconds(0.3f);
        EXPECT_NEAR(toy->transform()->localScale().x, k.scale, 1e-3);
        engine::object::DestroyImmediate(c->gameObject());
        Frame();
    }
}

TEST_F(HandMouthTest, AnItemAuthoredInAHandIsHeldTurnedOutWithoutAFace) {
    Toys* toy = nullptr;
    // The callback puts the toy below LArm while the figure is being built, so the hand finds it
    // there on its own; no vessel call is made in this test.
    Character* c = Figure("Shizi", {0, 0, 0}, {}, [&](engine::GameObject* o) {
        engine::GameObject* item = ItemObj("Toy", {-0.45f, -0.2f, 0}, 1.2f, o->transform()->Find("LArm")->gameObject());
        item->GetComponent<engine::BoxCollider>()->SetSize({1.2f, 1.2f, 1});
        toy = item->AddComponent<Toys>();
        toy->Reset();
    });
    CharaHandVessel* hand = Hand(c, "LArm");
    EXPECT_EQ(toy->parentVessel.Get(), hand);
    EXPECT_TRUE(hand->isHold);
    EXPECT_NEAR(Z(hand->transform()), -15, 0.01);
    EXPECT_EQ(Face(c), "moren");
    Seconds(0.3f);
    // The box is 1.2 both ways, over the one-unit limit, so the item shrinks. An item found in the
    // hand gets 0.8 without a scale being passed.
    EXPECT_NEAR(toy->transform()->localScale().x, 0.8f, 1e-3);
}

TEST_F(HandMouthTest, ABookShowsItsHeldLookInTheHandAndItsOwnWhenPushedOut) {
    Character* c = Figure("Shizi", {0, 0, 0});
    CharaHandVessel* hand = Hand(c, "LArm");
    Toys* book = Item("Book", {-0.45f, -0.2f, 0});
    book->gameObject()->AddComponent<isHandVessel>();
    // The held look is a child object that starts inactive. Taking the book swaps it with the
    // book's own sprite renderer, so exactly one of the two shows at a time.
    engine::GameObject* open = MakeObject("Open", book->gameObject());
    open->SetActive(false);
    hand->InVessel(book, 0.7f, false);
    EXPECT_TRUE(open->activeSelf());
    EXPECT_FALSE(book->GetComponent<engine::SpriteRenderer>()->enabled());
    // A second item is the trigger for giving the book up, so the swap back is checked on the
    // push-out path.
    hand->InVessel(Item("Toy", {-0.45f, -0.2f, 0}), 0.7f, false);
    EXPECT_FALSE(open->activeSelf());
    EXPECT_TRUE(book->GetComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(HandMouthTest, SwitchingAHoldingHandOffMakesItsItemUntouchableUntilOn) {
    Character* c = Figure("Shizi", {0, 0, 0});
    CharaHandVessel* hand = Hand(c, "RArm");
    Toys* toy = Item("Toy", {0.45f, -0.2f, 0});
    hand->InVessel(toy, 0.7f, false);
    // Switching the hand off reaches the item it already holds as well as later ones: the held toy
    // stops being touchable, and another item is refused.
    hand->SetVesselCanUse(false);
    EXPECT_FALSE(toy->canTouch);
    EXPECT_FALSE(hand->CanInVessel(Item("Other", {0.45f, -0.2f, 0}))) << "a switched-off hand takes nothing";
    hand->SetVesselCanUse(true);
    EXPECT_TRUE(toy->canTouch);
}

TEST_F(HandMouthTest, LettingGoReturnsTheItemBesideTheHandAtTheOwnerHeight) {
    Character* c = Figure("Shizi", {0, 1, 0});
    CharaHandVessel* hand = Hand(c, "LArm");
    Toys* toy = Item("Toy", {-0.45f, 0.8f, 0});
    hand->InVessel(toy, 0.7f, false);
    Seconds(0.3f);
    // The figure stands at y 1 and so does the ledge: letting go searches at the owner's height,
    // unlike the push-out by a second item, which searches at the holder's. The ledge is again one
    // unit outwards, here to the left.
    Vessel* ledge = Ledge("Ledge", {toy->transform()->position().x - 1, 1});
    hand->SetEmpty();
    EXPECT_EQ(hand->itemCount, 0);
    EXPECT_FALSE(hand->isHold);
    EXPECT_EQ(toy->parentVessel.Get(), ledge);
    // A grip may have mirrored the holder, so letting go has to leave its x scale at 1 for the
    // next item.
    EXPECT_NEAR(hand->HandStuffParent()->localScale().x, 1, 1e-6);
    hand->SetEmpty();
    EXPECT_EQ(hand->itemCount, 0) << "an empty hand lets go of nothing";
}

TEST_F(HandMouthTest, TheHandHoverLiftsAnEmptyArmUnderTheItemAndLowersItWhenLeft) {
    Character* c = Figure("Shizi", {0, 0, 0});
    engine::Transform* l = Hand(c, "LArm")->transform();
    Toys* toy = Item("Toy", {-0.45f, -0.2f, 0});
    // The hover only lifts the arm and reports which object is under the item; nothing is put in
    // the hand. It has to be called again after the item moves, and the call that finds no arm is
    // the one that lowers the last.
    EXPECT_EQ(HitSth::Instance()->_HitHand_OnDrag(toy), l->gameObject());
    Seconds(0.3f);
    EXPECT_NEAR(Z(l), -15, 0.01);
    toy->transform()->SetPosition({3, 3, 0});
    EXPECT_EQ(HitSth::Instance()->_HitHand_OnDrag(toy), nullptr);
    Seconds(0.3f);
    EXPECT_NEAR(Z(l), 0, 0.01);

    Hand(c, "LArm")->canHold = false;
    toy->transform()->SetPosition({-0.45f, -0.2f, 0});
    EXPECT_EQ(HitSth::Instance()->_HitHand_OnDrag(toy), nullptr) << "an arm that may not hold is passed over";
    Seconds(0.3f);
    EXPECT_NEAR(Z(l), 0, 0.01);
    // canHold is turned back on next, so the refusal that follows can come only from the item's
    // list of accepted body parts.
    toy->hitCharaTitles = {_MyTitleEnum::characters_Tou};
    Hand(c, "LArm")->canHold = true;
    EXPECT_EQ(HitSth::Instance()->_HitHand_OnDrag(toy), nullptr) << "an item for heads only";
}

TEST_F(HandMouthTest, ACupOverTwoMouthsSkipsTheOneRefusingItsKind) {
    Character* near = Figure("Shizi", {0, 0, -1}, {FoodEnum::water});
    Character* far = Figure("Mao", {0.3f, 0, 1});
    // The cup is midway between the figures at x 0 and 0.3, so both mouths are in reach. The one
    // at z -1 refuses water, and the search must go on to the other instead of ending there.
    Cup* cup = NewCup("Cup", {0.15f, 0.55f, 0});
    Title(cup->gameObject(), FoodEnum::water);
    EXPECT_EQ(HitSth::Instance()->_HitMouth_OnDrag(cup), Part<CharaMouthVessel>(far, "Mouth"));
    (void)near;
}

TEST_F(HandMouthTest, AFingerDropsFoodOnTheMouthAToyInTheHandAndAHatOnTheHead) {
    Character* c = Figure("Shizi", {2, 0, 0});
    Food* food = NewFood("Apple", {-2, 0, 0}, FoodEnum::other);
    Drag(food, {{-1, 0.3f}, {1, 0.5f}, {2, 0.55f}});
    EXPECT_EQ(Face(c), "chi");
    EXPECT_FALSE(food->canTouch);
    // Eating runs through its faces for about three and a half seconds; waiting four keeps that
    // sequence from overlapping the toy and hat drops.
    Seconds(4);
    Toys* toy = Item("Toy", {-2, -2, 0});
    Drag(toy, {{0, -1}, {2.45f, -0.2f}});
    EXPECT_EQ(toy->parentVessel.Get(), Hand(c, "RArm"));
    Toys* hat = Item("Hat", {-2, 2, 0});
    Drag(hat, {{0, 1.5f}, {2, 1.1f}});
    EXPECT_EQ(hat->parentVessel.Get(), Head(c));
}

TEST_F(HandMouthTest, EatingShrinksTheFoodIntoTheMouthShowsTheFacesAndRespawnsIt) {
    Character* c = Figure("Shizi", {0, 0, 0});
    Food* food = NewFood("Apple", {0, 0.55f, 0}, FoodEnum::flower);
    engine::Vector3 start = food->transform()->position();
    // The food is moved off its start before the drop. Otherwise the respawn check at the end
    // could not tell a return to the start from food that stayed where it was dropped.
    food->transform()->SetPosition({0.2f, 0.6f, 0});
    int sounds = Played("eatFood");
    ASSERT_TRUE(HitSth::Instance()->HitCharaVessel(food));
    EXPECT_FALSE(food->canTouch);
    EXPECT_EQ(Played("eatFood"), sounds + 1);
    EXPECT_EQ(food->parentVessel.Get(), nullptr) << "a mouth never holds the food";
    EXPECT_EQ(Face(c), "chi");
    Seconds(0.19f);
    EXPECT_LT(food->transform()->localScale().x, 0.2f);
    // The waits bracket each change of face. The eating face is still on at 1.89 seconds and gone
    // by 2.09; the smile is still on at 3.39 and gone by 3.59. Changing one wait shifts all the
    // later checks.
    Seconds(1.7f);
    EXPECT_EQ(Face(c), "chi");
    Seconds(0.2f);
    EXPECT_EQ(Face(c), "kaixin");
    Seconds(1.3f);
    EXPECT_EQ(Face(c), "kaixin");
    Seconds(0.2f);
    EXPECT_EQ(Face(c), "moren");
    EXPECT_TRUE(Near(food->transform()->position(), start, 0.05f)) << "respawned at its start";
    EXPECT_TRUE(Near(food->transform()->localScale(), food->startScale, 0.05f));
}

TEST_F(HandMouthTest, AFoodThatDoesNotComeBackStaysShrunkAndUntouchable) {
    Figure("Shizi", {0, 0, 0});
    Food* food = NewFood("Apple", {0, 0.55f, 0}, FoodEnum::flower);
    food->canRebuild_Trash_Eat = false;
    ASSERT_TRUE(HitSth::Instance()->HitCharaVessel(food));
    Seconds(2);
    EXPECT_NEAR(food->transform()->localScale().x, 0, 1e-4);
    EXPECT_FALSE(food->canTouch);
}

// What the mouth refuses and the face the character wears; the latter must be unchanged after the
// refused drop.
struct RefuseCase {
    const char* name;
    std::vector<FoodEnum> cantEat;
    CharacterFace face;
};

TEST_F(HandMouthTest, ARefusedFoodStaysOut) {
    // Each row leaves one reason to refuse. The first lists the food's own kind with a resting
    // face; the others list nothing, so only the face can be the cause.
    const RefuseCase cases[] = {{"listed kind", {FoodEnum::flower}, CharacterFace::moren},
                                {"asleep", {}, CharacterFace::shui},
                                {"made up", {}, CharacterFace::huazhuang}};
    for (const RefuseCase& k : cases) {
        SCOPED_TRACE(k.name);
        Character* c = Figure("Shizi", {0, 0, 0}, k.cantEat);
        c->ChangeFace(k.face);
        Food* food = NewFood("Apple", {0, 0.55f, 0}, FoodEnum::flower);
        // Only the mouth is offered: the head would wear what the mouth refused.
        food->hitCharaTitles = {_MyTitleEnum::character_Mouth};
        EXPECT_FALSE(Part<CharaMouthVessel>(c, "Mouth")->CanInVessel(food));
        food->MouseUp();
        Seconds(0.5f);
        EXPECT_TRUE(food->canTouch);
        EXPECT_NEAR(food->transform()->localScale().x, 1, 1e-3);
        EXPECT_EQ(c->GetNowFace(), k.face);
        engine::object::DestroyImmediate(c->gameObject());
        engine::object::DestroyImmediate(food->gameObject());
        Frame();
    }
    // The counterpart to the listed kind: a mouth that refuses flower must still accept other, so
    // the list is matched by kind and does not close the mouth altogether.
    Character* c = Figure("Mao", {0, 0, 0}, {FoodEnum::flower});
    EXPECT_TRUE(Part<CharaMouthVessel>(c, "Mouth")->CanInVessel(NewFood("Pear", {0, 0.55f, 0}, FoodEnum::other)))
        << "other kinds are eaten";
}

TEST_F(HandMouthTest, ACupEmptiedOverASleepingMouthPlaysTheDrinkWithoutAFace) {
    Character* c = Figure("Shizi", {0, 0, 0});
    c->ChangeFace(CharacterFace::shui);
    Cup* cup = NewCup("Cup", {0, 0.55f, 0});
    int drinks = Played("drink");
    // EatFood is called directly, without asking CanInVessel first, so the sleeping face does not
    // stop the drink. The sound plays, yet the face must stay as it was.
    Part<CharaMouthVessel>(c, "Mouth")->EatFood(cup);
    EXPECT_EQ(Played("drink"), drinks + 1);
    EXPECT_EQ(Face(c), "shui");
}

}  // namespace

TEST_F(HandMouthTest, ABookOpensInAHandWithItsBoxFollowingAndClosesWhenItLeaves) {
    Character* c = Figure("Shizi", {0, 0, 0});
    engine::GameObject* o = ItemObj("Book", {-0.3f, -0.2f, 0});
    // The widths are chosen so the box shape tells the sprites apart: closed is 60 by 80, a ratio
    // of 0.75, and open is 240 by 80, a ratio of 3. The later check for more than 2 can pass only
    // with the open one.
    auto closed = engine::Sprite::CreateWithoutTexture({0, 0, 60, 80});
    auto open = engine::Sprite::CreateWithoutTexture({0, 0, 240, 80});
    o->GetComponent<engine::SpriteRenderer>()->SetSprite(closed);
    auto* book = o->AddComponent<BookToy>();
    book->openBookSpr = open;
    book->Reset();
    Frame();
    auto* box = o->GetComponent<engine::BoxCollider>();
    const engine::Vector3 startSize = box->size(), startCenter = box->center();

    // An ordinary vessel comes first to show that being held is not enough to open the book. It is
    // taken out again before the hand gets it.
    Vessel* ledge = Ledge("Ledge", {5, 0});
    ledge->InVessel(book);
    EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite(), closed) << "only a hand opens it";
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Info, "Book in Ledge"));
    ledge->GetOutVessel(book);

    Hand(c, "LArm")->PutInVessel(book);
    ASSERT_EQ(book->parentVessel.Get(), Hand(c, "LArm"));
    EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite(), open);
    EXPECT_GT(box->size().x, 2 * box->size().y) << "the box takes the open book's shape";
    EXPECT_FLOAT_EQ(box->size().z, 1);

    Hand(c, "LArm")->GetOutVessel(book);
    EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite(), closed);
    // Size and centre are compared with the values recorded before any vessel was involved, so
    // closing must undo the box change completely.
    EXPECT_TRUE(Near(box->size(), startSize));
    EXPECT_TRUE(Near(box->center(), startCenter));
}
