// Collider pointer events. A component that also inherits PointerHandler gets
// these when the mouse (or the touch it follows) acts on a collider of its
// object. They run in the input phase right after the input snapshot, so
// before any Update of the frame; only enabled components of active objects
// get them. UI elements under the pointer do not block them.
#pragma once

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // The button went down this frame over a collider of this object.
    virtual void OnMouseDown() {}
    // Every frame after the press frame while the button stays held, wherever
    // the pointer is, even when the object was moved under another parent.
    virtual void OnMouseDrag() {}
    // The button came up after a press on this object, wherever the pointer is.
    virtual void OnMouseUp() {}
    // The button came up over the same collider it went down on; runs just
    // before OnMouseUp.
    virtual void OnMouseUpAsButton() {}
    // The pointer came over a collider of this object this frame.
    virtual void OnMouseEnter() {}
    // Every frame the pointer is over a collider of this object, from the
    // enter frame on.
    virtual void OnMouseOver() {}
    // The pointer left the collider it was over (or that collider went away).
    virtual void OnMouseExit() {}
};

}  // namespace engine
