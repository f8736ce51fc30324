// A miniature play set in the body-parts world: a ScenePlayItem "MiniSet"
// with the drag parent "MiniDrag", square ranges given by centre and half
// size, tiny containers, tiny figures (1 x 1, a mouth 0.3 up) and tiny food.
#pragma once

#include <string>
#include <vector>

#include "characters/CharaBodyVessel.h"
#include "characters/mini/CharaMiniMouthVessel.h"
#include "characters/mini/Chair_mini.h"
#include "characters/mini/Chara_mini.h"
#include "characters/mini/EndToTargetMiniPlayVessel.h"
#include "characters/mini/Food_mini.h"
#include "characters/mini/MiniPlayVessel.h"
#include "characters/mini/ScenePlayItem.h"
#include "tests/characters/BodyPartsWorld.h"

class MiniPlayWorld : public BodyPartsWorld {
protected:
    engine::Ref<ScenePlayItem> set;

    void SetUp() override {
        BodyPartsWorld::SetUp();
        assets->Template("Effect/Smoke_Food", R"({"name": "Smoke_Food"})");
    }

    // The set with one range parent per outline (corners in world x, y;
    // each parent at its outline's mean point).
    ScenePlayItem* Set(const std::vector<std::vector<engine::Vector2>>& outlines) {
        engine::GameObject* o = Obj("MiniSet", LocRoot()->gameObject());
        set = o->AddComponent<ScenePlayItem>();
        set->dragInMiniPar = Obj("MiniDrag", LocRoot()->gameObject());
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            engine::GameObject* par = Obj("Range" + std::to_string(i), o);
            engine::Vector2 mean;
            for (engine::Vector2 p : outlines[i]) mean = mean + p * (1.0f / outlines[i].size());
            par->transform()->SetPosition({mean.x, mean.y, 0});
            for (std::size_t k = 0; k < outlines[i].size(); ++k)
                Obj("C" + std::to_string(k), par)->transform()->SetPosition({outlines[i][k].x, outlines[i][k].y, 0});
            set->miniPlayRangePar.emplace_back(par);
        }
        Frame();
        return set.Get();
    }
    static std::vector<engine::Vector2> Square(engine::Vector2 c, float half) {
        return {{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half}};
    }

    // A tiny container of kind `kind`, 2 x 1 centred at `at`, its surface one
    // landing point 0.5 above the centre.
    template <class T = MiniPlayVessel>
    T* Tiny(const std::string& name, _MyTitleEnum kind, engine::Vector3 at) {
        T* v = Box<T>(name, kind, at, {2, 1});
        v->Reset();
        v->Mytitle = kind;
        Points(v, {{at.x, at.y + 0.5f}});
        Frame();
        return v;
    }

    // A tiny figure with the preset and no grab offset; a mouth 0.3 up
    // refusing `cantEat`.
    Chara_mini* Figurine(const std::string& name, engine::Vector3 at, std::vector<FoodEnum> cantEat = {}) {
        engine::GameObject* o = ItemObj(name, at);
        engine::GameObject* mouth = Obj("Mouth", o);
        mouth->transform()->SetLocalPosition({0, 0.3f, 0});
        mouth->AddComponent<CantEatTitle>()->CantEat = std::move(cantEat);
        auto* tinyMouth = mouth->AddComponent<CharaMiniMouthVessel>();
        tinyMouth->Reset();
        // Woken before its kind was set: listed again under the mouth kind, as a scene file lists it.
        CharaVessel::Register(tinyMouth);
        Chara_mini* m = o->AddComponent<Chara_mini>();
        m->Reset();
        m->offset = {};
        Frame();
        return m;
    }
    Food_mini* TinyFood(const std::string& name, engine::Vector3 at, FoodEnum kind = FoodEnum::other) {
        engine::GameObject* o = ItemObj(name, at);
        Title(o, kind);
        Food_mini* f = o->AddComponent<Food_mini>();
        f->Reset();
        f->offset = {};
        Frame();
        return f;
    }
    // A full character with a body container besides the head, hands, mouth and back.
    Character* Full(const std::string& name, engine::Vector3 at) {
        Character* c = Figure(name, at, {}, [](engine::GameObject* o) {
            MakeObject("Body", o)->AddComponent<CharaBodyVessel>()->Mytitle = _MyTitleEnum::characters_body;
        });
        c->canMove = true;
        return c;
    }
    static bool On(CharacterBase* c, const char* part) {
        return c->transform()->Find(part)->gameObject()->GetComponent<CharaVessel>()->canHitVessel;
    }
};
