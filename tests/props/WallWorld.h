// A location with the draw-to-create wall: the wall (8 x 4 units about the
// origin) with its recognizer, a hint at (2, 3), a shelf below it, and four
// object templates, entry 0 the water collectible; driven by the mouse. The
// drawn template "zig" is a Z of 100 x 100 pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/data/AppPaths.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/GameObjectPool.h"
#include "play/DragMoveCam.h"
#include "play/MyGroundLine.h"
#include "play/ToyCollectInScene.h"
#include "play/Toys.h"
#include "props/DR_Brush_Line.h"
#include "props/DR_MyPaint_Line.h"
#include "props/DR_Paint_LineRenderer.h"
#include "props/Demo1.h"
#include "tests/play/ToolsWorld.h"
#include "tests/props/MouseFrames.h"

class WallWorld : public ToolsWorld {
protected:
    engine::Ref<DR_Paint_LineRenderer> wall;
    engine::Ref<Demo1> demo;
    std::vector<std::shared_ptr<engine::Sprite>> hints;
    engine::Ref<engine::SpriteRenderer> hintSR;
    engine::Ref<Vessel> shelf;
    const std::vector<std::string> names{"water", "cup", "hat", "star"};

    // The Z in template coordinates, a point every 5 pixels.
    static std::vector<engine::GesturePoint> Zig() {
        const engine::Vector2 corners[] = {{0, 100}, {100, 100}, {0, 0}, {100, 0}};
        std::vector<engine::GesturePoint> out;
        for (int s = 0; s < 3; ++s)
            for (int k = 0; k < 20; ++k) {
                engine::Vector2 p = engine::Vector2::Lerp(corners[s], corners[s + 1], k / 20.0f);
                out.push_back({p.x, p.y, 0});
            }
        out.push_back({100, 0, 0});
        return out;
    }
    // Where a template point is drawn: the recognizer then sees it moved, not changed.
    static engine::Vector2 Screen(const engine::GesturePoint& p) {
        return {900 + static_cast<float>(p.x), 600 - static_cast<float>(p.y)};
    }

    void SetUp() override {
        ToolsWorld::SetUp();
        // No stray templates from the machine's own data folder.
        engine::AppPaths::Get().SetPersistentDataPath((dir / "persist").string());
    }
    void TearDown() override {
        engine::AppPaths::Reset();
        ToolsWorld::TearDown();
    }

    // Builds the wall; the record's water state is read when it starts.
    void Build(bool withBox = false) {
        hints.clear();
        engine::GameObject* root = LocRoot()->gameObject();
        engine::GameObject* ground = Obj(MyGroundLine::kGroundLineName, root);
        ground->transform()->SetPosition({0, -3.05f, 0});
        ground->AddComponent<engine::BoxCollider2D>()->size = {40, 0.1f};
        shelf = Container("Shelf", _MyTitleEnum::shelf, {2, -2, 0}, {3, 1}, 10);

        engine::GameObject* spot = Obj("HintSpot", root);
        spot->transform()->SetPosition({2, 3, 0});
        hintSR = Obj("Hint", spot)->AddComponent<engine::SpriteRenderer>();
        std::vector<engine::Ref<engine::GameObject>> stuffs;
        for (std::size_t i = 0; i < names.size(); ++i) {
            hints.push_back(engine::Sprite::CreateWithoutTexture(engine::Rect(0, 0, 10.0f * (i + 1), 10)));
            engine::GameObject* t = Obj(names[i], root);
            t->transform()->SetPosition({-6, i == 0 ? -1.0f : 0.0f, 0});
            t->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Resources::Get().Load<engine::Sprite>("Pictures/button"));
            t->AddComponent<engine::BoxCollider>()->SetSize({1, 0.6f, 0.2f});
            if (i == 0) {
                t->AddComponent<ToyCollectInScene>()->lToolsEnum = LToolsEnum::HollyWater;
            } else {
                t->AddComponent<DragMoveCam>();
                t->AddComponent<Toys>()->Reset();
            }
            t->SetActive(false);
            stuffs.emplace_back(t);
        }

        engine::GameObject* parent = root;
        if (withBox) {
            parent = Obj("Box", root);
            box = parent->AddComponent<DR_MyPaint_Line>();
        }
        engine::GameObject* w = Obj("Wall", parent);
        w->AddComponent<engine::BoxCollider2D>()->size = {8, 4};
        demo = w->AddComponent<Demo1>();
        demo->trainingSet["zig"] = {"zig", Zig()};
        wall = w->AddComponent<DR_Paint_LineRenderer>();
        wall->recognize = demo;
        wall->stuffNames = {"zig", "zig", "zig", "zig"};
        wall->hintSprs = hints;
        wall->stuffs = stuffs;
        wall->hintSR = hintSR;
        Frame();
    }
    engine::Ref<DR_MyPaint_Line> box;

    void Mouse(engine::Vector2 world, bool held) { MouseFrame(e, Px(world.x, world.y), held); }
    void MouseScreen(engine::Vector2 screen, bool held) { MouseFrame(e, screen, held); }
    // Presses on the first point, drags through the rest and lifts on the last.
    void DrawZig() {
        std::vector<engine::GesturePoint> z = Zig();
        MouseScreen(Screen(z.front()), true);
        for (const auto& p : z) MouseScreen(Screen(p), true);
        MouseScreen(Screen(z.back()), false);
    }
    // The copies of request `index` handed out so far.
    std::size_t Made(std::size_t index) { return GameObjectPool::Instance()->cache[names[index]].size(); }
    engine::GameObject* LastMade(std::size_t index) { return GameObjectPool::Instance()->cache[names[index]].back().Get(); }
    int Lines() { return wall->transform()->childCount(); }
    engine::LineRenderer* Line(int i) { return wall->transform()->GetChild(i)->gameObject()->GetComponent<engine::LineRenderer>(); }
};
