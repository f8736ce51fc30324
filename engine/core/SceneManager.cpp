/*
 * Builds, activates and unloads scenes, either at once or from requests that DoSceneWork serves in
 * a later frame. A load first fills the new scene while it is inactive, then unloads the old
 * scenes if it replaces them, and last wakes the new roots. Asynchronous operations share one
 * queue served strictly from the front, so a waiting load holds back those behind it. activeScene_
 * points into scenes_ without owning anything, so it has to change when its scene goes.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", true)) {
    persistent_->activated_ = true;
}

SceneManager::~SceneManager() { Clear(); }

void SceneManager::Clear() {
    scenes_.clear();
    persistent_.reset();
    activeScene_ = nullptr;
}

Scene& SceneManager::ActiveOrUntitled() {
    if (activeScene_) return *activeScene_;
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    Scene* s = scenes_.back().get();
    s->activated_ = true;
    activeScene_ = s;
    return *s;
}

void SceneManager::RegisterSceneBuilder(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

void SceneManager::ScriptSceneLoad(const std::string& name, int frames, std::vector<float> progress) {
    // At least one frame is kept, which also keeps the division in DoSceneWork away from zero.
    loadScripts_[name] = {std::max(1, frames), std::move(progress)};
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

bool SceneManager::SetActiveScene(const std::string& name) {
    Scene* s = GetSceneByName(name);
    if (!s) {
        LogError("SetActiveScene: scene '" + name + "' is not loaded");
        return false;
    }
    activeScene_ = s;
    return true;
}

Scene* SceneManager::BuildScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    // A builder registered under the name wins over the general loader. Working on a copy keeps
    // the function alive even if it re-registers its own name while running.
    SceneBuilder builder = it != sceneBuilders_.end() ? it->second : sceneLoader_;
    if (!builder) {
        LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name);
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    Scene* savedActive = activeScene_;
    // Code that asks for the active scene during the build gets the new one. The previous scene is
    // put back afterwards, whether or not the build succeeds.
    activeScene_ = raw;
    bool ok = builder(*raw);
    activeScene_ = savedActive;
    if (!ok) {
        LogError("Scene '" + name + "' couldn't be loaded");
        for (auto it2 = scenes_.begin(); it2 != scenes_.end(); ++it2)
            if (it2->get() == raw) {
                scenes_.erase(it2);
                break;
            }
        return nullptr;
    }
    TraceRecord r = TraceRecord::object();
    r["op"] = "load";
    r["name"] = name;
    Trace::Get().Emit("scene", std::move(r));
    return raw;
}

void SceneManager::ActivateScene(Scene* scene) {
    // SetActive on a root reads this flag, so it is set before any root is woken.
    scene->activated_ = true;
    // Waking one root can add, move or destroy others, so the loop runs over weak refs; a root
    // freed meanwhile reads as null and is skipped.
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : scene->roots_) roots.emplace_back(r.get());
    for (auto& r : roots) {
        GameObject* o = r.Get();
        if (o && o->activeSelf() && !o->activeInHierarchy()) engine_.OnActivationChanged(o, true);
    }
    engine_.RunLoadHooks();
}

void SceneManager::UnloadSceneNow(Scene* scene) {
    // Objects that destroy hooks create must not land in the dying scene.
    if (activeScene_ == scene) {
        activeScene_ = nullptr;
        for (const auto& s : scenes_)
            if (s.get() != scene) {
                activeScene_ = s.get();
                break;
            }
    }
    // Hooks root by root, again for roots the hooks made; then the scene goes at once.
    for (;;) {
        // The loop ends once no root is left without the destroying_ mark, so it depends on
        // DestroyNow setting that mark or removing the root.
        std::vector<Ref<GameObject>> roots;
        for (const auto& r : scene->roots_)
            if (!r->destroying_) roots.emplace_back(r.get());
        if (roots.empty()) break;
        for (auto& r : roots)
            if (GameObject* o = r.Get()) engine_.DestroyNow(o, true, false);
    }
    scene->roots_.clear();
    // Copied because the scene is freed before the trace record is written.
    std::string name = scene->name_;
    for (auto it = scenes_.begin(); it != scenes_.end(); ++it)
        if (it->get() == scene) {
            scene->loaded_ = false;
            // Holding the scene in a local lets the erase finish first, so its destructor runs
            // when scenes_ no longer lists it.
            auto owned = std::move(*it);
            scenes_.erase(it);
            break;
        }
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    TraceRecord rec = TraceRecord::object();
    rec["op"] = "unload";
    rec["name"] = name;
    Trace::Get().Emit("scene", std::move(rec));
}

Scene* SceneManager::LoadSceneNow(const std::string& name) {
    // Taken before the build, so the new scene is not among those to unload.
    std::vector<Scene*> old = LoadedScenes();
    // Build first: a scene that cannot be built leaves the loaded ones alone.
    Scene* s = BuildScene(name);
    if (!s) return nullptr;
    activeScene_ = s;
    for (Scene* o : old) UnloadSceneNow(o);
    // Hooks run by the unloads may have changed the active scene, so it is set again.
    activeScene_ = s;
    ActivateScene(s);
    return s;
}

void SceneManager::LoadScene(const std::string& name) {
    pendingSingleLoad_ = name;
    // A load asked for in frame 10 runs in the first scene phase where frameCount is at least 11.
    // Another request before then replaces this one.
    pendingSingleFrame_ = engine_.clock().frameCount;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, bool additive) {
    auto op = std::make_shared<AsyncOperation>();
    sceneOps_.push_back({name, additive, false, 0, engine_.clock().frameCount, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // An unknown name gives null, not a finished operation, so callers have to check the result.
    if (!GetSceneByName(name)) {
        LogError("UnloadSceneAsync: scene '" + name + "' is not loaded");
        return nullptr;
    }
    sceneOps_.push_back({name, false, true, 0, engine_.clock().frameCount, op});
    return op;
}

void SceneManager::DoSceneWork() {
    if (!pendingSingleLoad_.empty() && pendingSingleFrame_ < engine_.clock().frameCount) {
        // Objects made last frame start (and mark themselves persistent) first.
        engine_.RunPendingStarts();
        std::string name = std::move(pendingSingleLoad_);
        pendingSingleLoad_.clear();
        LoadSceneNow(name);
    }
    while (!sceneOps_.empty()) {
        PendingOp& p = sceneOps_.front();
        // An operation that a hook or callback queues during this loop carries the current frame
        // and so waits for a later one.
        if (p.requestedFrame >= engine_.clock().frameCount) break;
        if (p.unload) {
            if (Scene* s = GetSceneByName(p.name)) UnloadSceneNow(s);
            auto op = p.op;
            // Popped before Finish, with the operation held locally, so its callbacks can queue
            // more work.
            sceneOps_.pop_front();
            op->Finish();
            continue;
        }
        // Without a script the default of 3 frames applies, and progress goes 0.3, 0.6, 0.9.
        const LoadScript& script = loadScripts_.count(p.name) ? loadScripts_[p.name] : LoadScript{};
        bool wasReady = p.op->progress >= 0.9f - 1e-6f;
        if (!wasReady) {
            p.framesDone++;
            float prog;
            if (!script.progress.empty()) {
                // A script of 0.2, 0.5, 0.8 reports 0.2, 0.5 and then 0.9, because its last entry
                // is replaced by the ready mark.
                std::size_t i = std::min<std::size_t>(p.framesDone - 1, script.progress.size() - 1);
                prog = script.progress[i];
                if (static_cast<std::size_t>(p.framesDone) >= script.progress.size()) prog = 0.9f;
            } else {
                prog = 0.9f * std::min(1.0f, static_cast<float>(p.framesDone) / script.frames);
            }
            p.op->progress = std::min(prog, 0.9f);
        }
        if (p.op->progress < 0.9f - 1e-6f || !p.op->allowSceneActivation) break;
        // Moved out because the pop invalidates p, while the name and operation are still needed
        // below.
        PendingOp done = std::move(p);
        sceneOps_.pop_front();
        std::vector<Scene*> old = LoadedScenes();
        if (!done.additive) engine_.RunPendingStarts();
        Scene* s = BuildScene(done.name);
        if (s && !done.additive) {
            activeScene_ = s;
            for (Scene* o : old) UnloadSceneNow(o);
        }
        if (s) {
            // The newly activated scene becomes active, so objects its wake
            // creates live in it rather than in the scene that loaded it.
            activeScene_ = s;
            ActivateScene(s);
        }
        // Runs after a failed build too, so isDone alone does not mean the scene exists.
        done.op->Finish();
        // At most one queued load completes per phase, while due unloads ahead of it run back to
        // back.
        break;
    }
}

}  // namespace engine
