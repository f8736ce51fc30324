// The drop world with the props registered, for the movers: objects built
// switched off so their fields are set before they wake, and the tween-driven
// motion sampled frame by frame.
#pragma once

#include <string>
#include <vector>

#include "frame/MyHelper.h"
#include "play/Registration.h"
#include "props/Registration.h"
#include "tests/play/DropWorld.h"

class MoversWorld : public DropWorld {
protected:
    void SetUp() override {
        RegisterPlayCore();
        RegisterProps();
        DropWorld::SetUp();
    }
    // An object at a world point in the current location (or under `parent`), switched off.
    engine::GameObject* Off(const std::string& name, engine::Vector3 pos, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Obj(name, parent ? parent : LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->SetActive(false);
        return o;
    }
    // Point objects at world positions under `parent`, in order.
    std::vector<engine::Ref<engine::GameObject>> Markers(engine::GameObject* parent,
                                                         const std::vector<engine::Vector2>& at) {
        std::vector<engine::Ref<engine::GameObject>> out;
        for (std::size_t i = 0; i < at.size(); ++i) {
            engine::GameObject* p = Obj("P" + std::to_string(i), parent);
            p->transform()->SetPosition({at[i].x, at[i].y, 0});
            out.emplace_back(p);
        }
        return out;
    }
    static bool Inside(engine::Vector3 p, const std::vector<engine::Vector2>& outline) {
        return MyHelper::IsInPolygon(p, outline);
    }
};
