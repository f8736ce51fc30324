// Cost of copying a template tree (Instantiate) and of reading a scene
// document into live objects.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"

namespace {

using namespace engine;

// A small scene component: a few plain fields and one reference to another object.
struct BenchPart : Component {
    int count = 0;
    float weight = 1;
    std::string label;
    Vector3 offset;
    Ref<GameObject> link;
};

void RegisterBenchPart() {
    static const bool registered = [] {
        RegisterComponent<BenchPart>("BenchPart")
            .Field("count", &BenchPart::count)
            .Field("weight", &BenchPart::weight)
            .Field("label", &BenchPart::label)
            .Field("offset", &BenchPart::offset)
            .Field("link", &BenchPart::link);
        return true;
    }();
    (void)registered;
}

// Every scene load and unload appends a trace record; over thousands of
// iterations that is heap growth nobody asked to measure.
class TraceOff {
public:
    TraceOff() { Trace::Get().SetEnabled(false); }
    ~TraceOff() { Trace::Get().SetEnabled(true); }
    TraceOff(const TraceOff&) = delete;
    TraceOff& operator=(const TraceOff&) = delete;
};

int CountTree(const GameObject& o) {
    int n = 1;
    for (const auto& c : o.children()) n += CountTree(*c);
    return n;
}

// ---- Instantiate ----

// Shaped like a prop: a root, branches of ten parts, each part linked to the
// object it hangs from so the copy has inner references to remap.
std::unique_ptr<GameObject> MakeTemplate(int count) {
    auto root = std::make_unique<GameObject>("Crate");
    root->AddComponent<BenchPart>()->label = "root";
    GameObject* branch = root.get();
    for (int i = 1; i < count; ++i) {
        auto node = std::make_unique<GameObject>("Part" + std::to_string(i));
        node->transform()->SetLocalPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 0});
        auto* part = node->AddComponent<BenchPart>();
        part->count = i;
        part->weight = 0.5f * static_cast<float>(i);
        part->label = "part";
        part->offset = {1, 2, 3};
        const bool opensBranch = (i - 1) % 10 == 0;
        GameObject* parent = opensBranch ? root.get() : branch;
        part->link = Ref<GameObject>(parent);
        GameObject* raw = node.get();
        parent->AppendChildDetached(std::move(node));
        if (opensBranch) branch = raw;
    }
    return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    RegisterBenchPart();
    TraceOff traceOff;
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    auto tmpl = MakeTemplate(count);

    GameObject* probe = object::Instantiate(tmpl.get());
    const GameObject* probeChild = probe->children().front().get();
    const bool remapped = probeChild->GetComponent<BenchPart>()->link.Get() == probe;
    const bool complete = CountTree(*probe) == count;
    engine.DestroyImmediate(probe);
    engine.RunPendingStarts();
    if (!remapped || !complete) {
        state.SkipWithError("the copy is not a full copy of the template");
        return;
    }

    for (auto _ : state) {
        GameObject* copy = object::Instantiate(tmpl.get());
        benchmark::DoNotOptimize(copy);
        engine.DestroyImmediate(copy);
        // Each copy queued its Starts; running the queue drops the dead entries
        // so it does not grow across iterations.
        engine.RunPendingStarts();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["objects"] = count;
}

BENCHMARK(BM_InstantiateTemplate)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// ---- scene documents ----

Json MakeNode(int id, int linkTo) {
    Json fields = Json::object();
    fields["count"] = id;
    fields["weight"] = id * 0.25;
    fields["label"] = "prop";
    fields["offset"] = Json::array({1, 2, 3});
    fields["link"] = Json::object({{"ref", linkTo}});
    Json component = Json::object();
    component["type"] = "BenchPart";
    component["id"] = "c" + std::to_string(id);
    component["f"] = std::move(fields);

    Json node = Json::object();
    node["id"] = id;
    node["name"] = "Prop" + std::to_string(id);
    node["t"] = Json::object({{"p", Json::array({id % 40, id / 40, 0})},
                              {"r", Json::array({0, 0, (id * 7) % 360})},
                              {"s", Json::array({1, 1, 1})}});
    node["components"] = Json::array({std::move(component)});
    return node;
}

// `objects` nodes in roots of `perRoot` (the root and its children); every
// node's part links to its root, resolved after the whole file is read.
std::string MakeSceneText(int objects, int perRoot) {
    Json roots = Json::array();
    int id = 0;
    while (id < objects) {
        const int rootId = ++id;
        Json root = MakeNode(rootId, rootId);
        Json children = Json::array();
        for (int k = 1; k < perRoot && id < objects; ++k) children.push_back(MakeNode(++id, rootId));
        if (!children.empty()) root["children"] = std::move(children);
        roots.push_back(std::move(root));
    }
    Json doc = Json::object();
    doc["name"] = "Bench";
    doc["roots"] = std::move(roots);
    return doc.dump();
}

// An engine with a "Bench" scene built from generated text (parsed on each
// load, or parsed once up front) and an "Empty" scene to unload it with.
class SceneFixture {
public:
    SceneFixture(int objects, int perRoot, bool parseEachLoad)
        : objects_(objects), text_(MakeSceneText(objects, perRoot)) {
        RegisterBenchPart();
        if (!parseEachLoad) parsed_ = Json::parse(text_);
        engine_.RegisterSceneBuilder("Bench", [this, parseEachLoad](Scene& scene) {
            Json local;
            if (parseEachLoad) {
                local = Json::parse(text_, nullptr, false);
                if (local.is_discarded()) return false;
            }
            ReadContext ctx;
            ctx.file = "Bench";
            bool ok = SceneReader::BuildScene(scene, parseEachLoad ? local : parsed_, ctx);
            problems_ += ctx.problems.size();
            return ok;
        });
        engine_.RegisterSceneBuilder("Empty", [](Scene&) { return true; });
    }

    Scene* Load() { return engine_.LoadSceneNow("Bench"); }
    // Unloads the bench scene; running the start queue drops its dead entries.
    void Unload() {
        engine_.LoadSceneNow("Empty");
        engine_.RunPendingStarts();
    }

    // Loads once and checks every object arrived with its reference resolved.
    bool Check() {
        Scene* s = Load();
        bool ok = s != nullptr && problems_ == 0;
        int n = 0;
        if (ok) {
            for (const auto& r : s->roots()) {
                n += CountTree(*r);
                auto* part = r->GetComponent<BenchPart>();
                ok = ok && part && part->link.Get() == r.get();
            }
        }
        Unload();
        return ok && n == objects_;
    }

    const std::string& text() const { return text_; }

private:
    TraceOff traceOff_;
    Engine engine_;
    int objects_;
    std::string text_;
    Json parsed_;
    std::size_t problems_ = 0;
};

void SetSceneCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["objects"] = static_cast<double>(state.range(0));
    state.counters["perRoot"] = static_cast<double>(state.range(1));
}

// Parse, build and activate; the unload of the previous copy is not timed.
void BM_SceneParseAndBuild(benchmark::State& state) {
    SceneFixture fx(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    if (!fx.Check()) {
        state.SkipWithError("the generated scene did not load cleanly");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fx.Load());
        state.PauseTiming();
        fx.Unload();
        state.ResumeTiming();
    }
    SetSceneCounters(state);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fx.text().size()));
}

// The same split into its parts, to see where the time goes.
void BM_SceneParseOnly(benchmark::State& state) {
    const std::string text = MakeSceneText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        Json doc = Json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    SetSceneCounters(state);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_SceneBuildOnly(benchmark::State& state) {
    SceneFixture fx(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    if (!fx.Check()) {
        state.SkipWithError("the generated scene did not load cleanly");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fx.Load());
        state.PauseTiming();
        fx.Unload();
        state.ResumeTiming();
    }
    SetSceneCounters(state);
}

void BM_SceneUnload(benchmark::State& state) {
    SceneFixture fx(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    if (!fx.Check()) {
        state.SkipWithError("the generated scene did not load cleanly");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        fx.Load();
        state.ResumeTiming();
        fx.Unload();
    }
    SetSceneCounters(state);
}

// Roots of ten and a flat list of roots; the larger flat size shows how
// per-root costs grow.
void SceneShapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"objects", "perRoot"});
    b->Args({2000, 10})->Args({2000, 1})->Args({8000, 1});
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_SceneParseAndBuild)->Apply(SceneShapes);
BENCHMARK(BM_SceneParseOnly)->Apply(SceneShapes);
BENCHMARK(BM_SceneBuildOnly)->Apply(SceneShapes);
BENCHMARK(BM_SceneUnload)->Apply(SceneShapes);

}  // namespace
