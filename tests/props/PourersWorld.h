// The pourers, pots and spoons over the food world: a kettle, a tilting
// pourer and a spoon on toys with their stream reaches as children, cups and
// foods of the registered kinds, and the props' sounds and smoke in place.
#pragma once

#include <string>
#include <vector>

#include "engine/particles/Particles.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameObjectPool.h"
#include "props/Registration.h"
#include "props/pourers/Kettle.h"
#include "props/pourers/SpoonItem.h"
#include "props/pourers/Topple.h"
#include "tests/play/FoodWorld.h"
#include "tests/play/SoundChannels.h"

class PourersWorld : public FoodWorld {
protected:
    void BeforeBoot() override {
        RegisterProps();
        for (const char* clip : {"addCoffee", "dropWater", "coffeeMechine", "waterPool"})
            assets->Clip(std::string("Sounds/") + clip, 600);
        Template("Effect/Smoke_Food", R"({"name": "Smoke_Food"})");
    }

    // A cup listed under its kind, water, as a scene-made cup is (the preset
    // names the kind after the tag was first listed).
    Cup* DrinkCup(const std::string& name, engine::Vector3 pos, std::vector<std::string> drinks, bool full) {
        Cup* cup = NewCup(name, pos, std::move(drinks), full);
        FoodTitle* title = cup->GetComponent<FoodTitle>();
        title->SetEnabled(false);
        title->SetEnabled(true);
        return cup;
    }
    // A box child of `size` at local `at` (a stream's reach), a sprite on it.
    static engine::GameObject* Reach(engine::GameObject* parent, const std::string& name, engine::Vector3 at,
                                     engine::Vector3 size = {1, 1, 1}) {
        engine::GameObject* o = MakeObject(name, parent);
        o->transform()->SetLocalPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        o->AddComponent<engine::SpriteRenderer>();
        return o;
    }
    // A toy at pos carrying T, its reach `reach` 2 below it and its stream "Waterdrops" beside.
    template <class T>
    T* Pourer(const std::string& name, engine::Vector3 pos, const char* reach) {
        engine::GameObject* o = ItemObj(name, pos);
        Reach(o, reach, {0, -2, 0});
        MakeObject("Waterdrops", o)->AddComponent<engine::ParticleSystem>();
        Toys* toy = o->AddComponent<Toys>();
        toy->Reset();
        T* t = o->AddComponent<T>();
        Frame();
        return t;
    }
    // A spoon toy whose soup sprite and reach is its child "WaterColl", at its centre.
    SpoonItem* Spoon(const std::string& name, engine::Vector3 pos) {
        engine::GameObject* o = ItemObj(name, pos);
        Reach(o, "WaterColl", {0, 0, 0}, {0.5f, 0.5f, 1});
        Title(o, FoodEnum::soup);
        Toys* toy = o->AddComponent<Toys>();
        toy->Reset();
        SpoonItem* s = o->AddComponent<SpoonItem>();
        Frame();
        return s;
    }
    static engine::GameObject* Child(engine::Component* c, const std::string& path) {
        engine::Transform* t = c->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static bool Active(engine::Component* c, const std::string& path) {
        engine::GameObject* o = Child(c, path);
        return o && o->activeSelf();
    }
    static int Smokes() {
        auto& cache = GameObjectPool::Instance()->cache;
        auto it = cache.find("Smoke_Food");
        return it == cache.end() ? 0 : static_cast<int>(it->second.size());
    }
    // Press the item, held still where it is.
    void Press(Goods* g) {
        engine::Vector3 p = Pos(g);
        Touch(0, engine::TouchPhase::Began, Px(p.x, p.y));
    }
};
