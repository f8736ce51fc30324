// Cost of one frame's drag across a full canvas: a 1920 x 1080 texture, one
// texel a screen pixel, and one drag frame from near the left edge to near
// the right, so the frame paints a dab every half pixel of 1800 pixels and
// uploads once. The canvas painter takes its radius in texels, the sprite
// painter in world units (100 texels each).
#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/ui/RectTransform.h"
#include "play/SceneProperty.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "props/Paint.h"
#include "props/Paint_SR.h"

namespace {

using namespace engine;

void MainCamera(Engine& engine, float orthographicSize) {
    GameObject* camObj = engine.CreateObject("Main Camera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = orthographicSize;
    camObj->transform()->SetPosition({0, 0, -10});
    SceneProperty::Instance()->SetMainCam(cam);
}

template <class P>
void DragAcross(benchmark::State& state, P* paint) {
    int uploadsBefore = paint->MyTex->applyCount();
    for (auto _ : state) {
        paint->lastPos = {60, 540};
        paint->Drag({1860, 540});
    }
    auto frames = static_cast<double>(state.iterations());
    state.counters["dabs/frame"] =
        static_cast<double>(TexturePainter::DragDabs({60, 540}, {1860, 540}, paint->_brushLerpSize).size());
    state.counters["uploads/frame"] = (paint->MyTex->applyCount() - uploadsBefore) / frames;
}

void BM_OneFrameDragAcrossTheCanvas(benchmark::State& state) {
    Engine engine;
    MainCamera(engine, 540);

    GameObject* o = engine.CreateObject("Canvas");
    RectData& r = o->transform()->EnsureRect();
    r.sizeDelta = {1920, 1080};
    RectTransform::ApplyLayout(o->transform());
    o->AddComponent<RawImage>();
    Paint* paint = o->AddComponent<Paint>();
    paint->brushSize = static_cast<int>(state.range(0));
    paint->choosedColor = Color{1, 0, 0, 1};
    DragAcross(state, paint);
}

void BM_OneFrameDragAcrossTheSprite(benchmark::State& state) {
    Engine engine;
    MainCamera(engine, 5.4f);
    GameObject* o = engine.CreateObject("Board");
    o->AddComponent<BoxCollider>()->SetSize({19.2f, 10.8f, 0.2f});
    o->AddComponent<SpriteRenderer>();
    Paint_SR* paint = o->AddComponent<Paint_SR>();
    paint->canDraw = true;
    paint->brushSize = static_cast<float>(state.range(0)) / 100;
    paint->choosedColor = Color{1, 0, 0, 1};
    DragAcross(state, paint);
}

}  // namespace

// Radius in texels: the canvas painter's default 50, and 10.
BENCHMARK(BM_OneFrameDragAcrossTheCanvas)->Arg(50)->Arg(10)->Unit(benchmark::kMillisecond);
// Radius in texels: the sprite painter's default 1 (0.01 units), and 10.
BENCHMARK(BM_OneFrameDragAcrossTheSprite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
