// A hub with the character tray built in code: the tray under the camera with
// its drop zone "Ban" at y -4 (16 wide), the scroll view "RenWu" and the row
// "ScrollRange"; characters 1 x 2 in the row with arms (hand containers),
// legs, a skeletal head with the five faces and "blink", and a seat graphic.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "characters/BanShi.h"
#include "characters/Character.h"
#include "characters/CharacterPoint.h"
#include "characters/Character_DB.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "frame/MyEvent.h"
#include "play/CharaVessel.h"
#include "tests/play/DropWorld.h"

class CharacterWorld : public DropWorld {
protected:
    engine::Ref<BanShi> tray;
    engine::Ref<engine::GameObject> ban, row;

    // The clips present before the boot registers them.
    virtual void AddClips() {
        for (const char* voice : {"Sounds/shizi", "Sounds/mao"}) assets->Clip(voice, 60);
    }
    void SetUp() override {
        PlayWorld::SetUp();
        AddClips();
        Template("CharacterPoint", R"({"name": "CharacterPoint", "components": [{"type": "CharacterPoint"}]})");
        RegisterCharacterTypes();
        active = {SceneNameType::SelectRoom};
        Boot();
        TouchFrame::Instance();
        BuildTray();
        Frame();
    }
    void TearDown() override {
        CharacterBase::characterPoint.Reset();
        PlayWorld::TearDown();
    }
    static void RegisterCharacterTypes();

    void BuildTray() {
        engine::GameObject* trayObj = Obj("BanShi", cam->gameObject());
        tray = trayObj->AddComponent<BanShi>();
        ban = Obj("Ban", trayObj);
        ban->transform()->SetPosition({0, -4, 0});
        ban->AddComponent<engine::BoxCollider>()->SetSize({16, 2, 1});
        engine::GameObject* view = Obj("RenWu", ban.Get());
        view->AddComponent<engine::ScrollRect>();
        row = Obj(CharacterBase::kRowName, view);
        row->transform()->SetPosition({0, -4, 0});
        row->transform()->EnsureRect();
        row->AddComponent<FitScroll>();
    }

    static std::shared_ptr<engine::SkeletonDataAsset> HeadData() {
        return engine::SkeletonDataAsset::Create(
            "head", {{"moren", 1.5f}, {"kaixin", 1}, {"chi", 0.8f}, {"shui", 2}, {"huazhuang", 1.2f}, {"blink", 0.3f}});
    }

    // A figure in the row at anchored x; T is Character or Character_DB.
    template <class T = Character>
    T* Chara(const std::string& name, float x) {
        engine::GameObject* o = Obj(name, row.Get());
        o->transform()->EnsureRect().sizeDelta = {1, 2};
        engine::RectTransform::SetAnchoredPosition(o->transform(), {x, 0});
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
        o->AddComponent<DragMoveCam>();
        for (const char* arm : {"LArm", "RArm"}) {
            CharaHandVessel* hand = Obj(arm, o)->AddComponent<CharaHandVessel>();
            hand->Mytitle = _MyTitleEnum::characters_hand;
            hand->maxCount = 1;
        }
        if constexpr (std::is_same_v<T, Character>) {
            Obj("LLeg", o);
            Obj("RLeg", o);
            Obj("Head", o)->AddComponent<engine::SkeletonAnimation>()->SetSkeletonDataAsset(HeadData());
            Obj("Sit_Banshi", o);
        }
        T* c = o->AddComponent<T>();
        c->hitTitles = {_MyTitleEnum::ground, _MyTitleEnum::chair, _MyTitleEnum::rock};
        c->ignoreUI = true;
        c->endPos = {x, 0};
        Frame();
        return c;
    }

    // A chair of the hub with one landing point.
    Vessel* Chair(engine::Vector3 at, int maxCount = 1) {
        Vessel* chair = Box("Chair", _MyTitleEnum::chair, at, {3, 3});
        chair->maxCount = maxCount;
        Points(chair, {{at.x, at.y}});
        return chair;
    }

    // Leaving the current location: the places are written, the tray closes.
    void Leave() {
        MyEvent::Instance()->_GetMyData();
        Frame();
    }
    // As a switch does it: the target is switched on, and LoadSceneDone
    // follows a frame later.
    void Visit(SceneNameType next) {
        MyGlobal* g = Global();
        Root()->lastSceneName = g->ActiveScene_Enum;
        for (auto& [type, root] : g->allSceneObj)
            if (root) root->SetActive(type == next);
        g->ActiveScene_Enum = next;
        Frame();
        MyEvent::Instance()->_LoadSceneDone(next);
        Frame();
    }
    engine::GameObject* SceneRoot(SceneNameType scene) { return Global()->allSceneObj[scene].Get(); }

    static float Z(engine::Transform* t) {
        float z = t->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    static float Z(const engine::Ref<engine::GameObject>& o) { return Z(o->transform()); }
    static std::string Face(Character* c) { return std::string(engine::EnumName(c->GetNowFace())); }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "play" && r.value("clip", "") == clip) ++n;
        return n;
    }
    static std::vector<CharacterPoint*> Markers(SceneNameType scene) {
        std::vector<CharacterPoint*> out;
        for (const auto& r : MyGlobal::Instance()->characterPoints[scene])
            if (r) out.push_back(r.Get());
        return out;
    }
    static bool InRow(CharacterBase* c) { return c->InBanShi(); }
    std::string ParentName(CharacterBase* c) {
        engine::Transform* p = c->transform()->parent();
        return p ? p->gameObject()->name() : "";
    }
};
