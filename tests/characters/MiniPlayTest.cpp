/*
 * Plays with the tiny set: figures dragged inside polygon ranges, tiny containers, food, a cup,
 * and full-size characters that shrink when they come in. A set is built from lists of corners; a
 * dragged figure keeps the index of its range in p0Index and is held inside that outline, while
 * release hands it to a container or leaves it to the rules for tiny items. Most tests walk a
 * table of cases and destroy the objects at the end of each, because a leftover container, figure
 * or set would take part in the next one.
 */
#include <gtest/gtest.h>

#include "tests/characters/MiniPlayWorld.h"
#include "tests/support/LogLines.h"

namespace {

using MiniPlayTest = MiniPlayWorld;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;

// finger is where the drag ends, at is where the figure must then be.
struct ClampCase {
    const char* what;
    Vector2 finger;
    Vector2 at;
};

TEST_F(MiniPlayTest, ADraggedFigureFollowsTheFingerInsideItsRangeAndStopsOnTheOutlineToward) {
    // The range is the square of half size 2 round the origin; the figure starts at its centre.
    const ClampCase cases[] = {
        {"inside", {1, 1.5f}, {1, 1.5f}},
        {"straight out", {4, 0}, {2, 0}},
        {"out along the diagonal", {5, 5}, {2, 2}},
        {"out at a slant", {6, 3}, {2, 1}},
        {"out below", {0.5f, -5}, {0.2f, -2}},
        {"on the outline", {2, 1}, {2, 1}},
    };
    Set({Square({0, 0}, 2)});
    for (const ClampCase& k : cases) {
        SCOPED_TRACE(k.what);
        Chara_mini* m = Figurine("Tiny", {0, 0, 0});
        // The last argument keeps the finger down, so the position is read during the drag and Up
        // ends it later. The first waypoint is inside the range.
        Drag(m, {{0.2f, 0.1f}, k.finger}, true);
        // The figure stops where the line from the range's centre to the finger crosses the
        // outline, which is not the nearest point. For (6, 3) the factor is 2 / 6, giving (2, 1),
        // while the nearest point would be the corner (2, 2). For (0.5, -5) it is 2 / 5, giving
        // (0.2, -2).
        EXPECT_NEAR(Pos(m).x, k.at.x, 1e-3);
        EXPECT_NEAR(Pos(m).y, k.at.y, 1e-3);
        EXPECT_EQ(m->p0Index, 0);
        EXPECT_EQ(m->transform()->parent()->gameObject()->name(), "MiniDrag") << "lifted under the set's drag parent";
        EXPECT_EQ(m->ThisSortingOrder(), 5);
        Up(k.finger);
        engine::object::DestroyImmediate(m->gameObject());
        Frame();
    }
    EXPECT_FALSE(HasLogLine(LogLevel::Error, ScenePlayItem::kNoRange));
}

TEST_F(MiniPlayTest, AFingerInASecondRangeSwitchesTheRangeWhichIsKeptOnceTheFingerLeavesAll) {
    Set({Square({0, 0}, 2), Square({6, 0}, 2)});
    Chara_mini* m = Figurine("Tiny", {0, 0, 0});
    // The squares cover x from -2 to 2 and from 4 to 8, so the finger jumps the gap and lands in
    // the second one.
    Drag(m, {{1, 0}, {5, 0}}, true);
    EXPECT_EQ(m->p0Index, 1);
    EXPECT_NEAR(Pos(m).x, 5, 1e-3);
    Touch(0, engine::TouchPhase::Moved, Px(6, 5));
    EXPECT_EQ(m->p0Index, 1);
    EXPECT_NEAR(Pos(m).x, 6, 1e-3) << "on the second range's top edge above its centre";
    EXPECT_NEAR(Pos(m).y, 2, 1e-3);
    Up({6, 5});
    Frame();
    // The range is remembered between drags.
    Drag(m, {{3, 0}}, true);
    EXPECT_EQ(m->p0Index, 1);
    // A finger at 3 is in the gap between the squares. Held by the second range the figure stops
    // at its left edge, 4; the first would have stopped it at 2.
    EXPECT_NEAR(Pos(m).x, 4, 1e-3);
    Up({3, 0});
}

TEST_F(MiniPlayTest, ADragStartingOutsideEveryRangeLogsAndDoesNotMoveTheFigure) {
    Set({Square({0, 0}, 2)});
    Chara_mini* m = Figurine("Tiny", {5, 0, 0});
    Drag(m, {{5.5f, 0.5f}, {7, 1}}, true);
    EXPECT_TRUE(HasLogLine(LogLevel::Error, ScenePlayItem::kNoRange));
    EXPECT_NEAR(Pos(m).x, 5, 1e-3);
    EXPECT_NEAR(Pos(m).y, 0, 1e-3);
    // -1 stands for no range. The finger stays outside the square for the whole drag, so none is
    // picked up on the way.
    EXPECT_EQ(m->p0Index, -1);
    Up({7, 1});
}

TEST_F(MiniPlayTest, RangesWithFewerThanThreeCornersAreIgnoredWithALogAndTheOthersKeepTheirIndex) {
    ScenePlayItem* s = Set({{{-1, -1}, {1, 1}}, Square({0, 0}, 2), {}});
    // Ranges that are too short are emptied but keep their place in the list, so the square is
    // still found as index 1 and indices match the order in which the corners were given.
    ASSERT_EQ(s->Ranges().size(), 3u);
    EXPECT_TRUE(s->Ranges()[0].empty());
    EXPECT_TRUE(s->Ranges()[2].empty());
    EXPECT_EQ(LogLineCount(LogLevel::Error, "fewer than three corners"), 2);
    struct {
        Vector2 p;
        int range;
    } const points[] = {{{0, 0}, 1}, {{2, 0}, 1}, {{-2, 2}, 1}, {{0, -2}, 1}, {{2.01f, 0}, -1}, {{0, 3}, -1}};
    // Points on an edge, such as (2, 0), and on a corner, such as (-2, 2), count as inside; 0.01
    // beyond the edge gives -1.
    for (const auto& k : points) EXPECT_EQ(s->RangeAt(k.p), k.range) << k.p.x << "," << k.p.y;
}

TEST_F(MiniPlayTest, ANonConvexRangeLogsAndTheClampGoesOn) {
    // An arrow head: the notch at (0, 0.5) makes it concave.
    Set({{{-2, -2}, {0, 0.5f}, {2, -2}, {0, 2}}});
    // At x = 0 the shape runs from the notch at 0.5 up to 2, so the figure starts inside it. Just
    // the log is checked, as no resting place is laid down for a concave outline.
    Chara_mini* m = Figurine("Tiny", {0, 1, 0});
    Drag(m, {{0, 1.2f}, {0, 5}}, true);
    EXPECT_TRUE(HasLogLine(LogLevel::Error, ScenePlayItem::kNonConvex));
    Up({0, 5});
}

TEST_F(MiniPlayTest, ReleasedOverNothingATinyItemGoesBackIntoTheContainerItWasPressedIn) {
    Set({Square({0, 0}, 3)});
    Chair_mini* chair = Tiny<Chair_mini>("TinyChair", _MyTitleEnum::chair_mini, {-2, -1, 0});
    Vessel* floor = Tiny("TinyFloor", _MyTitleEnum::ground_mini, {-2, -2.5f, 0});
    floor->onlyInclude = true;
    Chara_mini* m = Figurine("Tiny", {-2, -0.5f, 0});
    chair->InVessel(m);
    Food_mini* f = TinyFood("Cake", {-2, -2, 0});
    floor->InVessel(f);
    // Lets both items settle in their containers, since the press that follows is aimed at where
    // they are.
    Seconds(0.5f);
    for (Goods* item : std::vector<Goods*>{m, f}) {
        SCOPED_TRACE(item->gameObject()->name());
        Vessel* home = item->parentVessel.Get();
        ASSERT_NE(home, nullptr);
        Drag(item, {{0, 0}, {2, 1}});
        EXPECT_EQ(item->parentVessel.Get(), home) << "not left where it was let go";
        // The return must not count the item a second time.
        EXPECT_EQ(home->itemCount, 1);
        Seconds(0.5f);
        // Checked after another wait, because the way back is a movement: the parent is set at
        // once, the position follows.
        EXPECT_NEAR(Pos(item).x, home->transform()->position().x, 1e-3);
    }
}

TEST_F(MiniPlayTest, ReleasedOverNothingWithNoContainerRememberedATinyFigureStaysWhereLetGo) {
    Set({Square({0, 0}, 3)});
    // Gives a fall somewhere to end, so that staying at y 1.5 for a whole second shows the figure
    // is not dropped.
    GroundLine(-3);
    Chara_mini* m = Figurine("Tiny", {0, 0, 0});
    Drag(m, {{1, 1}, {2, 1.5f}});
    Seconds(1);
    EXPECT_EQ(m->parentVessel.Get(), nullptr);
    EXPECT_NEAR(Pos(m).x, 2, 1e-3);
    EXPECT_NEAR(Pos(m).y, 1.5f, 1e-3) << "no fall to the ground line";
}

TEST_F(MiniPlayTest, TinyItemsFitOnlyTheTinyKindsTheirPresetsList) {
    struct {
        _MyTitleEnum kind;
        bool figure, food;
    } const cases[] = {
        {_MyTitleEnum::ground_mini, true, true},   {_MyTitleEnum::groundVessel_mini, true, true},
        {_MyTitleEnum::rock_mini, true, true},     {_MyTitleEnum::chair_mini, true, true},
        {_MyTitleEnum::justCharacter_mini, true, false}, {_MyTitleEnum::shelf_mini, false, true},
        {_MyTitleEnum::food_mini, false, true},    {_MyTitleEnum::ground, false, false},
        {_MyTitleEnum::rock, false, false},        {_MyTitleEnum::chair, false, false},
        {_MyTitleEnum::shelf, false, false},       {_MyTitleEnum::food, false, false},
        {_MyTitleEnum::trash, false, false},
    };
    Set({Square({0, 0}, 4)});
    for (const auto& k : cases) {
        SCOPED_TRACE(engine::EnumName(k.kind));
        Vessel* v = Box("Box", k.kind, {0, 0, 0});
        // New items are made for each kind, so neither has a container remembered from the case
        // before. Both lie 0.2 above the centre of the box, which leaves the kind of container to
        // decide.
        Goods* items[] = {Figurine("Tiny", {0, 0.2f, 0}), TinyFood("Cake", {0, 0.2f, 0})};
        const bool takes[] = {k.figure, k.food};
        for (int i = 0; i < 2; ++i) {
            items[i]->HitVessel();
            // Compared with this very container, so being taken by some other one would not pass
            // as accepted.
            EXPECT_EQ(items[i]->parentVessel.Get() == v, takes[i]) << items[i]->gameObject()->name();
        }
        for (Goods* g : items) engine::object::DestroyImmediate(g->gameObject());
        engine::object::DestroyImmediate(v->gameObject());
        Frame();
    }
}

TEST_F(MiniPlayTest, TheTinyChairSeatsFiguresLowerThanItsSurfaceAndOtherItemsOnIt) {
    // The chair's surface is at (0, 0.5); items start 0.4 to the right, `rise` above it.
    struct {
        const char* what;
        engine::Ease ease;
        // Height of the start above the chair's surface. With an ease set it selects the movement:
        // 3 above falls in, while -0.6 starts at y -0.1, under the surface, and hops in.
        float rise;
    } const cases[] = {{"slides in", engine::Ease::Unset, 0.3f}, {"falls in", engine::Ease::OutBounce, 3},
                       {"hops in", engine::Ease::OutBounce, -0.6f}};
    struct {
        const char* item;
        // How far below the surface the item comes to rest: a seated figure ends at 0.5 - 0.75 =
        // -0.25, a toy at 0.5.
        float lowered;
    } const items[] = {{"figurine", 0.75f}, {"character", 0.75f}, {"toy", 0}};
    for (const auto& k : cases)
        for (const auto& i : items) {
            SCOPED_TRACE(std::string(k.what) + " " + i.item);
            Chair_mini* chair = Tiny<Chair_mini>("TinyChair", _MyTitleEnum::chair_mini, {0, 0, 0});
            chair->putInEase = k.ease;
            const Vector3 from{0.4f, 0.5f + k.rise, 0};
            const std::string item = i.item;
            // The casts give the branches one common type, which the conditional operator needs.
            Goods* g = item == "figurine" ? static_cast<Goods*>(Figurine("Tiny", from))
                       : item == "character" ? static_cast<Goods*>(Full("Shizi", from))
                                             : static_cast<Goods*>(Item("Toy", from));
            chair->InVessel(g, from);
            EXPECT_EQ(g->parentVessel.Get(), chair);
            // Long enough for the slide, the fall and the hop alike, so one final position can be
            // expected of all three.
            Seconds(2);
            EXPECT_NEAR(Pos(g).x, 0, 1e-3);
            EXPECT_NEAR(Pos(g).y, 0.5f - i.lowered, 1e-3);
            engine::object::DestroyImmediate(g->gameObject());
            engine::object::DestroyImmediate(chair->gameObject());
            Frame();
        }
}

TEST_F(MiniPlayTest, AFullCharacterDraggedOverARangeShowsAtHalfItsDragSize) {
    struct {
        const char* what;
        bool ranges;
        Vector2 finger;
        // The drag size is 1.2, so half of it over a range is 0.6.
        float scale;
        bool inMini;
    } const cases[] = {
        {"over the range", true, {0, 0}, 0.6f, true},
        {"beside the range", true, {6, 0}, 1.2f, false},
        {"a set without ranges", false, {0, 0}, 1.2f, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // The empty list still makes a set. It shows that the ranges cause the shrinking, not the
        // presence of a set.
        ScenePlayItem* s = Set(k.ranges ? std::vector<std::vector<Vector2>>{Square({0, 0}, 2)}
                                        : std::vector<std::vector<Vector2>>{});
        Character* c = Full("Shizi", {6, 3, 0});
        // The character starts at (6, 3), outside the square, and enters it by the drag alone. The
        // target is given twice so that a further move arrives once the finger is there.
        Drag(c, {{6, 2.5f}, k.finger, k.finger}, true);
        Seconds(0.2f);
        Hold(k.finger, 0.1f);
        EXPECT_NEAR(c->transform()->localScale().x, k.scale, 1e-3);
        EXPECT_EQ(c->isInMiniPlay, k.inMini);
        Up(k.finger);
        Seconds(0.5f);
        engine::object::DestroyImmediate(c->gameObject());
        // The set is destroyed too, because the next case builds its own with other ranges.
        engine::object::DestroyImmediate(s->gameObject());
        Frame();
    }
}

TEST_F(MiniPlayTest, ACharacterInATinyContainerIsHalfSizeWithHeadBodyAndHandsOffUntilTakenOut) {
    Set({Square({0, 0}, 3)});
    Chair_mini* chair = Tiny<Chair_mini>("TinyChair", _MyTitleEnum::chair_mini, {0, -1, 0});
    Vessel* rock = Box("Rock", _MyTitleEnum::rock, {6, -1, 0});
    Character* c = Full("Shizi", {0, 1, 0});
    // The parts that must be switched off in a tiny container. "Mouth" and "Wing" are left out on
    // purpose and checked on their own below.
    const char* switched[] = {"Tou", "Body", "LArm", "RArm"};
    chair->InVessel(c);
    Seconds(0.3f);
    EXPECT_TRUE(c->isInMiniPlay);
    EXPECT_NEAR(c->transform()->localScale().x, 0.5f, 1e-3);
    for (const char* part : switched) EXPECT_FALSE(On(c, part)) << part;
    EXPECT_TRUE(On(c, "Mouth")) << "the mouth still eats";
    EXPECT_TRUE(On(c, "Wing"));
    EXPECT_NEAR(Z(c->LLeg_Tf->transform()), -20, 0.01) << "sat down";

    // The character leaves the chair before the rock takes it. A rock is no tiny kind, so size,
    // parts and limbs must all return to normal.
    c->OutVessel(true);
    rock->InVessel(c);
    Seconds(0.6f);
    for (const char* part : switched) EXPECT_TRUE(On(c, part)) << part;
    EXPECT_NEAR(c->transform()->localScale().x, 1, 1e-3);
    EXPECT_NEAR(Z(c->LLeg_Tf->transform()), 0, 0.01) << "limbs back to rest";
}

TEST_F(MiniPlayTest, APassThroughContainerHandsItemsToItsTargetOrDropsThemWhenRefused) {
    Set({Square({0, 0}, 4)});
    GroundLine(-3);
    Vessel* shelf = Tiny("TinyShelf", _MyTitleEnum::shelf_mini, {2, -1, 0});
    auto* top = Tiny<EndToTargetMiniPlayVessel>("ShelfTop", _MyTitleEnum::shelf_mini, {-2, 0, 0});
    // Whatever is put into top is passed on to this vessel, so top itself must end with a count of
    // 0 both when the shelf accepts and when it refuses.
    top->targetVessel = shelf;
    Food_mini* f = TinyFood("Cake", {-2, 1, 0});
    top->InVessel(f, Pos(f));
    EXPECT_EQ(f->parentVessel.Get(), shelf);
    EXPECT_EQ(top->itemCount, 0);
    EXPECT_EQ(shelf->itemCount, 1);

    // The shelf already holds the cake, so a maximum of 1 makes it full, and with canOverride off
    // it may not swap the cake for the jelly.
    shelf->canOverride = false;
    shelf->maxCount = 1;
    Food_mini* g = TinyFood("Jelly", {-2, 1, 0});
    top->InVessel(g, Pos(g));
    EXPECT_EQ(g->parentVessel.Get(), nullptr);
    Seconds(2);
    EXPECT_NEAR(Pos(g).y, -3, 0.6) << "down to the ground line";
    EXPECT_EQ(top->itemCount, 0);
}

TEST_F(MiniPlayTest, TheTinyMouthEatsTinyFoodItDoesNotRefuse) {
    struct {
        FoodEnum kind;
        bool eaten;
    } const cases[] = {{FoodEnum::other, true}, {FoodEnum::flower, false}, {FoodEnum::hamburger_Piece, true}};
    Set({Square({0, 0}, 4)});
    // One plate serves all the cases; the food is destroyed at the end of each, so the next one
    // finds it free.
    Vessel* plate = Tiny("Plate", _MyTitleEnum::food_mini, {3, -2, 0});
    for (const auto& k : cases) {
        SCOPED_TRACE(engine::EnumName(k.kind));
        // Played counts sounds in the trace, so without clearing it a case would also count those
        // of the cases before.
        engine::Trace::Get().Clear();
        // The last argument lists the food kinds this mouth refuses, here flower alone.
        Chara_mini* m = Figurine("Tiny", {0, 0, 0}, {FoodEnum::flower});
        Food_mini* f = TinyFood("Cake", {3, -1.5f, 0}, k.kind);
        plate->InVessel(f);
        Seconds(0.5f);
        Drag(f, {{1.5f, -0.5f}, {0, 0.3f}});
        Seconds(0.1f);
        // Either of the two eating sounds may be played, so their sum is compared: one for a meal,
        // none for a refusal.
        const int sounds = Played("eatFood1") + Played("eatFood2");
        EXPECT_EQ(sounds, k.eaten ? 1 : 0);
        Seconds(0.2f);
        if (k.eaten) {
            EXPECT_NEAR(Pos(f).x, 3, 1e-3) << "respawned at its start place";
        } else {
            EXPECT_EQ(f->parentVessel.Get(), plate) << "refused: back on its plate";
            // Eaten food shrinks; refused food must have kept its size.
            EXPECT_GT(f->transform()->localScale().x, 0.5f);
        }
        engine::object::DestroyImmediate(f->gameObject());
        engine::object::DestroyImmediate(m->gameObject());
        Frame();
    }
}

TEST_F(MiniPlayTest, ACupHeldOverATinyMouthIsDrunkUnlessTheMouthRefusesItsKind) {
    struct {
        const char* what;
        std::vector<FoodEnum> cantEat;
        bool drunk;
    } const cases[] = {{"refuses nothing", {}, true}, {"refuses water", {FoodEnum::water}, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        engine::Trace::Get().Clear();
        Chara_mini* m = Figurine("Tiny", {0, 0, 0}, k.cantEat);
        Cup* cup = NewCup("Milk", {3, 0, 0});
        // The mouth goes by this title, not by the cup's name: the cup called "Milk" counts as
        // water and is refused by a mouth that cannot take water.
        Title(cup->gameObject(), FoodEnum::water);
        Drag(cup, {{1.5f, 0.3f}, {0, 0.3f}}, true);
        Hold({0, 0.3f}, 0.1f);
        // Checked before Up, since drinking happens while the cup is held at the mouth. The "milk"
        // object stays visible just when the cup was refused.
        EXPECT_EQ(Shown(cup, "milk"), !k.drunk);
        EXPECT_EQ(Played("drink"), k.drunk ? 1 : 0);
        Up({0, 0.3f});
        Seconds(0.5f);
        engine::object::DestroyImmediate(cup->gameObject());
        engine::object::DestroyImmediate(m->gameObject());
        Frame();
    }
}

TEST_F(MiniPlayTest, TheSetFollowsTheCurrentLocation) {
    ScenePlayItem* here = Set({Square({0, 0}, 2)});
    EXPECT_EQ(ScenePlayItem::Instance(), here);
    engine::GameObject* den = Global()->allSceneObj[SceneNameType::DragonDen].Get();
    // The second set hangs under the den's own object, which ties it to that location. Both sets
    // exist from here on, so Instance has to choose by where the player is, not by which was made
    // last.
    ScenePlayItem* there = Obj("DenSet", den)->AddComponent<ScenePlayItem>();
    EnterAndStep(SceneNameType::DragonDen);
    EXPECT_EQ(ScenePlayItem::Instance(), there);
}

}  // namespace
