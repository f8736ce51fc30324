/*
 * Measures how far letter spacing moves the glyphs of a label. Each label is meshed once with the
 * component off and once with it on, and the tests compare the difference in x per vertex. Four
 * vertices make one glyph, so glyph n owns vertices 4n to 4n + 3.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/TextSpacing.h"

using namespace engine;

namespace {

class TextSpacingTest : public ::testing::Test {
protected:
    Engine engine;
    Text* text = nullptr;
    TextSpacing* spacing = nullptr;

    // Each call adds a new label and points text and spacing at it, so Shifts measures the latest
    // one.
    void Build(const std::string& s, TextAnchor a) {
        GameObject* go = engine.CreateObject("Label");
        text = go->AddComponent<Text>();
        RectTransform::SetSizeDelta(go->transform(), {1000, 200});
        text->SetText(s);
        text->SetAlignment(a);
        spacing = go->AddComponent<TextSpacing>();
        spacing->Spacing = 2;
    }
    // x shift of each mesh vertex between a build without and with spacing.
    std::vector<float> Shifts() {
        // The mesh is marked dirty after each toggle so that vertices() reflects the new state.
        // The result is as long as the shorter mesh, which is why callers check its size first.
        spacing->SetEnabled(false);
        text->SetVerticesDirty();
        std::vector<UIVertex> plain = text->vertices();
        spacing->SetEnabled(true);
        text->SetVerticesDirty();
        std::vector<UIVertex> spaced = text->vertices();
        std::vector<float> out;
        for (std::size_t i = 0; i < plain.size() && i < spaced.size(); ++i)
            out.push_back(spaced[i].position.x - plain[i].position.x);
        return out;
    }
};

TEST_F(TextSpacingTest, MovesTheThirdGlyphByTheAlignmentsAmount) {
    // "abcde": one line, c = 41 stream steps; third glyph is quad 2.
    struct Case {
        TextAnchor anchor;
        float third;
        float last;
    } cases[] = {
        {TextAnchor::UpperLeft, 4, 8},
        {TextAnchor::LowerLeft, 4, 8},
        {TextAnchor::MiddleCenter, -1, 3},
        {TextAnchor::UpperRight, -6, -2},
    };
    for (const auto& c : cases) {
        Build("abcde", c.anchor);
        std::vector<float> d = Shifts();
        ASSERT_EQ(d.size(), 20u);
        for (int k = 8; k < 12; ++k) EXPECT_FLOAT_EQ(d[k], c.third) << EnumName(c.anchor) << " vertex " << k;
        for (int k = 16; k < 20; ++k) EXPECT_FLOAT_EQ(d[k], c.last) << EnumName(c.anchor) << " vertex " << k;
        // Neighbouring glyphs are 2 apart, so the first is 4 behind the third: 0 for left, -5 for
        // centre, -10 for right.
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(d[k], c.third - 2 * 2) << EnumName(c.anchor);
    }
}

TEST_F(TextSpacingTest, EveryLineStartsItsOwnSpacing) {
    // Quads 0 to 2 are "abc", 3 is the line feed and 4 to 6 are "def", so "d" begins at vertex 16.
    Build("abc\ndef", TextAnchor::UpperLeft);
    std::vector<float> d = Shifts();
    ASSERT_EQ(d.size(), 28u);  // seven quads, the line feed included
    for (int k = 8; k < 12; ++k) EXPECT_FLOAT_EQ(d[k], 4) << "c";
    for (int k = 16; k < 20; ++k) EXPECT_FLOAT_EQ(d[k], 0) << "d starts line 1";
    for (int k = 24; k < 28; ++k) EXPECT_FLOAT_EQ(d[k], 4) << "f";
}

TEST_F(TextSpacingTest, WithoutATextItLogsAndLeavesTheMesh) {
    GameObject* go = engine.CreateObject("Bare");
    auto* ts = go->AddComponent<TextSpacing>();
    VertexHelper vh;
    UIVertex v;
    vh.AddQuad(v, v, v, v);
    LogSink::Get().Clear();
    // Called directly, as there is no Text here whose mesh build could call it.
    ts->ModifyMesh(vh);
    EXPECT_EQ(vh.vertices()[0], v);
    EXPECT_TRUE(LogSink::Get().Contains("Missing Text component", LogLevel::Error));
}

}  // namespace
