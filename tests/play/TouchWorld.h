// A location with touchable items, driven finger by finger through the input
// feed; every item event is written to one log as "<object>:<event>".
#pragma once

#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UI.h"
#include "play/TouchFrame.h"
#include "play/TouchItem.h"
#include "tests/play/PlayWorld.h"

class TouchWorld : public PlayWorld {
protected:
    std::vector<std::string> log;

    void SetUp() override {
        PlayWorld::SetUp();
        active = {SceneNameType::ElvesHole};
        Boot();
        TouchFrame::Instance();
        Frame();
    }

    // Orthographic size 5.4 on 1080 rows: 100 pixels per world unit, origin at the centre.
    static engine::Vector2 Px(float x, float y) { return {960 + 100 * x, 540 + 100 * y}; }
    static TouchFrame* TF() { return TouchFrame::Instance(); }

    engine::Transform* LocRoot() { return Global()->ActiveScene_Tf(); }

    // Adds a box collider of `size` and an item of type T, its events logged.
    template <class T = TouchItem>
    T* Item(const std::string& name, engine::Vector3 pos, engine::Vector3 size = {2, 2, 1}) {
        engine::GameObject* o = Obj(name, LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        T* item = o->AddComponent<T>();
        item->MyOnTouchDown.AddListener("log", [this, name] { log.push_back(name + ":down"); });
        item->MyOnTouchUp.AddListener("log", [this, name] { log.push_back(name + ":up"); });
        item->MyOnTouchClick.AddListener("log", [this, name] { log.push_back(name + ":click"); });
        return item;
    }

    // Feeds the touches to the next frame and steps it.
    void Touches(std::vector<engine::TouchPoint> points) {
        engine::InputFeed::Get().touches = std::move(points);
        Frame();
    }
    void Touch(int finger, engine::TouchPhase phase, engine::Vector2 screen) { Touches({{finger, phase, screen, {}}}); }
    void Frame() { e.Step(1.0f / 60); }

    // An interface element of `size` pixels centred on the screen point.
    void Ui(const std::string& name, engine::Vector2 centre, engine::Vector2 size) {
        engine::GameObject* canvasObj = Obj("Canvas " + name);
        canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* panel = Obj(name, canvasObj);
        engine::RectData& r = panel->transform()->EnsureRect();
        r.sizeDelta = size;
        r.anchoredPosition = {centre.x - 960, centre.y - 540};
        engine::RectTransform::ApplyLayout(panel->transform());
        panel->AddComponent<engine::Image>();
        Frame();
    }
};
