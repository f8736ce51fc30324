// The pourers' stream test: what lies under a stream now, kept by handle
// across the poll wait, and which of it is still there at the next poll.
#pragma once

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "play/FoodEnum.h"
#include "play/HitSth.h"
#include "play/TouchItem.h"

namespace pourers {

using Hits = std::vector<engine::Ref<engine::Collider>>;

inline Hits Overlapping(engine::Collider* reach, const std::vector<FoodEnum>& kinds) {
    Hits out;
    if (HitSth* hit = HitSth::Instance())
        for (engine::Collider* c : hit->_HitSthOnDrag(reach, kinds)) out.emplace_back(c);
    return out;
}

// The items of `before` found again under the reach, in `before`'s order.
inline std::vector<engine::Collider*> StillOverlapping(const Hits& before, engine::Collider* reach,
                                                      const std::vector<FoodEnum>& kinds) {
    std::vector<engine::Collider*> out;
    HitSth* hit = HitSth::Instance();
    if (!hit) return out;
    const std::vector<engine::Collider*> now = hit->_HitSthOnDrag(reach, kinds);
    for (const engine::Ref<engine::Collider>& ref : before)
        if (engine::Collider* c = ref.Get())
            for (engine::Collider* n : now)
                if (n == c) {
                    out.push_back(c);
                    break;
                }
    return out;
}

inline const char* BoolText(bool b) { return b ? "True" : "False"; }

inline void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Runs down(self) and up(self) on the press and release of the item held;
// without an item, one warning line naming `who`.
template <class T, class Down, class Up>
void ListenToHolding(T* self, TouchItem* item, const std::string& who, Down down, Up up) {
    if (!item) {
        engine::LogWarning(who + " " + self->gameObject()->name() + ": no draggable item on the object");
        return;
    }
    engine::Ref<T> ref(self);
    item->MyOnTouchDown.AddListener({self->GetHandle(), who + ".down"}, [ref, down] {
        if (ref) down(*ref.Get());
    });
    item->MyOnTouchUp.AddListener({self->GetHandle(), who + ".up"}, [ref, up] {
        if (ref) up(*ref.Get());
    });
}

}  // namespace pourers
