// The play world with a location current, the light overlay and the props'
// components registered: the ground for the clock, lamp and weather tests.
#pragma once

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "play/MyCollButton.h"
#include "play/MyGlobalLight.h"
#include "tests/play/PlayWorld.h"

class ClockWorld : public PlayWorld {
protected:
    static constexpr float kFrame = 1.0f / 60;
    engine::Ref<MyGlobalLight> light;

    void SetUp() override {
        PlayWorld::SetUp();
        DontDestory::isDay = true;
        active = {SceneNameType::GroundBase};
        for (const char* clip : {"clickLight", "changeWeather"}) assets->Clip(std::string("Sounds/") + clip, 0.3);
    }
    void TearDown() override {
        DontDestory::isDay = true;
        PlayWorld::TearDown();
    }

    void BootWithLight() {
        Boot();
        light = Obj("MyGlobalLight")->AddComponent<MyGlobalLight>();
        e.Step(kFrame);
    }
    engine::GameObject* Location(SceneNameType type) { return Global()->allSceneObj[type].Get(); }
    // An object in the current location, switched off until its fields are set.
    engine::GameObject* Prop(const std::string& name) {
        engine::GameObject* o = Obj(name, Global()->ActiveScene_Tf()->gameObject());
        o->SetActive(false);
        return o;
    }

    // Orthographic size 5.4 on 1080 rows: 100 pixels per world unit, origin at the centre.
    static void Click(MyCollButton* b, engine::Vector2 world = {0, 0}) {
        const engine::Vector2 px{960 + 100 * world.x, 540 + 100 * world.y};
        b->Press(px);
        b->Release(px);
    }

    struct Played {
        std::string clip;
        double time;
    };
    // Sounds started, in order, whose clip name begins with `prefix`.
    static std::vector<Played> SoundsPlayed(const std::string& prefix = "") {
        std::vector<Played> out;
        for (const auto& r : engine::Trace::Get().OfKind("sound")) {
            if (r.value("op", "") != "play") continue;
            const std::string clip = r.value("clip", "");
            if (clip.rfind(prefix, 0) == 0) out.push_back({clip, r["time"].get<double>()});
        }
        return out;
    }
    static std::vector<std::string> Clips(const std::vector<Played>& played) {
        std::vector<std::string> out;
        for (const Played& p : played) out.push_back(p.clip);
        return out;
    }
};
