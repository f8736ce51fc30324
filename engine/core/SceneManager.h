// Scene loading and unloading for one engine: the loaded scenes in load
// order, the persistent scene, the builders and loader that fill a scene,
// scripted load progress and the queued asynchronous operations. The engine
// owns it and forwards its public scene calls here.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;

class SceneManager {
public:
    using SceneBuilder = std::function<bool(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterSceneBuilder(const std::string& name, SceneBuilder builder);
    void SetSceneLoader(SceneBuilder loader) { sceneLoader_ = std::move(loader); }
    Scene* LoadSceneNow(const std::string& name);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, bool additive);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    void ScriptSceneLoad(const std::string& name, int frames, std::vector<float> progress);
    Scene* GetActiveScene() const { return activeScene_; }
    bool SetActiveScene(const std::string& name);
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;
    Scene* persistentScene() const { return persistent_.get(); }

    // Loaded scenes in load order (the persistent scene is not among them).
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    // The active scene, or a new empty one made active when there is none.
    Scene& ActiveOrUntitled();
    // Scene phase of the frame: the pending single load, then queued operations.
    void DoSceneWork();
    // Frees every scene without hooks (engine teardown).
    void Clear();

private:
    Scene* BuildScene(const std::string& name);
    void ActivateScene(Scene* scene);
    void UnloadSceneNow(Scene* scene);

    Engine& engine_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    SceneBuilder sceneLoader_;
    struct LoadScript {
        int frames = 3;
        std::vector<float> progress;
    };
    std::map<std::string, LoadScript> loadScripts_;
    struct PendingOp {
        std::string name;
        bool additive = false;
        bool unload = false;
        int framesDone = 0;
        long long requestedFrame = 0;
        std::shared_ptr<AsyncOperation> op;
    };
    std::deque<PendingOp> sceneOps_;
    std::string pendingSingleLoad_;
    long long pendingSingleFrame_ = -1;
};

}  // namespace engine
