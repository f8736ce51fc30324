/*
 * Checks that a hint object shows either its Chinese or its English list, following the system
 * language. Each test fills both lists, steps one frame so the component can act, then reads the
 * active flags. The language and the cached answer to it are global, so they are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "frame/DontDestory.h"
#include "frame/SetHintLanguage.h"

using namespace engine;

namespace {

class SetHintLanguageTest : public ::testing::Test {
protected:
    Engine engine;
    void SetUp() override { Preferences::Install(nullptr); DontDestory::ResetIszhCache(); }
    void TearDown() override {
        AppInfo::Get().systemLanguage = "English";
        DontDestory::ResetIszhCache();
    }
    std::vector<Ref<GameObject>> Objects(int n, const char* prefix) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(engine.CreateObject(prefix + std::to_string(i)));
        return out;
    }
    SetHintLanguage* Make(int zh, int en) {
        GameObject* go = engine.CreateObject("Hints");
        auto* h = go->AddComponent<SetHintLanguage>();
        // Filled before the first step, because the component reads the lists during that frame.
        h->chineses = Objects(zh, "zh");
        h->englishs = Objects(en, "en");
        return h;
    }
};

TEST_F(SetHintLanguageTest, ShowsTheSystemLanguagesSide) {
    for (const char* lang : {"ChineseSimplified", "English"}) {
        AppInfo::Get().systemLanguage = lang;
        // Without this reset the second pass could reuse the answer cached for the first language.
        DontDestory::ResetIszhCache();
        bool zh = std::string(lang) != "English";
        SetHintLanguage* h = Make(2, 2);
        engine.Step(1.0f / 60);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(h->chineses[i]->activeSelf(), zh) << lang;
            EXPECT_EQ(h->englishs[i]->activeSelf(), !zh) << lang;
        }
    }
}

TEST_F(SetHintLanguageTest, MismatchedListsChangeNothingAndLog) {
    // Cleared so that an error logged earlier cannot satisfy the last check.
    LogSink::Get().Clear();
    SetHintLanguage* h = Make(3, 2);
    engine.Step(1.0f / 60);
    // Objects start active, so both lists still being on means that neither side was switched.
    for (auto& o : h->chineses) EXPECT_TRUE(o->activeSelf());
    for (auto& o : h->englishs) EXPECT_TRUE(o->activeSelf());
    EXPECT_TRUE(LogSink::Get().Contains("中英文个数不一样", LogLevel::Error));
}

}  // namespace
