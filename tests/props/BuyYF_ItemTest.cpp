/*
 * Checks how a bought item resets the kinds of place its toy fits and switches off its attention
 * effect when touched. The reset comes 0.2 s after start and replaces the list, including what the
 * toy's own start added. The tests therefore look at the list before and after that moment, then
 * drag the toy to the can. An item without a toy is left alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "props/effects/BuyYF_Item.h"
#include "tests/play/FoodWorld.h"

using engine::Vector2;

namespace {

class BuyYF_ItemTest : public FoodWorld {
protected:
    // The lid is the child Gaizi, and its local height tells whether it is lifted.
    float LidY(Trash* can) { return can->transform()->Find("Gaizi")->localPosition().y; }
    static bool Fits(const Goods* g, _MyTitleEnum kind) {
        return std::find(g->hitTitles.begin(), g->hitTitles.end(), kind) != g->hitTitles.end();
    }
};

// A bought toy takes the default preset at run time, after its start has
// listed the trash: the lid still lifts for it, but the can refuses it.
TEST_F(BuyYF_ItemTest, TheRunTimePresetDropsTheTrashSoTheLidLiftsButTheCanRefusesTheToy) {
    GroundLine(-4);
    Trash* can = NewTrash("Can", {4, -2, 0});
    engine::GameObject* o = ItemObj("Crown", {-4, -3, 0});
    engine::GameObject* glow = MakeObject("Glow", o);
    Toys* toy = o->AddComponent<Toys>();
    toy->hitTitles = {_MyTitleEnum::ground};
    toy->canInTrash = true;
    auto* bought = o->AddComponent<BuyYF_Item>();
    bought->effectObj = glow;
    Frame();
    EXPECT_TRUE(Fits(toy, _MyTitleEnum::trash)) << "the start lists the trash";

    // The two steps reach about 0.15 s and 0.25 s, one on each side of the reset.
    Seconds(0.15f);
    EXPECT_FALSE(Fits(toy, _MyTitleEnum::rock)) << "not yet reset";
    Seconds(0.1f);
    EXPECT_TRUE(Fits(toy, _MyTitleEnum::rock)) << "the default kinds 0.2 s after start";
    EXPECT_TRUE(Fits(toy, _MyTitleEnum::shelf));
    EXPECT_FALSE(Fits(toy, _MyTitleEnum::trash));

    Drag(toy, {{4, -1.6f}}, true);
    EXPECT_FALSE(glow->activeSelf()) << "the touch switches the attention effect off";
    // Holding still over the can gives the lid time to rise before its height is read.
    Hold({4, -1.6f}, 0.3f);
    EXPECT_FLOAT_EQ(LidY(can), 1.3f) << "the lid lifts";
    Up({4, -1.6f});
    Seconds(1.5f);
    EXPECT_NE(toy->transform()->parent(), can->transform()) << "the can refuses the toy";
    EXPECT_EQ(toy->transform()->parent(), LocRoot());
}

TEST_F(BuyYF_ItemTest, WithoutAToyItDoesNothing) {
    engine::GameObject* o = ItemObj("Sign", {0, 0, 0});
    engine::GameObject* glow = MakeObject("Glow", o);
    auto* bought = o->AddComponent<BuyYF_Item>();
    bought->effectObj = glow;
    Seconds(0.5f);
    // With no Toys on the object mytoys stays empty, and the effect is still on after the 0.2 s
    // mark.
    EXPECT_FALSE(bought->mytoys);
    EXPECT_TRUE(glow->activeSelf());
}

}  // namespace
