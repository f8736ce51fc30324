/*
 * Runs figures of the classes Character and Character_DB through a test world and compares the
 * two. The first fixture makes its figures in code and looks at sounds, faces, the return to a
 * location, the turn kept in the row and the static registries. The second copies bundled
 * templates into the world's own assets folder and instantiates them under the row, so real asset
 * data is checked by the same means. Time passes only through explicit Frame and Seconds calls, so
 * a result that needs a frame has to be waited for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "play/FoodTitle.h"
#include "tests/characters/CharacterWorld.h"

using engine::TouchPhase;

namespace {

class Character_DBTest : public CharacterWorld {
protected:
    // The sounds played while the figure is pulled out, after the press's own click.
    std::vector<std::string> PullOutSounds(CharacterBase* c) {
        float x = c->transform()->position().x;
        // The press lands at y -4 under the figure's own x, and the trace is cleared right after
        // it, which keeps the press's click out of the list. The three moves then pull the finger
        // up to y -2.
        Touch(0, TouchPhase::Began, Px(x, -4));
        engine::Trace::Get().Clear();
        for (float y : {-3.0f, -2.5f, -2.0f}) Touch(0, TouchPhase::Moved, Px(x, y));
        std::vector<std::string> out;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "play") out.push_back(r.value("clip", ""));
        Touch(0, TouchPhase::Ended, Px(x, -2));
        // Switched off so that this figure takes no part in the next call of the same test.
        c->gameObject()->SetActive(false);
        return out;
    }
};

TEST_F(Character_DBTest, PulledOutTheVoiceIsItsNameAndOnlyASimplifiedFigureFallsBackToAClick) {
    using List = std::vector<std::string>;
    // The clip is the object's name in lower case: "Shizi" gives "shizi". A Character named Robot
    // stays silent, while the Character_DB plays "click1" instead.
    EXPECT_EQ(PullOutSounds(Chara<Character>("Shizi", -5)), List{"shizi"});
    EXPECT_EQ(PullOutSounds(Chara<Character>("Robot", 0)), List{});
    EXPECT_EQ(PullOutSounds(Chara<Character_DB>("Robot2", 5)), List{"click1"});
}

TEST_F(Character_DBTest, FacesShowNothingAndTheLengthOfATimedFaceIsOneFrame) {
    Character_DB* db = Chara<Character_DB>("Robot", 0);
    // A returned length of 0 and a face that still reads moren mean the request left no mark on
    // the figure.
    EXPECT_EQ(db->ChangeFace(CharacterFace::chi), 0);
    EXPECT_EQ(db->GetNowFace(), CharacterFace::moren);
    int calls = 0;
    // Without a length of its own the timed face takes the face's length, here 0. The callback
    // still waits for the next frame and does not run inside the call, so a caller can finish its
    // setup first.
    db->ChangeFaceAMinites(CharacterFace::kaixin, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    // An explicit length replaces the zero one: 0.5 seconds have run out after 0.6, which brings
    // the count to 2.
    db->ChangeFaceAMinites(CharacterFace::kaixin, 0.5f, [&] { ++calls; });
    Seconds(0.6f);
    EXPECT_EQ(calls, 2);
}

TEST_F(Character_DBTest, LeftInALocationItComesBackWithItsPlaceRotationAndSwitches) {
    Character_DB* db = Chara<Character_DB>("Robot", 0);
    Vessel* chair = Chair({4, 0, 0});
    db->PutInScene({4, 0, 0}, chair);
    Seconds(1);
    // Turn, sorting order and hand switch are all moved off their starting values after the figure
    // is seated, so that finding them again later proves they were stored and put back.
    db->transform()->SetLocalEulerAngles({0, 0, 15});
    db->SetThisSortingOrder(9);
    CharaVessel* hand = db->charaVessels[0].Get();
    hand->SetVesselCanUse(false);
    Leave();
    // Leaving sends the figure to the row with its hand usable again. The location keeps one
    // marker for it, and the switched-off hand returns only with the visit below.
    EXPECT_TRUE(InRow(db));
    EXPECT_TRUE(hand->canHitVessel);
    ASSERT_EQ(Markers(SceneNameType::SelectRoom).size(), 1u);
    EXPECT_EQ(Markers(SceneNameType::SelectRoom)[0]->face, CharacterFace::moren);
    EXPECT_TRUE(Logged("Chair***Robot", engine::LogLevel::Info));
    // Another location is visited first, so that the next line is a true return.
    Visit(SceneNameType::Dungeon);
    Visit(SceneNameType::SelectRoom);
    EXPECT_EQ(db->parentVessel.Get(), chair);
    // The chair must count the returning figure once; a count of 2 would mean that leaving had not
    // freed the place.
    EXPECT_EQ(chair->itemCount, 1);
    EXPECT_EQ(db->ThisSortingOrder(), 9);
    EXPECT_NEAR(Z(db->transform()), 15, 0.01);
    EXPECT_NEAR(db->transform()->position().x, 4, 1e-3);
    EXPECT_FALSE(hand->canHitVessel);
}

TEST_F(Character_DBTest, BackInTheRowOnlyASimplifiedFigureKeepsTheTurnOfWhatItRestedOn) {
    engine::GameObject* tilted = Obj("Tilted", LocRoot()->gameObject());
    tilted->transform()->SetLocalEulerAngles({0, 0, 30});
    Character* shizi = Chara<Character>("Shizi", -3);
    Character_DB* db = Chara<Character_DB>("Robot", 3);
    const std::pair<CharacterBase*, float> cases[] = {{shizi, 0}, {db, 30}};
    for (auto [c, z] : cases) {
        SCOPED_TRACE(c->gameObject()->name());
        c->PutInScene({0, 1, 0}, nullptr);
        c->transform()->SetParent(tilted->transform(), true);
        // The figure is turned 10 under a parent turned 30. Back in the row a Character reads 0,
        // while a Character_DB reads 30: its own 10 is dropped and the parent's turn stays.
        c->transform()->SetLocalEulerAngles({0, 0, 10});
        c->PutInBanShi();
        EXPECT_NEAR(Z(c->transform()), z, 0.01);
    }
}

TEST_F(Character_DBTest, BodyPartsJoinTheRunWideRegistryOnceEach) {
    Character_DB* db = Chara<Character_DB>("Robot", 0);
    // Switching off and on gives both hands a second chance to register; a repeated entry would
    // raise the count above 2.
    db->gameObject()->SetActive(false);
    db->gameObject()->SetActive(true);
    auto& hands = DontDestory::AllCharaVesselDic[_MyTitleEnum::characters_hand];
    int mine = 0;
    // The registry is static and may hold entries of other figures or dead references, so the loop
    // skips empty ones and counts those below this figure.
    for (const auto& r : hands)
        if (r && r->transform()->IsChildOf(db->transform())) ++mine;
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(db->ChildCharaVesselDic()[_MyTitleEnum::characters_hand].size(), 2u);
}

}  // namespace

namespace {

// Works on the templates shipped with the program instead of figures built in code, so a broken
// asset fails here.
class BundledCharacterTest : public CharacterWorld {
protected:
    // The bundled template and the head's skeleton data, copied into this world's assets.
    engine::GameObject* FromBundle(const std::string& name) {
        // Both files have to be in place before LoadTemplate runs. The folders are created on the
        // way, and the text is copied unchanged.
        for (const std::string& rel : {"Characters/" + name + ".prefab.json", std::string("Characters/Face.skel.json")}) {
            std::ifstream in(std::string(PP_ASSETS_DIR) + "/Resources/" + rel);
            std::ostringstream text;
            text << in.rdbuf();
            std::filesystem::path p = dir / "Resources" / rel;
            std::filesystem::create_directories(p.parent_path());
            std::ofstream(p) << text.str();
        }
        engine::GameObject* tmpl = engine::Resources::Get().LoadTemplate("Characters/" + name);
        if (!tmpl) return nullptr;
        engine::GameObject* o = engine::object::Instantiate(tmpl, row->transform());
        o->SetName(name);
        // One frame lets the new object's components start before a test looks at them.
        Frame();
        return o;
    }
};

TEST_F(BundledCharacterTest, EachBundledCharacterHasItsLimbsHeadFacesAndBodyParts) {
    for (const char* name : {"Shizi", "Mao", "Zhu"}) {
        SCOPED_TRACE(name);
        engine::GameObject* o = FromBundle(name);
        ASSERT_NE(o, nullptr);
        Character* c = o->GetComponent<Character>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->lArm_Hand && c->rArm_Hand && c->LLeg_Tf && c->RLeg_Tf && c->banshiChair);
        ASSERT_TRUE(c->skeletonAni && c->skeletonAni->valid());
        // A Character must report a positive length for every face value, where a Character_DB
        // reports 0.
        for (CharacterFace face : engine::EnumValues<CharacterFace>()) EXPECT_GT(c->ChangeFace(face), 0);
        EXPECT_EQ(c->ChildCharaVesselDic()[_MyTitleEnum::characters_hand].size(), 2u);
        EXPECT_EQ(c->ChildCharaVesselDic()[_MyTitleEnum::character_Mouth].size(), 1u) << "a dropped food reaches the mouth";
        EXPECT_EQ(c->ChildCharaVesselDic()[_MyTitleEnum::characters_Tou].size(), 1u) << "head wear reaches the head";
        // Two hands, one mouth and one head make the 4.
        EXPECT_EQ(c->charaVessels.size(), 4u);
        EXPECT_TRUE(c->ignoreUI);
        EXPECT_EQ(c->hitTitles.size(), 11u);
        EXPECT_TRUE(InRow(c));
    }
    engine::GameObject* db = FromBundle("Xiaoche");
    ASSERT_NE(db, nullptr);
    EXPECT_NE(db->GetComponent<Character_DB>(), nullptr);
}

TEST_F(BundledCharacterTest, FoodCarriedByACharacterIsListedOnlyWhileTheCharacterIsOn) {
    Character_DB* db = Chara<Character_DB>("Robot", 0);
    engine::GameObject* food = Obj("Cake", db->gameObject());
    food->AddComponent<engine::BoxCollider>();
    food->AddComponent<FoodTitle>()->foodType = FoodEnum::stackFood;
    // Searches the static registry for this very object, so food from elsewhere does not count.
    auto listed = [&] {
        for (const auto& r : DontDestory::AllFoodTitleColl[FoodEnum::stackFood])
            if (r && r->gameObject() == food) return true;
        return false;
    };
    // The switch is thrown on the character, not on the food: the food has to follow its parent's
    // state, leaving the list and joining it again.
    db->gameObject()->SetActive(false);
    EXPECT_FALSE(listed());
    db->gameObject()->SetActive(true);
    EXPECT_TRUE(listed());
    db->gameObject()->SetActive(false);
    EXPECT_FALSE(listed());
}

}  // namespace
