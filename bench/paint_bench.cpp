// Cost of one frame's drag across a full canvas painter: a 1920 x 1080
// canvas, one texel a screen pixel, a press at the left edge and one drag
// frame to the right edge, so the frame paints a dab every half pixel of
// 1800 pixels and uploads once.
#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/ui/RectTransform.h"
#include "play/SceneProperty.h"
#include "props/Paint.h"

namespace {

using namespace engine;

void BM_OneFrameDragAcrossTheCanvas(benchmark::State& state) {
    Engine engine;
    GameObject* camObj = engine.CreateObject("Main Camera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 540;
    camObj->transform()->SetPosition({0, 0, -10});
    SceneProperty::Instance()->SetMainCam(cam);

    GameObject* o = engine.CreateObject("Canvas");
    RectData& r = o->transform()->EnsureRect();
    r.sizeDelta = {1920, 1080};
    RectTransform::ApplyLayout(o->transform());
    o->AddComponent<RawImage>();
    Paint* paint = o->AddComponent<Paint>();
    paint->brushSize = static_cast<int>(state.range(0));
    paint->choosedColor = Color{1, 0, 0, 1};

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

}  // namespace

BENCHMARK(BM_OneFrameDragAcrossTheCanvas)->Arg(50)->Arg(10)->Unit(benchmark::kMillisecond);
