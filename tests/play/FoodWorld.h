// Cups, food, trash cans and water in the drop world: items with a 1 x 1 box
// and a sprite, a test mouth registered like a character's, a finger that
// drags an item along a path, and the sounds played.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/DontDestory.h"
#include "play/CharaVessel.h"
#include "play/Cup.h"
#include "play/Food.h"
#include "play/FoodTitle.h"
#include "play/Registration.h"
#include "play/Trash.h"
#include "play/WaterVessel.h"
#include "tests/play/DropWorld.h"

// A mouth that records what it was given.
class TestMouth : public CharaVessel {
public:
    std::vector<std::string> eaten;
    void EatFood(Goods* g) override { eaten.push_back(g->gameObject()->name()); }
};

class FoodWorld : public DropWorld {
protected:
    // The touch world's set-up, with the sounds of these items in place before the boot loads them.
    void SetUp() override {
        DontDestory::AllFoodTitleColl.clear();
        DontDestory::AllCharaVesselDic.clear();
        PlayWorld::SetUp();
        // Pooled copies take only registered components.
        RegisterPlayCore();
        for (const char* clip : {"PutInTrash", "inWater", "huasa", "compoundFood", "water"})
            assets->Clip(std::string("Sounds/") + clip, 600);
        BeforeBoot();
        active = {SceneNameType::ElvesHole};
        Boot();
        TouchFrame::Instance();
        Frame();
    }
    // Resources and registrations the boot must find go in here.
    virtual void BeforeBoot() {}
    void TearDown() override {
        DontDestory::AllFoodTitleColl.clear();
        DontDestory::AllCharaVesselDic.clear();
        DropWorld::TearDown();
    }

    // An object at pos with a sprite and a 1 x 1 box (height `h`).
    engine::GameObject* ItemObj(const std::string& name, engine::Vector3 pos, float h = 1,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Obj(name, parent ? parent : LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<engine::BoxCollider>()->SetSize({1, h, 1});
        o->AddComponent<DragMoveCam>();
        return o;
    }
    // A cup with the preset and the drink children "water_<name>", shown when full.
    Cup* NewCup(const std::string& name, engine::Vector3 pos, std::vector<std::string> drinks = {"milk"},
                bool full = true) {
        engine::GameObject* o = ItemObj(name, pos);
        for (const std::string& d : drinks) MakeObject(Cup::kWaterPrefix + d, o)->SetActive(full);
        Cup* cup = o->AddComponent<Cup>();
        cup->Reset();
        cup->isEmpty = !full;
        Frame();
        return cup;
    }
    // A food tag of `kind`, listed under that kind (its first enable lists it under the default).
    static FoodTitle* Title(engine::GameObject* o, FoodEnum kind) {
        FoodTitle* t = o->AddComponent<FoodTitle>();
        t->SetEnabled(false);
        t->foodType = kind;
        t->SetEnabled(true);
        return t;
    }
    Food* NewFood(const std::string& name, engine::Vector3 pos, FoodEnum kind = FoodEnum::other) {
        engine::GameObject* o = ItemObj(name, pos);
        Title(o, kind);
        Food* food = o->AddComponent<Food>();
        food->Reset();
        Frame();
        return food;
    }
    // A can of 2 x 2 at pos, its throw-in point `drop` below its centre, and a
    // lid "Gaizi" at local y 1 unless lidless.
    Trash* NewTrash(const std::string& name, engine::Vector3 pos, bool lid = true, float drop = 0.5f) {
        Trash* can = Box<Trash>(name, _MyTitleEnum::trash, pos);
        can->Reset();
        engine::GameObject* point = MakeObject("Point", can->gameObject());
        point->transform()->SetLocalPosition({0, -drop, 0});
        if (lid) MakeObject("Gaizi", can->gameObject())->transform()->SetLocalPosition({0, 1, 0});
        Frame();
        return can;
    }
    // A water surface 8 wide and 2 high centred at pos, its surface one landing outline at its top.
    WaterVessel* NewWater(const std::string& name, engine::Vector3 pos) {
        WaterVessel* w = Box<WaterVessel>(name, _MyTitleEnum::ground, pos, {8, 2});
        w->Reset();
        Points(w, {{pos.x - 4, pos.y + 1}, {pos.x + 4, pos.y + 1}});
        Frame();
        return w;
    }
    TestMouth* NewMouth(const std::string& name, engine::Vector3 pos, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Obj(name, parent ? parent : LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        TestMouth* m = o->AddComponent<TestMouth>();
        m->Mytitle = _MyTitleEnum::character_Mouth;
        DontDestory::AllCharaVesselDic[_MyTitleEnum::character_Mouth].emplace_back(m);
        return m;
    }

    // Press on the item's centre, move through `path` a frame a point, and
    // (unless `hold`) release at the last point.
    void Drag(Goods* g, const std::vector<engine::Vector2>& path, bool hold = false) {
        engine::Vector3 p = Pos(g);
        Touch(0, engine::TouchPhase::Began, Px(p.x, p.y));
        for (engine::Vector2 q : path) Touch(0, engine::TouchPhase::Moved, Px(q.x, q.y));
        if (!hold) Touch(0, engine::TouchPhase::Ended, Px(path.back().x, path.back().y));
    }
    // Frames with the finger held still at q.
    void Hold(engine::Vector2 q, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Touch(0, engine::TouchPhase::Moved, Px(q.x, q.y));
    }
    void Up(engine::Vector2 q) { Touch(0, engine::TouchPhase::Ended, Px(q.x, q.y)); }

    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> out;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "play") out.push_back(r.value("clip", ""));
        return out;
    }
    static int Played(const std::string& clip) {
        int n = 0;
        for (const std::string& s : SoundsPlayed()) n += s.find(clip) != std::string::npos;
        return n;
    }
    static bool Shown(Cup* cup, const std::string& drink) {
        engine::Transform* t = cup->transform()->Find(Cup::kWaterPrefix + drink);
        return t && t->gameObject()->activeSelf();
    }
};
