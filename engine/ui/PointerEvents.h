// Pointer event data, ray cast results and the handler mix-ins of the UI
// layer. A component receives an event by also deriving from the handler
// interface; the dispatcher finds handlers by dynamic_cast among the enabled
// components of active objects.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Camera;
class Graphic;
class GraphicRaycaster;

// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<GraphicRaycaster> module;
    Ref<Camera> eventCamera;  // none for an overlay canvas
    float distance = 0;       // from the camera along the ray; 0 on overlays
    Vector2 screenPosition;
    Vector3 worldPosition;
    int sortingOrder = 0;  // of the root canvas
    int index = 0;         // position in the list it came in
    // Sibling indices from the scene root down to the object: the draw order.
    std::vector<int> hierarchyPath;

    GameObject* object() const { return gameObject.Get(); }
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// What a pointer (a finger, or the mouse as pointer -1) is doing. Handlers get
// it by reference for the call; keep a copy, not the reference.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;      // the drag handler chosen at the press
    Ref<GameObject> lastPress;        // the object of the previous press (multi-clicks)
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<Camera> pressEventCamera;
    Ref<Camera> enterEventCamera;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    // Cleared by a drag handler at the press to start dragging on the first move.
    bool useDragThreshold = true;
    bool pressed = false;
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;

    Camera* pressCamera() const;
    Camera* enterCamera() const;
    GameObject* pressObject() const { return pointerPress.Get(); }
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent to the drag handler right at the press, before any movement.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Sent to the object under the pointer when a drag is released over it.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};

}  // namespace engine
