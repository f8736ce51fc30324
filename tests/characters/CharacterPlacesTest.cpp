/*
 * Checks where characters end up when locations are left and entered again. Leave() has the places
 * written as markers, and Visit() switches the location and announces that it is loaded, which
 * puts characters back. A marker belongs to one location and is used up by the visit that restores
 * from it. Further tests cover arrival through a door, which overrides the old place, and places
 * meant for a first visit.
 */
#include <gtest/gtest.h>

#include "characters/CharacterPoint_Default.h"
#include "characters/CharacterThroughDoorPoint.h"
#include "play/ICharaVessel_LoadScene.h"
#include "tests/characters/CharacterWorld.h"

using engine::Vector3;

namespace {

// A seat that logs its tray hooks with where the character is at that moment.
class HookChair : public Vessel, public ICharaVessel_LoadScene {
public:
    std::vector<std::string> calls;
    void BackBan(Goods* chara) override { calls.push_back("BackBan " + Where(chara)); }
    void BackScene(Goods* chara) override { calls.push_back("BackScene " + Where(chara)); }
    // Reads the parent at the moment of the call, so the log tells whether the character was
    // already on the chair when a hook ran. The item must have a parent.
    static std::string Where(Goods* g) { return g->transform()->parent()->gameObject()->name(); }
};

using CharacterPlacesTest = CharacterWorld;

// The face worn on leaving and the one expected after the return.
struct KeptFace {
    CharacterFace left, back;
};

TEST_F(CharacterPlacesTest, ACharacterLeftOnAChairIsBackOnItSeatedWithItsLookOnTheNextVisit) {
    // Make-up comes back as the default face; other faces come back looping as they were.
    const KeptFace faces[] = {
        {CharacterFace::chi, CharacterFace::chi},
        {CharacterFace::kaixin, CharacterFace::kaixin},
        {CharacterFace::huazhuang, CharacterFace::moren},
    };
    HookChair* chair = Box<HookChair>("Chair", _MyTitleEnum::chair, {4, 0, 0}, {3, 3});
    chair->maxCount = 1;
    Points(chair, {{4, 0}});
    Character* shizi = Chara<Character>("Shizi", -3);
    Toys* toy = NewToy("Toy", {0, 0, 0});
    // All rounds share the same chair, character and toy, so whatever a round changes must be
    // undone at its end.
    for (const KeptFace& k : faces) {
        SCOPED_TRACE(engine::EnumName(k.left));
        chair->calls.clear();
        shizi->PutInScene({4, 0, 0}, chair);
        Seconds(1);
        // The toy stays in the hand from round to round, so it is handed over in the first one and
        // then kept.
        if (!shizi->rArm_Hand->itemCount) shizi->rArm_Hand->InVessel(toy);
        shizi->SitDown();
        shizi->SetThisSortingOrder(7);
        shizi->ChangeFace(k.left);
        // One hand is locked and the other left usable, so that a state kept per hand can be told
        // from one applied to both.
        shizi->lArm_Hand->SetVesselCanUse(false);
        Seconds(0.3f);

        Leave();
        EXPECT_TRUE(InRow(shizi));
        // In the tray the look is neutral: default face, both hands usable, held toy not
        // touchable. The values set above must therefore come back from the marker, not from the
        // character itself.
        EXPECT_EQ(Face(shizi), "moren");
        EXPECT_TRUE(shizi->lArm_Hand->canHitVessel);
        EXPECT_FALSE(toy->canTouch);
        // The character is in the row, yet the seat still counts as taken: the marker under the
        // chair keeps it.
        EXPECT_EQ(chair->itemCount, 1);
        ASSERT_EQ(Markers(SceneNameType::SelectRoom).size(), 1u);
        CharacterPoint* marker = Markers(SceneNameType::SelectRoom)[0];
        EXPECT_EQ(marker->characterName, "Shizi");
        EXPECT_EQ(marker->transform()->parent(), chair->transform());

        // Another location in between must neither use up the hub's marker nor take the character
        // out of the tray.
        Visit(SceneNameType::Dungeon);
        EXPECT_TRUE(InRow(shizi));
        Visit(SceneNameType::SelectRoom);
        EXPECT_EQ(ParentName(shizi), "Chair");
        EXPECT_EQ(shizi->parentVessel.Get(), chair);
        EXPECT_EQ(chair->itemCount, 1);
        EXPECT_EQ(shizi->ThisSortingOrder(), 7);
        // The legs at -20 and 20 degrees are the sitting pose.
        EXPECT_NEAR(Z(shizi->LLeg_Tf), -20, 0.01);
        EXPECT_NEAR(Z(shizi->RLeg_Tf), 20, 0.01);
        EXPECT_NEAR(shizi->transform()->position().x, 4, 1e-3);
        EXPECT_EQ(shizi->GetNowFace(), k.back);
        EXPECT_FALSE(shizi->lArm_Hand->canHitVessel);
        EXPECT_TRUE(shizi->rArm_Hand->canHitVessel);
        EXPECT_TRUE(toy->canTouch);
        EXPECT_TRUE(shizi->canMove);
        EXPECT_TRUE(Markers(SceneNameType::SelectRoom).empty());
        // Both hooks ran once, in this order, and after the character had been put under the
        // chair.
        EXPECT_EQ((std::vector<std::string>{"BackBan Chair", "BackScene Chair"}), chair->calls);
        // The list of markers is already empty here. The marker object under the chair is looked
        // for one frame later.
        Frame();
        EXPECT_EQ(chair->gameObject()->GetComponentInChildren<CharacterPoint>(true), nullptr);

        // The chair holds one item, so the character has to leave it before the next round seats
        // it again. The hand is unlocked for the same reason of a fresh start.
        shizi->lArm_Hand->SetVesselCanUse(true);
        chair->GetOutVessel(shizi);
        shizi->PutInBanShi();
    }
}

TEST_F(CharacterPlacesTest, CharactersInTheTrayStayThereAcrossVisits) {
    Character* shizi = Chara<Character>("Shizi", -3);
    Character* mao = Chara<Character>("Mao", 3);
    Leave();
    Visit(SceneNameType::Dungeon);
    Leave();
    Visit(SceneNameType::SelectRoom);
    EXPECT_TRUE(InRow(shizi));
    EXPECT_TRUE(InRow(mao));
    // Being in the tray is not a place in a location, so leaving writes no marker for it.
    EXPECT_TRUE(Markers(SceneNameType::SelectRoom).empty());
    EXPECT_TRUE(Markers(SceneNameType::Dungeon).empty());
}

TEST_F(CharacterPlacesTest, PlacesInTwoLocationsAreKeptAndEachIsUsedWhereItLies) {
    Character* shizi = Chara<Character>("Shizi", -3);
    Vessel* hubChair = Chair({4, 0, 0});
    shizi->PutInScene({4, 0, 0}, hubChair);
    Leave();
    Visit(SceneNameType::Dungeon);
    Vessel* rock = Box("Rock", _MyTitleEnum::rock, {-5, 0, 0}, {3, 3});
    shizi->PutInScene({-5, 0, 0}, rock);
    Leave();
    Visit(SceneNameType::SelectRoom);
    EXPECT_EQ(shizi->parentVessel.Get(), hubChair);
    // Coming back to the hub used the hub's marker and left the one in the dungeon alone.
    EXPECT_EQ(Markers(SceneNameType::Dungeon).size(), 1u);
    Leave();
    Visit(SceneNameType::Dungeon);
    EXPECT_EQ(shizi->parentVessel.Get(), rock);
    // The hub's marker was used up on return, then written anew by the Leave() just above, since
    // the character sat on the hub chair again.
    EXPECT_EQ(Markers(SceneNameType::SelectRoom).size(), 1u);
}

// Whether an arrival point exists, which previous location it accepts, and whether the character
// should come out there. The text also supplies the test's name.
struct DoorCase {
    const char* what;
    bool point;
    SceneNameType listed;
    bool arrives;
};

class DoorArrivalTest : public CharacterWorld, public ::testing::WithParamInterface<DoorCase> {};

// Bench of two in the dungeon: the character X, then the toy T; X leaves and
// comes back through a door from the hub; then U and V are dropped on it.
TEST_P(DoorArrivalTest, OldPlacesAreUsedUpAndTheCharacterComesOutOnlyAtAMatchingPoint) {
    const DoorCase& k = GetParam();
    Character* shizi = Chara<Character>("Shizi", -3);
    Visit(SceneNameType::Dungeon);
    Vessel* bench = Box("Bench", _MyTitleEnum::chair, {-4, 0, 0}, {4, 3});
    bench->maxCount = 2;
    Points(bench, {{-4, 0}});
    shizi->PutInScene({-4, 0, 0}, bench);
    Toys* t = NewToy("T", {-4, 0, 0});
    bench->InVessel(t);
    Seconds(1);
    Leave();
    // Two items although the character is in the tray: its marker and the toy T.
    ASSERT_EQ(bench->itemCount, 2);
    // Going to the hub first makes it the previous location when the dungeon is entered again, and
    // that is what the arrival point's list is matched against.
    Visit(SceneNameType::SelectRoom);
    if (k.point) {
        engine::GameObject* p = Obj("ArrivalPoint", SceneRoot(SceneNameType::Dungeon));
        p->transform()->SetPosition({5, -1, 0});
        auto* arrival = p->AddComponent<CharacterThroughDoorPoint>();
        arrival->lastSceneName = {k.listed};
        arrival->sortingOrder = 12;
    }
    // The door put it into the tray and marked it.
    shizi->isThroughDoor = true;
    Visit(SceneNameType::Dungeon);

    EXPECT_FALSE(shizi->isThroughDoor);
    EXPECT_TRUE(Markers(SceneNameType::Dungeon).empty());
    // T alone is left. The marker's seat is given up even when the character finds no arrival
    // point and stays in the tray.
    EXPECT_EQ(bench->itemCount, 1);
    EXPECT_EQ(bench->gameObject()->GetComponentInChildren<CharacterPoint>(true), nullptr);
    EXPECT_EQ(InRow(shizi), !k.arrives);
    if (k.arrives) {
        EXPECT_EQ(ParentName(shizi), "Dungeon");
        EXPECT_NEAR(shizi->transform()->position().x, 5, 1e-4);
        EXPECT_NEAR(shizi->transform()->position().y, -1, 1e-4);
        EXPECT_NEAR(shizi->transform()->localScale().x, 1, 1e-4);
        EXPECT_EQ(shizi->ThisSortingOrder(), 12);
        EXPECT_TRUE(shizi->canMove);
    }

    Toys* u = NewToy("U", {-4, 0, 0});
    bench->InVessel(u);
    Toys* v = NewToy("V", {-4, 0, 0});
    bench->InVessel(v);
    Seconds(1);
    // The bench holds two: T and U fill it, then V pushes out T, the oldest. A leftover entry for
    // the character would upset this order or the final count.
    EXPECT_NE(t->parentVessel.Get(), bench);
    EXPECT_EQ(u->parentVessel.Get(), bench);
    EXPECT_EQ(v->parentVessel.Get(), bench);
    EXPECT_EQ(bench->itemCount, 2);
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorArrivalTest,
                         ::testing::Values(DoorCase{"a point listing the hub", true, SceneNameType::SelectRoom, true},
                                           DoorCase{"a point listing another place", true, SceneNameType::ElvesHole, false},
                                           DoorCase{"no arrival point", false, SceneNameType::None, false}),
                         [](const auto& info) {
                             // GoogleTest allows no spaces in test names, so they are removed: "no
                             // arrival point" becomes "noarrivalpoint".
                             std::string n = info.param.what;
                             std::erase(n, ' ');
                             return n;
                         });

TEST_F(CharacterPlacesTest, AFirstVisitPlaceTakesItsCharacterOutOnceAndIsGone) {
    Character* shizi = Chara<Character>("Shizi", -3);
    engine::GameObject* dungeon = SceneRoot(SceneNameType::Dungeon);
    engine::GameObject* rockObj = Obj("Rock", dungeon);
    rockObj->transform()->SetPosition({2, 0, 0});
    rockObj->AddComponent<engine::BoxCollider2D>()->size = {3, 3};
    Vessel* rock = rockObj->AddComponent<Vessel>();
    rock->Mytitle = _MyTitleEnum::rock;
    // No character is called Nobody. That place must be cleared away too, without disturbing the
    // other one.
    for (const char* who : {"Shizi", "Nobody"}) {
        engine::GameObject* place = Obj(std::string("FirstPlace ") + who, dungeon);
        place->transform()->SetPosition({2, 0, 0});
        auto* first = place->AddComponent<CharacterPoint_Default>();
        first->charaName = who;
        first->parentVessel = rock;
    }
    Visit(SceneNameType::Dungeon);
    EXPECT_FALSE(InRow(shizi));
    EXPECT_EQ(shizi->parentVessel.Get(), rock);
    EXPECT_EQ(dungeon->GetComponentInChildren<CharacterPoint_Default>(true), nullptr);
    // Taken back to the tray meanwhile, it is not taken out again by the place.
    rock->GetOutVessel(shizi);
    shizi->PutInBanShi();
    Visit(SceneNameType::SelectRoom);
    Visit(SceneNameType::Dungeon);
    EXPECT_TRUE(InRow(shizi));
}

}  // namespace
