/*
 * Checks which system languages Iszh takes for Chinese, and that it keeps its first answer until
 * the cache is reset. The language and the cached answer are both global, so the fixture resets
 * them before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/data/AppInfo.h"
#include "frame/DontDestory.h"

namespace {

class DontDestoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppInfo::Reset();
        DontDestory::ResetIszhCache();
    }
    void TearDown() override {
        engine::AppInfo::Reset();
        DontDestory::ResetIszhCache();
    }
};

TEST_F(DontDestoryTest, IszhForChineseSystemLanguagesOnly) {
    struct Row {
        const char* language;
        bool zh;
    };
    // The names must match exactly, so "chinese" in lower case is not accepted.
    const Row rows[] = {{"Chinese", true},  {"ChineseSimplified", true}, {"ChineseTraditional", true},
                        {"English", false}, {"Japanese", false},         {"chinese", false},
                        {"", false}};
    for (const Row& r : rows) {
        engine::AppInfo::Get().systemLanguage = r.language;
        // Without this, the rows after the first would get the first row's answer.
        DontDestory::ResetIszhCache();
        EXPECT_EQ(DontDestory::Iszh(), r.zh) << '"' << r.language << '"';
    }
}

TEST_F(DontDestoryTest, IszhIsReadOncePerRun) {
    engine::AppInfo::Get().systemLanguage = "ChineseSimplified";
    EXPECT_TRUE(DontDestory::Iszh());
    engine::AppInfo::Get().systemLanguage = "English";
    EXPECT_TRUE(DontDestory::Iszh()) << "a language change during the run is not picked up";
    DontDestory::ResetIszhCache();
    EXPECT_FALSE(DontDestory::Iszh());
}

}  // namespace
