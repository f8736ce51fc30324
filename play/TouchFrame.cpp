/*
 * Ties fingers to the items they press. Update drops destroyed items, then sends a new touch to
 * Begin, which looks for an item under it, and other touches to DriveHeld, followed by
 * ReleaseEnded when the finger lifts. An item is held while it is in pressedTouchItems, and its
 * FingerID names the finger; fingerCount must change with each entry added or removed. Other code
 * can hand items over through AddTouchItem_Down and RemoveTouchItem_Up, also from within the touch
 * events.
 */
#include "play/TouchFrame.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "frame/DontDestory.h"
#include "play/MoveCam.h"
#include "play/SceneProperty.h"
#include "play/TouchItem.h"

namespace {

// This is a squared world distance, so the limit is 0.00001 units: press and release must be at
// practically the same point to count as a click.
constexpr float kClickDistanceSq = 1e-10f;

engine::Camera* MainCam() {
    SceneProperty* sp = SceneProperty::Instance();
    return sp ? sp->MainCam() : nullptr;
}

}  // namespace

void TouchFrame::Start() {
    // Whole-number division: a width of 1080 gives a centre of 540, a left limit of 135 and a
    // right limit of 945.
    centerX_S = static_cast<float>(engine::Screen::width() / 2);
    left_Area_S = 0.25f * centerX_S;
    right_Area_S = 1.75f * centerX_S;
}

engine::Vector3 TouchFrame::ScreenToWorld(engine::Vector2 screen) const {
    engine::Camera* cam = MainCam();
    // Without a camera the screen position is passed on unconverted.
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : engine::Vector3{screen.x, screen.y, 0};
}

bool TouchFrame::Holds(const TouchItem* item) const {
    return std::any_of(pressedTouchItems.begin(), pressedTouchItems.end(),
                       [item](const engine::Ref<TouchItem>& r) { return r.Get() == item; });
}

void TouchFrame::Update() {
    // A held item that was destroyed leaves its finger silently.
    std::erase_if(pressedTouchItems, [this](const engine::Ref<TouchItem>& r) {
        if (r) return false;
        --fingerCount;
        return true;
    });
    if (!allTouchCanUse) {
        // With touches switched off the count is 0 and control falls through to ReleaseSweep,
        // which lets go of items still held by a finger.
        touchCount = 0;
    } else {
        touchCount = engine::Input::touchCount();
        for (int i = 0; i < touchCount; ++i) {
            const engine::Touch touch = engine::Input::GetTouch(i);
            if (touch.phase == engine::TouchPhase::Began) {
                Begin(touch);
                continue;
            }
            // Runs before ReleaseEnded so that touchPos_W holds the lifting position when the
            // click test compares it with the start.
            DriveHeld(touch);
            if (touch.phase == engine::TouchPhase::Ended) {
                ReleaseEnded(touch);
                if (MoveCam* cam = MoveCam::Instance()) cam->TouchUp(touch);
            }
        }
        // The sweep waits until no touch is left; it then catches items whose finger went away
        // without an Ended phase.
        if (touchCount > 0) return;
    }
    ReleaseSweep();
}

void TouchFrame::DriveHeld(const engine::Touch& touch) {
    for (std::size_t i = 0; i < pressedTouchItems.size(); ++i) {
        TouchItem* item = pressedTouchItems[i].Get();
        if (!item || item->FingerID != touch.fingerId) continue;
        item->touchPos = touch.position;
        engine::Vector3 w = ScreenToWorld(touch.position);
        item->touchPos_W = {w.x, w.y, transform()->position().z};
        // An item whose press counted as on the UI still gets its positions updated, but no drag.
        if (!item->hitUI) {
            if (item->canMove) item->DragMove();
            item->OnTouchDrag();
        }
        return;
    }
}

void TouchFrame::ReleaseEnded(const engine::Touch& touch) {
    // Listeners may hand fingers over meanwhile, so the size is read afresh.
    for (std::size_t i = 0; i < pressedTouchItems.size();) {
        engine::Ref<TouchItem> ref = pressedTouchItems[i];
        if (!ref || ref->FingerID != touch.fingerId) {
            ++i;
            continue;
        }
        // Erases entry i, so the index stays put and the next entry moves into its place.
        ReleaseAt(i);
        // Read again after MyOnTouchUp, whose listeners may have destroyed the item.
        TouchItem* item = ref.Get();
        if (!item) return;
        // An item held back by the UI gives no click, and the search goes on to another item of
        // the same finger. Otherwise it ends here, clicked or not.
        if (item->ignoreUI || !item->hitUI) {
            float dx = item->startTouchPos_W.x - item->touchPos_W.x;
            float dy = item->startTouchPos_W.y - item->touchPos_W.y;
            if (dx * dx + dy * dy < kClickDistanceSq) item->MyOnTouchClick.Invoke();
            return;
        }
    }
}

void TouchFrame::Begin(const engine::Touch& touch) {
    engine::Camera* cam = MainCam();
    TouchItem* taken = nullptr;
    if (cam && touchItemCanUse) {
        const engine::Ray ray = cam->ScreenPointToRay({touch.position.x, touch.position.y, 0});
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray)) {
            engine::Collider* coll = hit.collider.Get();
            TouchItem* item = coll ? coll->gameObject()->GetComponent<TouchItem>() : nullptr;
            // Only free items that may be taken are tested, so a second finger
            // never rewrites the UI state of an item another finger holds.
            if (!item || item->FingerID >= 0 || !item->canTouch) continue;
            item->touchPos = touch.position;
            // The result stays on the item even when it is passed over; the ray then tries the
            // next hit.
            item->hitUI = item->IsHitUI();
            if (!item->hitUI) {
                taken = item;
                break;
            }
        }
    }
    if (taken) {
        // Read before MyOnTouchDown, so a listener that changes canMove does not alter whether
        // MoveCam gets this touch.
        const bool movable = taken->canMove;
        if (DontDestory* root = DontDestory::Instance()) root->PlayClickSound();
        taken->FingerID = touch.fingerId;
        pressedTouchItems.emplace_back(taken);
        ++fingerCount;
        engine::Vector3 w = ScreenToWorld(touch.position);
        taken->startTouchPos_W = {w.x, w.y, taken->transform()->position().z};
        taken->touchOn = true;
        taken->MyOnTouchDown.Invoke();
        // A movable item keeps the touch to itself. With a fixed item, or none, MoveCam is told of
        // it too.
        if (movable) return;
    }
    if (MoveCam* moveCam = MoveCam::Instance()) moveCam->TouchDown(touch);
}

void TouchFrame::ReleaseAt(std::size_t index) {
    // Copied because the erase below destroys the entry. The item is off the list and has no
    // finger before MyOnTouchUp runs, so a listener can hand it over again at once.
    engine::Ref<TouchItem> ref = pressedTouchItems[index];
    pressedTouchItems.erase(pressedTouchItems.begin() + static_cast<std::ptrdiff_t>(index));
    --fingerCount;
    if (TouchItem* item = ref.Get()) {
        item->touchOn = false;
        item->FingerID = -1;
        item->MyOnTouchUp.Invoke();
    }
}

void TouchFrame::ReleaseSweep() {
    if (fingerCount < 1) return;
    for (std::size_t i = 0; i < pressedTouchItems.size();) {
        const TouchItem* item = pressedTouchItems[i].Get();
        // Items handed over with a negative finger number belong to no real touch and stay held
        // until RemoveTouchItem_Up.
        if (item && item->FingerID < 0) {
            ++i;
            continue;
        }
        ReleaseAt(i);
    }
}

// Presses an item without a ray, a click sound or a look at canTouch. One that is already held
// keeps its present finger.
void TouchFrame::AddTouchItem_Down(TouchItem* hitTouchItem, int fingerID) {
    if (!hitTouchItem) {
        engine::LogWarning("TouchFrame: AddTouchItem_Down without an item");
        return;
    }
    if (Holds(hitTouchItem)) return;
    hitTouchItem->FingerID = fingerID;
    // A pooled copy may carry the UI state of its last press.
    hitTouchItem->hitUI = false;
    pressedTouchItems.emplace_back(hitTouchItem);
    ++fingerCount;
    // Takes the start position from the live touch with this number; if there is none,
    // startTouchPos_W keeps its earlier value.
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.fingerId != fingerID) continue;
        engine::Vector3 w = ScreenToWorld(touch.position);
        hitTouchItem->startTouchPos_W = {w.x, w.y, hitTouchItem->transform()->position().z};
        break;
    }
    hitTouchItem->touchOn = true;
    hitTouchItem->MyOnTouchDown.Invoke();
}

// Lets go with MyOnTouchUp but no click. An item that is not held is ignored, and the null test
// keeps a null argument from matching an entry whose item is gone.
void TouchFrame::RemoveTouchItem_Up(TouchItem* hitTouchItem) {
    for (std::size_t i = 0; i < pressedTouchItems.size(); ++i)
        if (hitTouchItem && pressedTouchItems[i].Get() == hitTouchItem) {
            ReleaseAt(i);
            return;
        }
}
