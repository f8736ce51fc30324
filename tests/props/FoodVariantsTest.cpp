/*
 * Plays through the special foods, buried items, forwarding containers and toys with their own
 * placing point in a small simulated world. The tests build objects through the fixture's helpers,
 * act on them by dragging, throwing away or eating, let time pass with Frame and Seconds, and then
 * read holder, position, scale or material. The waits in a test add up, so changing one shifts the
 * later checks. Tests that loop over cases destroy their objects and run a Frame before the next
 * case, which uses the same names again.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/Character.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "frame/GameObjectPool.h"
#include "play/WaterVessel.h"
#include "props/food/EndToTargetVessel.h"
#include "props/food/Food_CustomGrow.h"
#include "props/food/Food_HeadEffect.h"
#include "props/food/GoodsInSand.h"
#include "props/food/Toy_CustomOriginPoint.h"
#include "tests/props/FurnitureWorld.h"
#include "tests/support/LogLines.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Adds to the furniture world a maker for regrowing food and short readers for the state the
// regrowth changes.
class FoodVariantsTest : public FurnitureWorld {
protected:
    // The position is in world space: an apple at (-4, 1) under a tree at (-4, 1) has local y 0.
    // isDropAnim is written after Reset so that the caller's choice is the last word, and the
    // Frame lets the new component start before the test touches it.
    Food_CustomGrow* NewGrower(const std::string& name, Vector3 pos, engine::GameObject* parent,
                               bool dropAnim = true) {
        engine::GameObject* o = ItemObj(name, pos, 1, parent);
        Title(o, FoodEnum::other);
        auto* food = o->AddComponent<Food_CustomGrow>();
        food->Reset();
        food->isDropAnim = dropAnim;
        Frame();
        return food;
    }
    // A vessel without a collider counts as off, so a false answer alone does not prove that a
    // collider was disabled.
    static bool CollOn(Vessel* v) { return v->This_Coll() && v->This_Coll()->enabled(); }
    static float ScaleX(Goods* g) { return g->transform()->localScale().x; }
    static float LocalY(Goods* g) { return g->transform()->localPosition().y; }
};

// One run of the regrowth test. With the drop the food grows 0.5 above its place and then falls to
// 0; without it, it grows in place.
struct RegrowCase {
    bool dropAnim;
    // Local y (inside the tree) when fully grown, before any drop.
    float grownY;
};

// The regrowth waits 1 s, grows for 0.5 s and, if asked to, drops for 0.3 s. The waits after the
// drag add up to 0.8, 1.15, 1.45 and 1.77 s, and the frames the drag itself uses come on top.
// These put the checks before the growth, in the middle of it, after it and after the drop.
TEST_F(FoodVariantsTest, AThrownAwayRegrowingFoodGrowsBackInItsTreeWhichTakesNothingMeanwhile) {
    for (const RegrowCase& c : {RegrowCase{true, 0.5f}, RegrowCase{false, 0.0f}}) {
        SCOPED_TRACE(c.dropAnim ? "with the drop" : "without the drop");
        GroundLine(-4);
        Vessel* tree = Box("Tree", _MyTitleEnum::food, {-4, 1, 0});
        Food_CustomGrow* apple = NewGrower("Apple", {-4, 1, 0}, tree->gameObject(), c.dropAnim);
        Trash* can = NewTrash("Can", {4, -2, 0});
        Food* pear = NewFood("Pear", {0, -3.5f, 0});

        ThrowAway(apple, can);
        EXPECT_EQ(apple->transform()->parent(), tree->transform()) << "back in its tree at once";
        EXPECT_FLOAT_EQ(ScaleX(apple), 0);
        EXPECT_NEAR(LocalY(apple), 0, 1e-4) << "at its regrowth point, which for down is its own place";
        EXPECT_FALSE(apple->canTouch);
        EXPECT_FALSE(CollOn(tree));

        // The pear is let go right on the tree's position, so it is the tree's disabled collider
        // that keeps it out, not a missed aim.
        Drag(pear, {{-4, 1}});
        EXPECT_NE(Holder(pear), "Tree") << "the tree takes nothing while the apple regrows";
        Seconds(0.9f - 0.1f);
        EXPECT_FLOAT_EQ(ScaleX(apple), 0) << "nothing for a second";
        Seconds(0.35f);
        EXPECT_GT(ScaleX(apple), 0.2f);
        EXPECT_LT(ScaleX(apple), 0.9f);
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(ScaleX(apple), 1) << "grown in 0.5 s";
        // The drop may just have begun at this moment, hence a tolerance of 0.02 here against 1e-3
        // once it is over.
        EXPECT_NEAR(LocalY(apple), c.grownY, 0.02f);
        EXPECT_EQ(apple->canTouch, !c.dropAnim) << "without the drop it is ready once grown";
        // The tree's collider comes back together with the food's canTouch, so the tree accepts
        // items again no sooner than its own food is ready.
        EXPECT_EQ(CollOn(tree), !c.dropAnim);
        Seconds(0.32f);
        EXPECT_NEAR(LocalY(apple), 0, 1e-3) << "dropped back into place";
        EXPECT_TRUE(apple->canTouch);
        EXPECT_TRUE(CollOn(tree));

        // The apple is missing from the list because it is a child of the tree and goes with it.
        for (engine::GameObject* o : {tree->gameObject(), can->gameObject(), pear->gameObject()})
            e.Destroy(o);
        // The next case lays its own ground line, so this one is found by name and removed as
        // well.
        e.Destroy(LocRoot()->Find(MyGroundLine::kGroundLineName)->gameObject());
        Frame();
    }
}

// The expected points are local to the branch. The fig's pivot at world (4, 3) gives x = (4 - 2) /
// 2 = 1 and y = (3 - 3) / 2 = 0. The top of the box lies 1 above the pivot, so y = 1 / 2 = 0.5,
// and its centre 0.5 above, so y = 0.25.
TEST_F(FoodVariantsTest, TheRegrowthStartsAtTheTopCentreOrFootOfTheFoodsBox) {
    struct Case {
        Food_CustomGrow::RebuildPointType type;
        Vector3 local;
    };
    // The box's centre lies 0.5 above the pivot; the branch is at (2, 3) with scale 2.
    const Case cases[] = {
        {Food_CustomGrow::RebuildPointType::top, {1, 0.5f, 0}},
        {Food_CustomGrow::RebuildPointType::center, {1, 0.25f, 0}},
        {Food_CustomGrow::RebuildPointType::down, {1, 0, 0}},
    };
    engine::GameObject* branch = Obj("Branch", LocRoot()->gameObject());
    branch->transform()->SetPosition({2, 3, 0});
    branch->transform()->SetLocalScale({2, 2, 1});
    for (const Case& c : cases) {
        engine::GameObject* o = ItemObj("Fig", {4, 3, 0}, 1, branch);
        // Half size under a branch of scale 2 leaves the fig at world scale 1, which keeps the box
        // offsets readable in world units.
        o->transform()->SetLocalScale({0.5f, 0.5f, 1});
        o->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.5f, 0});
        auto* fig = o->AddComponent<Food_CustomGrow>();
        fig->rebPointType = c.type;
        Frame();
        const Vector3 got = fig->RebuildAnimPosL();
        EXPECT_NEAR(got.x, c.local.x, 1e-4) << static_cast<int>(c.type);
        EXPECT_NEAR(got.y, c.local.y, 1e-4) << static_cast<int>(c.type);
    }
}

// Covers the two ways out when there is no tree to return to: a food that may not rebuild is reset
// and pooled, any other regrows under the location root where it stood.
TEST_F(FoodVariantsTest, ARegrowingFoodWithoutRebuildGoesBackToThePoolAndOneWithoutContainerRegrowsLoose) {
    GroundLine(-4);
    Trash* can = NewTrash("Can", {4, -2, 0});
    Food_CustomGrow* once = NewGrower("Once", {-4, 1, 0}, nullptr);
    once->canRebuild = false;
    // A start scale other than 1 shows that the pooled food gets scale 1 and not its start scale.
    once->startScale = {2, 2, 1};
    ThrowAway(once, can);
    EXPECT_FALSE(once->gameObject()->activeSelf()) << "handed back to the pool";
    EXPECT_EQ(once->transform()->localScale(), (Vector3{1, 1, 1}));
    // Being touchable again matters because the pool may hand this same object out later.
    EXPECT_TRUE(once->canTouch);

    Food_CustomGrow* loose = NewGrower("Loose", {-2, 1, 0}, nullptr);
    ThrowAway(loose, can);
    EXPECT_EQ(loose->transform()->parent(), LocRoot());
    EXPECT_FLOAT_EQ(ScaleX(loose), 0);
    // Waiting, growth and drop in turn, plus 0.05 s so that the last step has surely ended.
    Seconds(1.0f + 0.5f + 0.3f + 0.05f);
    EXPECT_FLOAT_EQ(ScaleX(loose), 1);
    EXPECT_NEAR(Pos(loose).y, 1, 1e-3);
    EXPECT_TRUE(loose->canTouch);
}

// The effect comes 0.5 s after the bite, and head and eater are looked at then, not at the bite.
// The test moves the head, or destroys the eater, within that gap.
TEST_F(FoodVariantsTest, AHeadEffectFoodShowsItsEffectOnTheEatersHeadWhereverItIsHalfASecondLater) {
    engine::GameObject* tmpl = MakeObject("Stars");
    // The three parts under the head give the sibling index something to be measured against. The
    // mouth is returned too, since eating is called with the mouth and not with the character.
    auto eaterWithHead = [this](const std::string& name, Vector3 head) {
        engine::GameObject* chara = Obj(name, LocRoot()->gameObject());
        chara->AddComponent<Character>();
        engine::GameObject* h = MakeObject("Head", chara);
        h->transform()->SetPosition(head);
        for (int i = 0; i < 3; ++i) MakeObject("Part" + std::to_string(i), h);
        return std::make_pair(chara, NewMouth(name + "Mouth", {head.x, head.y - 1, 0}, chara));
    };
    // The template is set after Reset and before the first Frame, so the food starts with it in
    // place.
    auto newFood = [this, tmpl](const std::string& name) {
        engine::GameObject* o = ItemObj(name, {-4, 0, 0});
        Title(o, FoodEnum::other);
        auto* f = o->AddComponent<Food_HeadEffect>();
        f->Reset();
        f->effect = tmpl;
        Frame();
        return f;
    };

    auto [hero, mouth] = eaterWithHead("Hero", {3, 1, 0});
    newFood("Cake")->EatFoodCall(mouth);
    Seconds(0.4f);
    engine::Transform* head = hero->transform()->Find("Head");
    EXPECT_FALSE(head->Find("Stars"));
    // Moved 0.4 s after the bite. A position remembered at the bite would leave the effect at (3,
    // 1).
    head->SetPosition({5, 2, 0});
    Seconds(0.15f);
    engine::Transform* shown = head->Find("Stars");
    ASSERT_TRUE(shown) << "a pooled copy under the head, named as the template";
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    EXPECT_NEAR(shown->position().x, 5, 1e-4) << "where the head is when it shows";
    // The effect sits 0.1 below the head's new height of 2.
    EXPECT_NEAR(shown->position().y, 1.9f, 1e-4);
    // Part0 and Part1 come before the effect and Part2 after it; a copy simply appended would have
    // index 3.
    EXPECT_EQ(shown->GetSiblingIndex(), 2);

    auto [gone, goneMouth] = eaterWithHead("Gone", {-3, 1, 0});
    newFood("Pie")->EatFoodCall(goneMouth);
    // The eater goes while its effect is still pending. The one cached copy counted below is the
    // hero's.
    e.Destroy(gone);
    Seconds(0.6f);
    EXPECT_EQ(GameObjectPool::Instance()->cache["Stars"].size(), 1u) << "no copy for an eater that is gone";

    newFood("Bun")->EatFoodCall(nullptr);
    Seconds(0.6f);
    EXPECT_EQ(GameObjectPool::Instance()->cache["Stars"].size(), 1u)
        << "no character behind the mouth, nothing";
}

// Uses two renderers, the shell with a sprite and its child without one, to show that the sand
// look covers children and copes with a missing sprite.
TEST_F(FoodVariantsTest, ABuriedItemKeepsTheSandLookUntilItsFirstTouchAndNeverGetsItBack) {
    auto tex = engine::Texture2D::Create(4, 4);
    auto spr = engine::Sprite::Create(tex, {0, 0, 4, 4});
    Toys* shell = NewToy("Shell", {-2, 0, 0});
    shell->GetComponent<engine::SpriteRenderer>()->SetSprite(spr);
    engine::GameObject* rim = MakeObject("Rim", shell->gameObject());
    auto* rimSr = rim->AddComponent<engine::SpriteRenderer>();
    auto* sand = shell->gameObject()->AddComponent<GoodsInSand>();
    sand->Reset();
    // Set before the Frame in which the component starts, because that is when the value goes to
    // the renderers.
    sand->maskY_W = -0.25f;
    Frame();

    const engine::Color sandColour = sand->maskColor;
    EXPECT_NEAR(sandColour.r, 0xE8 / 255.0f, 1e-3) << "the preset sand colour";
    for (engine::SpriteRenderer* sr : {shell->GetComponent<engine::SpriteRenderer>(), rimSr}) {
        // Both renderers share one material, while the sand values lie in their own property
        // blocks. That way one item's mask height does not change another's.
        EXPECT_EQ(sr->sharedMaterial(), WaterVessel::WaterMat());
        const engine::MaterialPropertyBlock& b = sr->propertyBlock();
        EXPECT_FLOAT_EQ(b.GetFloat(WaterVessel::kIfMask), 1);
        EXPECT_EQ(b.GetColor(WaterVessel::kMaskColor), sandColour);
        EXPECT_FLOAT_EQ(b.GetFloat(WaterVessel::kAlphaFactor), 0);
        EXPECT_FLOAT_EQ(b.GetFloat(WaterVessel::kMaskThreshold), -0.25f);
        EXPECT_FLOAT_EQ(b.GetFloat(GoodsInSand::kMagnitude), 0.09f);
        EXPECT_FLOAT_EQ(b.GetFloat(GoodsInSand::kFrequency), 0);
        EXPECT_FLOAT_EQ(b.GetFloat(GoodsInSand::kInvWaveLength), 3.53f);
    }
    EXPECT_EQ(
        shell->GetComponent<engine::SpriteRenderer>()->propertyBlock().GetTexture(engine::Material::kMainTex),
        tex);
    EXPECT_FALSE(rimSr->propertyBlock().HasProperty(engine::Material::kMainTex)) << "no sprite, no texture";

    Drag(shell, {{2, 0}});
    // The first touch has to put the plain material back on the child as well, not just on the
    // item itself.
    for (engine::SpriteRenderer* sr : {shell->GetComponent<engine::SpriteRenderer>(), rimSr})
        EXPECT_EQ(sr->sharedMaterial(), WaterVessel::SpriteDefaultMat());
    Seconds(1);
    Drag(shell, {{-2, 0}});
    EXPECT_EQ(rimSr->sharedMaterial(), WaterVessel::SpriteDefaultMat()) << "the look does not come back";

    // An object that has the component but is no toy or food leaves a warning with its name.
    engine::GameObject* bare = Obj("Bare", LocRoot()->gameObject());
    bare->AddComponent<engine::SpriteRenderer>();
    bare->AddComponent<GoodsInSand>();
    Frame();
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Warning, "GoodsInSand Bare"));
}

// The shelf stands straight below the funnel and the target off to the side at x = 6. The holder
// therefore tells which way the toy went: passed on, tested again at the landing point, or dropped
// past the shelf.
TEST_F(FoodVariantsTest, AForwardingContainerPassesItemsOnOrDropsThemBelowItsLandingPoint) {
    struct Case {
        const char* what;
        bool target;
        bool targetFull;
        bool reIn;
        const char* holder;
    };
    // An empty holder means that the toy ends up loose. Just the last case sets isReInVessel, and
    // there the same drop ends in the shelf.
    const Case cases[] = {
        {"a target that takes it", true, false, false, "Target"},
        {"a full target", true, true, false, ""},
        {"no target", false, false, false, ""},
        {"no target, tested again", false, false, true, "Shelf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroundLine(-4);
        auto* funnel = Box<EndToTargetVessel>("Funnel", _MyTitleEnum::rock, {0, 1, 0});
        funnel->Reset();
        funnel->isReInVessel = c.reIn;
        Vessel* shelf = Box("Shelf", _MyTitleEnum::shelf, {0, -2, 0});
        Vessel* target = Box("Target", _MyTitleEnum::rock, {6, 0, 0});
        target->canOverride = false;
        // A maximum of 0 makes the target refuse even a first item, while -1 lets it take the toy.
        target->maxCount = c.targetFull ? 0 : -1;
        if (c.target) funnel->targetVessel = target;
        Toys* toy = NewToy("Toy", {-5, 0, 0});

        Drag(toy, {{0, 1}});
        EXPECT_EQ(Holder(toy), c.holder);
        EXPECT_EQ(funnel->itemCount, 0) << "the funnel keeps nothing";
        if (!*c.holder) {
            // Long enough for the fall from the funnel at y = 1 to the ground at -4. The check for
            // y below -3 proves that the toy passed the shelf at -2.
            Seconds(1.5f);
            EXPECT_EQ(Holder(toy), "") << "not into the shelf below";
            EXPECT_NEAR(Pos(toy).x, 0, 1e-3) << "straight down from the landing point";
            EXPECT_LT(Pos(toy).y, -3) << "onto the ground line";
        }
        for (engine::GameObject* o :
             {funnel->gameObject(), shelf->gameObject(), target->gameObject(), toy->gameObject()})
            e.Destroy(o);
        e.Destroy(LocRoot()->Find(MyGroundLine::kGroundLineName)->gameObject());
        Frame();
    }
}

// The drag ends with the pivot at (1, 0), over the rock, and the point at (1 + 2, 0) = (3, 0),
// where the box stands. The box wins just when the point exists and the box has the kind named in
// specialVesselType; otherwise the pivot decides.
TEST_F(FoodVariantsTest, AToyIsPlacedByItsOwnPointBeforeItsPivotIsTried) {
    struct Case {
        const char* what;
        bool withPoint;
        _MyTitleEnum special;
        const char* holder;
    };
    // The point lies 2 to the right of the pivot, over the box; the pivot over the rock.
    const Case cases[] = {
        {"the point over a box of its special kind", true, _MyTitleEnum::shelf, "Box"},
        {"the point over a box of another kind", true, _MyTitleEnum::chair, "Rock"},
        {"no point: the pivot stands in", false, _MyTitleEnum::shelf, "Rock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vessel* box = Box("Box", _MyTitleEnum::shelf, {3, 0, 0});
        Vessel* rock = Box("Rock", _MyTitleEnum::rock, {0, -1, 0}, {4, 4});
        engine::GameObject* o = ItemObj("Kite", {-5, 0, 0});
        // The child is made before the component, so it is there to be found when the toy starts.
        if (c.withPoint)
            MakeObject(Toy_CustomOriginPoint::kOriginPoint, o)->transform()->SetLocalPosition({2, 0, 0});
        auto* kite = o->AddComponent<Toy_CustomOriginPoint>();
        kite->Reset();
        kite->specialVesselType = c.special;
        Frame();
        // Holds in the case without a point too, where originPoint still has to be filled.
        ASSERT_TRUE(kite->originPoint);

        Drag(kite, {{1, 0}});
        EXPECT_EQ(Holder(kite), c.holder);
        for (engine::GameObject* g : {box->gameObject(), rock->gameObject(), o}) e.Destroy(g);
        Frame();
    }
}

}  // namespace
