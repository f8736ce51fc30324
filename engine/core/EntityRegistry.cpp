#include "engine/core/EntityRegistry.h"

namespace engine {

Handle EntityRegistry::Add(Entity* e) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& s = slots_[index];
    s.entity = e;
    // Generations start at 1 and never repeat for a slot, so stale handles stay dead.
    s.generation = s.generation + 1;
    if (s.generation == 0) s.generation = 1;
    ++live_;
    return {index, s.generation};
}

void EntityRegistry::Remove(Handle h) {
    if (h.index >= slots_.size()) return;
    Slot& s = slots_[h.index];
    if (s.generation != h.generation || !s.entity) return;
    s.entity = nullptr;
    free_.push_back(h.index);
    --live_;
}

}  // namespace engine
