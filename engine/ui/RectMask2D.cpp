/*
 * Counts the enabled masks of each engine and tests screen points against the masks above a
 * graphic. OnEnable and OnDisable keep the count in a service, and Allows reads it first to skip
 * the walk up the parents when no mask is on.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How many masks are enabled on active objects, per engine.
class MaskCount : public Service {
public:
    explicit MaskCount(Engine&) {}
    int active = 0;
};

}  // namespace

void MaskBase::Awake() { transform()->EnsureRect(); }

void MaskBase::OnEnable() { ++Engine::Current().GetService<MaskCount>().active; }

void MaskBase::OnDisable() {
    // Looks the counter up without creating it, since a mask may be disabled when the engine or
    // the service is no longer there.
    if (auto* n = Engine::HasCurrent() ? Engine::Current().FindService<MaskCount>() : nullptr) --n->active;
}

int UiMasks::ActiveCount() {
    auto* n = Engine::HasCurrent() ? Engine::Current().FindService<MaskCount>() : nullptr;
    return n ? n->active : 0;
}

bool UiMasks::Allows(const Graphic* g, Vector2 screenPoint, const Camera* eventCamera) {
    if (ActiveCount() <= 0 || !g) return true;
    for (const GameObject* o = g->gameObject(); o; o = o->parent())
        for (const auto& c : o->components()) {
            // One mask that excludes the point is enough to refuse it, so nested masks clip to
            // their common area.
            auto* m = dynamic_cast<const MaskBase*>(c.get());
            if (m && m->isActiveAndEnabled() && o->transform()->rect() &&
                !RectTransformUtility::RectangleContainsScreenPoint(o->transform(), screenPoint, eventCamera))
                return false;
        }
    return true;
}

}  // namespace engine
