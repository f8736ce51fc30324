/*
 * Implements the component's enabled switch, the test for which frame hooks its class overrides,
 * and the routine calls. Switching and routines are forwarded to the current engine and its
 * scheduler, with a quiet fallback when there is none. The hook test compares vtable entries with
 * those of a plain Component.
 */
#include "engine/core/Component.h"

#include <cstdint>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace engine {

Component::~Component() = default;

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the engine is told, so isActiveAndEnabled already gives the new answer in
    // whatever that call runs. Without an engine only the flag changes.
    enabled_ = on;
    if (Engine::HasCurrent()) Engine::Current().OnComponentEnabledChanged(this);
}

namespace {
#if defined(__GNUC__) || defined(__clang__)
// Under the Itanium C++ ABI (GCC, Clang) a pointer to a virtual member holds
// 1 + the byte offset of its vtable slot; a class overrides a hook when its
// slot differs from the base's.
template <class M>
std::size_t VtableSlot(M hook) {
    struct Rep {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    };
    static_assert(sizeof(M) == sizeof(Rep));
    Rep r;
    std::memcpy(&r, &hook, sizeof r);
    // With 8-byte pointers, a stored value of 25 means offset 24, which is slot 3.
    return (r.ptr - 1) / sizeof(void*);
}

void* const* Vtable(const Component* c) {
    void* const* v;
    // The first word of a polymorphic object is its vtable pointer under this ABI; memcpy reads it
    // without breaking aliasing rules.
    std::memcpy(&v, static_cast<const void*>(c), sizeof v);
    return v;
}

bool Overrides(const Component* c, std::size_t slot) {
    static const Component base;
    // A derived class keeps the base's slot numbers, so the same index is valid in both tables.
    return Vtable(c)[slot] != Vtable(&base)[slot];
}
#endif
}  // namespace

unsigned Component::OverriddenFrameHooks() const {
#if defined(__GNUC__) || defined(__clang__)
    // Slots belong to Component's layout, not to the dynamic class, so computing them once serves
    // all components.
    static const std::size_t fixedSlot = VtableSlot(&Component::FixedUpdate);
    static const std::size_t updateSlot = VtableSlot(&Component::Update);
    static const std::size_t lateSlot = VtableSlot(&Component::LateUpdate);
    static const std::size_t guiSlot = VtableSlot(&Component::OnGUI);
    return (Overrides(this, fixedSlot) ? kFixedUpdate : 0u) | (Overrides(this, updateSlot) ? kUpdate : 0u) |
           (Overrides(this, lateSlot) ? kLateUpdate : 0u) | (Overrides(this, guiSlot) ? kOnGui : 0u);
#else
    // Without a known layout every hook is reported; a class that lacks one just inherits the
    // empty base body.
    return kFixedUpdate | kUpdate | kLateUpdate | kOnGui;
#endif
}

// Dereferencing this makes typeid report the dynamic class. The text is compiler-specific, and
// mangled under GCC and Clang.
std::string Component::TypeName() const { return typeid(*this).name(); }

Coroutine Component::StartCoroutine(Routine routine, std::string name) {
    Engine* e = Engine::CurrentFor("StartCoroutine");
    // With no engine the routine is dropped unstarted and the caller gets a default Coroutine.
    return e ? e->scheduler().Start(this, std::move(routine), std::move(name)) : Coroutine{};
}
void Component::StopCoroutine(const Coroutine& c) {
    // The handle alone selects the routine; the two calls below pass this to limit the stop to
    // routines hosted here.
    if (Engine* e = Engine::CurrentFor("StopCoroutine")) e->scheduler().Stop(c);
}
void Component::StopCoroutine(const std::string& name) {
    if (Engine* e = Engine::CurrentFor("StopCoroutine")) e->scheduler().StopByName(this, name);
}
void Component::StopAllCoroutines() {
    if (Engine* e = Engine::CurrentFor("StopAllCoroutines")) e->scheduler().StopAll(this);
}

}  // namespace engine
