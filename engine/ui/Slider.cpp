/*
 * Every change of value goes through Set, which limits it to the range, stores it, moves the fill
 * and handle anchors, and then raises the event if asked. Pointer presses and drags are turned
 * into a fraction of the track and enter by the same path. The range and rounding setters call
 * UpdateVisuals again after Set, because Set returns early when the value stays the same although
 * its place in the range has moved.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float& Axis(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == min_) return;
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == max_) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (std::fabs(max_ - min_) < 1e-12f) return 0;
    return mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(mathf::Lerp(min_, max_, n)); }

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    // The bounds may be given in either order, and std::clamp needs the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float c = std::clamp(v, lo, hi);
    if (wholeNumbers_) c = std::round(c);
    if (c == value_) return;
    value_ = c;
    // Visuals and value_ are updated before the event, so a listener already reads the new state.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (GameObject* f = fillRect.Get(); f && f->transform()->rect()) {
        RectData& r = *f->transform()->rect();
        // At a normalised 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The other
        // axis keeps its anchors.
        Axis(r.anchorMin, a) = reversed() ? 1 - n : 0;
        Axis(r.anchorMax, a) = reversed() ? 1 : n;
        RectTransform::ApplyLayout(f->transform());
    }
    if (GameObject* h = handleRect.Get(); h && h->transform()->rect()) {
        RectData& r = *h->transform()->rect();
        Axis(r.anchorMin, a) = Axis(r.anchorMax, a) = reversed() ? 1 - n : n;
        RectTransform::ApplyLayout(h->transform());
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    GameObject* part = handleRect ? handleRect.Get() : fillRect.Get();
    Transform* track = part ? part->transform()->parent() : nullptr;
    if (!track || !track->rect()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressCamera(), local))
        return;
    Rect r = RectTransform::GetRect(track);
    int a = axis();
    float size = a == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With xMin -50 and width 200, a local x of 0 gives 50 / 200 = 0.25, or 0.75 when reversed.
    float n = mathf::Clamp01((AxisOf(local, a) - (a == 0 ? r.xMin() : r.yMin())) / size);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (interactable && isActiveAndEnabled()) UpdateFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (interactable && isActiveAndEnabled()) UpdateFromPointer(e);
}

void Slider::OnEnable() {
    // Enabling is silent: the value is brought into range without raising the event.
    Set(value_, false);
    UpdateVisuals();
}

}  // namespace engine
