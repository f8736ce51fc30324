// Resource loading by path under the resource root (<assets>/Resources),
// and scene files under <assets>/Scenes. Paths have no suffix; the kind
// picks among same-named files.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

// A template file's tree, kept outside every scene and never activated.
class TemplateAsset : public Asset {
public:
    std::unique_ptr<GameObject> root;
};

class ResourceRequest : public AsyncOperation {
public:
    std::shared_ptr<Asset> asset;
};

class Resources : public Service {
public:
    explicit Resources(Engine& engine);
    static Resources& Get();

    // The assets folder; resources live in its "Resources" subfolder.
    static void SetAssetsRoot(const std::string& dir);
    static const std::string& AssetsRoot();
    static std::string ResourceRoot();

    // A missing path logs and returns none; repeated loads return the same asset.
    std::shared_ptr<Asset> LoadAsset(const std::string& path, const std::string& kind = {});
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadTyped(path, [](const std::shared_ptr<Asset>& a) {
            return std::dynamic_pointer_cast<T>(a) != nullptr;
        }));
    }
    // The root of a template file, or none.
    GameObject* LoadTemplate(const std::string& path);
    // True when the file exists but did not load (malformed, over a cap, part of a cycle).
    bool LoadFailed(const std::string& path, const std::string& kind) const;
    // Files loading inside one another (templates placing templates) at most this deep.
    static constexpr std::size_t kMaxLoadNesting = 32;
    // Every asset of the kind in the folder and its subfolders, sorted by path.
    std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& folder, const std::string& kind);
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder, const std::string& kind) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& a : LoadAll(folder, kind))
            if (auto t = std::dynamic_pointer_cast<T>(a)) out.push_back(t);
        return out;
    }
    // Completes in a later frame, never inside the call.
    std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, const std::string& kind = {});
    void SetAsyncLatency(int frames) { latency_ = frames < 1 ? 1 : frames; }

    // Reads "<assets>/Scenes/<name>.scene.json" into the scene.
    bool LoadSceneFile(Scene& scene);
    // Installs the scene-file loader on the engine.
    static void InstallSceneLoader(Engine& engine);

    static bool SafeResourcePath(const std::string& path);

private:
    std::shared_ptr<Asset> LoadTyped(const std::string& path, const std::function<bool(const std::shared_ptr<Asset>&)>& ok);
    std::shared_ptr<Asset> LoadKind(const AssetKind& k, const std::string& path, bool quiet);
    void Tick();
    struct Pending {
        std::shared_ptr<ResourceRequest> req;
        std::string path, kind;
        long long due;
    };
    std::vector<Pending> pending_;
    std::map<std::string, std::shared_ptr<Asset>> cache_;
    std::set<std::string> failed_;
    int latency_ = 1;
    Engine& engine_;
};

const std::vector<AssetKind>& AssetKinds();

}  // namespace engine
