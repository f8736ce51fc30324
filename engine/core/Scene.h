// Scenes own their root objects. Loaded scenes keep their load order; the
// persistent scene survives single loads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name, bool persistent = false) : name_(std::move(name)), persistent_(persistent) {}
    const std::string& name() const { return name_; }
    bool persistent() const { return persistent_; }
    bool activated() const { return activated_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class Engine;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    bool persistent_;
    // Stands in for the parent's active state on root objects, so a root can become active only
    // after this is set.
    bool activated_ = false;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of a scene load, unload or resource load.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    // While false, DoSceneWork holds a load at 0.9 progress, along with the operations queued
    // behind it.
    bool allowSceneActivation = true;
    void OnCompleted(std::function<void(AsyncOperation&)> fn) {
        // A callback added after completion runs inside this call instead of waiting for Finish.
        if (isDone) fn(*this);
        else completed_.push_back(std::move(fn));
    }
    void Finish() {
        progress = 1;
        isDone = true;
        // The list is moved out before the calls. A callback that registers another finds isDone
        // true and runs it directly, so the vector being iterated never changes.
        auto cbs = std::move(completed_);
        completed_.clear();
        for (auto& f : cbs) f(*this);
    }

private:
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
