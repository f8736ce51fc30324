/*
 * Stores stroke templates by key and scores the collected points against one of them. Bundled
 * templates are read before the files in the persistent folder, and Keep lets the first entry of a
 * key stand, so a file cannot replace a bundled one. Points pile up over all strokes until
 * ClearClick, so a second try is judged together with the first.
 */
#include "props/Demo1.h"

#include "engine/asset/Asset.h"
#include "engine/asset/Resources.h"
#include "engine/data/AppPaths.h"
#include "engine/data/Files.h"
#include "engine/gesture/GestureTemplateReader.h"
#include "engine/log/Log.h"
#include "engine/text/Strings.h"

// "circle-01" gives "circle"; without a '-' find returns npos and the whole name is the key.
std::string Demo1::KeyOf(const std::string& name) { return name.substr(0, name.find('-')); }

void Demo1::Start() { LoadTemplates(); }

void Demo1::Keep(std::string key, engine::GestureTemplate t) {
    if (!trainingSet.emplace(std::move(key), std::move(t)).second)
        engine::LogWarning("Demo1: a second template under one key is ignored");
}

void Demo1::LoadTemplates() {
    for (const auto& text : engine::Resources::Get().LoadAll<engine::TextAsset>(kGestureFolder, "text")) {
        std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text->text.data()), text->text.size());
        if (auto t = engine::ReadGestureTemplate(bytes, text->path)) Keep(KeyOf(text->name), std::move(*t));
    }
    // Outside input: the reader caps the size and refuses declared entities;
    // a file that fails is skipped with its own log line.
    for (const auto& path : engine::Directory::GetFiles(engine::AppPaths::Get().PersistentDataPath(), "*.xml"))
        if (auto t = engine::ReadGestureTemplateFile(path)) Keep(KeyOf(path), std::move(*t));
}

// A point at (100, 250) in stroke 0 is stored as (100, -250, 0).
void Demo1::AddPoint(engine::Vector2 screenPos) { points.push_back({screenPos.x, -screenPos.y, strokeId}); }

void Demo1::RecognizeClick(const std::string& name, CallBack<float> onRecognized) {
    if (points.empty()) return;
    auto it = trainingSet.find(name);
    if (it == trainingSet.end()) {
        engine::LogWarning("Demo1: no template under \"" + name + "\"; nothing is recognised");
        return;
    }
    engine::GestureResult r = engine::PointCloudRecognizer::Classify(points, {it->second});
    if (r.name.empty()) return;  // the recognizer logged why the drawing is unusable
    engine::LogInfo(r.name + " " + engine::FormatFloat(static_cast<float>(r.score)));
    InvokeCallBack(onRecognized, static_cast<float>(r.score));
}

void Demo1::ClearClick() {
    points.clear();
    // The next AddStrokeId makes this 0, so a press must come before the first point.
    strokeId = -1;
}
