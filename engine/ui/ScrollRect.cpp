/*
 * Scrolls a content element under a view by dragging, inertia and spring-back, and converts its
 * position to and from a normalized scale. UpdateBounds measures both boxes in the view's local
 * space into view_ and content_; the offset and normalized calculations read these, so it has to
 * run before them and again after a move. OnBeginDrag stores the start positions and OnDrag places
 * the content relative to them. LateUpdate gathers velocity during a drag, moves the content once
 * it is released, and reports changes since the previous frame.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Picks an axis by index, 0 for x and otherwise y, so that the same loop body serves both.
float& At(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float At(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }

// Resistance past the edge: the further the pull, the less the content follows,
// never more than the view's size.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    float pulled = std::fabs(over) * 0.55f / viewSize;
    // A pull of 100 in a view of 100 gives 0.55 pulled and about 35.5 of movement, with the sign
    // of the pull.
    return (1 - 1 / (pulled + 1)) * viewSize * mathf::Sign(over);
}

// Critically damped approach to `target` that reaches it in about smoothTime.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

}  // namespace

Transform* ScrollRect::viewRect() const {
    GameObject* v = viewport.Get();
    // Without a viewport object the scroll element itself is the view.
    return v ? v->transform() : transform();
}

Transform* ScrollRect::contentTransform() const {
    GameObject* c = content.Get();
    return c ? c->transform() : nullptr;
}

bool ScrollRect::UpdateBounds() {
    Transform* c = contentTransform();
    Transform* v = viewRect();
    if (!c || !c->rect() || !v || !v->rect()) return false;
    // The world corners read below depend on the transform, so it must first be brought in line
    // with the rect data.
    RectTransform::ApplyLayout(c);
    Rect vr = RectTransform::GetRect(v);
    view_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    // The box starts inside out, so the first corner sets all four limits.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    // Going through world space gives an axis-aligned box in the view even when the content is
    // scaled or rotated.
    for (Vector3 w : RectTransform::GetWorldCorners(c)) {
        Vector3 p = v->InverseTransformPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, grown around its pivot,
    // so it rests against the side its pivot faces.
    Vector2 pivot = c->rect()->pivot;
    for (int a = 0; a < 2; ++a) {
        float missing = At(view_.size(), a) - (At(hi, a) - At(lo, a));
        if (missing > 0) {
            // Content 60 long in a view of 100 misses 40; with pivot 1 all of it goes below the
            // low end, with pivot 0.5 each end gets 20.
            At(lo, a) -= missing * At(pivot, a);
            At(hi, a) += missing * (1 - At(pivot, a));
        }
    }
    content_ = {lo, hi};
    return true;
}

// Gives the correction that makes the content cover the view again after a move by delta; zero on
// an axis that needs none or is switched off.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 lo = content_.min + delta, hi = content_.max + delta;
    bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a]) continue;
        // For a view of 0..100, content at 20..220 leaves a gap at the low end and gives -20.
        // UpdateBounds makes the content at least view-sized, so both ends cannot have a gap at
        // once.
        if (At(lo, a) > At(view_.min, a))
            At(offset, a) = At(view_.min, a) - At(lo, a);
        else if (At(hi, a) < At(view_.max, a))
            At(offset, a) = At(view_.max, a) - At(hi, a);
    }
    return offset;
}

Vector2 ScrollRect::ViewToContentParent(Vector2 d) const {
    Transform* c = contentTransform();
    Transform* v = viewRect();
    Transform* p = c ? c->parent() : nullptr;
    if (!p || p == v) return d;
    // Converting two points and subtracting them cancels the translation, leaving just the scale
    // and rotation between the two spaces.
    Vector3 a = p->InverseTransformPoint(v->TransformPoint({0, 0, 0}));
    Vector3 b = p->InverseTransformPoint(v->TransformPoint({d.x, d.y, 0}));
    return {b.x - a.x, b.y - a.y};
}

Vector2 ScrollRect::contentPosition() const {
    Transform* c = contentTransform();
    return c && c->rect() ? c->rect()->anchoredPosition : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 p) {
    Transform* c = contentTransform();
    if (!c || !c->rect()) return;
    Vector2 now = c->rect()->anchoredPosition;
    // An axis that is switched off keeps its present position, whatever the caller asks for.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p == now) return;
    RectTransform::SetAnchoredPosition(c, p);
    // Measures again so that content_ matches the new position for whoever reads it next.
    UpdateBounds();
}

float ScrollRect::NormalizedOn(int a) {
    if (!UpdateBounds()) return 0;
    float hidden = At(content_.size(), a) - At(view_.size(), a);
    // With nothing hidden the division below has no meaning, so the answer is one of the two ends.
    if (hidden <= 1e-4f) return At(view_.min, a) > At(content_.min, a) ? 1.0f : 0.0f;
    // Content 300 long starting at -50 in a view of 0..100 hides 200, so the result is 50 / 200 =
    // 0.25.
    return (At(view_.min, a) - At(content_.min, a)) / hidden;
}

void ScrollRect::SetNormalizedOn(int a, float v) {
    if (!UpdateBounds()) return;
    float hidden = At(content_.size(), a) - At(view_.size(), a);
    // The inverse of NormalizedOn: 0.25 of 200 hidden units puts the content's low end at -50.
    float wantMin = At(view_.min, a) - v * hidden;
    Vector2 d;
    At(d, a) = wantMin - At(content_.min, a);
    if (std::fabs(At(d, a)) > 0.01f) {
        // Moves along this axis even when dragging on it is switched off.
        Transform* c = contentTransform();
        RectTransform::SetAnchoredPosition(c, c->rect()->anchoredPosition + ViewToContentParent(d));
        UpdateBounds();
    }
    // Left-over speed would carry the content away from the position just set.
    At(velocity_, a) = 0;
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedOn(0), NormalizedOn(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOn(0, p.x);
    SetNormalizedOn(1, p.y);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedOn(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOn(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }

// Pressing stops coasting content at once, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !UpdateBounds()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressCamera(),
                                                                  local))
        return;
    pointerStartLocal_ = local;
    contentStartPosition_ = contentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !UpdateBounds()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressCamera(),
                                                                  local))
        return;
    // Measured from the start of the drag and not summed per event, so clamping and resistance
    // cause no drift.
    Vector2 pointerDelta = local - pointerStartLocal_;
    Vector2 target = contentStartPosition_ + ViewToContentParent(pointerDelta);
    Vector2 now = contentPosition();
    // Offsets are measured in the view; the move is approximated as the same in both spaces
    // for the clamp, which holds for the usual content-under-viewport set-up.
    Vector2 offset = CalculateOffset(target - now);
    target += ViewToContentParent(offset);
    // The full offset has just put the content back at the edge; elastic movement gives part of
    // the pull back. Pulled 50 past the edge of a view of 100, it shows a gap of about 21.6.
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a)
            if (At(offset, a) != 0) At(target, a) -= RubberDelta(At(offset, a), At(view_.size(), a));
    }
    SetContentPosition(target);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (!UpdateBounds()) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 pos = contentPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = At(velocity_, a);
            if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = v;
                // Position plus offset is the resting place at the edge, so the spring aims there
                // and starts from the current speed.
                At(pos, a) = SmoothDamp(At(pos, a), At(pos, a) + At(offset, a), speed, elasticity, dt);
                v = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.1, a speed of 1000 falls to 100.
                v *= std::pow(decelerationRate, dt);
                // Decay alone never reaches zero, so speeds below 1 count as stopped.
                if (std::fabs(v) < 1) v = 0;
                At(pos, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the planned move before it is made; an axis that hits its edge stops there
            // and loses its speed.
            Vector2 over = CalculateOffset(pos - contentPosition());
            pos += over;
            for (int a = 0; a < 2; ++a)
                if (At(over, a) != 0) At(velocity_, a) = 0;
        }
        SetContentPosition(pos);
    }
    if (dragging_ && inertia && dt > 0) {
        // prevPosition_ still holds the previous frame's position here, as it is updated further
        // down.
        Vector2 fresh = (contentPosition() - prevPosition_) / dt;
        // Blends towards the newest speed, by 20% at a step of 0.02, so one uneven frame does not
        // decide the throw.
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    Vector2 pos = contentPosition();
    bool changed = !(view_ == prevView_) || !(content_ == prevContent_) || pos != prevPosition_;
    // The first run has nothing to compare with and only records the state.
    bool first = !hasPrev_;
    prevView_ = view_;
    prevContent_ = content_;
    prevPosition_ = pos;
    hasPrev_ = true;
    // The state is stored before the handlers run, so content moved by a handler shows up as a
    // change in the next frame.
    if (changed && !first) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDisable() {
    // Ends any drag and coasting here, so the element is at rest when it is enabled again.
    dragging_ = false;
    velocity_ = {};
}

}  // namespace engine
