/*
 * Plays through dressing and undressing: a loose garment is dropped near a holder, the holder
 * swaps outfits by name, and the old outfit comes out as a new loose garment. Characters, racks
 * and mannequins share that holder component and differ in the hooks they hang on it. Racks and
 * mannequins also hand out a garment when pressed, passing the finger over to it. The remaining
 * tests cover the outfit table, its reader and writer, and the tool that records a posed outfit
 * into it. Most checks call the drop directly; the others send touches and let time pass.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "characters/authoring/ToSavePos.h"
#include "characters/clothes/ClothesData.h"
#include "engine/data/AppPaths.h"
#include "tests/characters/ClothesWorld.h"

namespace {

using engine::TouchPhase;

class ClothesTest : public ClothesWorld {};

TEST_F(ClothesTest, AGarmentDroppedNearACharacterThrowsTheOldOutfitOutAndPutsTheNewOneOn) {
    Character* shizi = Dressed("Shizi", {-2, -3, 0}, "d1");
    UndressedClothes* garment = Garment("l1", {2, -3.5f, 0});
    ASSERT_EQ(HolderOf(shizi)->clothesName, "d1") << "named by the body sprite";
    // The drag ends at (-2, -2.9), which is exactly the character's hit point: it stands at y -3
    // and the point sits 0.1 higher.
    Drag(garment, {{0, -3}, {-2, -2.9f}});

    EXPECT_EQ(HolderOf(shizi)->clothesName, "l1");
    EXPECT_EQ(PartSprite(shizi, BodyEnum::CBody), "l1_CBody");
    EXPECT_EQ(PartSprite(shizi, BodyEnum::CRLeg), "l1_CRLeg");
    EXPECT_EQ(PartSprite(shizi, BodyEnum::Cape), "") << "an empty piece shows nothing";
    // The position (0.1, 0.3) comes from the table's l1 row, which places a piece even when its
    // sprite name is empty.
    engine::Vector3 cape = PartSr(shizi, BodyEnum::Cape)->transform()->localPosition();
    EXPECT_TRUE(Near(cape, {0.1f, 0.3f, 0})) << "but its child still moves";
    EXPECT_EQ(HolderOf(shizi)->clothesType, clothesType::dress);
    EXPECT_EQ(shizi->clothesType, "dress") << "the legs read the kind";
    EXPECT_FALSE(garment->gameObject()->activeSelf()) << "back to the pool";
    EXPECT_TRUE(Near(Pos(garment), {0, 15, 0}));
    EXPECT_EQ(Events("场景的服饰的点击_龙穴衣服"), 1) << "the press of a labelled outfit";
    EXPECT_EQ(Played("ChangeClothes"), 2) << "the holder's change and the drop each start it";
    EXPECT_NE(shizi->transform()->Find("ChangeClothes(Clone)"), nullptr) << "the change effect on the character";
    EXPECT_EQ(Face(shizi), "kaixin");

    // The garment that was dropped is l1 and now switched off, so a loose d1 can only be the
    // outfit the character wore.
    std::vector<UndressedClothes*> old = Loose("d1");
    ASSERT_EQ(old.size(), 1u) << "exactly one garment of the old outfit";
    EXPECT_EQ(PartSr(shizi, BodyEnum::CLArm)->sprite(), Spr("l1_CLArm")) << "never two outfits at once";
    // Long enough for the thrown-out garment to reach the ground and for the happy face to run
    // out.
    Seconds(1.5f);
    // The character stands at x -2, so one unit toward x 0 gives -1.
    EXPECT_NEAR(Pos(old[0]).x, -1, 1e-3) << "a unit toward the middle";
    EXPECT_NEAR(Pos(old[0]).y, -4, 0.05) << "on the ground line";
    EXPECT_EQ(Face(shizi), "moren");
}

// Which holder a garment dropped at the origin dresses, and whether the
// holder's old outfit is thrown out.
TEST_F(ClothesTest, TheFrontMostUsableHolderWithinReachIsDressed) {
    // One holder in the scene. The object itself is placed at the hit point, as it has no Body
    // child to carry one.
    struct HolderAt {
        std::string name;
        engine::Vector3 hitPoint;
        bool canUse = true;
        std::string wears;
    };
    struct Case {
        const char* what;
        std::vector<HolderAt> holders;
        std::string dressed;  // "" for none
    };
    // The garment is dropped at the origin, which makes each hit point its own offset. (0.49,
    // 0.49) is about 0.693 away and gets dressed, while 0.7 does not, so the reach ends between
    // the two. For "Deep" the distance in x and y is about 0.42, and its z of 8 must not count.
    const Case cases[] = {
        {"the lower z wins though farther", {{"Near", {0.1f, 0, 1}, true, ""}, {"Front", {0.6f, 0, -1}, true, ""}}, "Front"},
        {"0.7 away is out of reach", {{"Far", {0.7f, 0, 0}, true, ""}}, ""},
        {"just inside the reach", {{"Close", {0.49f, 0.49f, 0}, true, ""}}, "Close"},
        {"measured in x and y only", {{"Deep", {0.3f, 0.3f, 8}, true, ""}}, "Deep"},
        {"a holder named like the outfit is passed over", {{"l1", {0, 0, -1}, true, ""}, {"Next", {0.5f, 0, 0}, true, ""}}, "Next"},
        {"a switched-off holder is passed over", {{"Off", {0, 0, 0}, false, ""}}, ""},
        {"an old outfit is thrown out", {{"Worn", {0.2f, 0, 0}, true, "d1"}}, "Worn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> calls;
        std::vector<engine::GameObject*> made;
        for (const HolderAt& h : c.holders) {
            engine::GameObject* o = Obj(h.name, LocRoot()->gameObject());
            o->transform()->SetPosition(h.hitPoint);
            SetClothes* s = o->AddComponent<SetClothes>();
            s->canUse = h.canUse;
            s->clothesName = h.wears;
            // The hooks take the place of a figure: undressing does nothing, and changing writes
            // down "holder outfit". The name is captured by value because the lambda is kept in
            // the component.
            s->undressClothes = [] {};
            s->changeClothes = [&calls, name = h.name](const std::string& outfit) { calls.push_back(name + " " + outfit); };
            made.push_back(o);
        }
        UndressedClothes* g = Garment("l1", {0, 0, 0});
        // Taken before the drop, so the difference below counts what this one drop threw out.
        const std::size_t oldBefore = Loose("d1").size();
        // Calls the drop itself, without a finger, so the result depends on positions alone.
        g->ToHitAllVessel();
        if (c.dressed.empty()) {
            EXPECT_TRUE(calls.empty());
            EXPECT_TRUE(g->gameObject()->activeSelf()) << "falls through to the containers";
        } else {
            // Comparing the whole list also proves that a single holder was dressed, and once
            // only.
            EXPECT_EQ(calls, std::vector<std::string>{c.dressed + " l1"});
            EXPECT_FALSE(g->gameObject()->activeSelf());
        }
        // Looks at the last holder of the case alone. A new case with an old outfit must therefore
        // list the wearing holder last, and it must be the one that gets dressed.
        const bool throws = !c.dressed.empty() && !c.holders.back().wears.empty();
        EXPECT_EQ(Loose("d1").size() - oldBefore, throws ? 1u : 0u);
        // Garments and holders are cleared before the next case; a leftover holder at the origin
        // could otherwise be dressed in its place.
        for (UndressedClothes* l : Loose("d1")) l->gameObject()->SetActive(false);
        g->gameObject()->SetActive(false);
        for (engine::GameObject* o : made) engine::object::DestroyImmediate(o);
    }
}

TEST_F(ClothesTest, AThrownOutGarmentLandsAUnitTowardTheMiddleAndSkipsTheFullContainerItsHolderIsIn) {
    struct Case {
        float x;
        float landsAt;
    };
    // The three positions cover both sides and the middle: from 3 the garment goes to 2, from -3
    // to -2, and from exactly 0 it goes right, to 1.
    for (Case c : {Case{3, 2}, Case{-3, -2}, Case{0, 1}}) {
        SCOPED_TRACE(c.x);
        // The seat is 3 wide, so a landing point one unit from its middle still lies over it. The
        // garment would settle there if the full seat were not passed over.
        Vessel* seat = Box("Seat", _MyTitleEnum::rock, {c.x, -2, 0}, {3, 1});
        // Setting both counts to 1 by hand makes the seat full without putting an item on it.
        seat->maxCount = 1;
        seat->itemCount = 1;
        // The holder is a child of the seat, which is how the thrown-out garment comes to list the
        // seat's collider among the containers it was in.
        engine::GameObject* o = Obj("Stand", seat->gameObject());
        o->transform()->SetPosition({c.x, -2, 0});
        SetClothes* s = o->AddComponent<SetClothes>();
        s->clothesName = "d1";
        s->undressClothes = [] {};
        s->changeClothes = [](const std::string&) {};
        Garment("l1", {c.x, -2, 0})->ToHitAllVessel();
        std::vector<UndressedClothes*> old = Loose("d1");
        ASSERT_EQ(old.size(), 1u);
        ASSERT_EQ(old[0]->wasInVessels.size(), 1u);
        EXPECT_EQ(old[0]->wasInVessels[0].Get(), seat->This_Coll());
        Seconds(1.5f);
        EXPECT_NEAR(Pos(old[0]).x, c.landsAt, 1e-3);
        EXPECT_NE(old[0]->parentVessel.Get(), seat) << "the full seat is skipped";
        old[0]->gameObject()->SetActive(false);
        // The seat takes its child holder with it, leaving the next position empty.
        engine::object::DestroyImmediate(seat->gameObject());
    }
}

TEST_F(ClothesTest, ACharacterAsleepOrMadeUpIsDressedWithoutTheHappyFace) {
    for (CharacterFace face : {CharacterFace::shui, CharacterFace::huazhuang}) {
        Character* c = Dressed("Mao", {0, -3, 0}, "d1");
        // The face is set before the drop and must outlast it. In the first test a character
        // without one of these two faces turns to kaixin on the same change.
        c->ChangeFace(face);
        Garment("l1", {0, -2.9f, 0})->ToHitAllVessel();
        EXPECT_EQ(HolderOf(c)->clothesName, "l1");
        EXPECT_EQ(c->GetNowFace(), face);
        // Destroyed at once, so the second round finds one Mao at the spot and not two.
        engine::object::DestroyImmediate(c->gameObject());
    }
}

TEST_F(ClothesTest, ADressFromTheTableKeepsTheLegsStillWhenSeated) {
    Character* c = Dressed("Mao", {0, -3, 0}, "");
    struct Case {
        const char* outfit;
        float leftLeg;
    };
    // l1 is a dress and leaves the leg at 0, d1 is not and lets it turn to -20. Going back to l1
    // shows that the kind follows the latest outfit.
    for (Case k : {Case{"l1", 0}, Case{"d1", -20}, Case{"l1", 0}}) {
        SCOPED_TRACE(k.outfit);
        // The limbs are brought back to rest and given time to get there; a leg still at -20 from
        // d1 would spoil the next reading of 0.
        c->ResetLimbsRotate();
        Seconds(0.6f);
        Garment(k.outfit, {0, -2.9f, 0})->ToHitAllVessel();
        c->SitDown();
        Seconds(0.3f);
        EXPECT_NEAR(Z(c->LLeg_Tf->transform()), k.leftLeg, 0.01);
    }
}

TEST_F(ClothesTest, ASwitchedOffBodyCannotBeDressed) {
    Character* c = Dressed("Mao", {0, -3, 0}, "d1");
    // The call on the character has to reach the holder's canUse flag, the one a dropped garment
    // looks at.
    c->SetClothesCanUse(false);
    EXPECT_FALSE(HolderOf(c)->canUse);
    UndressedClothes* g = Garment("l1", {0, -2.9f, 0});
    g->ToHitAllVessel();
    EXPECT_EQ(HolderOf(c)->clothesName, "d1");
    c->SetClothesCanUse(true);
    // A second garment at the same spot succeeds, so the flag alone made the difference.
    Garment("l1", {0, -2.9f, 0})->ToHitAllVessel();
    EXPECT_EQ(HolderOf(c)->clothesName, "l1");
}

TEST_F(ClothesTest, AnOutfitTheTableLacksOrThatLacksAPartStopsAtThatLookup) {
    Character* c = Dressed("Mao", {0, -3, 0}, "d1");
    // The change undresses, stores the name and then looks it up. A failed lookup therefore leaves
    // a bare figure that carries a name the table does not have.
    HolderOf(c)->ChangeClothes("nosuch");
    EXPECT_TRUE(Logged("nosuch", engine::LogLevel::Error));
    EXPECT_EQ(HolderOf(c)->clothesName, "nosuch") << "the name is kept";
    for (BodyEnum part : engine::EnumValues<BodyEnum>()) EXPECT_EQ(PartSprite(c, part), "") << "undressed first";

    // The row "half" holds CLArm and CBody. Both are put on before the search for CRArm fails, and
    // they stay on; nothing is rolled back.
    HolderOf(c)->ChangeClothes("half");
    EXPECT_EQ(PartSprite(c, BodyEnum::CLArm), "d1_CLArm");
    EXPECT_EQ(PartSprite(c, BodyEnum::CBody), "d1_CBody");
    EXPECT_TRUE(Logged("CRArm", engine::LogLevel::Error)) << "the first missing part";
    EXPECT_EQ(PartSprite(c, BodyEnum::CRArm), "");
    EXPECT_EQ(c->transform()->Find("ChangeClothes(Clone)"), nullptr) << "no effect for a failed change";
}

TEST_F(ClothesTest, AHolderWithoutHooksLogsAndStillStoresTheName) {
    SetClothes* s = Obj("Bare", LocRoot()->gameObject())->AddComponent<SetClothes>();
    // Both messages come from this single call: a missing undress hook does not stop the change
    // from being tried, and neither stops the name from being stored.
    s->ChangeClothes("d1");
    EXPECT_TRUE(Logged(SetClothes::kNoUndressHook, engine::LogLevel::Error));
    EXPECT_TRUE(Logged(SetClothes::kNoChangeHook, engine::LogLevel::Error));
    EXPECT_EQ(s->clothesName, "d1");
    int changes = 0;
    s->undressClothes = [] {};
    s->changeClothes = [&changes](const std::string&) { ++changes; };
    // With both hooks set, the empty name clears the stored one without reaching the change hook.
    s->ChangeClothes("");
    EXPECT_EQ(s->clothesName, "");
    EXPECT_EQ(changes, 0) << "an empty name only undresses";
    EXPECT_EQ(Played("ChangeClothes"), 0) << "the sound is a character's";
}

TEST_F(ClothesTest, ACharacterTakesItsOutfitNameFromTheBodySpriteUpToTheFirstUnderscore) {
    // A sprite name with no underscore at all, so the whole name has to become the outfit's name.
    Global()->allClothesSpriteAtlas->Add("plain", engine::Sprite::CreateWithoutTexture({0, 0, 4, 4}));
    Character* c = Figure<Character>("Zhu", {0, -3, 0}, {}, [](engine::GameObject* o) {
        Body(o, "");
        // The sprite is on the body before the holder is added, since the outfit's name is read
        // from it when the figure starts.
        o->transform()->Find("Body/CBody")->gameObject()->GetComponent<engine::SpriteRenderer>()->SetSprite(Spr("plain"));
        o->AddComponent<SetClothes>();
    });
    EXPECT_EQ(HolderOf(c)->clothesName, "plain");
    EXPECT_EQ(HolderOf(c)->forHitPoint->name(), "HitBodyPoint");
    // No body sprite gives an empty name. Such a holder can still be dressed, and the change must
    // not produce a garment with an empty name.
    Character* bare = Dressed("Mao", {3, -3, 0}, "");
    EXPECT_EQ(HolderOf(bare)->clothesName, "");
    Garment("l1", {3, -2.9f, 0})->ToHitAllVessel();
    EXPECT_EQ(HolderOf(bare)->clothesName, "l1");
    EXPECT_TRUE(Loose("").empty() && Loose("d1").empty()) << "nothing worn, nothing thrown out";
}

// Rows that are not well-formed records are left out, one line each; the rest load.
TEST_F(ClothesTest, AMalformedTableRowLogsALineAndIsSkipped) {
    // In order: a row that is no object, a part list that is an array, a part name the enum lacks,
    // a number as sprite name, text as a coordinate, a position given as an array, and a kind of
    // 3.
    const char* bad[] = {
        R"(5)",
        R"({"clothesPosDic": []})",
        R"({"clothesPosDic": {"Hat": {"sprName": "x"}}})",
        R"({"clothesPosDic": {"CBody": {"sprName": 3}}})",
        R"({"clothesPosDic": {"CBody": {"sprName": "x", "clothesPos": {"x": "left", "y": 0}}}})",
        R"({"clothesPosDic": {"CBody": {"sprName": "x", "clothesPos": [0, 0]}}})",
        R"({"clothesPosDic": {}, "clothesType": 3})",
    };
    for (const char* row : bad) {
        SCOPED_TRACE(row);
        // Emptied for each row, so the line found below belongs to this row and not to the one
        // before.
        engine::LogSink::Get().Clear();
        SerClothesData table;
        // The good row has neither a position nor a kind, which shows that both may be left out.
        // It shares the table with the broken one, so one bad row must not cost the others.
        const std::string text = std::string(R"({"AllClothesData": {"good": {"clothesPosDic": {"CBody": {"sprName": "g_CBody"}}}, "broken": )") +
                                 row + "}}";
        ASSERT_TRUE(ClothesTable::Read(text, table));
        EXPECT_TRUE(table.AllClothesData.Contains("good"));
        EXPECT_FALSE(table.AllClothesData.Contains("broken"));
        EXPECT_TRUE(Logged("\"broken\" skipped", engine::LogLevel::Error));
    }
    SerClothesData kept;
    kept.AllClothesData.Set("old", {});
    // Text that does not parse, an object without the AllClothesData key, and a top-level array:
    // each fails as a whole, unlike a single bad row. The outfit stored beforehand shows that the
    // target is left as it was.
    for (const char* text : {"{not json", R"({"Other": {}})", R"([1, 2])"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ClothesTable::Read(text, kept));
        EXPECT_TRUE(kept.AllClothesData.Contains("old")) << "a failed read changes nothing";
    }
}

TEST_F(ClothesTest, AMissingTableIsLoggedAndTriedAgainAtTheNextAccess) {
    // SetUp wrote the table, so it is taken away before this test first asks for the data.
    std::filesystem::remove(dir / "Resources" / "ClothesData.json");
    ClothesSavePos* table = ClothesSavePos::Instance();
    EXPECT_EQ(table->DataInfo(), nullptr);
    EXPECT_TRUE(Logged(ClothesSavePos::kMissingTable, engine::LogLevel::Error));
    WriteTable(kTable);
    // The failed read is not remembered: the next access goes to the file again. The 3 entries are
    // d1, l1 and half.
    ASSERT_NE(table->DataInfo(), nullptr) << "read once it exists";
    EXPECT_EQ(table->DataInfo()->AllClothesData.Size(), 3u);
}

TEST_F(ClothesTest, TheTableWriterStoresWhatTheReaderReads) {
    // Points the writer's data path into the test's own folder, so that no real table is
    // overwritten.
    engine::AppPaths::Get().SetDataPath((dir / "data").string());
    SerClothesData info;
    ClothesData dress;
    dress.clothesType = clothesType::dress;
    // 0.5 and -0.25 have exact binary forms, so the trip through text adds no rounding of its own.
    dress.clothesPosDic.Set(BodyEnum::CBody, {"x1_CBody", {0.5f, -0.25f}});
    info.AllClothesData.Set("x1", dress);
    ASSERT_TRUE(ClothesSavePos::Instance()->CreateJson(&info));
    std::ifstream in(dir / "data" / "Resources" / "ClothesData.json");
    std::stringstream text;
    text << in.rdbuf();
    SerClothesData back;
    ASSERT_TRUE(ClothesTable::Read(text.str(), back));
    const ClothesData* read = back.AllClothesData.Find("x1");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->clothesType, clothesType::dress);
    ASSERT_NE(read->clothesPosDic.Find(BodyEnum::CBody), nullptr);
    EXPECT_EQ(read->clothesPosDic.Find(BodyEnum::CBody)->sprName, "x1_CBody");
    EXPECT_FLOAT_EQ(read->clothesPosDic.Find(BodyEnum::CBody)->clothesPos.y, -0.25f);
    // The data path is shared by the whole run, so it is put back for the tests that follow.
    engine::AppPaths::Reset();
}

TEST_F(ClothesTest, ALooseGarmentShowsItsFoldedSpriteAndFitsItsBoxToIt) {
    UndressedClothes* g = Garment("d1", {0, 0, 0});
    EXPECT_EQ(g->clothesSR->sprite(), Spr("d1_hold"));
    auto* box = g->GetComponent<engine::BoxCollider>();
    // The folded sprite is 60 x 50 pixels and the box becomes 0.6 x 0.5, which is 100 pixels to a
    // unit. The template's box starts as a unit cube, so the fit is visible.
    EXPECT_TRUE(Near(box->size(), {0.6f, 0.5f, 1}));
    EXPECT_TRUE(Near(box->center(), {0, 0, 0}));
    // The finger stays down here, which shows that the event belongs to the press; the lift
    // follows separately.
    Drag(g, {{1, 1}}, true);
    EXPECT_EQ(Events("场景的服饰的点击_基地衣服1"), 1);
    Up({1, 1});
    Seconds(1.5f);
    // Renaming the garment changes the label that the next press reports.
    g->SetClothes("l1");
    Drag(g, {{2, 1}});
    EXPECT_EQ(Events("场景的服饰的点击_龙穴衣服"), 1);
    EXPECT_EQ(ClickEvents(), 2) << "one event a press";
}

// Tests of the rack, which gives out garments and keeps its own outfit.
class RackTest : public ClothesWorld {};

// The finger pressing the rack goes over to the garment: a character standing
// 0.5 from the rack is not dressed by the hand-over, and the garment drops
// once, where the finger lifts.
TEST_F(RackTest, TheHandedOverGarmentIsDroppedOnceWhereTheFingerLifts) {
    WardrobeClothes* rack = Rack("l1", {0, 0, 0});
    // Behind the rack, so the press takes the rack.
    Character* c = Dressed("Shizi", {0.5f, -0.1f, 1}, "d1");
    Vessel* shelf = Box("Shelf", _MyTitleEnum::rock, {5, 1, 0}, {2, 1});
    Touch(0, TouchPhase::Began, Px(0, 0));
    // Two moves follow the press, the first without any distance, to let the finger pass from the
    // rack to the garment before the real drag begins.
    Touch(0, TouchPhase::Moved, Px(0, 0));
    Touch(0, TouchPhase::Moved, Px(0.1f, 0));
    ASSERT_TRUE(rack->undressClothes);
    UndressedClothes* g = rack->undressClothes.Get();
    EXPECT_EQ(g->FingerID, 0) << "the finger went over";
    // A negative id means that no finger is held.
    EXPECT_LT(rack->FingerID, 0);
    // The character's hit point is (0.5, 0), within reach of a drop at the rack. If the hand-over
    // itself caused a drop, this character would now wear l1.
    EXPECT_EQ(HolderOf(c)->clothesName, "d1") << "not dressed at the press";
    EXPECT_TRUE(g->gameObject()->activeSelf());
    // The finger leaves the rack and ends just above the middle of the shelf.
    for (engine::Vector2 q : {engine::Vector2{2, 0.5f}, engine::Vector2{5, 1.2f}}) Touch(0, TouchPhase::Moved, Px(q.x, q.y));
    Up({5, 1.2f});
    Seconds(0.5f);
    EXPECT_EQ(Count("Shelf:added"), 1) << "dropped once";
    EXPECT_EQ(g->parentVessel.Get(), shelf);
    EXPECT_EQ(HolderOf(c)->clothesName, "d1");
    EXPECT_EQ(HolderOf(rack)->clothesName, "l1") << "the rack keeps its outfit";
    EXPECT_EQ(rack->clothes_SR->sprite(), nullptr) << "it shows what the scene gave it";
}

TEST_F(RackTest, AnEarlyLiftDropsTheGarmentOnceAtTheRack) {
    WardrobeClothes* rack = Rack("l1", {0, 0, 0});
    Box("Shelf", _MyTitleEnum::rock, {0, -1, 0}, {2, 0.5f});
    Touch(0, TouchPhase::Began, Px(0, 0));
    // The garment exists as soon as the press begins, before any move, so the counter can be
    // attached ahead of the lift.
    ASSERT_TRUE(rack->undressClothes);
    CountFalls(rack->undressClothes.Get());
    // The finger lifts without having moved, so the end of the press and the hand-over come close
    // together. Both could drop the garment, and the count of 1 rules that out.
    Up({0, 0});
    Seconds(1.5f);
    EXPECT_EQ(falls, 1) << "dropped once";
    EXPECT_EQ(Count("Shelf:added"), 1);
    EXPECT_EQ(Holder(rack->undressClothes.Get()), "Shelf");
    EXPECT_NEAR(Pos(rack->undressClothes.Get()).x, 0, 1e-3);
}

TEST_F(RackTest, ARackWithoutAnOutfitGivesNothingAndADroppedGarmentDressesIt) {
    WardrobeClothes* rack = Rack("", {0, 0, 0});
    // With no outfit name there is nothing to hand out, so the press must not leave an unnamed
    // garment behind.
    Touch(0, TouchPhase::Began, Px(0, 0));
    Up({0, 0});
    Seconds(0.2f);
    EXPECT_FALSE(rack->undressClothes);
    EXPECT_TRUE(Loose("").empty());
    std::string changed;
    rack->onChangeClose = [&changed](const std::string& name) { changed = name; };
    Garment("d1", {0, 0, 0})->ToHitAllVessel();
    EXPECT_EQ(HolderOf(rack)->clothesName, "d1");
    // Once dressed by a drop, the rack shows the outfit's "_jia" sprite, and the callback receives
    // the new name.
    EXPECT_EQ(rack->clothes_SR->sprite(), Spr("d1_jia"));
    EXPECT_EQ(changed, "d1");
}

// Tests of the mannequin, which gives its outfit away, unlike the rack.
class MannequinTest : public ClothesWorld {};

TEST_F(MannequinTest, APressGivesTheOutfitAwayAndLeavesItUndressedAndUntouchable) {
    WardrobeClothes_CharacterLike* m = Mannequin("d1", {0, 0, 0});
    // The body is built without sprites, so the one found here was put on at the start from the
    // holder's name.
    EXPECT_EQ(PartSprite(m, BodyEnum::CBody), "d1_CBody") << "dressed when it starts";
    EXPECT_TRUE(Near(PartSr(m, BodyEnum::CLLeg)->transform()->localPosition(), {-0.2f, -0.6f, 0}));
    EXPECT_TRUE(m->canTouch);
    std::vector<std::string> changes;
    m->onChangeClose = [&changes](const std::string& name) { changes.push_back(name); };
    Touch(0, TouchPhase::Began, Px(0, 0));
    Touch(0, TouchPhase::Moved, Px(0, 0));
    Touch(0, TouchPhase::Moved, Px(0.5f, 0.5f));
    ASSERT_TRUE(m->undressClothes);
    UndressedClothes* g = m->undressClothes.Get();
    EXPECT_EQ(g->FingerID, 0);
    EXPECT_EQ(g->clothesName, "d1");
    EXPECT_EQ(HolderOf(m)->clothesName, "");
    EXPECT_EQ(PartSprite(m, BodyEnum::CBody), "");
    EXPECT_FALSE(m->canTouch);
    // One call with an empty name: giving the outfit away is reported as a change to nothing.
    EXPECT_EQ(changes, std::vector<std::string>{""});
    EXPECT_TRUE(Near(m->transform()->position(), {0, 0, 0})) << "it never moves";
    Touch(0, TouchPhase::Moved, Px(4, 0.5f));
    Up({4, 0.5f});
    Seconds(0.5f);
    EXPECT_EQ(Events("场景的服饰的点击_基地衣服1"), 2) << "once for the mannequin's press, once for the garment's hand-over";
    EXPECT_TRUE(g->gameObject()->activeSelf());

    // (0, 0.1) is the mannequin's hit point, so the garment given away can go back on.
    g->transform()->SetPosition({0, 0.1f, 0});
    g->ToHitAllVessel();
    EXPECT_EQ(HolderOf(m)->clothesName, "d1") << "dressed again by a drop";
    EXPECT_TRUE(m->canTouch);
}

TEST_F(MannequinTest, AnEarlyLiftDropsTheGarmentOnceAtTheMannequin) {
    // Placed at x 3 because garments are parked at x 0; the final x then tells which of the two
    // places the garment fell from.
    WardrobeClothes_CharacterLike* m = Mannequin("d1", {3, 0, 0});
    Box("Shelf", _MyTitleEnum::rock, {3, -1.5f, 0}, {2, 0.5f});
    Touch(0, TouchPhase::Began, Px(3, 0));
    ASSERT_TRUE(m->undressClothes);
    UndressedClothes* g = m->undressClothes.Get();
    CountFalls(g);
    Up({3, 0});
    Seconds(1.5f);
    EXPECT_EQ(falls, 1) << "dropped once";
    EXPECT_EQ(Count("Shelf:added"), 1);
    EXPECT_EQ(Holder(g), "Shelf");
    EXPECT_NEAR(Pos(g).x, 3, 1e-3) << "at the mannequin, not where it was parked";
    EXPECT_EQ(HolderOf(m)->clothesName, "");
}

TEST_F(MannequinTest, WithoutAnOutfitItIsUntouchableAndAPressDoesNothing) {
    WardrobeClothes_CharacterLike* m = Mannequin("", {0, 0, 0});
    EXPECT_FALSE(m->canTouch);
    // The events are invoked directly, since a mannequin that is not touchable may get no real
    // touch. The handlers themselves must cope with the empty outfit.
    m->MyOnTouchDown.Invoke();
    m->MyOnTouchUp.Invoke();
    Seconds(0.2f);
    EXPECT_FALSE(m->undressClothes);
    EXPECT_EQ(ClickEvents(), 0);
    // Switching dragging off also closes the holder, so a garment at the hit point is ignored
    // until it is switched on again.
    m->SetCanDrag(false);
    EXPECT_FALSE(HolderOf(m)->canUse);
    Garment("d1", {0, 0.1f, 0})->ToHitAllVessel();
    EXPECT_EQ(HolderOf(m)->clothesName, "") << "switched off by location code";
    m->SetCanDrag(true);
    Garment("d1", {0, 0.1f, 0})->ToHitAllVessel();
    EXPECT_EQ(HolderOf(m)->clothesName, "d1");
    EXPECT_TRUE(m->canTouch);
}

}  // namespace

namespace {

// Tests of the tool that turns a posed figure into a table entry.
class ToSavePosTest : public ClothesWorld {};

TEST_F(ToSavePosTest, RecordsThePosedOutfitNamedByTheBodySpriteOnceOnly) {
    engine::GameObject* posed = Obj("Posed", LocRoot()->gameObject());
    Body(posed, "d1");
    // The leg is moved by hand to a position found in no table row, so a recorded 0.3 must come
    // from the pose.
    posed->transform()->Find("Body/CRLeg")->SetLocalPosition({0.3f, -0.7f, 0});
    posed->transform()->Find("Body/Cape")->gameObject()->GetComponent<engine::SpriteRenderer>()->SetSprite(nullptr);
    posed->transform()->Find("Body/Cape")->SetLocalPosition({1, 1, 0});
    // The usual table already holds d1, which the tool would refuse, so an empty one is written
    // before anything is read.
    WriteTable(R"({"AllClothesData": {}})");
    ToSavePos* tool = posed->AddComponent<ToSavePos>();
    tool->clothesType = clothesType::dress;
    // The tool records when it starts, within this frame; the test does not call Record for it.
    Frame();
    const ClothesData* d = ClothesSavePos::Instance()->DataInfo()->AllClothesData.Find("d1");
    ASSERT_NE(d, nullptr) << "named up to the first '_'";
    EXPECT_EQ(d->clothesType, clothesType::dress);
    // All seven parts are stored, the cape without a sprite included. Its position of (1, 1) is
    // recorded as 0.
    EXPECT_EQ(d->clothesPosDic.Size(), 7u);
    EXPECT_EQ(d->clothesPosDic.Find(BodyEnum::CRLeg)->sprName, "d1_CRLeg");
    EXPECT_FLOAT_EQ(d->clothesPosDic.Find(BodyEnum::CRLeg)->clothesPos.x, 0.3f);
    EXPECT_EQ(d->clothesPosDic.Find(BodyEnum::Cape)->sprName, "") << "a part without a sprite";
    EXPECT_FLOAT_EQ(d->clothesPosDic.Find(BodyEnum::Cape)->clothesPos.x, 0) << "keeps no position";
    // By now d1 is in the table through the tool's own first run, so a second run is refused and
    // the entry stays.
    EXPECT_FALSE(tool->Record()) << "an outfit already in the table";
    EXPECT_TRUE(Logged("already has the outfit d1", engine::LogLevel::Error));
}

}  // namespace
