/*
 * Checks that saved wands are built again on the moon palace's stage. The fixture sets up ten
 * points and a wand template; the stage copies the template to the middle points and puts on the
 * chips named in the save data, which therefore has to be filled before the palace is entered. One
 * test writes that data by hand, with names that cannot be built, and the other lets the workshop
 * save it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locations/islands/Registration.h"
#include "locations/islands/dungeon/DG_WandStage.h"
#include "tests/characters/WandWorld.h"

using engine::Vector3;

namespace {

class WandRebuildTest : public WandWorld {
protected:
    engine::Ref<DG_WandStage> showcase;
    // The same objects as the stage's startWandPoints, in the same order, so an index here is the
    // stage's point number.
    std::vector<engine::GameObject*> points;

    // The moon palace's stage with ten wand points and a wand template holding its light.
    void BuildShowcase() {
        RegisterIslands();
        engine::GameObject* palace = Global()->allSceneObj[SceneNameType::Dungeon].Get();
        engine::GameObject* templates = Obj("WandTemplates");
        // Switched off so that the template itself neither shows nor runs; only copies of it are
        // meant to stand in the scene.
        templates->SetActive(false);
        engine::GameObject* base = Obj("BaseWand", templates);
        base->AddComponent<WandToys>();
        Obj(DW_WandStage::kLightName, base)->AddComponent<engine::SpriteRenderer>();
        engine::GameObject* stageObj = Obj("WandStage", palace);
        DG_WandStage* s = stageObj->AddComponent<DG_WandStage>();
        s->baseWandObj = base;
        for (int i = 0; i < 10; ++i) {
            engine::GameObject* p = Obj("Point" + std::to_string(i), palace);
            p->transform()->SetPosition({static_cast<float>(i), -2, 0});
            points.push_back(p);
            s->startWandPoints.push_back(p);
        }
        showcase = s;
        // Runs the stage's start step, so the template and the points must be assigned before it.
        e.Step(1.0f / 60);
    }

    // The chips standing on the wand at a point, by name, in child order.
    std::vector<std::string> ChipsAt(int point) {
        std::vector<std::string> out;
        engine::Transform* pt = points[point]->transform();
        // With no wand or several, the count is returned as text such as "<0 wands>", which fails
        // the comparison readably and keeps GetChild(0) from being called on an empty point.
        if (pt->childCount() != 1) return {"<" + std::to_string(pt->childCount()) + " wands>"};
        engine::Transform* wand = pt->GetChild(0);
        for (int i = 0; i < wand->childCount(); ++i) {
            engine::GameObject* c = wand->GetChild(i)->gameObject();
            // An object marked for destruction stays in the child list for a while and must not
            // count as a chip.
            if (c->destroyPending()) continue;
            if (auto* chip = c->GetComponent<DW_ChipItem>()) out.push_back(chip->chipDetails.chipName);
        }
        return out;
    }
    engine::Color LightAt(int point) {
        // Takes the first child unchecked, so it may be called only for a point that holds a wand.
        engine::Transform* light = points[point]->transform()->GetChild(0)->Find(DW_WandStage::kLightName);
        return light->gameObject()->GetComponent<engine::SpriteRenderer>()->color;
    }
};

TEST_F(WandRebuildTest, SavedWandsAreRebuiltCentredSkippingAChipNameTheCatalogueLacks) {
    // The moon palace is up when its stage starts, as on its first showing.
    active = {SceneNameType::Dungeon};
    Boot();
    BuildCatalogue();
    BuildShowcase();
    // Three wands on ten points leave seven free, three before and four after, so they stand at
    // points 3, 4 and 5. The second one names two chips that cannot be built.
    Data()->createdWand = {
        {{"light_red", "stick_a", "frame_a", "stone_a"}},
        {{"light_white", "stick_gone", "frame_a", catalogueOnly, "stone_a"}},
        {{"light_bad", "stick_b", "frame_a", "stone_a"}},
    };
    EnterAndStep(SceneNameType::Dungeon);
    for (int i : {0, 1, 2, 6, 7, 8, 9}) EXPECT_EQ(points[i]->transform()->childCount(), 0) << i;
    EXPECT_EQ(ChipsAt(3), (std::vector<std::string>{"stick_a", "frame_a", "stone_a"}));
    // A missing chip costs the wand only that piece; the remaining ones keep their order.
    EXPECT_EQ(ChipsAt(4), (std::vector<std::string>{"frame_a", "stone_a"}));
    EXPECT_EQ(ChipsAt(5), (std::vector<std::string>{"stick_b", "frame_a", "stone_a"}));
    EXPECT_TRUE(Logged("stick_gone", engine::LogLevel::Error));
    EXPECT_EQ(LightAt(3), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(LightAt(5), engine::Color::White()) << "a colour that does not parse leaves the light";
    engine::Transform* wand = points[4]->transform()->GetChild(0);
    // The wand as a whole is shrunk to 0.4, so the chips' local positions still match the
    // catalogue values unscaled.
    EXPECT_EQ(wand->localScale(), Vector3(0.4f, 0.4f, 1));
    for (int i = 0; i < wand->childCount(); ++i) {
        auto* chip = wand->GetChild(i)->gameObject()->GetComponent<DW_ChipItem>();
        if (!chip) continue;
        EXPECT_EQ(chip->transform()->localPosition(), chip->chipDetails.lPos);
        EXPECT_EQ(chip->ThisSortingOrder(), chip->chipDetails.sortingOrder);
    }
    // Once a run: entering again builds nothing more.
    EnterAndStep(SceneNameType::SelectRoom);
    EnterAndStep(SceneNameType::Dungeon);
    EXPECT_EQ(points[3]->transform()->childCount(), 1);
}

TEST_F(WandRebuildTest, AWandSavedInTheWorkshopComesBackWithTheSameChips) {
    Build();
    BuildShowcase();
    // Emptied so that the workshop's wand is the only one; a single wand stands at point 4, with
    // four free points before it and five after.
    Data()->createdWand.clear();
    Tap("stick_c");
    Tap("light_red");
    workshop->OnBack();
    ASSERT_EQ(Data()->createdWand.size(), 1u);
    // Called directly instead of entering the palace, so the rebuild runs on the data saved just
    // above.
    showcase->StartCreate(SceneNameType::Dungeon);
    // The light is not a piece of its own: it tints the wand's light.
    EXPECT_EQ(ChipsAt(4), (std::vector<std::string>{"stick_c", "frame_a", "stone_a"}));
    EXPECT_EQ(LightAt(4), engine::Color(1, 0, 0, 1));
}

}  // namespace
