/*
 * Finds files under the assets folder, turns them into shared assets through a table of kinds, and
 * keeps the results by kind and path. Loads by name, by type or by folder all end in LoadKind,
 * which asks the cache, the earlier failures and the stack of running loads before it looks at the
 * disk. Building a template can load further templates through LoadTemplateRef, so LoadKind is
 * re-entrant. Asynchronous requests wait in a list until Tick loads them in a later frame. Scene
 * files go straight to SceneReader and are not cached. The shared state has no locks, so loading
 * must stay on one thread.
 */
#include "engine/asset/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/asset/SceneReader.h"
#include "engine/data/FileIO.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string g_assetsRoot = "assets";

// A local static, so kinds can be registered from the static initializers of other files, whatever
// order those run in.
std::vector<AssetKind>& KindList() {
    static std::vector<AssetKind> kinds;
    return kinds;
}

// 32 shifted left by 20 bits is 33,554,432 bytes, or 32 MiB.
constexpr std::uintmax_t kMaxTextBytes = 32u << 20;

// Resources being loaded, innermost last; a load that meets its own key marks the loop.
struct LoadFrame {
    std::string key;
    bool inCycle = false;
};
std::vector<LoadFrame>& LoadStack() {
    static std::vector<LoadFrame> stack;
    return stack;
}

std::shared_ptr<Asset> LoadTextFile(const std::string& file, const std::string&) {
    auto t = std::make_shared<TextAsset>();
    if (ReadFileCapped(file, kMaxTextBytes, t->text) != FileReadResult::Ok) {
        LogError("Text asset too large or unreadable: " + file);
        return nullptr;
    }
    return t;
}

std::shared_ptr<Asset> LoadTemplateFile(const std::string& file, const std::string& resourcePath) {
    Json doc;
    if (!SceneReader::ReadJsonFile(file, doc)) return nullptr;
    ReadContext ctx;
    ctx.file = file;
    auto root = SceneReader::BuildTemplate(doc, ctx);
    // A tree may have been built and still be refused for going over a cap; it is then dropped
    // whole instead of being used in part.
    if (!root || ctx.refused) return nullptr;
    auto t = std::make_shared<TemplateAsset>();
    // A template's root carries the template's name, as copies are named after it.
    auto slash = resourcePath.rfind('/');
    // For "props/Crate" the root is named "Crate"; a path without a slash is used whole.
    root->SetName(slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1));
    t->root = std::move(root);
    return t;
}

// Runs on the first use of the kind table. RegisterAssetKind does not call it, so a kind
// registered earlier stands ahead of the built-in ones, and one that reuses a built-in name has to
// be registered after this has run, or it is replaced.
void EnsureBuiltinKinds() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterAssetKind({"template", {".prefab.json"}, LoadTemplateFile});
    RegisterAssetKind({"text", {".txt", ".csv", ".bytes", ".xml", ".json"}, LoadTextFile});
}

// Compound suffixes belong to their own kinds, never to plain ".json" text.
bool IsCompoundJson(const std::string& filename) {
    static const char* compound[] = {".prefab.json", ".scene.json", ".clip.json", ".skel.json", ".video.json",
                                     ".timeline.json", ".atlas.json", ".mat.json", ".sprite.json", ".arm.json"};
    for (const char* c : compound) {
        std::string s = c;
        // The length test has to come first: the sizes are unsigned, so "a.json" with 6 characters
        // minus ".prefab.json" with 12 would wrap to a huge offset.
        if (filename.size() >= s.size() && filename.compare(filename.size() - s.size(), s.size(), s) == 0) return true;
    }
    return false;
}
}  // namespace

void RegisterAssetKind(AssetKind kind) {
    auto& list = KindList();
    for (auto& k : list)
        if (k.kind == kind.kind) {
            // Replaces in place, so the kind keeps its turn in the order used when a load names no
            // kind.
            k = std::move(kind);
            return;
        }
    // This can move the whole list, while LoadAsset and LoadKind hold references into it. A kind's
    // load function must therefore not register kinds.
    list.push_back(std::move(kind));
}

const std::vector<AssetKind>& AssetKinds() {
    EnsureBuiltinKinds();
    return KindList();
}

Resources::Resources(Engine& engine) : engine_(engine) {
    EnsureBuiltinKinds();
    // The callback keeps a raw pointer to this object, so the service must live as long as the
    // engine can still run its systems.
    engine.AddSystem(Phase::SceneWork, [this] { Tick(); });
}

Resources& Resources::Get() { return Engine::Current().GetService<Resources>(); }

// Cache keys do not contain the root, so paths already loaded keep their old results. Set it
// before the first load.
void Resources::SetAssetsRoot(const std::string& dir) { g_assetsRoot = dir; }
const std::string& Resources::AssetsRoot() { return g_assetsRoot; }
std::string Resources::ResourceRoot() { return g_assetsRoot + "/Resources"; }

bool Resources::SafeResourcePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    // File functions that take C strings stop at a null character, so the file opened could differ
    // from the path checked here.
    if (path.find('\0') != std::string::npos) return false;
    std::stringstream ss(path);
    std::string part;
    // Whole parts are compared: "a/../b" is refused, while "a..b" is an ordinary name.
    while (std::getline(ss, part, '/'))
        if (part == ".." || part == ".") return false;
    return true;
}

std::shared_ptr<Asset> Resources::LoadKind(const AssetKind& k, const std::string& path, bool quiet) {
    // The kind is part of the key, so a text and a template may share one path, as "text:ui/Menu"
    // and "template:ui/Menu".
    std::string key = k.kind + ":" + path;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // A file that failed once fails again; retrying would rebuild a refused fan-out at every use.
    if (failed_.count(key)) return nullptr;
    // A template that names itself, directly or through others, would otherwise recurse forever:
    // every file on the loop fails.
    auto& loading = LoadStack();
    // If X places A, A places B and B places A, the stack is X, A, B when A comes up again. The
    // match is at index 1, so A and B are marked and the log shows "A -> B -> A". X is not on the
    // loop and is not marked.
    for (std::size_t i = 0; i < loading.size(); ++i) {
        if (loading[i].key != key) continue;
        std::string chain;
        for (std::size_t j = i; j < loading.size(); ++j) {
            loading[j].inCycle = true;
            chain += loading[j].key.substr(loading[j].key.find(':') + 1) + " -> ";
        }
        LogError("Resources place each other in a cycle: " + chain + path);
        return nullptr;
    }
    // Checked after the cycle search, so a loop is reported as a loop. The failure is not
    // remembered, because the same file may load well when reached through fewer levels.
    if (loading.size() >= kMaxLoadNesting) {
        LogError("Resources nest more than " + std::to_string(kMaxLoadNesting) + " files deep at " + path);
        return nullptr;
    }
    // Suffixes are tried in the order registered and the first existing file decides: with both
    // notes.txt and notes.csv present, "notes" loads the .txt file.
    for (const auto& suffix : k.suffixes) {
        std::string file = ResourceRoot() + "/" + path + suffix;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;  // error_code form: a looping link is just absent
        // Without this, asking for text at "ui/Main.prefab" would find "ui/Main.prefab.json" and
        // load a template file as plain text.
        if (suffix == ".json" && IsCompoundJson(path + suffix)) continue;
        loading.push_back({key});
        auto a = k.load(file, path);
        // Nested loads pop their own frames, so the last frame is this one again. It is read
        // through back() because the vector may have moved while they ran.
        bool inCycle = loading.back().inCycle;
        loading.pop_back();
        // The load may have produced an asset, but one whose reference back into the loop came out
        // null, so it is discarded.
        if (inCycle) a = nullptr;
        if (!a) {
            LogError("Resource failed to load: " + file);
            failed_.insert(key);
            return nullptr;
        }
        auto slash = path.rfind('/');
        a->name = slash == std::string::npos ? path : path.substr(slash + 1);
        a->path = path;
        // Stored only after loading has finished, which is why a file that is still loading has to
        // be caught by the stack and not by the cache.
        cache_[key] = a;
        return a;
    }
    (void)quiet;
    // No file was found for any suffix. This is not recorded as a failure, so a file added later
    // is picked up by the next call.
    return nullptr;
}

std::shared_ptr<Asset> Resources::LoadAsset(const std::string& path, const std::string& kind) {
    if (!SafeResourcePath(path)) {
        LogError("Resource path refused: " + path);
        return nullptr;
    }
    for (const auto& k : AssetKinds()) {
        // Without a kind, each one is tried in registration order until a load succeeds.
        if (!kind.empty() && k.kind != kind) continue;
        if (auto a = LoadKind(k, path, true)) return a;
    }
    LogWarning("Resource not found: " + path + (kind.empty() ? "" : " (" + kind + ")"));
    return nullptr;
}

std::shared_ptr<Asset> Resources::LoadTyped(const std::string& path,
                                            const std::function<bool(const std::shared_ptr<Asset>&)>& ok) {
    if (!SafeResourcePath(path)) {
        LogError("Resource path refused: " + path);
        return nullptr;
    }
    // An asset that loads but is not accepted by ok stays cached, and the search goes on with the
    // next kind.
    for (const auto& k : AssetKinds())
        if (auto a = LoadKind(k, path, true))
            if (ok(a)) return a;
    LogWarning("Resource not found: " + path);
    return nullptr;
}

// The kind must be given exactly as registered, since failures are recorded under the kind that
// was tried.
bool Resources::LoadFailed(const std::string& path, const std::string& kind) const {
    return failed_.count(kind + ":" + path) != 0;
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    auto t = std::dynamic_pointer_cast<TemplateAsset>(LoadAsset(path, "template"));
    // The tree outlives the local pointer because cache_ also holds the asset, for as long as this
    // service exists.
    return t ? t->root.get() : nullptr;
}

std::vector<std::shared_ptr<Asset>> Resources::LoadAll(const std::string& folder, const std::string& kind) {
    std::vector<std::shared_ptr<Asset>> out;
    if (!folder.empty() && !SafeResourcePath(folder)) {
        LogError("Resource folder refused: " + folder);
        return out;
    }
    const AssetKind* k = nullptr;
    for (const auto& kk : AssetKinds())
        if (kk.kind == kind) k = &kk;
    if (!k) {
        LogError("LoadAll: unknown asset kind " + kind);
        return out;
    }
    std::string dir = ResourceRoot() + (folder.empty() ? "" : "/" + folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<std::string> paths;
    // The error_code forms keep an unreadable folder from throwing. The walk then ends, and the
    // files found up to that point are still loaded.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        // Taken relative to the resource root and not to the folder, so the result is the same
        // path, and the same cache key, that LoadAsset would use. The generic form has forward
        // slashes on every platform.
        std::string rel = fs::relative(it->path(), ResourceRoot(), fileEc).generic_string();
        for (const auto& suffix : k->suffixes) {
            if (rel.size() > suffix.size() && rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0) {
                if (suffix == ".json" && IsCompoundJson(rel)) continue;
                paths.push_back(rel.substr(0, rel.size() - suffix.size()));
                break;
            }
        }
    }
    // Directory order is unspecified; sorting makes the result the same on each run.
    std::sort(paths.begin(), paths.end());
    // Files that differ only in suffix, such as a.txt and a.csv, give the same path, and LoadKind
    // would return the same asset for both.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    for (const auto& p : paths)
        if (auto a = LoadKind(*k, p, false)) out.push_back(a);
    return out;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, const std::string& kind) {
    auto req = std::make_shared<ResourceRequest>();
    // The latency is at least 1, so a request made in frame 100 is due in frame 101 at the
    // earliest.
    pending_.push_back({req, path, kind, engine_.clock().frameCount + latency_});
    return req;
}

void Resources::Tick() {
    if (pending_.empty()) return;
    long long now = engine_.clock().frameCount;
    // The list is taken out first because loading or finishing a request may call LoadAsync, which
    // appends to pending_ and would disturb the loop.
    auto list = std::move(pending_);
    pending_.clear();
    for (auto& p : list) {
        if (p.due > now) {
            pending_.push_back(std::move(p));
            continue;
        }
        p.req->asset = LoadAsset(p.path, p.kind);
        // Runs after the asset is set, so whoever waits can read it at once. A failed load
        // finishes too, with a null asset.
        p.req->Finish();
    }
}

bool Resources::LoadSceneFile(Scene& scene) {
    std::string file = g_assetsRoot + "/Scenes/" + scene.name() + ".scene.json";
    Json doc;
    // An unreadable file is given up here, before anything is built into the scene.
    if (!SceneReader::ReadJsonFile(file, doc)) return false;
    ReadContext ctx;
    ctx.file = file;
    return SceneReader::BuildScene(scene, doc, ctx);
}

void Resources::InstallSceneLoader(Engine& engine) {
    Engine* e = &engine;
    // The service is looked up at each scene load, so it does not have to exist when the loader is
    // installed. The engine pointer is captured and must stay valid.
    engine.SetSceneLoader([e](Scene& s) { return e->GetService<Resources>().LoadSceneFile(s); });
}

// ---- references from scene data ----

std::shared_ptr<Asset> LoadAssetRef(const Json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
        ctx.Problem("asset reference must be {\"asset\": path, \"kind\": k}");
        return nullptr;
    }
    std::string kind = j.contains("kind") && j["kind"].is_string() ? j["kind"].get<std::string>() : "";
    // Resources::Get needs a current engine. Without one the reference stays unresolved and no
    // problem is added.
    if (!Engine::HasCurrent()) return nullptr;
    auto a = Resources::Get().LoadAsset(j["asset"].get<std::string>(), kind);
    if (!a) ctx.Problem("missing asset " + j["asset"].get<std::string>());
    return a;
}

GameObject* LoadTemplateRef(const Json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
        ctx.Problem("template reference must be {\"asset\": path}");
        return nullptr;
    }
    if (!Engine::HasCurrent()) return nullptr;
    GameObject* t = Resources::Get().LoadTemplate(j["asset"].get<std::string>());
    // Also reached when the file exists but was refused or is part of a cycle, since LoadTemplate
    // gives null for those as well.
    if (!t) ctx.Problem("missing template " + j["asset"].get<std::string>());
    return t;
}

}  // namespace engine
