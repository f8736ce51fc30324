/*
 * Turns pointer events into dabs on a texture that a derived painter fills through PaintDab.
 * Press, Drag and Release carry one stroke: Press stops the camera and stores lastPos, Drag paints
 * from lastPos to the pointer and moves lastPos on, and Release gives the camera back. Texels
 * change first and show only after Apply, which runs at most once per press or drag frame.
 * MakeCanvas has to succeed before ScreenToCanvas can map a point.
 */
#include "props/TexturePainter.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "props/HeldSound.h"
#include "play/MoveCam.h"
#include "play/SceneProperty.h"

namespace {

void SetCamCanUse(bool on) {
    if (MoveCam* cam = MoveCam::Instance()) cam->SetCanUse(on);
}

}  // namespace

bool TexturePainter::IsEraser(engine::Color c) {
    engine::Color d = c - kEraserColor;
    // Squared distance over all four channels, so colours within about 0.00001 of the eraser
    // match. Opaque white differs by 1 in alpha and stays a paint colour.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

std::vector<engine::Vector2> TexturePainter::DragDabs(engine::Vector2 from, engine::Vector2 to, float step) {
    std::vector<engine::Vector2> out{to};
    float d = engine::Vector2::Distance(from, to);
    // Written as negations so that a NaN step also ends here with the pointer alone, as does a
    // distance no longer than one step.
    if (!(step > 0) || !std::isfinite(d) || !(d > step)) return out;
    engine::Vector2 u = (to - from).Normalized();
    float count = std::floor(d / step);
    // Compared as a float before the cast, since a huge count would not fit an int. From x 0 to x
    // 2 with step 0.5, count is 4 and the dabs after the pointer fall at 0.5, 1, 1.5 and 2.
    int n = count < kMaxLerpDabs ? static_cast<int>(count) : kMaxLerpDabs;
    out.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) out.push_back(from + u * (static_cast<float>(k) * step));
    return out;
}

int TexturePainter::PaintedTexels() const {
    const auto* shown = MyTex ? MyTex->uploadedPixels() : nullptr;
    if (!shown) return 0;
    int n = 0;
    for (const auto& c : *shown) n += c.a != 0 ? 1 : 0;
    return n;
}

void TexturePainter::OnMouseDown() { Press(engine::Vector2(engine::Input::mousePosition())); }
void TexturePainter::OnMouseDrag() { Drag(engine::Vector2(engine::Input::mousePosition())); }
void TexturePainter::OnMouseUp() { Release(); }

void TexturePainter::OnDisable() { StopEraser(); }

void TexturePainter::Press(engine::Vector2 screenPos) {
    if (!canDraw) return;
    if (IsEraser(choosedColor)) {
        StopEraser();
        PlayHeldSound(sourceItem, SoundType::eraser);
    }
    SetCamCanUse(false);
    lastPos = screenPos;
    CheckPoint({screenPos.x, screenPos.y, 0});
}

void TexturePainter::Drag(engine::Vector2 screenPos) {
    if (!canDraw) return;
    if (!(_brushLerpSize > 0) && !warnedStep_) {
        warnedStep_ = true;
        engine::LogWarning(gameObject()->name() + ": _brushLerpSize " + std::to_string(_brushLerpSize) +
                           " is not positive; drags paint only at the pointer");
    }
    bool painted = false;
    BeginDabs();
    // The |= calls PaintDab for every point; a short-circuiting || would stop painting after the
    // first hit.
    for (engine::Vector2 p : DragDabs(lastPos, screenPos, _brushLerpSize)) painted |= PaintDab({p.x, p.y, 0});
    EndDabs();
    // Every dab of the frame shows with a single upload.
    if (painted && MyTex) MyTex->Apply(false);
    lastPos = screenPos;
}

void TexturePainter::Release() {
    StopEraser();
    // Through SetCanUse, so a location without bounds keeps its camera still.
    if (canDraw) SetCamCanUse(true);
}

void TexturePainter::CheckPoint(engine::Vector3 pScreenPos) {
    if (PaintDab(pScreenPos) && MyTex) MyTex->Apply(false);
}

void TexturePainter::StopEraser() { StopHeldSound(sourceItem, SoundType::eraser); }

void TexturePainter::MakeCanvas(int width, int height) {
    MyTex = engine::Texture2D::Create(width, height, engine::TextureFormat::ARGB32);
    if (!MyTex) return;
    // Both sides are widened before multiplying, so the product is not computed in int.
    MyTex->SetPixels(std::vector<engine::Color>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                                engine::Color::Clear()));
    MyTex->Apply(false);
}

bool TexturePainter::ScreenToCanvas(engine::Vector3 screenPos, const engine::Component* space,
                                    engine::Vector2& local) const {
    if (!MyTex || !space) return false;
    SceneProperty* sp = SceneProperty::Instance();
    engine::Camera* cam = sp ? sp->MainCam() : nullptr;
    if (!cam) return false;
    local = engine::Vector2(space->transform()->InverseTransformPoint(cam->ScreenToWorldPoint(screenPos)));
    return true;
}
