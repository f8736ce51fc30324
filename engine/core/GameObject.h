// Game objects: a tree of named nodes, each with a transform and an ordered
// list of components. Objects are owned by their parent or their scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Entity {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Wake and enable of everything that becomes active run inside this call.
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) {
        if ((layer & 31) == layer_) return;
        layer_ = layer & 31;
        ++layerChanges_;
    }
    // Bumped by every change of any object's layer.
    static std::uint64_t layerChanges() { return layerChanges_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    bool hideInHierarchy = false;

    Scene* scene() const;
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Live until the next destroy flush; true once Destroy was asked for.
    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Takes ownership and runs wake and enable when the object is active.
    Component* AttachComponent(std::unique_ptr<Component> c);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    // Self and descendants in pre-order; by default only active-in-hierarchy objects.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](const GameObject* o) {
            if (!found) found = o->GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitPreOrder(includeInactive, [&](const GameObject* o) {
            for (auto* c : o->GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    // Self, then each ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    int ComponentIndex(const Component* c) const;

    // Links a detached child while a tree is being built (no hooks run).
    void AppendChildDetached(std::unique_ptr<GameObject> child) {
        child->parent_ = this;
        child->scene_ = nullptr;
        children_.push_back(std::move(child));
    }

    // Path from the scene root, "a/b/c".
    std::string Path() const;

private:
    friend class Transform;
    friend class Engine;
    friend class SceneManager;
    friend class Scene;
    template <class F>
    void VisitPreOrder(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return;
        VisitImpl(includeInactive, f);
    }
    template <class F>
    bool VisitImpl(bool includeInactive, F& f) const {
        if (!f(this)) return false;
        for (const auto& c : children_) {
            if (!includeInactive && !c->activeInHierarchy_) continue;
            if (!c->VisitImpl(includeInactive, f)) return false;
        }
        return true;
    }

    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool destroying_ = false;
    int layer_ = 0;
    static inline std::uint64_t layerChanges_ = 0;
    std::string tag_ = "Untagged";
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
