// A scroll view: a drag that no child handles moves the content by the
// pointer's movement (in the view's units), horizontally and/or vertically.
// Clamped keeps the content over the view; Elastic lets it stretch past the
// edge with growing resistance and springs back after release; Unrestricted
// lets it go anywhere. After a release the content keeps moving with its
// drag velocity, decaying by decelerationRate per second (inertia). All of it
// runs on the engine's unscaled frame time, so a fixed dt replays exactly.
// onValueChanged carries the normalised position after any movement, raised
// in the late update.
#pragma once

#include "engine/asset/Registry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Enum.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    PP_NESTED_ENUM(MovementType, Unrestricted, Elastic, Clamped);

    Ref<GameObject> content;
    // The visible window; the scroll view's own rect when unset.
    Ref<GameObject> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    SceneEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 shows the content's left / bottom edge, 1 its right / top edge.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);

    Transform* viewRect() const;
    Transform* contentTransform() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // Inertia, spring-back and the value-changed check.
    void LateUpdate() override;
    // Drops any drag and movement in progress.
    void OnDisable() override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };
    bool UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    Vector2 ViewToContentParent(Vector2 d) const;
    Vector2 contentPosition() const;
    void SetContentPosition(Vector2 p);
    float NormalizedOn(int axis);
    void SetNormalizedOn(int axis, float v);

    Box view_, content_;
    Box prevView_, prevContent_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
};

}  // namespace engine
