/*
 * Covers cups, foods and the lookups they rely on: which drink a cup shows, who drinks from it,
 * how foods register their colliders by kind, and how two foods combine into a third. Drags run
 * over several frames, and a drop or a hover finds its target through the registered colliders or
 * the mouths under the item. The collider lists and the recipes are shared state outside the
 * items, so a test fills in the recipes before it makes the foods that use them. Delayed effects
 * such as respawns and pooled copies are checked after stepping time.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "engine/log/Log.h"
#include "frame/GameObjectPool.h"
#include "play/Cup_HeadEffect.h"
#include "play/HitSth.h"
#include "play/MyGlobal.h"
#include "tests/play/FoodWorld.h"
#include "tests/support/LogLines.h"

using engine::Vector2;
using engine::Vector3;
using F = FoodEnum;

namespace {

class CupFoodTest : public FoodWorld {
protected:
    // Returns plain pointers in list order, so a test can compare order and duplicates with one
    // ==.
    static std::vector<engine::Collider*> Listed(FoodEnum kind) {
        std::vector<engine::Collider*> out;
        for (const auto& r : DontDestory::AllFoodTitleColl[kind]) out.push_back(r.Get());
        return out;
    }
};

TEST_F(CupFoodTest, ACupShowsOneNamedDrinkAndEmptiesEveryDrink) {
    // With false as the last argument the cup starts with its drinks hidden; with true, as in the
    // next test, the drink shows from the start.
    Cup* cup = NewCup("Cup", {0, 0, 0}, {"milk", "juice"}, false);
    MakeObject("lid", cup->gameObject());
    EXPECT_FALSE(Shown(cup, "milk"));
    EXPECT_TRUE(cup->CanAddWater("milk"));
    EXPECT_TRUE(cup->CanAddWater("water_juice")) << "an already prefixed name is taken as is";
    EXPECT_FALSE(cup->CanAddWater("tea"));

    // The std::string is needed: a bare literal would convert to bool and pick the other overload,
    // which empties the cup.
    cup->ChangeCupState(std::string("milk"));
    EXPECT_FALSE(cup->isEmpty);
    EXPECT_TRUE(Shown(cup, "milk"));
    EXPECT_FALSE(Shown(cup, "juice"));
    cup->SetFull("juice");
    EXPECT_TRUE(Shown(cup, "milk")) << "other drinks are left as they are";
    // No child is named water_tea, so nothing is shown and the warning gives the prefixed name
    // that was looked for.
    cup->SetFull("tea");
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Warning, "water_tea"));

    cup->ChangeCupState(false);
    EXPECT_FALSE(cup->isEmpty);
    EXPECT_TRUE(Shown(cup, "juice")) << "false alone shows and hides nothing";
    cup->ChangeCupState(true);
    EXPECT_TRUE(cup->isEmpty);
    EXPECT_FALSE(Shown(cup, "milk"));
    EXPECT_FALSE(Shown(cup, "juice"));
    EXPECT_TRUE(cup->transform()->Find("lid")->gameObject()->activeSelf()) << "only drink children are hidden";
}

TEST_F(CupFoodTest, ACupStartingEmptyHidesItsDrinksAndRecordsItsStartAsItStands) {
    Cup* cup = NewCup("Cup", {2, 1, 0}, {"milk"}, true);
    EXPECT_TRUE(Shown(cup, "milk"));
    engine::GameObject* o = ItemObj("Empty", {3, 1, 0});
    MakeObject("water_milk", o);
    Cup* empty = o->AddComponent<Cup>();
    empty->Reset();
    empty->isEmpty = true;
    // The scale is set before the Frame in which the cup starts, as that is when startScale is
    // recorded.
    o->transform()->SetLocalScale({2, 2, 1});
    Frame();
    EXPECT_FALSE(Shown(empty, "milk"));
    EXPECT_EQ(empty->startScale, (Vector3{2, 2, 1}));
    ASSERT_TRUE(empty->GetComponent<FoodTitle>());
    EXPECT_EQ(empty->GetComponent<FoodTitle>()->foodType, F::water) << "every cup is water for the mouths";
    EXPECT_FALSE(empty->GetComponent<FoodTitle>()->canComplate);
}

TEST_F(CupFoodTest, AFullCupDraggedOverAMouthIsDrunkOnceAndStaysInTheFinger) {
    TestMouth* far = NewMouth("FarMouth", {3, 0, 2});
    TestMouth* near = NewMouth("NearMouth", {3.2f, 0, 1});
    TestMouth* off = NewMouth("OffMouth", {3.1f, 0, 0});
    // off has the smallest depth, 0, and would come first if it were enabled. That leaves near at
    // depth 1 before far at depth 2.
    off->SetEnabled(false);
    Trash* can = NewTrash("Can", {3, -0.5f, 0});
    // Height of the can's lid: 1 at rest and 1.3 while something hovers over the can.
    auto lid = [can] { return can->transform()->Find("Gaizi")->localPosition().y; };
    Cup* cup = NewCup("Cup", {-4, 0, 0});
    // The final true leaves the finger down, so the Hold and Up calls below go on with the same
    // drag.
    Drag(cup, {{0, 0}}, true);
    EXPECT_TRUE(near->eaten.empty() && far->eaten.empty()) << "no mouth under the cup yet";
    // The cup stays over the mouths for many frames. The first sip empties it, and an empty cup is
    // not drunk from, so there is one entry and not one per frame.
    Hold({3, -0.2f}, 0.25f);
    EXPECT_EQ(near->eaten, std::vector<std::string>{"Cup"}) << "the nearest usable mouth drinks, once";
    EXPECT_TRUE(far->eaten.empty());
    EXPECT_TRUE(off->eaten.empty());
    EXPECT_TRUE(cup->isEmpty);
    EXPECT_FALSE(Shown(cup, "milk"));
    EXPECT_EQ(cup->FingerID, 0) << "the cup itself stays in the finger";
    EXPECT_FLOAT_EQ(lid(), 1.3f) << "the trash hover runs in the same frames";
    // A second away from the can lets the lid come back down, so the empty cup below has to lift
    // it anew.
    Hold({-4, 3}, 1.0f);
    Up({-4, 3});
    ASSERT_FLOAT_EQ(lid(), 1);

    Cup* dry = NewCup("Dry", {-4, 0, 0}, {"milk"}, false);
    Drag(dry, {{3, -0.2f}}, true);
    Hold({3, -0.2f}, 0.25f);
    EXPECT_EQ(near->eaten.size(), 1u) << "an empty cup does nothing over a mouth";
    EXPECT_FLOAT_EQ(lid(), 1.3f) << "but still lifts the lid";
    Up({-4, 3});
}

TEST_F(CupFoodTest, ACupWithAHeadEffectShowsItOnTheDrinkersHeadHalfASecondLater) {
    engine::GameObject* chara = Obj("Hero", LocRoot()->gameObject());
    chara->AddComponent<Character>();
    engine::GameObject* head = MakeObject("Head", chara);
    head->transform()->SetPosition({3, 1, 0});
    // Three children on the head give the sibling index below a meaning: a copy simply added at
    // the end would get index 3, not 2.
    for (int i = 0; i < 3; ++i) MakeObject("Part" + std::to_string(i), head);
    NewMouth("Mouth", {3, 0, 0}, chara);
    engine::GameObject* tmpl = MakeObject("Hearts");

    engine::GameObject* o = ItemObj("Magic", {-4, 0, 0});
    MakeObject("water_tea", o);
    auto* cup = o->AddComponent<Cup_HeadEffect>();
    cup->Reset();
    cup->effect = tmpl;
    Frame();
    Drag(cup, {{3, -0.2f}});
    // 0.4 s and then 0.6 s after the drag lie on either side of the half second.
    Seconds(0.4f);
    EXPECT_FALSE(head->transform()->Find("Hearts"));
    Seconds(0.2f);
    engine::Transform* shown = head->transform()->Find("Hearts");
    ASSERT_TRUE(shown) << "a pooled copy under the head, named as the template";
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    // The head is at y = 1, so the copy sits 0.1 below it.
    EXPECT_NEAR(shown->position().y, 0.9f, 1e-4);
    EXPECT_EQ(shown->GetSiblingIndex(), 2);
}

TEST_F(CupFoodTest, AFoodTitleListsItsCollidersUnderItsKindWhileEnabled) {
    engine::GameObject* o = Obj("Bun", LocRoot()->gameObject());
    auto* box = o->AddComponent<engine::BoxCollider>();
    FoodTitle* title = Title(o, F::hamburger_Bread);
    Frame();
    EXPECT_EQ(Listed(F::hamburger_Bread), std::vector<engine::Collider*>{box});
    title->SetEnabled(false);
    EXPECT_TRUE(Listed(F::hamburger_Bread).empty());
    EXPECT_TRUE(DontDestory::AllFoodTitleColl.count(F::hamburger_Bread)) << "a list is never removed";
    title->SetEnabled(true);
    // SetEnabled(true) has already registered the box. Calling OnEnable again by hand shows that a
    // second registration adds no duplicate.
    title->OnEnable();
    EXPECT_EQ(Listed(F::hamburger_Bread), std::vector<engine::Collider*>{box}) << "listed once, not twice";
    // Switching off the object unlists the box just as disabling the component does.
    o->SetActive(false);
    EXPECT_TRUE(Listed(F::hamburger_Bread).empty());

    engine::GameObject* bare = Obj("Bare", LocRoot()->gameObject());
    Title(bare, F::fire);
    Frame();
    EXPECT_TRUE(Listed(F::fire).empty()) << "no 3D collider, nothing registered";
}

TEST_F(CupFoodTest, TheOverlapQueryReturnsRegisteredFoodsKindByKind) {
    Food* a = NewFood("A", {0, 0, 0}, F::flower);
    Food* b = NewFood("B", {0.5f, 0, 0}, F::fire);
    NewFood("Far", {5, 0, 0}, F::flower);
    engine::GameObject* probe = Obj("Probe", LocRoot()->gameObject());
    auto* box = probe->AddComponent<engine::BoxCollider>();
    box->SetSize({1, 1, 1});
    Frame();
    HitSth* hit = HitSth::Instance();
    // The result follows the order of the kinds asked, fire before flower, so B comes before A
    // although A was made first. Far, at x = 5, is outside the probe's box of side 1.
    EXPECT_EQ(hit->_HitSthOnDrag(box, {F::fire, F::flower}),
              (std::vector<engine::Collider*>{b->This_Coll(), a->This_Coll()}));
    EXPECT_EQ(hit->_HitSthOnDrag(box, {F::flower, F::flower}).size(), 2u) << "a kind asked twice comes twice";
    EXPECT_TRUE(hit->_HitSthOnDrag(box, {F::soup}).empty());
}

struct PartnerCase {
    const char* what;
    std::map<std::vector<FoodEnum>, FoodEnum> recipes;
    FoodEnum kind;
    std::map<FoodEnum, FoodEnum> partners;
};

// Partners are the other entries of each recipe that holds the kind, each mapped to that recipe's
// result. Soup in {fire, flower, soup} gives fire and flower, both leading to soupColor. Only one
// place of the kind is left out, so {flower, flower} still gives flower.
TEST_F(CupFoodTest, AFoodsPartnersComeFromTheRecipesThatListItsKind) {
    const PartnerCase cases[] = {
        {"no recipes", {}, F::fire, {}},
        {"a recipe without the kind", {{{F::flower, F::flowerLand}, F::soup}}, F::fire, {}},
        {"two ingredients", {{{F::flower, F::flowerLand}, F::soup}}, F::flower, {{F::flowerLand, F::soup}}},
        {"three ingredients", {{{F::fire, F::flower, F::soup}, F::soupColor}}, F::soup,
         {{F::fire, F::soupColor}, {F::flower, F::soupColor}}},
        {"a kind listed twice is its own partner", {{{F::flower, F::flower}, F::flowerLand}}, F::flower,
         {{F::flower, F::flowerLand}}},
    };
    for (const PartnerCase& c : cases) EXPECT_EQ(Food::PartnersOf(c.kind, c.recipes), c.partners) << c.what;
}

TEST_F(CupFoodTest, AFoodWithoutPartnersLogsAndGoesOnToTheDropTest) {
    Vessel* plate = Box("Plate", _MyTitleEnum::food, {4, 0, 0});
    // No recipe lists this kind, so there is nothing to combine with. The drop must still go on
    // and find the plate.
    Food* food = NewFood("Apple", {-4, 0, 0}, F::other);
    EXPECT_TRUE(food->compoundTarget.empty());
    Drag(food, {{4, 0}});
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Info, HitSth::kNoCompoundTarget));
    EXPECT_EQ(food->parentVessel.Get(), plate);
}

TEST_F(CupFoodTest, AFoodCombinesWithATouchingPartnerIntoTheResultFood) {
    engine::GameObject* tmpl = ItemObj("Burger", {-8, 4, 0});
    Title(tmpl, F::stackFood);
    tmpl->AddComponent<Food>();
    // The result is copied from this template, looked up by the result kind of the recipe.
    Global()->myFood[F::stackFood] = tmpl;
    // Has to be set before the foods are made: compoundTarget is already worked out from it when
    // NewFood returns.
    Global()->compoundTarget = {{{F::hamburger_Piece, F::hamburger_Bread}, F::stackFood}};
    Food* meat = NewFood("Meat", {-4, 0, 0}, F::hamburger_Piece);
    Food* bun = NewFood("Bun", {3, 0, 0}, F::hamburger_Bread);
    Food* spent = NewFood("Spent", {3.3f, 0, 0}, F::hamburger_Bread);
    // A spent food can't combine. Placed at z = -1 it lies in front of Bun and would be taken
    // first if this flag were not looked at.
    spent->GetComponent<FoodTitle>()->canComplate = false;
    spent->transform()->SetPosition({3.3f, 0, -1});
    bun->transform()->SetLocalScale({1.5f, 1.5f, 1});
    // Bun has already started with its old scale on record, so the new one is written by hand;
    // otherwise the respawn at the end would bring back the old size.
    bun->startScale = {1.5f, 1.5f, 1};
    bun->SetThisSortingOrder(4);
    EXPECT_EQ(meat->compoundTarget, (std::map<FoodEnum, FoodEnum>{{F::hamburger_Bread, F::stackFood}}));

    engine::Trace::Get().Clear();
    Drag(meat, {{3, 0}});
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Info, "Bun***Meat")) << "the nearer partner is spent, so Bun is taken";
    EXPECT_EQ(Played("compoundFood"), 1);
    // The dragged food is locked as soon as the two combine, so it can't be picked up during the
    // motion.
    EXPECT_FALSE(meat->canTouch);
    Seconds(0.25f);
    engine::Transform* made = Global()->ActiveScene_Tf()->Find("Burger(Clone)");
    ASSERT_TRUE(made) << "the result food under the partner's parent";
    EXPECT_NEAR(made->position().x, 3, 1e-3);
    EXPECT_NEAR(made->position().z, -0.01f, 1e-4) << "just in front of the partner";
    // Both ingredients shrink away, so the scale has to be remembered before that. Read at the
    // moment of the copy it would be too small.
    EXPECT_EQ(made->localScale(), (Vector3{1.5f, 1.5f, 1})) << "the partner's scale from before the shrink";
    EXPECT_EQ(made->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 4) << "the partner's sorting order";
    // Enough time for the motion and the respawn, after which each food is back where it started.
    Seconds(2.5f);
    EXPECT_NEAR(Pos(meat).x, -4, 1e-3) << "both ingredients respawn";
    EXPECT_NEAR(Pos(bun).x, 3, 1e-3);
    EXPECT_FLOAT_EQ(bun->transform()->localScale().x, 1.5f);
}

TEST_F(CupFoodTest, ARespawnRaisesOnFoodRebuildOnceAndGivesBackTheStartColour) {
    Food* food = NewFood("Pear", {-4, 0, 0});
    engine::SpriteRenderer* sr = food->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(food->startColor, sr->color);
    int heard = 0;
    food->onFoodRebuild.AddListener("count", [&heard](Food*) { ++heard; });
    // A colour other than the start colour, so that giving it back can be seen.
    sr->color = {1, 0, 0, 1};
    food->RebuildAndInVessel();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(sr->color, food->startColor);
    // Lets the first respawn finish, so the second call is a full respawn of its own and not one
    // that is refused for being under way.
    Seconds(2.0f);
    food->RebuildAndInVessel();
    EXPECT_EQ(heard, 1) << "listeners hear one respawn";
}

TEST_F(CupFoodTest, AFullCupThrownAwayRespawnsEmptyAndAFoodKeepsItsPresets) {
    Cup* cup = NewCup("Cup", {-4, 0, 0});
    cup->RebuildAndInVessel();
    EXPECT_TRUE(cup->isEmpty);
    EXPECT_FALSE(Shown(cup, "milk"));
    Food* food = NewFood("Fig", {0, 0, 0});
    ASSERT_FALSE(food->hitCharaTitles.empty());
    // The order of the titles matters: a drop goes through them from the front, so the mouth wins
    // where targets overlap.
    EXPECT_EQ(food->hitCharaTitles.front(), _MyTitleEnum::character_Mouth) << "the mouth is tried first";
    EXPECT_TRUE(food->canRebuild_Trash_Eat);
}

}  // namespace
