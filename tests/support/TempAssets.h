// A test's own assets folder: made fresh under the temporary directory,
// installed as the assets root for the test, and removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset/Resources.h"
#include "engine/core/Engine.h"
#include "tests/support/TestPaths.h"

class TempAssets {
public:
    explicit TempAssets(const std::string& prefix)
        : dir(UniqueTestPath(prefix)),
          savedRoot_(engine::Resources::AssetsRoot()) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Resources");
        engine::Resources::SetAssetsRoot(dir.string());
    }
    ~TempAssets() {
        engine::Resources::SetAssetsRoot(savedRoot_);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // `rel` is a resource path such as "Sounds/click1".
    void Clip(const std::string& rel, double seconds) const {
        Write(rel + ".clip.json", "{\"length\": " + std::to_string(seconds) + "}");
    }
    // A template file under the resource root, e.g. "Food/apple".
    void Template(const std::string& rel, const std::string& json) const {
        Write(rel + ".prefab.json", json);
    }

    const std::filesystem::path dir;

private:
    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::path p = dir / "Resources" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    std::string savedRoot_;
};

// Creates an object at the top level of the active scene or under `parent`.
inline engine::GameObject* MakeObject(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine::Engine::Current().CreateObject(name, parent ? parent->transform() : nullptr);
}
