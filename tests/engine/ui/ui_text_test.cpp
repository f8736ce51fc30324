#include "tests/engine/ui/UiTestKit.h"

using namespace ui_test;

namespace {

// Moves stream vertices and writes them back through the quad map, recording each call.
class StreamShifter : public Component, public IMeshModifier {
public:
    // Goes up once per mesh rebuild while the modifier is enabled, which lets a test tell a
    // rebuild from a cached read.
    int calls = 0;
    // Stays -1 until the first call, so an empty stream (0) differs from no call at all.
    int streamSize = -1;
    std::vector<int> indices;  // stream indices to move; empty moves all
    void ModifyMesh(VertexHelper& vh) override {
        ++calls;
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        streamSize = static_cast<int>(stream.size());
        for (int j = 0; j < streamSize; ++j)
            if (indices.empty() || std::find(indices.begin(), indices.end(), j) != indices.end())
                stream[static_cast<std::size_t>(j)].position.x += 1000;
        // The stream is a copy; without this call the shifted positions would not reach the mesh.
        vh.WriteBackStream(stream);
    }
};

}  // namespace

class UiTextTest : public UiFixture {
protected:
    Text* label = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        label = Element("Label", nullptr, {0, 0}, {200, 100})->AddComponent<Text>();
        label->SetFontSize(20);
    }
    // Glyph g owns the vertices 4g to 4g + 3, and the first of them is its upper left corner,
    // which gives both the left and the top.
    float GlyphLeft(int g) { return label->vertices()[static_cast<std::size_t>(4 * g)].position.x; }
    float GlyphTop(int g) { return label->vertices()[static_cast<std::size_t>(4 * g)].position.y; }
};

TEST_F(UiTextTest, OneQuadPerDisplayedCharacterNoneForTags) {
    struct Case {
        const char* text;
        bool rich;
        int glyphs;
    };
    // Tags vanish only when they are understood. An unmatched closing tag, an unknown tag or an
    // unknown colour is shown as typed: "<color=nope>x</color>" gives 12 + 1 + 8 = 21 quads.
    // Carriage returns and line feeds count as characters, and a Chinese character counts once
    // however many bytes it takes.
    const Case cases[] = {
        {"", true, 0},
        {"abc", true, 3},
        {"a b", true, 3},
        {"a\nb", true, 3},
        {"a\r\nb\n", true, 5},
        {"<b>hi</b>", true, 2},
        {"<color=blue>ab</color> c", true, 4},
        {"<color=#ff000080>x</color><size=30>y</size>", true, 2},
        {"<b>hi</b>", false, 9},
        {"</b>x", true, 5},
        {"<foo>x", true, 6},
        {"<color=nope>x</color>", true, 21},
        {"a<b", true, 3},
        {"你好 ok", true, 5},
    };
    for (const auto& c : cases) {
        label->SetSupportRichText(c.rich);
        label->SetText(c.text);
        EXPECT_EQ(label->glyphCount(), c.glyphs) << c.text;
        EXPECT_EQ(label->vertices().size(), static_cast<std::size_t>(4 * c.glyphs)) << c.text;
    }
}

TEST_F(UiTextTest, FixedAdvanceZeroWidthLineFeedsAndLineHeight) {
    // The line feed is glyph 2, so the second line starts with glyph 3, and five glyphs give 20
    // vertices.
    label->SetText("ab\ncd");
    const auto& v = label->vertices();
    ASSERT_EQ(v.size(), 20u);
    EXPECT_FLOAT_EQ(GlyphLeft(0), -100);
    EXPECT_FLOAT_EQ(GlyphLeft(1), -90);
    // Vertices 8 and 9 are the left and right upper corners of glyph 2.
    EXPECT_FLOAT_EQ(v[8].position.x, v[9].position.x) << "the line feed has no width";
    EXPECT_FLOAT_EQ(GlyphLeft(3), -100);
    EXPECT_FLOAT_EQ(GlyphTop(3), GlyphTop(0) - 20);
    EXPECT_EQ(label->lineCount(), 2);
    label->SetLineSpacing(1.5f);
    EXPECT_FLOAT_EQ(GlyphTop(3), GlyphTop(0) - 30);
    label->SetText("<size=40>A</size>b\nc");
    EXPECT_FLOAT_EQ(GlyphLeft(1), -80) << "a size tag changes the advance";
    EXPECT_FLOAT_EQ(GlyphTop(3), GlyphTop(0) - 60) << "the line is as tall as its largest glyph";
    label->SetText("<color=blue>a</color>b");
    EXPECT_EQ(label->vertices()[0].color, Color(0, 0, 1, 1));
    EXPECT_EQ(label->vertices()[4].color, label->color());
}

TEST_F(UiTextTest, WrapsAtTheLabelWidth) {
    label->transform()->rect()->sizeDelta = {100, 100};  // ten glyphs of 10
    label->SetText("hello wonderful world");
    ASSERT_EQ(label->lineCount(), 3);
    EXPECT_EQ(label->lines()[0].glyphCount, 6) << "\"hello \" keeps its space";
    EXPECT_EQ(label->lines()[1].glyphCount, 10) << "\"wonderful \"";
    // Glyphs 0 to 5 are "hello ", so glyph 6 is the w, and the left edge of a label 100 wide is at
    // -50.
    EXPECT_FLOAT_EQ(GlyphLeft(6), -50) << "the wrapped word starts the line";
    label->SetText("abcdefghijklmn");
    ASSERT_EQ(label->lineCount(), 2) << "a word longer than the line breaks between characters";
    EXPECT_EQ(label->lines()[0].glyphCount, 10);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(label->lineCount(), 1);
    // The preferred width is that of the unwrapped text, 14 × 10, and may exceed the label.
    EXPECT_FLOAT_EQ(label->preferredWidth(), 140);
}

TEST_F(UiTextTest, LinesBelowTheLabelAreDroppedWhenTruncating) {
    // A height of 45 holds two lines of 20; the third would end at 60.
    label->transform()->rect()->sizeDelta = {200, 45};
    label->SetText("one\ntwo\nthree");
    EXPECT_EQ(label->lineCount(), 2);
    EXPECT_EQ(label->glyphCount(), 8) << "\"one\\n\" and \"two\\n\"";
    label->SetVerticalOverflow(VerticalWrapMode::Overflow);
    // With overflow allowed the third line returns: 4 + 4 + 5 glyphs, line feeds included.
    EXPECT_EQ(label->glyphCount(), 13);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 60);
}

TEST_F(UiTextTest, NineAlignments) {
    struct Case {
        TextAnchor anchor;
        float left, top;
    };
    // One glyph 10 wide and 20 tall in a 200 × 100 label centred on its pivot.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -100, 50},  {TextAnchor::UpperCenter, -5, 50},
        {TextAnchor::UpperRight, 90, 50},   {TextAnchor::MiddleLeft, -100, 10},
        {TextAnchor::MiddleCenter, -5, 10}, {TextAnchor::MiddleRight, 90, 10},
        {TextAnchor::LowerLeft, -100, -30}, {TextAnchor::LowerCenter, -5, -30},
        {TextAnchor::LowerRight, 90, -30},
    };
    // If the trailing space counted, the text would be 20 wide and the right-aligned a would start
    // at 80 instead of 90.
    label->SetText("a ");
    for (const auto& c : cases) {
        label->SetAlignment(c.anchor);
        EXPECT_FLOAT_EQ(GlyphLeft(0), c.left) << EnumName(c.anchor) << " (trailing spaces do not count)";
        EXPECT_FLOAT_EQ(GlyphTop(0), c.top) << EnumName(c.anchor);
    }
}

TEST_F(UiTextTest, MeshModifierSeesSixStreamVerticesPerGlyphOnEachRebuild) {
    auto* shifter = label->gameObject()->AddComponent<StreamShifter>();
    label->SetText("ab\ncd");
    // The call is made for its effect: it forces the pending rebuild, in which the modifier runs.
    label->vertices();
    EXPECT_EQ(shifter->calls, 1);
    EXPECT_EQ(shifter->streamSize, 30) << "line feeds count";
    label->vertices();
    Frame();
    EXPECT_EQ(shifter->calls, 1) << "no rebuild without a change";
    label->SetVerticesDirty();
    Frame();
    EXPECT_EQ(shifter->calls, 2) << "the render pass rebuilds a dirty label";
    // The size is written straight into the rect without telling the label, which has to notice
    // the change by itself.
    label->transform()->rect()->sizeDelta = {300, 100};
    label->vertices();
    EXPECT_EQ(shifter->calls, 3) << "a resize rebuilds";
    shifter->SetEnabled(false);
    label->SetText("x");
    label->vertices();
    EXPECT_EQ(shifter->calls, 3) << "a disabled modifier is skipped";
}

// A quad enters the stream as two triangles with the corners 0, 1, 2 and 2, 3, 0. Positions 3 and
// 5 repeat earlier corners and are ignored on the way back. For the second quad 6 and 4 are added:
// stream index 10 is 6 + 4, which maps to mesh vertex 4 + 3 = 7.
TEST_F(UiTextTest, StreamEditsWriteBackThroughTheQuadMap) {
    struct Case {
        int streamIndex;
        int meshIndex;  // -1: a repeated corner, nothing written
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {4, 3}, {5, -1}, {6, 4}, {10, 7}, {11, -1}};
    auto* shifter = label->gameObject()->AddComponent<StreamShifter>();
    shifter->SetEnabled(false);
    label->SetText("ab");
    // A copy taken with the modifier off, as the baseline; a reference would change with the
    // rebuilds below.
    std::vector<UIVertex> plain = label->vertices();
    shifter->SetEnabled(true);
    for (const auto& c : cases) {
        EXPECT_EQ(VertexHelper::StreamToMeshIndex(c.streamIndex), c.meshIndex) << c.streamIndex;
        shifter->indices = {c.streamIndex};
        // Changing the modifier's index list does not mark the label dirty, so the rebuild has to
        // be requested.
        label->SetVerticesDirty();
        const auto& v = label->vertices();
        // Checks all eight vertices of the two quads, so a shift that lands on the wrong vertex
        // fails as well.
        for (int m = 0; m < 8; ++m) {
            float moved =
                v[static_cast<std::size_t>(m)].position.x - plain[static_cast<std::size_t>(m)].position.x;
            EXPECT_FLOAT_EQ(moved, m == c.meshIndex ? 1000.0f : 0.0f)
                << "stream " << c.streamIndex << " mesh " << m;
        }
    }
}

TEST_F(UiTextTest, TheTriangleStreamRepeatsCornersTwoAndZero) {
    label->SetText("a");
    VertexHelper vh;
    const auto& v = label->vertices();
    vh.AddQuad(v[0], v[1], v[2], v[3]);
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    EXPECT_EQ(stream[3], v[2]);
    EXPECT_EQ(stream[5], v[0]);
    UIVertex out;
    // The helper holds one quad with the vertices 0 to 3, so index 9 is out of range and is
    // reported as an error in the log.
    vh.PopulateUIVertex(out, 9);
    EXPECT_TRUE(Logged("no vertex 9", LogLevel::Error));
}
