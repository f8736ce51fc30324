// Shared set-up of the render tests: an engine, a scratch assets folder and
// small pictures written as real PNG files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/asset/Resources.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"

namespace render_test {

namespace fs = std::filesystem;

// Points the asset root, which the whole process shares, at a scratch folder for the length of one
// test and then puts the old root back. A derived fixture that overrides SetUp must call this one
// first, or dir and previousRoot stay empty.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterRenderTypes();
        // Process id and test name together keep test processes that run at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("pp_render_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown may have left files under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources");
        // Must be read before SetAssetsRoot, or TearDown would restore the scratch folder.
        previousRoot = engine::Resources::AssetsRoot();
        engine::Resources::SetAssetsRoot(dir.string());
        engine::LogSink::Get().Clear();
    }
    void TearDown() override {
        engine::Resources::SetAssetsRoot(previousRoot);
        fs::remove_all(dir);
    }

    // Writes under the scratch folder; returns the full path.
    std::string Write(const std::string& rel, const std::string& bytes) {
        fs::path p = dir / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file is written out
        // before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string WriteResource(const std::string& rel, const std::string& bytes) { return Write("Resources/" + rel, bytes); }

    static std::string AsString(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

    // A w x h picture whose pixel (x, y) (from the bottom) is colour(x, y).
    template <class F>
    static std::shared_ptr<engine::Texture2D> Picture(int w, int h, F colour) {
        auto t = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->SetPixel(x, y, colour(x, y));
        // Pixels that were set show up in rendering only after Apply.
        t->Apply();
        return t;
    }

    // Matches a part of the text on lines of Error level only; Logged takes a line of any level.
    static bool LoggedError(const std::string& part) {
        for (const auto& l : engine::LogSink::Get().Lines())
            if (l.level == engine::LogLevel::Error && l.text.find(part) != std::string::npos) return true;
        return false;
    }
    static bool Logged(const std::string& part) {
        for (const auto& l : engine::LogSink::Get().Lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Engine engine;
    fs::path dir;
    std::string previousRoot;
};

}  // namespace render_test
