// The handle table: every object and component holds a slot, and a handle
// (index, generation) resolves to it until the entity is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Entity;

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class EntityRegistry {
public:
    static EntityRegistry& Get();
    Handle Add(Entity* e);
    void Remove(Handle h);
    Entity* Resolve(Handle h) const {
        if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.entity : nullptr;
    }
    std::size_t LiveCount() const { return live_; }

private:
    struct Slot {
        Entity* entity = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

// Inline: every handle resolve goes through here.
inline EntityRegistry& EntityRegistry::Get() {
    static EntityRegistry registry;
    return registry;
}

}  // namespace engine
