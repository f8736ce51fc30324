#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (Engine::HasCurrent()) Engine::Current().OnComponentEnabledChanged(this);
}

std::string Component::TypeName() const { return typeid(*this).name(); }

Coroutine Component::StartCoroutine(Routine routine, std::string name) {
    Engine* e = Engine::CurrentFor("StartCoroutine");
    return e ? e->scheduler().Start(this, std::move(routine), std::move(name)) : Coroutine{};
}
void Component::StopCoroutine(const Coroutine& c) {
    if (Engine* e = Engine::CurrentFor("StopCoroutine")) e->scheduler().Stop(c);
}
void Component::StopCoroutine(const std::string& name) {
    if (Engine* e = Engine::CurrentFor("StopCoroutine")) e->scheduler().StopByName(this, name);
}
void Component::StopAllCoroutines() {
    if (Engine* e = Engine::CurrentFor("StopAllCoroutines")) e->scheduler().StopAll(this);
}

}  // namespace engine
