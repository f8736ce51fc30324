/*
 * Checks the two authoring tools for head wear. ChangeTouShi_Edit snaps an existing piece to its
 * head on the next frame and then removes itself; CreateTouShiEdit waits for a button press and
 * turns a plain sprite below a head into a piece. They meet in the child named Point, which the
 * second creates and the first needs for alignment. The fixture adds a figure whose glasses point
 * is off the head's axis, and the last test, which stands outside the fixture, loads both tools
 * from scene data by type name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/Registration.h"
#include "characters/TouShi_WithBackHair.h"
#include "characters/authoring/Registration.h"
#include "characters/authoring/ChangeTouShi_Edit.h"
#include "characters/authoring/CreateTouShiEdit.h"
#include "engine/EngineTypes.h"
#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/data/Data.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/ImmediateGui.h"
#include "tests/characters/BodyPartsWorld.h"
#include "play/Registration.h"
#include "tests/support/LogLines.h"

using engine::Vector3;

namespace {

// True if the piece lists Glasses among the places it fits. This is separate from its touShiTypes,
// which may name glasses without it.
bool FitsGlasses(Goods* g) {
    return std::find(g->hitTitles.begin(), g->hitTitles.end(), _MyTitleEnum::Glasses) != g->hitTitles.end();
}

class HeadWearAuthoringTest : public BodyPartsWorld {
protected:
    // The figure's head at 0.9 with its hit point 0.1 above; the glasses point
    // moved off the head's axis so the two placements differ in x and y too.
    CharaTouVessel* HeadOfNewFigure() {
        CharaTouVessel* head = Head(Figure("Shizi", {0, 0, 0}));
        head->transform()->Find("GlassesPos")->SetLocalPosition(kGlassesPos);
        return head;
    }
    static constexpr Vector3 kGlassesPos{0.05f, -0.2f, 0};
    static constexpr Vector3 kPoint{0.2f, 0.3f, 0.5f};
};

// Placement works by bringing the piece's Point onto a target on the head, so the local position
// is the target minus kPoint. Glasses: 0.05 - 0.2 = -0.15 and -0.2 - 0.3 = -0.5. A hat aims at the
// head's own origin but hangs from the hit point 0.1 higher, giving -0.3 - 0.1 = -0.4. Depth is a
// small offset per layer less 0.5: -0.03 for the hat gives -0.53.
TEST_F(HeadWearAuthoringTest, SnappingPlacesEachKindOfPieceAsTheHeadWould) {
    struct Case {
        const char* name;
        std::vector<TouShiType> kinds;
        bool glassesTitle, backHair;
        const char* parent;
        int order;  // -1: the piece's sorting group is switched off instead
        Vector3 local;
    };
    // Rows with two traits fix which one wins. A hat that fits Glasses is placed as glasses, and
    // glasses that are also an eye mask get the eye mask's order 29 and depth. Back hair hangs
    // from the head itself with no depth offset, and the Glasses title still moves its x and y.
    const Case cases[] = {
        {"hat", {TouShiType::hat}, false, false, "HitTouPoint", 30, {-0.2f, -0.4f, -0.53f}},
        {"glasses", {TouShiType::glasses}, false, false, "Tou", 40, {-0.15f, -0.5f, -0.54f}},
        {"hat fitting Glasses", {TouShiType::hat}, true, false, "Tou", 40, {-0.15f, -0.5f, -0.54f}},
        {"eye mask", {TouShiType::eyeMask}, false, false, "Tou", 29, {-0.15f, -0.5f, -0.52f}},
        {"face mask", {TouShiType::faceMask}, false, false, "Tou", 28, {-0.15f, -0.5f, -0.51f}},
        {"glasses with an eye mask", {TouShiType::glasses, TouShiType::eyeMask}, false, false, "Tou", 29,
         {-0.15f, -0.5f, -0.52f}},
        {"back hair", {TouShiType::hat}, false, true, "Tou", -1, {-0.2f, -0.3f, -0.5f}},
        {"back hair fitting Glasses", {TouShiType::hat}, true, true, "Tou", -1, {-0.15f, -0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharaTouVessel* head = HeadOfNewFigure();
        engine::GameObject* o = ItemObj("Piece", {1, 2, 0}, 1, head->gameObject());
        auto* group = o->AddComponent<engine::SortingGroup>();
        // A value none of the rows expects as an order, so a changed order is visible, and so is
        // an untouched one in the back hair rows, where the group is switched off.
        group->sortingOrder = 5;
        TouShi* wear = nullptr;
        if (c.backHair) {
            auto* withHair = o->AddComponent<TouShi_WithBackHair>();
            withHair->backHair = MakeObject("BackHair", o);
            wear = withHair;
        } else {
            wear = o->AddComponent<TouShi>();
        }
        wear->touShiTypes = c.kinds;
        if (c.glassesTitle) wear->hitTitles.push_back(_MyTitleEnum::Glasses);
        MakeObject("Point", o)->transform()->SetLocalPosition(kPoint);
        // Added last: the tool reads the kinds, titles and Point when the next frame runs it, so
        // these have to be in place by then.
        o->AddComponent<ChangeTouShi_Edit>();
        Frame();

        EXPECT_EQ(o->transform()->parent()->gameObject()->name(), c.parent);
        EXPECT_TRUE(Near(o->transform()->localPosition(), c.local));
        if (c.order < 0) {
            EXPECT_FALSE(group->enabled());
            EXPECT_EQ(group->sortingOrder, 5);
        } else {
            EXPECT_TRUE(group->enabled());
            EXPECT_EQ(wear->ThisSortingOrder(), c.order);
        }
        // Snapping also records the kinds on the head, so the head counts as wearing the piece and
        // not merely as its parent.
        EXPECT_EQ(head->wearTouShiType, c.kinds);
        EXPECT_EQ(o->GetComponent<ChangeTouShi_Edit>(), nullptr);
        engine::object::DestroyImmediate(head->Chara()->gameObject());
        Frame();
    }
}

TEST_F(HeadWearAuthoringTest, SnappingWithoutAHeadOrAPointLogsMovesNothingAndRemovesTheTool) {
    // One head serves both cases. That works because a failed snap must leave nothing recorded on
    // it.
    CharaTouVessel* head = HeadOfNewFigure();
    struct Case {
        const char* name;
        bool underHead, point;
        const char* log;
    };
    const Case cases[] = {
        {"parent is no head", false, true, "parent is a head"},
        {"no Point child", true, false, "no Point child"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so an error logged by an earlier one cannot satisfy this one's
        // check.
        engine::LogSink::Get().Clear();
        engine::GameObject* o = ItemObj("Piece", {1, 2, 0}, 1, c.underHead ? head->gameObject() : nullptr);
        o->AddComponent<TouShi>()->touShiTypes = {TouShiType::hat};
        if (c.point) MakeObject("Point", o)->transform()->SetLocalPosition(kPoint);
        Vector3 before = o->transform()->localPosition();
        o->AddComponent<ChangeTouShi_Edit>();
        Frame();
        EXPECT_TRUE(HasLogLine(engine::LogLevel::Error, c.log));
        EXPECT_TRUE(Near(o->transform()->localPosition(), before));
        EXPECT_TRUE(head->wearTouShiType.empty());
        // The snapping tool goes away on failure too, so a corrected piece needs it added again.
        // The button tool behaves the other way and stays.
        EXPECT_EQ(o->GetComponent<ChangeTouShi_Edit>(), nullptr);
        engine::object::DestroyImmediate(o);
    }
}

TEST_F(HeadWearAuthoringTest, TheButtonTurnsASpriteOnAHeadIntoAHeadWearPiece) {
    struct Case {
        const char* name;
        bool isGlasses, backHair, hairGroup;
    };
    const Case cases[] = {
        {"hat", false, false, false},
        {"glasses", true, false, false},
        {"with back hair sprite", false, true, false},
        {"glasses with grouped back hair", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharaTouVessel* head = HeadOfNewFigure();
        engine::GameObject* o = Obj("Piece", head->gameObject());
        // The piece is deliberately off the head and scaled by 2, so Point cannot simply sit at
        // the piece's origin. With the head at 0.9, its local y has to be (0.9 - 1.4) / 2 = -0.25
        // to land on the head.
        o->transform()->SetPosition({0.3f, 1.4f, -2});
        o->transform()->SetLocalScale({2, 2, 1});
        auto* sr = o->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* hair = nullptr;
        if (c.backHair) {
            hair = Obj("BackHair", o);
            hair->AddComponent<engine::SpriteRenderer>()->sortingOrder = 3;
            if (c.hairGroup) hair->AddComponent<engine::SortingGroup>()->sortingOrder = 3;
        }
        auto* tool = o->AddComponent<CreateTouShiEdit>();
        tool->isGlasses = c.isGlasses;
        // These kinds include glasses in every case, which shows that they do not decide the
        // placement; only isGlasses does.
        tool->touShiTypes = {TouShiType::glasses, TouShiType::eyeMask};
        tool->backHair = hair;
        Frame();
        // The text must match the button's label exactly. The frame before lets the tool start,
        // and the frame after lets it act on the press.
        engine::ImmediateGui::Press("生成头饰");
        Frame();

        engine::Transform* point = o->transform()->Find("Point");
        ASSERT_NE(point, nullptr);
        engine::Transform* at = c.isGlasses ? head->transform()->Find("GlassesPos") : head->transform();
        EXPECT_NEAR(point->position().x, at->position().x, 1e-4f);
        EXPECT_NEAR(point->position().y, at->position().y, 1e-4f);
        // Point matches the target in x and y only. Its depth stays in the piece's plane, and its
        // own scale stays 1 although the piece is scaled.
        EXPECT_EQ(point->localPosition().z, 0);
        EXPECT_TRUE(Near(point->localScale(), {1, 1, 1}));
        auto* group = o->GetComponent<engine::SortingGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->sortingOrder, 30);
        EXPECT_NE(o->GetComponent<engine::BoxCollider>(), nullptr);
        auto* wear = o->GetComponent<TouShi>();
        ASSERT_NE(wear, nullptr);
        EXPECT_EQ(wear->touShiTypes, (std::vector<TouShiType>{TouShiType::glasses, TouShiType::eyeMask}));
        // The Glasses title follows the isGlasses flag, so the hat case must lack it even though
        // its kinds name glasses.
        EXPECT_EQ(FitsGlasses(wear), c.isGlasses);
        auto* withHair = dynamic_cast<TouShi_WithBackHair*>(wear);
        EXPECT_EQ(withHair != nullptr, c.backHair);
        if (withHair) {
            EXPECT_EQ(withHair->backHair.Get(), hair);
            EXPECT_EQ(sr->sortingOrder, 30);
            // The -15 that puts the hair behind goes to one place: the sorting group if the hair
            // has one, otherwise its renderer. With a group the renderer keeps its 3.
            EXPECT_EQ(hair->GetComponent<engine::SpriteRenderer>()->sortingOrder, c.hairGroup ? 3 : -15);
            if (c.hairGroup) {
                EXPECT_EQ(hair->GetComponent<engine::SortingGroup>()->sortingOrder, -15);
            }
        }
        EXPECT_EQ(o->GetComponent<CreateTouShiEdit>(), nullptr);
        engine::object::DestroyImmediate(head->Chara()->gameObject());
        Frame();
    }
}

TEST_F(HeadWearAuthoringTest, TheButtonWithoutAHeadLogsAndKeepsTheToolForAnotherTry) {
    engine::GameObject* o = ItemObj("Piece", {0, 1, 0});
    o->AddComponent<CreateTouShiEdit>();
    Frame();
    engine::ImmediateGui::Press("生成头饰");
    Frame();
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Error, "no head"));
    EXPECT_EQ(o->transform()->Find("Point"), nullptr);
    EXPECT_EQ(o->GetComponent<TouShi>(), nullptr);
    // Staying in place lets the author move the object below a head and press again. Nothing was
    // half made: neither Point nor TouShi exists after the failed press.
    EXPECT_NE(o->GetComponent<CreateTouShiEdit>(), nullptr);
}

TEST(HeadWearAuthoringRegistrationTest, ASceneFileSetsBothToolsByName) {
    engine::RegisterEngineTypes();
    RegisterPlayCore();
    RegisterCharacters();
    RegisterAuthoringTools();
    engine::Preferences::Install(nullptr);
    engine::Engine engine;
    // Covers the field forms a scene file can use here: a flag, a list of enum names, and a
    // reference to another object by its id, which must resolve to the Wig's own child.
    const engine::Json doc = engine::Json::parse(R"({"name": "Main", "roots": [
        {"name": "Wig", "components": [{"type": "SpriteRenderer"},
            {"type": "CreateTouShiEdit", "f": {"isGlasses": true, "touShiTypes": ["hat", "glasses"],
                                               "backHair": {"ref": "hair"}}}],
         "children": [{"id": "hair", "name": "BackHair"}]},
        {"name": "Loose", "components": [{"type": "ChangeTouShi_Edit"}]}]})");
    engine.RegisterSceneBuilder("Main", [&doc](engine::Scene& scene) {
        engine::ReadContext ctx;
        return engine::SceneReader::BuildScene(scene, doc, ctx);
    });
    ASSERT_NE(engine.LoadSceneNow("Main"), nullptr);
    auto* tool = engine.FindByPath("Wig")->GetComponent<CreateTouShiEdit>();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isGlasses);
    EXPECT_EQ(tool->touShiTypes, (std::vector<TouShiType>{TouShiType::hat, TouShiType::glasses}));
    EXPECT_EQ(tool->backHair.Get(), engine.FindByPath("Wig/BackHair"));
    // Loading builds the tools without running them, so this one is still present here. The step
    // below starts it, and having no head as parent it removes itself.
    ASSERT_NE(engine.FindByPath("Loose")->GetComponent<ChangeTouShi_Edit>(), nullptr);
    engine.Step(1.0f / 60);
    EXPECT_EQ(engine.FindByPath("Loose")->GetComponent<ChangeTouShi_Edit>(), nullptr) << "started, found no head, gone";
}

}  // namespace
