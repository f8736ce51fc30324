// A location for drops: toys with a 1 x 1 box, box containers with their
// events logged as "<object>:<event> <item>", landing points, ground lines and
// an optional floor, in the touch world's current location.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "play/DragMoveCam.h"
#include "play/HitSth.h"
#include "play/MyGroundLine.h"
#include "play/Toys.h"
#include "play/Vessel.h"
#include "tests/play/TouchWorld.h"

class DropWorld : public TouchWorld {
protected:
    using Log = std::vector<std::string>;

    // A toy with the authoring preset, started.
    Toys* NewToy(const std::string& name, engine::Vector3 pos, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Obj(name, parent ? parent : LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::SpriteRenderer>();
        o->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
        o->AddComponent<DragMoveCam>();
        Toys* toy = o->AddComponent<Toys>();
        toy->Reset();
        toy->onOutVessel.AddListener("log", [this, name](Vessel* v) { log.push_back(name + ":out " + v->gameObject()->name()); });
        toy->onInVessel.AddListener("log", [this, name](Vessel* v) { log.push_back(name + ":in " + v->gameObject()->name()); });
        Frame();
        return toy;
    }
    // As the drop sees it after a lift: 1.2 times the start scale.
    static void Lifted(Goods* g) { g->transform()->SetLocalScale(g->startScale * 1.2f); }

    // A box container of `size` centred at `pos`; T is Vessel or a test subclass.
    template <class T = Vessel>
    T* Box(const std::string& name, _MyTitleEnum title, engine::Vector3 pos, engine::Vector2 size = {2, 2},
           engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Obj(name, parent ? parent : LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        T* v = o->AddComponent<T>();
        v->Mytitle = title;
        v->onChildAdded.AddListener("log", [this, name](Goods* g) { log.push_back(name + ":added " + g->gameObject()->name()); });
        v->onChildRemoved.AddListener("log", [this, name](Goods* g) { log.push_back(name + ":removed " + g->gameObject()->name()); });
        v->onVesselFull.AddListener("log", [this, name](engine::Transform* t) { log.push_back(name + ":full " + t->gameObject()->name()); });
        v->onChildAddedFin.AddListener("log", [this, name](Goods* g) { log.push_back(name + ":fin " + g->gameObject()->name()); });
        return v;
    }
    // Landing points as the container's first children, at world positions.
    static void Points(Vessel* v, const std::vector<engine::Vector2>& world) {
        for (std::size_t i = 0; i < world.size(); ++i) {
            engine::GameObject* p = MakeObject("P" + std::to_string(i), v->gameObject());
            p->transform()->SetPosition({world[i].x, world[i].y, 0});
            p->transform()->SetSiblingIndex(static_cast<int>(i));
        }
        v->pointCount = static_cast<int>(world.size());
    }
    // A thin ground line 40 wide whose top edge is at y.
    engine::GameObject* GroundLine(float y) {
        engine::GameObject* o = Obj(MyGroundLine::kGroundLineName, LocRoot()->gameObject());
        o->transform()->SetPosition({0, y - 0.05f, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = {40, 0.1f};
        return o;
    }
    // The location's bounds: "Left" at x -12, "Right" at (12, floor).
    void Floor(float floor) {
        engine::GameObject* left = Obj("Left", LocRoot()->gameObject());
        left->transform()->SetPosition({-12, 0, 0});
        engine::GameObject* right = Obj("Right", LocRoot()->gameObject());
        right->transform()->SetPosition({12, floor, 0});
        Global()->leftRange = left;
        Global()->rightDownRange = right;
    }
    // Counts the item's fall events into `falls`.
    int falls = 0;
    void CountFalls(Goods* g) {
        g->OnFallDown.AddListener("falls", [this] { ++falls; });
    }
    // Steps a fall of `d` seconds that began this frame up to 0.1 s before
    // its end, checking that the fall event came 30 % of the way through.
    void StepThroughFall(float d) {
        const int before = falls;
        Seconds(0.3f * d - 0.03f);
        EXPECT_EQ(falls, before);
        Seconds(0.05f);
        EXPECT_EQ(falls, before + 1);
        Seconds(d - 0.3f * d - 0.1f);
    }
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) Frame();
    }
    engine::Vector3 Pos(Goods* g) { return g->transform()->position(); }
    std::string Holder(Goods* g) { return g->parentVessel ? g->parentVessel->gameObject()->name() : ""; }
};
