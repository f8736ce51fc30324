/*
 * Works out element rects from anchors, pivot and size delta, and maps screen points onto them.
 * Rects are computed on each request: RectOf and ParentRect call each other up the parent chain
 * until a parent has no rect data. The setters write the rect data and then call ApplyLayout,
 * which has UiSystem bring the element in line. Screen tests build on one another, from a ray to a
 * world point on the rect's plane, to a local point, to the containment check.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Shared guard that logs under the caller's name; callers then return an empty value or leave the
// element unchanged.
bool HasRect(const Transform* t, const char* what) {
    if (!t) {
        LogError(std::string(what) + ": no transform");
        return false;
    }
    if (!t->rect()) {
        LogError(std::string(what) + ": '" + t->gameObject()->name() + "' has no rect");
        return false;
    }
    return true;
}

// Each axis has its own factor and nothing is clamped, so a pivot outside 0..1 gives a point
// beyond the anchors.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Rect of an element known to have rect data; recursion walks up the chain of rects.
Rect RectOf(const Transform* t) { return RectTransform::RectIn(*t->rect(), RectTransform::ParentRect(t)); }

}  // namespace

Rect RectTransform::ParentRect(const Transform* t) {
    const Transform* p = t ? t->parent() : nullptr;
    // Ends the recursion. Against an empty parent rect the anchors add nothing, and the element's
    // size is just its size delta.
    if (!p || !p->rect()) return {};
    return RectOf(p);
}

Rect RectTransform::GetRect(const Transform* t) {
    if (!HasRect(t, "RectTransform.rect")) return {};
    return RectOf(t);
}

Vector2 RectTransform::Size(const Transform* t) {
    Rect r = GetRect(t);
    return {r.width, r.height};
}

Rect RectTransform::RectIn(const RectData& r, Rect parent) {
    // In a parent 800 wide, anchors 0 to 1 and a size delta of -20 give a width of 780; with pivot
    // 0.5 the rect starts at x = -390.
    Vector2 size{parent.width * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
                 parent.height * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
    return {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Transform* t) {
    if (!HasRect(t, "RectTransform.AnchorReference")) return {};
    return AnchorReferenceIn(*t->rect(), ParentRect(t));
}

Vector2 RectTransform::AnchorReferenceIn(const RectData& r, Rect p) {
    // With a parent from x = -400 and 800 wide, anchors 0.25 and 0.75 lie at -200 and 200, and
    // pivot 0.5 picks 0.
    Vector2 lo{p.x + r.anchorMin.x * p.width, p.y + r.anchorMin.y * p.height};
    Vector2 hi{p.x + r.anchorMax.x * p.width, p.y + r.anchorMax.y * p.height};
    return Lerp2(lo, hi, r.pivot);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners(const Transform* t) {
    Rect r = GetRect(t);
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners(const Transform* t) {
    auto c = GetLocalCorners(t);
    // For a null transform the error is already logged and the corners of an empty rect are
    // returned untransformed.
    if (t)
        for (auto& v : c) v = t->TransformPoint(v);
    return c;
}

void RectTransform::SetAnchoredPosition(Transform* t, Vector2 p) {
    if (!HasRect(t, "RectTransform.SetAnchoredPosition")) return;
    t->rect()->anchoredPosition = p;
    ApplyLayout(t);
}

void RectTransform::SetSizeDelta(Transform* t, Vector2 size) {
    if (!HasRect(t, "RectTransform.SetSizeDelta")) return;
    t->rect()->sizeDelta = size;
    ApplyLayout(t);
}

void RectTransform::SetSizeWithCurrentAnchors(Transform* t, Axis axis, float size) {
    if (!HasRect(t, "RectTransform.SetSizeWithCurrentAnchors")) return;
    RectData& r = *t->rect();
    Rect p = ParentRect(t);
    // Solves the size formula of RectIn for the size delta: a size of 500 in a parent 800 wide
    // with anchors 0 to 0.5 needs 500 - 400 = 100.
    if (axis == Axis::Horizontal)
        r.sizeDelta.x = size - p.width * (r.anchorMax.x - r.anchorMin.x);
    else
        r.sizeDelta.y = size - p.height * (r.anchorMax.y - r.anchorMin.y);
    ApplyLayout(t);
}

void RectTransform::ApplyLayout(Transform* t) {
    // Without a current engine the rect data stays written but the position is not brought in
    // line.
    if (!HasRect(t, "RectTransform.ApplyLayout") || !Engine::HasCurrent()) return;
    UiSystem::Get().SyncElement(t);
}

// ---- screen points ----

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, Vector2 screenPoint) {
    if (cam) return cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    return {{screenPoint.x, screenPoint.y, 0}, {0, 0, 1}};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const Transform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    if (!rect) {
        LogError("ScreenPointToWorldPointInRectangle: no rect");
        return false;
    }
    Ray ray = ScreenPointToRay(cam, screenPoint);
    // The sign of the normal does not matter, because it flips both the numerator and the
    // denominator of d.
    Vector3 normal = rect->rotation() * Vector3::Forward();
    float denom = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero and put the hit absurdly far
    // away.
    if (std::fabs(denom) < 1e-6f) return false;
    // Ray parameter of the hit: an overlay ray from z = 0 along +z meets an unrotated rect at z =
    // 5 with d = 5 / 1.
    float d = Vector3::Dot(rect->position() - ray.origin, normal) / denom;
    // An overlay is a parallel projection: the plane counts on either side.
    if (cam && d < -1e-4f) return false;
    // The output is written only on success, so a caller's value survives a false return.
    worldPoint = ray.GetPoint(d);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Transform* rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    // The point lies on the rect's own plane, so its local z is zero but for rounding and can be
    // dropped.
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const Transform* rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    Rect r = RectTransform::GetRect(rect);
    // As edges count, a point on the border shared by two rects is inside both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace engine
