/*
 * Drops toys at chosen points and checks which container becomes their parent and, where a case
 * gives it, where they come to rest. The first fixture works with box containers, ground lines and
 * location bounds; the second adds characters whose body parts are tried before those containers.
 * HitVessel tests only the containers, while ToHitAllVessel starts with the body parts and then
 * goes on to the containers. The parent is settled during the call itself, but a resting position
 * can be read only after frames have run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "play/CharaVessel.h"
#include "play/ICharaVesselPar.h"
#include "tests/play/DropWorld.h"

using engine::Vector2;
using engine::Vector3;
using T = _MyTitleEnum;

namespace {

// NaN compares unequal even to itself, so this marker has to be tested with std::isnan and never
// with ==.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// Rows fill these fields by position, so a row that sets limitWidth must also write out
// onlyInclude before it.
struct BoxSpec {
    const char* name;
    T kind;
    Vector3 pos;
    Vector2 size;
    bool onlyInclude = false;
    bool limitWidth = false;
    int maxCount = -1;
};

// One row of the table: the world to build, the drop point and the expected outcome.
struct DropCase {
    const char* what;
    std::vector<BoxSpec> boxes;
    float groundY;  // kNone: no ground line
    bool floor;     // bounds with the floor at -3
    Vector2 drop;
    const char* holder;  // "" on the ground
    float restX, restY;  // kNone: not checked
};

class DropTest : public DropWorld {};

TEST_F(DropTest, TheDropGoesToTheRightContainerOrToTheGround) {
    // The 0.5 and 1.5 wide boxes lie on either side of the toy's width, which is 1 at rest and 1.2
    // when lifted. In the fitted case the drop at x -15 ends at -11.4, which is 0.6 inside the
    // bound at -12, or half of the lifted 1.2.
    const DropCase cases[] = {
        {"shelf inside a trash can inside a ground container",
         {{"Ground", T::ground, {0, 0, 0}, {6, 6}}, {"Trash", T::trash, {0, 0, 0}, {4, 4}, true},
          {"Shelf", T::shelf, {0, 0, 0}, {2, 2}}},
         kNone, false, {0, 0}, "Shelf", kNone, kNone},
        {"trash over ground at the point",
         {{"Ground", T::ground, {0, 0, 0}, {6, 6}}, {"Trash", T::trash, {0, 0, 0}, {4, 4}, true}},
         kNone, false, {0, 0}, "Trash", kNone, kNone},
        {"a chair below the point above the ground line", {{"Chair", T::chair, {0, -1, 0}, {2, 2}}}, -3, false,
         {0, 2}, "Chair", kNone, kNone},
        {"a chair below the ground line is not reached", {{"Chair", T::chair, {0, -4, 0}, {2, 2}}}, -2, false,
         {0, 2}, "", 0, -2},
        {"a narrow width-limited container is skipped",
         {{"Narrow", T::rock, {0, 0, 0}, {0.5f, 2}, false, true}, {"Shelf", T::shelf, {0, -3, 0}, {2, 2}}}, kNone,
         false, {0, 2}, "Shelf", kNone, kNone},
        {"a wide width-limited container takes it",
         {{"Wide", T::rock, {0, 0, 0}, {1.5f, 2}, false, true}, {"Shelf", T::shelf, {0, -3, 0}, {2, 2}}}, kNone,
         false, {0, 2}, "Wide", kNone, kNone},
        {"a drop-onto-only container below is skipped",
         {{"Trash", T::trash, {0, 0, 0}, {2, 2}, true}, {"Shelf", T::shelf, {0, -3, 0}, {2, 2}}}, kNone, false,
         {0, 2}, "Shelf", kNone, kNone},
        {"a drop-onto-only container takes what is dropped onto it",
         {{"Trash", T::trash, {0, 0, 0}, {2, 2}, true}, {"Shelf", T::shelf, {0, -3, 0}, {2, 2}}}, kNone, false,
         {0, 0}, "Trash", kNone, kNone},
        {"a kind the item does not fit is passed over",
         {{"Pot", T::guo, {0, 0, 0}, {2, 2}}, {"Shelf", T::shelf, {0, -3, 0}, {2, 2}}}, kNone, false, {0, 0},
         "Shelf", kNone, kNone},
        {"left of the location the drop point is fitted inside", {}, kNone, true, {-15, 0}, "", -11.4f, 0},
        {"below the floor the drop point is raised to it", {}, kNone, true, {0, -5}, "", 0, -3},
        {"with nothing below it settles where let go", {}, kNone, false, {2, 1}, "", 2, 1},
    };
    // All cases share one world, so each must clear away what it built before the next one starts.
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::GameObject*> made;
        for (const BoxSpec& b : c.boxes) {
            Vessel* v = Box(b.name, b.kind, b.pos, b.size);
            v->onlyInclude = b.onlyInclude;
            v->limitWidth = b.limitWidth;
            v->maxCount = b.maxCount;
            made.push_back(v->gameObject());
        }
        if (!std::isnan(c.groundY)) made.push_back(GroundLine(c.groundY));
        if (c.floor) Floor(-3);
        // The toy starts at the drop point, so its own position and the point passed to HitVessel
        // agree.
        Toys* toy = NewToy("Toy", {c.drop.x, c.drop.y, 0});
        made.push_back(toy->gameObject());
        // The lifted scale has to be set before the drop test, because the expected fit at the
        // left bound counts on the larger size.
        Lifted(toy);
        toy->HitVessel(c.drop);
        EXPECT_EQ(Holder(toy), c.holder);
        // Two seconds are 120 frames, enough for the toy to settle before its position is read.
        Seconds(2);
        if (!std::isnan(c.restX)) {
            EXPECT_NEAR(Pos(toy).x, c.restX, 1e-3);
        }
        if (!std::isnan(c.restY)) {
            EXPECT_NEAR(Pos(toy).y, c.restY, 1e-3);
        }
        // The objects stay in the scene but inactive, so later cases do not land in them. The
        // bounds made by Floor are not in this list; clearing the two ranges takes them out of
        // use.
        for (engine::GameObject* o : made) o->SetActive(false);
        Global()->leftRange = nullptr;
        Global()->rightDownRange = nullptr;
        Frame();
    }
}

TEST_F(DropTest, APassThroughContainerAtThePointDoesNotTakeTheItem) {
    Vessel* pass = Box("Pass", T::rock, {0, 0, 0});
    // A limit of 0 leaves no room for the toy, although the box lies exactly at the drop point.
    pass->maxCount = 0;
    Box("Shelf", T::shelf, {0, -3, 0});
    Toys* toy = NewToy("Toy", {0, 0, 0});
    log.clear();
    Lifted(toy);
    toy->HitVessel();
    // Comparing the whole log also proves that Pass raised no event and that the toy hears of its
    // new container before the container reports the addition.
    EXPECT_EQ(log, (Log{"Toy:in Shelf", "Shelf:added Toy"}));
}

TEST_F(DropTest, AnItemDoesNotFallIntoItsOwnContainer) {
    Box("Shelf", T::shelf, {0, -3, 0});
    Toys* basket = NewToy("Basket", {0, 0, 0});
    // Inner lies at the drop point and has a kind that toys fit, as the wide rock case shows. Only
    // its place below the basket rules it out; taking the basket would make it its own ancestor.
    Vessel* inner = Box("Inner", T::rock, {0, 0, 0}, {2, 2}, basket->gameObject());
    (void)inner;
    Lifted(basket);
    basket->HitVessel();
    EXPECT_EQ(Holder(basket), "Shelf");
}

// A body part that takes what its container test lets in, while switched on.
class TestBodyPart : public CharaVessel {
public:
    bool CanInVessel(Goods* g) override { return canHitVessel && Vessel::CanInVessel(g); }
    void PutInVessel(Goods* g) override { InVessel(g); }
};

// A holder of body-part containers, as characters are.
class TestHolder : public engine::Component, public ICharaVesselPar {
public:
    // Parts are grouped by kind, so an item can go through the kinds in its own order and look up
    // the parts for each.
    std::map<_MyTitleEnum, std::vector<engine::Ref<CharaVessel>>> dic;
    std::map<_MyTitleEnum, std::vector<engine::Ref<CharaVessel>>>& ChildCharaVesselDic() override { return dic; }
};

class CharaDropTest : public DropWorld {
protected:
    // Holders differ only in z, and the one with the smaller z counts as nearer: Front at 1 comes
    // before Back at 2.
    TestHolder* NewHolder(const std::string& name, float z) {
        engine::GameObject* o = Obj(name, LocRoot()->gameObject());
        o->transform()->SetPosition({0, 0, z});
        return o->AddComponent<TestHolder>();
    }
    // The object name joins holder and part, so "Front" and "Hand" give the "FrontHand" that the
    // table expects. The part must also be entered in the holder's dic, which is where the holder
    // offers its parts.
    CharaVessel* Part(TestHolder* h, const std::string& name, T kind, bool accepts = true) {
        engine::GameObject* o = Obj(h->gameObject()->name() + name, h->gameObject());
        CharaVessel* v = o->AddComponent<TestBodyPart>();
        v->Mytitle = kind;
        // A refusing part has neither room for an item nor leave to override one.
        if (!accepts) {
            v->maxCount = 0;
            v->canOverride = false;
        }
        h->dic[kind].emplace_back(v);
        return v;
    }
};

struct CharaCase {
    const char* what;
    bool frontHandAccepts;
    bool frontActive;
    const char* holder;
};

TEST_F(CharaDropTest, TheNearestCharactersBodyPartsAreTriedFirstInTheItemsOrder) {
    const CharaCase cases[] = {
        {"the front hand", true, true, "FrontHand"},
        {"the front head when its hand refuses", false, true, "FrontHead"},
        {"the back hand when the front character is switched off", true, false, "BackHand"},
    };
    for (const CharaCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Back is built before Front and each Head before its Hand, so an expected winner cannot
        // be explained by creation order.
        TestHolder* back = NewHolder("Back", 2);
        Part(back, "Head", T::characters_Tou);
        Part(back, "Hand", T::characters_hand);
        TestHolder* front = NewHolder("Front", 1);
        Part(front, "Head", T::characters_Tou);
        Part(front, "Hand", T::characters_hand, c.frontHandAccepts);
        front->gameObject()->SetActive(c.frontActive);
        Toys* toy = NewToy("Toy", {0, 0, 0});
        toy->ToHitAllVessel();
        EXPECT_EQ(Holder(toy), c.holder);
        for (engine::GameObject* o : {back->gameObject(), front->gameObject(), toy->gameObject()}) o->SetActive(false);
        Frame();
    }
}

TEST_F(CharaDropTest, WithNoBodyPartTakingItTheItemGoesOnToTheContainersAndOddKindsAreReported) {
    TestHolder* h = NewHolder("Chara", 0);
    Part(h, "Hand", T::characters_hand, false);
    Box("Shelf", T::shelf, {0, -3, 0});
    Toys* toy = NewToy("Toy", {0, 0, 0});
    // characters_body is the odd kind here: it is reported as an error, yet the drop still carries
    // on to the shelf.
    toy->hitCharaTitles = {T::characters_hand, T::characters_body};
    Lifted(toy);
    toy->ToHitAllVessel();
    EXPECT_EQ(Holder(toy), "Shelf");
    EXPECT_TRUE(Logged("charaVesselTypes 含有除小人容器外其他容器", engine::LogLevel::Error));
}

TEST_F(DropTest, AnItemAHolderLetsGoIsLooseAgainAndDropTestedFromThePoint) {
    Box("Chair", T::chair, {4, 0, 0});
    // The hand is a plain object without a container, so the toy starts as its child but has no
    // parentVessel.
    engine::GameObject* hand = Obj("Hand", LocRoot()->gameObject());
    Toys* toy = NewToy("Toy", {0, 2, 0}, hand);
    toy->SetThisSortingOrder(30);
    toy->transform()->SetLocalEulerAngles({0, 0, 40});
    // The chair spans x 3 to 5 while the toy hangs at x 0, so landing there proves that the given
    // point is used and not the toy's position.
    HitSth::Instance()->LastTfReInVessel(toy, {4, 0});
    EXPECT_EQ(Holder(toy), "Chair");
    // The 40 degree tilt has to be gone within 0.3 seconds, or 18 frames.
    Seconds(0.3f);
    EXPECT_NEAR(toy->transform()->eulerAngles().z, 0, 1e-3);
}

}  // namespace
