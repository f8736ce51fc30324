/*
 * Activation changes and new components are recorded here and then passed to the current engine,
 * if there is one, while scene and path lookups follow the parent links up to the root.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Children and components go without hooks; hooks ran at the flush.
    children_.clear();
    components_.clear();
}

Scene* GameObject::scene() const {
    // Only a root carries scene_; linking an object under a parent clears it, so the answer sits
    // at the top of the chain.
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    bool parentActive;
    if (parent_) parentActive = parent_->activeInHierarchy_;
    else parentActive = scene_ && scene_->activated();
    // Under an inactive parent, was and now are both false, so only activeSelf_ changes.
    bool now = active && parentActive;
    if (was != now && Engine::HasCurrent()) Engine::Current().OnActivationChanged(this, now);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    Component* raw = c.get();
    // Set before the engine is told, so code it runs can already reach the owner.
    raw->gameObject_ = this;
    raw->transform_ = transform();
    components_.push_back(std::move(c));
    if (Engine::HasCurrent()) Engine::Current().OnComponentAttached(raw);
    return raw;
}

int GameObject::ComponentIndex(const Component* c) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (components_[i].get() == c) return static_cast<int>(i);
    return -1;
}

std::string GameObject::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

}  // namespace engine
