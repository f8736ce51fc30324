// Scene and template files: parse, build as a template and as a scene (not activated), then copy.
#include "app/Registration.h"
#include "engine/asset/Resources.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/data/JsonRead.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* engine = [] {
        app::RegisterGameComponents();
        engine::Trace::Get().SetEnabled(false);
        auto* e = new engine::Engine();
        e->RegisterSceneBuilder("empty", [](engine::Scene&) { return true; });
        engine::Resources::SetAssetsRoot(PP_FIXTURES_DIR "/assets");
        return e;
    }();
    engine::Json doc;
    if (engine::ParseUntrustedJson(fuzz::Text(data, size), doc)) {
        engine::ReadContext templateCtx;
        templateCtx.file = "fuzz.prefab.json";
        if (auto root = engine::SceneReader::BuildTemplate(doc, templateCtx)) {
            engine::CopyContext copy;
            engine::SceneReader::Clone(*root, copy);
        }
        // As the validator and a scene load do: build, activate, then unload by loading an empty scene.
        engine::ReadContext sceneCtx;
        sceneCtx.file = "fuzz.scene.json";
        engine->RegisterSceneBuilder("fuzz", [&](engine::Scene& s) { return engine::SceneReader::BuildScene(s, doc, sceneCtx); });
        engine->LoadSceneNow("fuzz");
        engine->LoadSceneNow("empty");
    }
    fuzz::DropLogs();
    return 0;
}
