// Rect helpers over a transform's rect data. An element's rect is sized by
// its anchors in the parent's rect plus its size delta; its pivot sits at the
// anchor reference point (the anchors' box, interpolated by the pivot) plus
// the anchored position. The UI layer keeps the transform's local x and y in
// line with that each frame (see UiSystem); the helpers here that write the
// rect do so at once.
#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
struct Ray;

struct RectTransform {
    enum class Axis { Horizontal, Vertical };

    // The element's rect in its local space (the pivot at the origin). An
    // object without rect data logs an error and gives an empty rect.
    static Rect GetRect(const Transform* t);
    static Vector2 Size(const Transform* t);
    static float Width(const Transform* t) { return Size(t).x; }
    static float Height(const Transform* t) { return Size(t).y; }
    // The parent's rect in the parent's space; empty when it has none.
    static Rect ParentRect(const Transform* t);
    // The point of the parent's space the anchored position counts from.
    static Vector2 AnchorReference(const Transform* t);
    // The same, from rect data and its parent's rect already at hand.
    static Rect RectIn(const RectData& r, Rect parent);
    static Vector2 AnchorReferenceIn(const RectData& r, Rect parent);

    // Bottom-left, top-left, top-right, bottom-right.
    static std::array<Vector3, 4> GetLocalCorners(const Transform* t);
    static std::array<Vector3, 4> GetWorldCorners(const Transform* t);

    static void SetAnchoredPosition(Transform* t, Vector2 p);
    static void SetSizeDelta(Transform* t, Vector2 size);
    // Sets the size along one axis whatever the anchors stretch.
    static void SetSizeWithCurrentAnchors(Transform* t, Axis axis, float size);
    // Brings the local position in line with the rect now.
    static void ApplyLayout(Transform* t);
};

// Screen points against rects. A null camera means a screen overlay, where
// world units are screen pixels.
struct RectTransformUtility {
    // The ray a screen point casts: through the camera, or straight along +z.
    static Ray ScreenPointToRay(const Camera* cam, Vector2 screenPoint);
    // Where the screen point's ray meets the rect's plane, in the rect's local
    // space; false when the ray runs along the plane or meets it behind the camera.
    static bool ScreenPointToLocalPointInRectangle(const Transform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const Transform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    // Edges included.
    static bool RectangleContainsScreenPoint(const Transform* rect, Vector2 screenPoint, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
};

}  // namespace engine
