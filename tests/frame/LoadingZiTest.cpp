/*
 * Checks which hint picture is shown for several system languages and for empty picture lists.
 * Each case builds its own engine, switches the object on four times and tests only the prefix of
 * the sprite's name, as any picture from the right list will do.
 */
#include "frame/LoadingZi.h"

#include <gtest/gtest.h>

#include "engine/data/AppInfo.h"
#include "engine/data/Preferences.h"
#include "frame/DontDestory.h"

using namespace engine;

namespace {

std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

TEST(LoadingZiTest, PicksFromTheSystemLanguagesListOrKeepsThePicture) {
    struct Case {
        const char* language;
        bool zhEmpty;
        bool enEmpty;
        const char* expectPrefix;
    };
    // An empty list does not fall back to the other language: ChineseTraditional without zh
    // pictures keeps the scene's picture, although three en pictures are there.
    const Case cases[] = {
        {"ChineseSimplified", false, false, "zh"},
        {"Chinese", false, true, "zh"},
        {"English", false, false, "en"},
        {"English", false, true, "scene"},
        {"ChineseTraditional", true, false, "scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.zhEmpty ? " zh empty" : "") + (c.enEmpty ? " en empty" : ""));
        Engine e;
        Preferences::Install(nullptr);
        AppInfo::Get().systemLanguage = c.language;
        // The language answer is cached outside the engine, so a case would otherwise see the one
        // before it.
        DontDestory::ResetIszhCache();
        GameObject* obj = e.CreateObject("hint");
        obj->SetActive(false);
        auto* sr = obj->AddComponent<SpriteRenderer>();
        sr->SetSprite(MakeSprite("scene"));
        auto* zi = obj->AddComponent<LoadingZi>();
        if (!c.zhEmpty) zi->hint_zh = {MakeSprite("zh0"), MakeSprite("zh1")};
        if (!c.enEmpty) zi->hint_en = {MakeSprite("en0"), MakeSprite("en1"), MakeSprite("en2")};
        for (int shown = 0; shown < 4; ++shown) {
            obj->SetActive(true);
            ASSERT_TRUE(sr->sprite());
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            EXPECT_EQ(sr->sprite()->name.rfind(c.expectPrefix, 0), 0u) << sr->sprite()->name;
            obj->SetActive(false);
        }
    }
    // Keeps the last case's language from reaching later tests.
    DontDestory::ResetIszhCache();
}

}  // namespace
