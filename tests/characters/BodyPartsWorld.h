// Food, cups and toys with characters standing in the location: each figure
// 1 x 2 with its arms at (+-0.45, 0.3) (hit points 0.5 below), a skeletal
// head, a mouth at 0.55 refusing the listed kinds, a head container at 0.9
// ("HitTouPoint" 0.1 above it, "GlassesPos" 0.1 below) and a back at 0.2.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "characters/CantEatTitle.h"
#include "characters/CharaHandVessel.h"
#include "characters/CharaMouthVessel.h"
#include "characters/CharaTouVessel.h"
#include "characters/CharaWingVessel.h"
#include "characters/Character.h"
#include "characters/Character_DB.h"
#include "characters/TouShi.h"
#include "engine/media/SkeletonAnimation.h"
#include "frame/AudioManager.h"
#include "frame/GameObjectPool.h"
#include "tests/play/FoodWorld.h"

// Head wear that records the head's latest switch.
class TestWear : public TouShi {
public:
    // -1 means the head has not switched this wear yet; afterwards it is 0 or 1, so "switched off"
    // and "never called" stay apart.
    int wornColl = -1;
    void EnableColl(bool isInTou) override {
        wornColl = isInTou;
        // The base version still runs, so recording does not change how the wear behaves.
        TouShi::EnableColl(isInTou);
    }
};

class BodyPartsWorld : public FoodWorld {
protected:
    // The eating and drinking sounds join the ones the boot registered.
    void SetUp() override {
        FoodWorld::SetUp();
        for (const char* clip : {"eatFood1", "eatFood2", "drink"}) assets->Clip(std::string("Sounds/") + clip, 60);
        // A fresh manager registers the clips present now.
        engine::object::DestroyImmediate(AudioManager::Instance()->gameObject());
        // The old manager had to be destroyed immediately; with a deferred destroy this call could
        // still return it, without the new clips.
        AudioManager::Instance();
    }
    template <class T = Character>
    T* Figure(const std::string& name, engine::Vector3 at, std::vector<FoodEnum> cantEat = {},
              const std::function<void(engine::GameObject*)>& authored = {}) {
        // The parts go on first and the character component last, so the character finds them
        // complete when it starts. A test's own additions go through the authored callback, which
        // runs just before that component is added.
        engine::GameObject* o = Obj(name, LocRoot()->gameObject());
        o->transform()->SetPosition(at);
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        o->AddComponent<DragMoveCam>();
        for (const char* arm : {"LArm", "RArm"}) {
            engine::GameObject* a = Obj(arm, o);
            // The first letter of the name picks the side: "LArm" goes to x -0.45, "RArm" to 0.45.
            a->transform()->SetLocalPosition({arm[0] == 'L' ? -0.45f : 0.45f, 0.3f, 0});
            Obj("HitArmPoint", a)->transform()->SetLocalPosition({0, -0.5f, 0});
            auto* hand = a->AddComponent<CharaHandVessel>();
            hand->Mytitle = _MyTitleEnum::characters_hand;
            hand->maxCount = 1;
            hand->onlyInclude = true;
        }
        Obj("LLeg", o);
        Obj("RLeg", o);
        // Exactly Character, not types derived from it: a figure of another class gets no skeletal
        // head here and has to add one through authored if it needs it.
        if constexpr (std::is_same_v<T, Character>) {
            Obj("Head", o)->AddComponent<engine::SkeletonAnimation>()->SetSkeletonDataAsset(engine::SkeletonDataAsset::Create(
                "head", {{"moren", 1.5f}, {"kaixin", 1}, {"chi", 0.8f}, {"shui", 2}, {"huazhuang", 1.2f}, {"blink", 0.3f}}));
        }
        engine::GameObject* mouth = Obj("Mouth", o);
        mouth->transform()->SetLocalPosition({0, 0.55f, 0});
        mouth->AddComponent<CantEatTitle>()->CantEat = std::move(cantEat);
        mouth->AddComponent<CharaMouthVessel>()->Mytitle = _MyTitleEnum::character_Mouth;
        engine::GameObject* tou = Obj("Tou", o);
        tou->transform()->SetLocalPosition({0, 0.9f, 0});
        Obj("HitTouPoint", tou)->transform()->SetLocalPosition({0, 0.1f, 0});
        Obj("GlassesPos", tou)->transform()->SetLocalPosition({0, -0.1f, 0});
        auto* head = tou->AddComponent<CharaTouVessel>();
        head->Mytitle = _MyTitleEnum::characters_Tou;
        head->maxCount = 1;
        engine::GameObject* back = Obj("Wing", o);
        back->transform()->SetLocalPosition({0, 0.2f, 0});
        auto* wing = back->AddComponent<CharaWingVessel>();
        wing->Mytitle = _MyTitleEnum::characters_Wing;
        wing->maxCount = 1;
        wing->howDoWenSetFull = SetFull::useGroundLine;
        // The last moment to change the parts before the character sees them.
        if (authored) authored(o);
        T* c = o->AddComponent<T>();
        c->hitTitles = {_MyTitleEnum::ground, _MyTitleEnum::rock};
        c->ignoreUI = true;
        // One frame passes before the figure is returned, so tests receive it already started.
        Frame();
        return c;
    }
    // The child must exist, as the result of Find is used unchecked. A child without the component
    // gives null.
    template <class V>
    static V* Part(CharacterBase* c, const char* child) {
        return c->transform()->Find(child)->gameObject()->GetComponent<V>();
    }
    static CharaHandVessel* Hand(CharacterBase* c, const char* arm) { return Part<CharaHandVessel>(c, arm); }
    static CharaTouVessel* Head(CharacterBase* c) { return Part<CharaTouVessel>(c, "Tou"); }
    static std::string Face(Character* c) { return std::string(engine::EnumName(c->GetNowFace())); }
    // Turns the 0 to 360 angle into a signed one, so small tilts to either side compare easily:
    // 350 becomes -10, while 180 stays 180.
    static float Z(engine::Transform* t) {
        float z = t->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    // A toy of box w x h at pos, optionally with head-wear kinds.
    template <class T = Toys>
    T* Item(const std::string& name, engine::Vector3 pos, engine::Vector2 box = {1, 1}) {
        engine::GameObject* o = ItemObj(name, pos);
        o->GetComponent<engine::BoxCollider>()->SetSize({box.x, box.y, 1});
        T* t = o->AddComponent<T>();
        // Called after the box has its final size and before the first frame, so whatever it reads
        // from the collider is already right.
        t->Reset();
        Frame();
        return t;
    }
    TestWear* Wear(const std::string& name, engine::Vector3 pos, std::vector<TouShiType> kinds,
                   engine::Vector3 point = {0, 0.2f, 0}) {
        // Item has already run a frame when this returns, so the kinds and the Point child arrive
        // after the wear's first frame.
        TestWear* w = Item<TestWear>(name, pos);
        w->touShiTypes = std::move(kinds);
        MakeObject("Point", w->gameObject())->transform()->SetLocalPosition(point);
        return w;
    }
    // Takes only items dropped right onto it: shows where a returned item's drop started.
    Vessel* Ledge(const std::string& name, engine::Vector2 at) {
        Vessel* v = Box(name, _MyTitleEnum::rock, {at.x, at.y, 0}, {0.4f, 0.3f});
        v->onlyInclude = true;
        return v;
    }
    // Pooled copies of the template that are out (active) now.
    static int PooledOut(const std::string& templateName) {
        int n = 0;
        // An entry may refer to an object that has since been destroyed, so the reference is
        // tested before its active state is read. Inactive copies are those waiting in the pool.
        for (const auto& ref : GameObjectPool::Instance()->cache[templateName])
            if (ref && ref->activeSelf()) ++n;
        return n;
    }
    // Compares each axis separately, so the real distance may be somewhat larger than eps: up to
    // about 1.7 times on a diagonal.
    static bool Near(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) {
        return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
    }
};
