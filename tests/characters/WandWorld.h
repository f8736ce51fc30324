// A wand workshop built in code over the play world: the chip catalogue with
// templates of every kind, a stage holding a starting wand, the panel's edge,
// chip tiles, tabs and the back button. Touches are fed through the input so
// the tiles get the engine's press, drag and release events.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "characters/Registration.h"
#include "characters/wand/DW_BanshiItemChip.h"
#include "characters/wand/DW_BanshiTitle.h"
#include "characters/wand/DW_ChipItem.h"
#include "characters/wand/DW_WandData.h"
#include "characters/wand/DW_WandStage.h"
#include "characters/wand/DesignWandGlobal.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "frame/GameObjectPool.h"
#include "tests/play/PlayWorld.h"

// Tests call Build, which boots the play world, adds the catalogue and then the workshop, and
// empties the log and trace so later checks see just what the gestures caused. The tables chips
// and startingWand are read during Build, so a test that wants other chips must change them first.
// A gesture takes a tile's world position, turns it into screen pixels and runs one frame for each
// touch phase. Results are read back from the stage's chips, the object pool's cache and the
// trace.
class WandWorld : public PlayWorld {
protected:
    // name, kind, place on the wand, sorting order, colour.
    struct ChipRow {
        const char* name;
        // Must be spelled as a WandChipType enumerator, because TypeValue parses it into the
        // number stored in the catalogue.
        const char* type;
        engine::Vector3 lPos;
        int sortingOrder;
        // Six hex digits without a leading #. Rows for other kinds than light leave it empty, and
        // light_bad holds text that is no colour.
        const char* hex;
    };
    // Rows of one kind share their place and sorting order, so swapping one for another changes
    // just the name and, for lights, the colour.
    std::vector<ChipRow> chips{
        {"light_white", "light", {0, 2, 0}, 4, "FFFFFF"}, {"light_red", "light", {0, 2, 0}, 4, "FF0000"},
        {"light_bad", "light", {0, 2, 0}, 4, "not-a-colour"}, {"stick_a", "stick", {0, -1, 0}, 1, ""},
        {"stick_b", "stick", {0, -1, 0}, 1, ""},          {"stick_c", "stick", {0, -1, 0}, 1, ""},
        {"frame_a", "frame", {0, 1, 0}, 2, ""},           {"stone_a", "stone", {0, 1.5f, 0}, 3, ""},
    };
    // Has a catalogue record but no template.
    std::string catalogueOnly = "stone_ghost";
    // No light is listed: BuildWorkshop makes it as a separate object that starts out as
    // light_white.
    std::vector<std::string> startingWand{"stick_a", "frame_a", "stone_a"};

    // These refs stay empty until BuildCatalogue and BuildWorkshop fill them.
    engine::Ref<DW_WandData> data;
    engine::Ref<DesignWandGlobal> workshop;
    engine::Ref<DW_WandStage> stage;
    engine::Ref<DW_ChipItem> stageLight;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<MyCollButton> backBtn;
    std::map<std::string, engine::Ref<DW_BanshiItemChip>> tiles;
    // The panel's edge: a chip dragged to the left of x 4 leaves the panel.
    static constexpr float kEdgeX = 4.0f;
    // Two units to the right of kEdgeX, so a press on a tile starts inside the panel.
    static constexpr float kTileX = 6.0f;

    // The smoke template is registered as Smoke_Food, the same name SmokesShown uses as its cache
    // key.
    void SetUp() override {
        PlayWorld::SetUp();
        RegisterCharacters();
        active = {SceneNameType::DesignWand};
        assets->Clip("Sounds/wandChangeChip", 1);
        Template("Effect/Smoke_Food", R"({"name": "Smoke_Food"})");
    }

    // Writes one record for each row of chips. The first has chipName light_white, lPos 0, 2, 0,
    // sortingOrder 4 and hexColor FFFFFF.
    std::string Catalogue() const {
        engine::Json list = engine::Json::array();
        for (const ChipRow& c : chips)
            list.push_back({{"chipType", TypeValue(c.type)},
                            {"chipName", c.name},
                            {"lPos", {{"x", c.lPos.x}, {"y", c.lPos.y}, {"z", c.lPos.z}}},
                            {"sortingOrder", c.sortingOrder},
                            {"hexColor", c.hex}});
        // Added outside the loop because BuildCatalogue makes a template for each row of chips; as
        // a row, this one would get a template too.
        list.push_back({{"chipType", 3}, {"chipName", catalogueOnly}, {"lPos", {{"x", 0}, {"y", 0}, {"z", 0}}},
                        {"sortingOrder", 3}, {"hexColor", ""}});
        return list.dump();
    }
    // Takes the number from the enum itself, so these records keep step if the enumerators are
    // reordered.
    static int TypeValue(const std::string& type) {
        WandChipType t{};
        engine::TryParseEnum(type, t);
        return static_cast<int>(t);
    }

    // The catalogue at the scene's top level, as the game scene holds it.
    void BuildCatalogue() {
        engine::GameObject* dataObj = Obj("WandData");
        engine::GameObject* templates = Obj("ChipTemplates");
        // Switched off before the templates are added, so they are not active in the scene
        // themselves.
        templates->SetActive(false);
        DW_WandData* d = dataObj->AddComponent<DW_WandData>();
        for (const ChipRow& c : chips) {
            engine::GameObject* t = Obj(c.name, templates);
            t->AddComponent<engine::SpriteRenderer>();
            t->AddComponent<DW_ChipItem>();
            d->wandChips.push_back(t);
        }
        auto text = std::make_shared<engine::TextAsset>();
        text->text = Catalogue();
        d->wandChipsData = text;
        data = d;
    }

    // The workshop inside the DesignWand location.
    void BuildWorkshop(const std::vector<std::string>& tileNames = {"light_red", "light_bad", "stick_b", "stick_c"}) {
        // allSceneObj must already hold the DesignWand room, since the workshop is parented to it.
        engine::GameObject* room = Global()->allSceneObj[SceneNameType::DesignWand].Get();
        engine::GameObject* w = Obj("DesignWandGlobal", room);
        DesignWandGlobal* g = w->AddComponent<DesignWandGlobal>();
        engine::GameObject* stageObj = Obj("Stage", w);
        stageObj->transform()->SetPosition({-3, 0, 0});
        auto* box = stageObj->AddComponent<engine::BoxCollider2D>();
        // With the stage at -3, 0 this covers x from -5 to -1 and y from -3 to 3. That leaves a
        // gap before the panel's edge at 4, so a chip can be dropped outside the panel and still
        // miss the stage.
        box->size = {4, 6};
        // The light's name comes from the constant in DW_WandStage, so a rename there carries over
        // to this world.
        engine::GameObject* light = Obj(DW_WandStage::kLightName, Obj("Wand", stageObj));
        light->AddComponent<engine::SpriteRenderer>();
        DW_ChipItem* lightChip = light->AddComponent<DW_ChipItem>();
        lightChip->chipDetails.chipName = "light_white";
        lightChip->chipDetails.chipType = WandChipType::light;
        stageLight = lightChip;
        // Added once the light is in place. The collider and the starting names are assigned
        // before the frame step at the end.
        DW_WandStage* s = stageObj->AddComponent<DW_WandStage>();
        s->coll2D = box;
        s->wandData.chipNames = startingWand;
        engine::GameObject* edge = Obj("OutBanshi", w);
        edge->transform()->SetPosition({kEdgeX, 0, 0});
        engine::GameObject* panel = Obj("Panel", w);
        engine::ScrollRect* sr = panel->AddComponent<engine::ScrollRect>();
        float y = 4;
        // Tiles are 1 high and 1.5 apart, so they do not overlap: the default four sit at y 4,
        // 2.5, 1 and -0.5. Names should differ, because a repeated one replaces the earlier entry
        // in tiles.
        for (const std::string& name : tileNames) {
            engine::GameObject* tile = Obj("Tile_" + name, panel);
            tile->transform()->SetPosition({kTileX, y, 0});
            tile->AddComponent<engine::BoxCollider2D>()->size = {1, 1};
            DW_BanshiItemChip* chip = tile->AddComponent<DW_BanshiItemChip>();
            chip->chipName = name;
            tiles[name] = chip;
            y -= 1.5f;
        }
        engine::GameObject* back = Obj("BackBtn", w);
        back->transform()->SetPosition({8, 4.5f, 0});
        MyCollButton* b = back->AddComponent<MyCollButton>();
        g->scrollRect = sr;
        g->wandStage = s;
        g->outBanshiTf = edge;
        g->backBtn = b;
        workshop = g;
        stage = s;
        scroll = sr;
        backBtn = b;
        // One frame lets the new components start before a test touches them.
        e.Step(1.0f / 60);
    }

    void Build() {
        Boot();
        BuildCatalogue();
        BuildWorkshop();
        engine::LogSink::Get().Clear();
        engine::Trace::Get().Clear();
    }

    // The input feed takes screen pixels, so world points go through the camera and the depth is
    // dropped.
    engine::Vector2 Px(engine::Vector2 world) const {
        engine::Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // Each phase gets a frame of its own, so press, move and release are handled one after
    // another.
    void Touch(engine::TouchPhase phase, engine::Vector2 world) {
        engine::InputFeed::Get().touches.push_back({0, phase, Px(world), {}});
        e.Step(1.0f / 60);
    }
    // Press at the first point, move through the rest, release at the last.
    void Gesture(const std::vector<engine::Vector2>& points) {
        // Needs at least one point. Two points run three frames: Began at the first, then Moved
        // and Ended both at the second.
        Touch(engine::TouchPhase::Began, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) Touch(engine::TouchPhase::Moved, points[i]);
        Touch(engine::TouchPhase::Ended, points.back());
    }
    // A name without a tile makes at throw, so a misspelt tile ends the test instead of touching
    // some other place.
    engine::Vector2 TileAt(const std::string& name) const {
        return engine::Vector2(tiles.at(name)->transform()->position());
    }
    // Passing the point twice puts a move of zero distance between press and release.
    void Tap(const std::string& tile) { Gesture({TileAt(tile), TileAt(tile)}); }
    // Out of the panel and released at `drop`.
    void DragOut(const std::string& tile, engine::Vector2 drop) {
        engine::Vector2 from = TileAt(tile);
        // The middle point is at x 3.5, just past the edge and level with the tile, so the chip
        // leaves the panel sideways before it heads for the drop.
        Gesture({from, {kEdgeX - 0.5f, from.y}, drop});
    }
    engine::Vector2 OnStage() const { return engine::Vector2(stage->transform()->position()); }

    // A kind with no chip on the stage gives an empty name, so tests can compare without a null
    // check.
    std::string NameOf(WandChipType type) const {
        DW_ChipItem* c = stage->ChipOf(type);
        return c ? c->chipDetails.chipName : "";
    }
    // Every live copy of a chip template (active or in the pool).
    std::vector<engine::GameObject*> Copies(const std::string& chipName) {
        std::vector<engine::GameObject*> out;
        // The cache may still hold refs to destroyed objects; those give null and are left out.
        for (const auto& ref : GameObjectPool::Instance()->cache[chipName])
            if (engine::GameObject* o = ref.Get()) out.push_back(o);
        return out;
    }
    // Goes by each copy's own flag, so a copy under an inactive parent still counts.
    int ActiveCopies(const std::string& chipName) {
        int n = 0;
        for (engine::GameObject* o : Copies(chipName)) n += o->activeSelf() ? 1 : 0;
        return n;
    }
    // Counts the smokes that still exist, active or not, so one that has been switched off and
    // kept in the pool is included.
    int SmokesShown() {
        int n = 0;
        for (const auto& ref : GameObjectPool::Instance()->cache["Smoke_Food"])
            if (ref) ++n;
        return n;
    }
    // Clips come in the order they were played, repeats included. A play record without a clip
    // adds an empty string.
    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> out;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "play") out.push_back(r.value("clip", ""));
        return out;
    }
};
