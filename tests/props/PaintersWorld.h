// Painters placed in code in the current location, driven by touches (the
// mouse follows finger 0), with the eraser clip in the temporary assets.
#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "play/MoveCam.h"
#include "props/MyPaint_Line.h"
#include "props/MyPainter.h"
#include "props/MyPainter_SR.h"
#include "tests/play/SoundChannels.h"
#include "tests/play/TouchWorld.h"

class PaintersWorld : public TouchWorld {
protected:
    // TouchWorld's set-up, with the painters' clips in place before the
    // audio manager reads its table.
    void SetUp() override {
        PlayWorld::SetUp();
        assets->Clip("Sounds/eraser", 2);
        assets->Clip("Sounds/paint1", 2);
        active = {SceneNameType::ElvesHole};
        Boot();
        TouchFrame::Instance();
        Frame();
    }

    // One world unit a screen pixel on a screen of powers of two, so that
    // screen points meet canvas texels without rounding.
    void PixelCamera() {
        engine::Screen::Set(2048, 1024);
        cam->orthographicSize = 512;
    }
    static engine::Vector2 Screen(float x, float y) { return {1024 + x, 512 + y}; }

    // A UI canvas painter of w x h texels centred on the world point, one
    // local unit a texel, with its brush box on the same object.
    Paint* CanvasPainter(int w, int h, engine::Vector3 pos = {}) {
        engine::GameObject* o = Obj("Canvas", LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        engine::RectData& r = o->transform()->EnsureRect();
        r.sizeDelta = {static_cast<float>(w), static_cast<float>(h)};
        engine::RectTransform::ApplyLayout(o->transform());
        o->AddComponent<engine::BoxCollider>()->SetSize({static_cast<float>(w), static_cast<float>(h), 1});
        o->AddComponent<engine::RawImage>();
        Paint* p = o->AddComponent<Paint>();
        o->AddComponent<MyPainter>();
        return p;
    }

    // A sprite painter on a box of w x h world units.
    Paint_SR* SpritePainter(float w, float h, engine::Vector3 pos = {}) {
        engine::GameObject* o = Obj("Board", LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::BoxCollider>()->SetSize({w, h, 0.2f});
        o->AddComponent<engine::SpriteRenderer>();
        Paint_SR* p = o->AddComponent<Paint_SR>();
        o->AddComponent<MyPainter_SR>();
        return p;
    }

    Paint_LineRenderer* LinePainter(engine::Vector3 pos, engine::Vector3 size) {
        engine::GameObject* o = Obj("Lines", LocRoot()->gameObject());
        o->transform()->SetPosition(pos);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        Paint_LineRenderer* p = o->AddComponent<Paint_LineRenderer>();
        o->AddComponent<MyPaint_Line>();
        return p;
    }

    // A brush object under `parent` at a local position; B is the brush class.
    template <class B, class Box>
    B* BrushOf(Box* box, const std::string& name, engine::Vector3 localPos, engine::Color color) {
        engine::GameObject* o = Obj(name, box->gameObject());
        o->transform()->SetLocalPosition(localPos);
        B* b = o->template AddComponent<B>();
        b->myPainter = box;
        b->color = color;
        return b;
    }

    static engine::Color32 ShownAt(const engine::Texture2D& t, int x, int y) {
        return (*t.uploadedPixels())[static_cast<std::size_t>(y * t.width() + x)];
    }

    void Down(engine::Vector2 s) { Touch(0, engine::TouchPhase::Began, s); }
    void Move(engine::Vector2 s) { Touch(0, engine::TouchPhase::Moved, s); }
    void Up(engine::Vector2 s) { Touch(0, engine::TouchPhase::Ended, s); }
    void Tap(engine::Vector2 s) {
        Down(s);
        Up(s);
    }
};
