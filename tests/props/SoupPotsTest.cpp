/*
 * Checks the cooking props: a pot that changes colour with each ingredient and fills spoons, a pot
 * tinted by the ingredient's own colour, and a base on which food is layered. Each fixture
 * assembles its prop from plain objects, with the child names and sizes the checks rely on. The
 * tests then drag, hold or insert items and step the clock to just before or just after an
 * expected moment. Many waits add up within a test, so changing one shifts the later checks too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "props/pourers/ColorOfSoup.h"
#include "props/pourers/ColorSoupVessel.h"
#include "props/pourers/PotColor.h"
#include "props/pourers/StackFood_FoodItem.h"
#include "props/pourers/StackFood_StackTarget.h"
#include "props/pourers/soupVessel.h"
#include "tests/props/PourersWorld.h"
#include "tests/support/LogLines.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using F = FoodEnum;

namespace {

// The channels are exactly 0 or 1 and the three colours differ, so they can be told apart with
// plain equality.
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// A colour pot at the origin: a 2 x 2 soup of kind soupColor, its opening
// "ColorOfSoup" (throw-in point 0.5 below, lid "Gaizi" at local y 0), a
// second soup sprite "WaterColl", a hidden hot smoke, and a spoon rest.
class SoupPotsTest : public PourersWorld {
protected:
    // These stay null until a test calls MakePot, which is not part of SetUp because tests choose
    // the opening's kind and whether there is a second soup. A further call points them at the new
    // pot.
    PotColor* pot = nullptr;
    ColorOfSoup* opening = nullptr;
    Vessel* rest = nullptr;
    engine::SpriteRenderer* soup = nullptr;

    void MakePot(_MyTitleEnum openingKind = _MyTitleEnum::food, bool secondSoup = true) {
        engine::GameObject* o = Obj("Pot", LocRoot()->gameObject());
        o->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
        Title(o, F::soupColor);
        soup = MakeObject("Soup", o)->AddComponent<engine::SpriteRenderer>();
        if (secondSoup) MakeObject("WaterColl", o)->AddComponent<engine::SpriteRenderer>()->color = kGreen;
        engine::GameObject* smoke = MakeObject("HotSmoke(Clone)", o);
        smoke->transform()->SetLocalScale({0, 0, 0});
        smoke->SetActive(false);
        opening = Box<ColorOfSoup>("ColorOfSoup", _MyTitleEnum::food, {0, 1.5f, 0}, {2, 1}, o);
        opening->Reset();
        // Set after Reset, so that Reset cannot overwrite the kind the test asked for.
        opening->Mytitle = openingKind;
        MakeObject("Point", opening->gameObject())->transform()->SetLocalPosition({0, -0.5f, 0});
        MakeObject("Gaizi", opening->gameObject());
        // The rest covers x -2.5 to -1.5 and the pot's box x -1 to 1, so a spoon lying in its rest
        // is not over the pot.
        rest = Box<Vessel>("Rest", _MyTitleEnum::shelf, {-2, 0, 0}, {1, 1}, o);
        rest->gameObject()->AddComponent<soupVessel>();
        // The pot component is added last, once its children exist, and gets its water and start
        // colours before the first Frame.
        pot = o->AddComponent<PotColor>();
        pot->water = soup;
        pot->startcolor = {kRed, kGreen, kBlue};
        Frame();
    }
    // The spoon has a child named "WaterColl" of its own, the same name as the pot's second soup.
    // This looks below the spoon, so it returns the spoon's sprite.
    static engine::SpriteRenderer* SpoonSoup(SpoonItem* s) {
        return s->transform()->Find("WaterColl")->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
    float LidY() { return opening->transform()->Find("Gaizi")->localPosition().y; }
};

TEST_F(SoupPotsTest, AColourPotStartsInItsSecondSoupsColourAndEachIngredientPicksOneOfItsColours) {
    MakePot();
    EXPECT_EQ(soup->color, kGreen) << "the surface takes the second soup's colour";
    // A fixed seed makes the draws repeat from run to run. If the three colours are equally
    // likely, 12 draws would all match about once in 177,000 tries, so more than one colour is a
    // fair demand.
    engine::Random::InitState(7);
    std::set<std::vector<float>> seen;
    for (int i = 0; i < 12; ++i) {
        Food* food = NewFood("Carrot" + std::to_string(i), {-6, 0, 0});
        opening->InVessel(food, {0, 1.5f, 0});
        const Color c = soup->color;
        EXPECT_TRUE(c == kRed || c == kGreen || c == kBlue) << i;
        EXPECT_EQ(soup->color, pot->transform()->Find("WaterColl")->gameObject()->GetComponent<engine::SpriteRenderer>()->color);
        // A set needs an ordering, which a vector of floats has. Alpha is left out since the three
        // colours share it.
        seen.insert({c.r, c.g, c.b});
        engine::object::Destroy(food->gameObject());
        Frame();
    }
    EXPECT_GT(seen.size(), 1u) << "the colour is drawn anew each time";
}

TEST_F(SoupPotsTest, TheOpeningSwallowsWithoutHoldingOrCountingAndTheIngredientRespawnsWithAPuffOfSmoke) {
    MakePot();
    Food* food = NewFood("Carrot", {-6, 0, 0});
    Drag(food, {{-3, 3}, {0, 1.5f}});
    EXPECT_EQ(log, (std::vector<std::string>{"ColorOfSoup:added Carrot"}));
    EXPECT_NE(food->transform()->parent(), opening->transform()) << "not held";
    EXPECT_EQ(opening->itemCount, 0) << "not counted";
    EXPECT_FALSE(food->This_Coll()->enabled()) << "its collider is off while it is swallowed";
    engine::Transform* smoke = pot->transform()->Find("HotSmoke(Clone)");
    EXPECT_TRUE(smoke->gameObject()->activeSelf());
    // The opening is at y 1.5 and its throw-in point 0.5 below, hence y 1. Counted from the drop,
    // the checks fall at 0.55 s, 0.85 s (shrunk to nothing), 2.65 s (respawned) and 3.15 s (smoke
    // gone).
    Seconds(0.55f);
    EXPECT_NEAR(Pos(food).x, 0, 1e-3);
    EXPECT_NEAR(Pos(food).y, 1, 1e-3) << "over the throw-in point after 0.5 s";
    Seconds(0.3f);
    EXPECT_TRUE(food->This_Coll()->enabled());
    EXPECT_FLOAT_EQ(food->transform()->localScale().x, 0);
    Seconds(1.8f);
    EXPECT_NEAR(Pos(food).x, -6, 1e-3) << "back where it started";
    EXPECT_NEAR(food->transform()->localScale().x, 1, 1e-4);
    Seconds(0.5f);
    EXPECT_FALSE(smoke->gameObject()->activeSelf()) << "the smoke goes after 3 s";
    EXPECT_EQ(smoke->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(SoupPotsTest, TheLidOpensOverTheOpeningOnlyWhenItsKindIsSetToTrash) {
    for (_MyTitleEnum kind : {_MyTitleEnum::trash, _MyTitleEnum::food}) {
        MakePot(kind);
        Toys* toy = NewToy("Ladle", {-6, 3, 0});
        // The toy stays in hand after this drag and the next, until Up() below, so the lid reacts
        // to hovering and not to a drop.
        Drag(toy, {{-3, 3}, {0, 3}, {0, 3.1f}}, true);
        Seconds(0.3f);
        const float open = kind == _MyTitleEnum::trash ? ColorOfSoup::kLidUp : 0;
        EXPECT_NEAR(LidY(), open, 1e-4) << engine::EnumName(kind);
        Drag(toy, {{-6, 3}}, true);
        Seconds(0.8f);
        EXPECT_NEAR(LidY(), 0, 1e-4) << engine::EnumName(kind) << ": shut 0.5 s after the last hover";
        Up({-6, 3});
        // Pot and toy are removed before the next round, so that the second kind is tried with a
        // single pot in the world.
        engine::object::Destroy(pot->gameObject());
        engine::object::Destroy(toy->gameObject());
        Seconds(0.2f);
    }
}

TEST_F(SoupPotsTest, ASpoonFillsFromThePotOnlyAcrossTwoPollsAndKeepsItsSoupUntilAMouthEatsIt) {
    MakePot();
    SpoonItem* spoon = Spoon("Spoon", {-6, 3, 0});
    auto* toy = spoon->GetComponent<Toys>();
    TestMouth* mouth = NewMouth("Mouth", {6, 3, 0});

    // Over the pot between 0.4 s and 0.7 s: seen at the 0.5 s poll, gone at the 1 s one.
    Press(toy);
    Hold({-6, 3}, 0.4f);
    Hold({0, 0}, 0.3f);
    Hold({-6, 3}, 0.5f);
    EXPECT_FALSE(spoon->IsSoup) << "less than a poll over the pot";

    // This hold runs from 1.2 s to 2.25 s after the press, so the polls at 1.5 s and 2 s both find
    // the spoon over the pot, which is what filling takes.
    Hold({0, 0}, 1.05f);
    EXPECT_TRUE(spoon->IsSoup);
    EXPECT_EQ(SpoonSoup(spoon)->color, soup->color);
    EXPECT_TRUE(SpoonSoup(spoon)->enabled());

    const Color first = soup->color;
    // This grey is not among the pot's start colours, so a refill would show. The hold of 1.2 s
    // spans the polls at 2.5 s and 3 s, enough to fill an empty spoon.
    soup->color = Color{0.3f, 0.3f, 0.3f, 1};
    Hold({0, 0}, 1.2f);
    EXPECT_EQ(SpoonSoup(spoon)->color, first) << "a full spoon is not refilled";

    Hold({6, 3}, 0.1f);
    EXPECT_EQ(mouth->eaten, std::vector<std::string>{"Spoon"});
    EXPECT_FALSE(spoon->IsSoup);
    EXPECT_FALSE(SpoonSoup(spoon)->enabled());
    Hold({6, 3}, 0.3f);
    EXPECT_EQ(mouth->eaten.size(), 1u) << "an empty spoon feeds nothing";
    Up({6, 3});
}

TEST_F(SoupPotsTest, ASpoonLiftedOutOfItsRestIsFullOfThePotsColourAtOnce) {
    // Without a second soup of the pot's own, the resting spoon's "WaterColl" is the one that
    // could be mistaken for it when an ingredient recolours the pot.
    MakePot(_MyTitleEnum::food, false);
    SpoonItem* spoon = Spoon("Spoon", {-6, 3, 0});
    auto* toy = spoon->GetComponent<Toys>();
    rest->InVessel(toy, {-2, 0, 0});
    Seconds(1);
    ASSERT_EQ(toy->parentVessel.Get(), rest);
    EXPECT_FALSE(spoon->IsSoup);
    const Color resting{0.5f, 0.5f, 0.5f, 1};
    SpoonSoup(spoon)->color = resting;
    Food* food = NewFood("Carrot", {-6, 0, 0});
    opening->InVessel(food, {0, 1.5f, 0});
    EXPECT_EQ(SpoonSoup(spoon)->color, resting) << "the spoon's soup is not the pot's second soup";
    const Color now = soup->color;
    // No time is stepped after the press, so the spoon is filled by being lifted out and not by
    // the polling used over the pot.
    Press(toy);
    EXPECT_TRUE(spoon->IsSoup);
    EXPECT_EQ(SpoonSoup(spoon)->color, now);
    Up({-2, 0});
}

// A tinting pot 2 x 2 at (6, 0), with its soup and steam.
class TintingPotTest : public PourersWorld {
protected:
    ColorSoupVessel* tint = nullptr;
    engine::SpriteRenderer* soup = nullptr;
    engine::ParticleSystem* steam = nullptr;
    void SetUp() override {
        PourersWorld::SetUp();
        tint = Box<ColorSoupVessel>("Tint", _MyTitleEnum::food, {6, 0, 0});
        tint->Reset();
        soup = MakeObject("Soup", tint->gameObject())->AddComponent<engine::SpriteRenderer>();
        steam = MakeObject("Steam", tint->gameObject())->AddComponent<engine::ParticleSystem>();
        tint->soup_SR = soup;
        tint->hotSmokePart = steam;
        // The start colour is set after Reset and before the first Frame, and the soup sprite is
        // expected to show it from then on.
        tint->soupColor = kRed;
        Frame();
    }
};

TEST_F(TintingPotTest, AnIngredientTintsTheSoupUnlessItsColourIsOpaqueBlackAndIsSwallowedAndRespawnsEitherWay) {
    EXPECT_EQ(soup->color, kRed) << "the start colour";
    struct Case {
        const char* what;
        Color food;
        Color after;
    };
    // The cases share one pot and their order matters: red stays red, turns blue, then turns
    // see-through black. The last has the same red, green and blue as the first and still tints,
    // so alpha takes part in the test for opaque black.
    const Case cases[] = {{"opaque black", {0, 0, 0, 1}, kRed}, {"blue", kBlue, kBlue}, {"see-through black", {0, 0, 0, 0}, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        const Color before = soup->color, steamBefore = steam->startColor;
        // False for the opaque black case alone, where the steam must keep the colour it had.
        const bool tints = c.after != before;
        Food* food = NewFood("Beet", {-4, 0, 0});
        food->GetComponent<FoodTitle>()->foodColor = c.food;
        Drag(food, {{0, 2}, {6, 0.5f}});
        ASSERT_EQ(food->parentVessel.Get(), tint) << c.what;
        EXPECT_FALSE(food->canTouch) << c.what << ": undraggable once in";
        EXPECT_EQ(tint->soupColor, c.after) << c.what;
        // From the drop, the checks fall at 0.28 s (before the 0.3 s delay ends), 0.98 s and 1.08
        // s (either side of the steam's 1 s), 1.38 s (past 0.3 s plus 1 s of tinting) and 3.38 s
        // (respawned).
        Seconds(0.28f);
        EXPECT_EQ(soup->color, before) << c.what << ": the soup waits 0.3 s";
        Seconds(0.7f);
        EXPECT_EQ(steam->startColor, steamBefore) << c.what << ": the steam follows only after 1 s";
        Seconds(0.1f);
        EXPECT_EQ(steam->startColor, tints ? c.after : steamBefore) << c.what;
        Seconds(0.3f);
        EXPECT_EQ(soup->color, c.after) << c.what << ": tinted over 1 s";
        EXPECT_FLOAT_EQ(food->transform()->localScale().x, 0) << c.what << ": swallowed over 1 s";
        Seconds(2.0f);
        EXPECT_NEAR(Pos(food).x, -4, 1e-3) << c.what << ": respawned";
        EXPECT_TRUE(food->canTouch) << c.what;
        engine::object::Destroy(food->gameObject());
        Frame();
    }
}

// Layered food with a recipe table of the test's own: a bun base at (3, 0)
// with its top piece "UpFood" at local y 0.5 and the next layer at 0.2.
class StackFoodTest : public PourersWorld {
protected:
    // One sprite is shared by all layer items, so the test can ask whether a stacked layer shows
    // this very object.
    std::shared_ptr<engine::Sprite> slice = engine::Sprite::CreateWithoutTexture({0, 0, 10, 10});
    StackFood_StackTarget* Base(const std::string& name, engine::Vector3 at) {
        engine::GameObject* o = ItemObj(name, at);
        Title(o, F::hamburger_Bread);
        MakeObject("UpFood", o)->transform()->SetLocalPosition({0, 0.5f, 0});
        auto* t = o->AddComponent<StackFood_StackTarget>();
        t->Reset();
        // Set after Reset to give the first layer a known height; it then moves up by each layer's
        // stackedMoveY.
        t->nextFoodY = 0.2f;
        Frame();
        return t;
    }
    StackFood_FoodItem* Layer(const std::string& name, engine::Vector3 at) {
        engine::GameObject* o = ItemObj(name, at);
        Title(o, F::hamburger_Piece);
        auto* l = o->AddComponent<StackFood_FoodItem>();
        l->Reset();
        l->stackedFoodSpr = slice;
        l->stackedMoveY = 0.3f;
        Frame();
        return l;
    }
    static engine::Transform* Holder(StackFood_StackTarget* t) { return t->transform()->Find(StackFood_StackTarget::kHolderName); }
};

TEST_F(StackFoodTest, LayersStackOnTheBaseAndARespawnTakesThemAllOff) {
    GroundLine(-1);
    // The recipe is in place before Base() runs its first Frame, so the base meets the table while
    // starting up.
    Global()->compoundTarget = {{{F::hamburger_Piece, F::hamburger_Bread}, F::stackFood}};
    StackFood_StackTarget* base = Base("Bun", {3, 0, 0});
    EXPECT_TRUE(base->compoundTarget.empty()) << "partners that would stack are not combined with";
    engine::Transform* holder = Holder(base);
    ASSERT_TRUE(holder);
    ASSERT_TRUE(holder->gameObject()->GetComponent<engine::SortingGroup>());
    EXPECT_EQ(holder->gameObject()->GetComponent<engine::SortingGroup>()->sortingOrder, 5);
    auto* box = base->GetComponent<engine::BoxCollider>();
    // Taken before any layer is added; the growth below is measured from these, and the respawn
    // must bring them back.
    const Vector3 startCentre = box->center(), startSize = box->size();

    for (int n = 1; n <= 2; ++n) {
        StackFood_FoodItem* meat = Layer("Meat" + std::to_string(n), {-4, 0, 0});
        // Cleared in each round so that the sound check expects one play, not a running total.
        engine::Trace::Get().Clear();
        Drag(meat, {{0, 0}, {3, 0}});
        EXPECT_TRUE(HasLogLine(engine::LogLevel::Info, "Bun***" + meat->gameObject()->name()));
        EXPECT_EQ(Played("compoundFood"), 1);
        EXPECT_EQ(base->StackCount(), n);
        engine::Transform* layer = holder->Find("Food" + std::to_string(n));
        ASSERT_TRUE(layer) << n;
        // The first layer lies at 0.2 and the second at 0.5. The top piece rises to 0.7 and then
        // 1.0, its own 0.5 plus the height of the newest layer, while nextFoodY goes to 0.5 and
        // then 0.8.
        EXPECT_NEAR(layer->localPosition().y, 0.2f + 0.3f * (n - 1), 1e-4);
        EXPECT_EQ(layer->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite(), slice);
        EXPECT_EQ(layer->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, n);
        EXPECT_NEAR(base->transform()->Find("UpFood")->localPosition().y, 0.5f + 0.2f + 0.3f * (n - 1), 1e-4);
        EXPECT_NEAR(base->nextFoodY, 0.2f + 0.3f * n, 1e-4);
        // The centre rises by half of what the height gains, 0.15 against 0.3, so the collider's
        // lower edge stays put and it grows upwards only.
        EXPECT_NEAR(box->center().y, startCentre.y + 0.15f * n, 1e-4);
        EXPECT_NEAR(box->size().y, startSize.y + 0.3f * n, 1e-4);
        EXPECT_EQ(Smokes(), n) << "a smoke at each new layer";
        Seconds(2.0f);
        EXPECT_NEAR(Pos(meat).x, -4, 1e-3) << "the layer item respawns";
        EXPECT_EQ(meat->transform()->parent(), LocRoot());
        // The stacked "Food" object is separate from the dragged item, so destroying the item
        // leaves the layer, and the next round counts two.
        engine::object::Destroy(meat->gameObject());
        Frame();
    }

    base->RebuildAndInVessel();
    Frame();
    EXPECT_EQ(holder->childCount(), 0) << "no layers after a respawn";
    EXPECT_EQ(base->StackCount(), 0);
    EXPECT_NEAR(base->nextFoodY, 0.2f, 1e-6);
    EXPECT_NEAR(base->transform()->Find("UpFood")->localPosition().y, 0.5f, 1e-6);
    // Exact equality asks for the stored start values to be put back. Subtracting the layers'
    // steps again could leave a rounding error.
    EXPECT_EQ(box->center(), startCentre);
    EXPECT_EQ(box->size(), startSize);
}

TEST_F(StackFoodTest, WithTheShippedEmptyRecipeTableALayerLogsAndDropsNormally) {
    GroundLine(-1);
    // The test rests on there being no recipes, so it stops here if the world supplies some.
    ASSERT_TRUE(Global()->compoundTarget.empty());
    StackFood_StackTarget* base = Base("Bun", {3, 0, 0});
    StackFood_FoodItem* meat = Layer("Meat", {-4, 0, 0});
    Drag(meat, {{0, 0}, {3, 0}});
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Info, HitSth::kNoCompoundTarget));
    EXPECT_EQ(base->StackCount(), 0);
    EXPECT_TRUE(meat->canTouch);
    Seconds(1.5f);
    // Let go at (3, 0) above a ground line at -1, the item must end below 0 and near x 3, not back
    // at x -4 where a respawn would put it.
    EXPECT_NEAR(Pos(meat).x, 3, 0.6f) << "it falls where it was let go";
    EXPECT_LT(Pos(meat).y, 0);
    EXPECT_EQ(Holder(base)->childCount(), 0);
}

}  // namespace
