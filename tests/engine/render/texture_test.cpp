/*
 * Exercises Texture2D as an in-memory pixel store with a separate uploaded copy: writes change the
 * first, Apply publishes them to the second, and PNG bytes pass in and out through EncodeToPNG,
 * FromPng and LoadImage. Broken PNGs are made from a valid encoded picture by cutting it or
 * editing bytes at fixed offsets. Refusals are judged by the result and by the logged text, so the
 * shared LogSink is cleared where an earlier message could satisfy a later check. The last test
 * sends the same kinds of bytes through the resource loader.
 */
#include <zlib.h>

#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using render_test::RenderTest;

namespace {

class TextureTest : public RenderTest {};

// The span borrows the string's storage, so the string must outlive its use and must not be
// resized meanwhile.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Writes the highest byte first, as PNG stores integers: 100000 (0x000186A0) becomes 00 01 86 A0.
// It overwrites in place, so four bytes must already exist from `at`.
void Be32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// A PNG whose header claims another size, with a correct header checksum, so
// only the size check can refuse it.
std::string WithDeclaredSize(std::string png, std::uint32_t w, std::uint32_t h) {
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height.
    Be32(png, 16, w);
    Be32(png, 20, h);
    // A chunk checksum covers the type and the data but not the length: 4 + 13 = 17 bytes from
    // offset 12. They end at 29, where the stored checksum begins.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    Be32(png, 29, static_cast<std::uint32_t>(crc));
    return png;
}

Color Checker(int x, int y) { return (x + y) % 2 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 0.5f); }

}  // namespace

TEST_F(TextureTest, PixelsChangeOnlyInMemoryUntilApplyAndEveryApplyIsCounted) {
    Texture2D t(4, 2);
    EXPECT_EQ(t.uploadedPixels(), nullptr) << "nothing uploaded yet";
    t.SetPixel(1, 0, Color::Red());
    EXPECT_EQ(t.GetPixel(1, 0), Color::Red());
    t.Apply();
    ASSERT_NE(t.uploadedPixels(), nullptr);
    EXPECT_EQ((*t.uploadedPixels())[1], Color32::FromColor(Color::Red()));

    // A later write must not leak into the upload before the next Apply.
    t.SetPixel(1, 0, Color::Green());
    EXPECT_EQ((*t.uploadedPixels())[1], Color32::FromColor(Color::Red()));
    t.SetPixels(std::vector<Color>(8, Color::Blue()));
    t.Apply();
    // An Apply with no write before it still counts, which makes three with the one above.
    t.Apply();
    EXPECT_EQ(t.applyCount(), 3);
    EXPECT_EQ((*t.uploadedPixels())[1], Color32::FromColor(Color::Blue()));
}

TEST_F(TextureTest, FormatsRowsAndBlocks) {
    Texture2D rgb(2, 2, TextureFormat::RGB24);
    rgb.SetPixel(0, 1, {1, 0, 0, 0.2f});
    EXPECT_FLOAT_EQ(rgb.GetPixel(0, 1).a, 1) << "RGB24 keeps no alpha";
    EXPECT_EQ(rgb.GetRawTextureData().size(), 12u);

    Texture2D argb(2, 1, TextureFormat::ARGB32);
    argb.SetPixel(0, 0, {1, 0, 0, 0.2f});
    auto raw = argb.GetRawTextureData();
    ASSERT_EQ(raw.size(), 8u);
    // The alpha of 0.2 is stored as 0.2 * 255 = 51.
    EXPECT_EQ(raw[0], 51) << "alpha first";
    EXPECT_EQ(raw[1], 255);

    Texture2D t(3, 3);
    t.SetPixels(1, 1, 2, 2, std::vector<Color>(4, Color::Green()));
    auto block = t.GetPixels(1, 1, 2, 2);
    EXPECT_EQ(block, std::vector<Color>(4, Color::Green()));
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    // x = -5 clamps to 0 and y = 99 to the last row, 2.
    EXPECT_EQ(t.GetPixel(-5, 99), t.GetPixel(0, 2)) << "reads clamp to the edge";
    EXPECT_EQ(t.mipmapCount(), 1);
    EXPECT_TRUE(t.isReadable());
}

TEST_F(TextureTest, MisuseLogsAndChangesNothing) {
    Texture2D t(2, 2);
    // A 2x2 texture needs four colours; a short list is refused whole instead of filling the first
    // three pixels.
    t.SetPixels(std::vector<Color>(3, Color::Red()));
    EXPECT_TRUE(LoggedError("3 colours"));
    EXPECT_EQ(t.GetPixel(0, 0), Color::Clear());
    t.SetPixel(5, 5, Color::Red());
    t.SetPixel(6, 6, Color::Red());
    int outside = 0;
    for (const auto& l : LogSink::Get().Lines()) outside += l.text.find("outside") != std::string::npos;
    EXPECT_EQ(outside, 1) << "an outside write is reported once per texture";

    // A constructor cannot return null, so a bad size leaves a texture of width 0 and a log line,
    // while Create below returns null.
    Texture2D bad(0, 10);
    EXPECT_EQ(bad.width(), 0);
    EXPECT_TRUE(LoggedError("out of range"));
    EXPECT_EQ(Texture2D::Create(Texture2D::kMaxSize + 1, 1), nullptr);
}

TEST_F(TextureTest, FreedTextureDropsItsPixelsAndRefusesUse) {
    // Counts are compared with this starting value, so textures alive elsewhere do not matter.
    int before = Texture2D::liveCount();
    auto t = Texture2D::Create(8, 8);
    t->name = "photo";
    t->Apply();
    EXPECT_EQ(Texture2D::liveCount(), before + 1);
    auto s = Sprite::Create(t, {0, 0, 8, 8});
    // Freeing the sprite frees its texture too, although `t` still holds a reference: the object
    // stays valid to call but has lost its pixels.
    s->Free();
    EXPECT_TRUE(t->freed());
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(t->uploadedPixels(), nullptr);
    EXPECT_EQ(Texture2D::liveCount(), before);
    LogSink::Get().Clear();
    t->SetPixel(0, 0, Color::Red());
    t->Apply();
    EXPECT_TRUE(LoggedError("photo was freed"));
    EXPECT_EQ(t->applyCount(), 1);
    t.reset();
    EXPECT_EQ(Texture2D::liveCount(), before) << "a freed texture is not counted twice";
}

TEST_F(TextureTest, PngRoundTripKeepsEveryPixelAndRow) {
    struct Case {
        const char* name;
        TextureFormat format;
    };
    for (const Case& c : {Case{"rgba", TextureFormat::RGBA32}, Case{"rgb", TextureFormat::RGB24}}) {
        SCOPED_TRACE(c.name);
        Texture2D src(5, 3, c.format);
        // Red and alpha vary with x and green with y, so a flipped row or a mirrored column would
        // change the comparison below.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) src.SetPixel(x, y, {x / 4.0f, y / 2.0f, 0.25f, (x + 1) / 5.0f});
        auto png = src.EncodeToPNG();
        ASSERT_FALSE(png.empty());
        auto back = Texture2D::FromPng(png, c.name);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->width(), 5);
        EXPECT_EQ(back->height(), 3);
        EXPECT_EQ(back->GetPixels32(), src.GetPixels32());
        EXPECT_EQ(back->format(), c.format == TextureFormat::RGB24 ? TextureFormat::RGB24 : TextureFormat::RGBA32);
        ASSERT_NE(back->uploadedPixels(), nullptr) << "a decoded texture is ready to draw";
    }
}

TEST_F(TextureTest, HostilePngBytesNeverYieldATexture) {
    auto good = AsString(Picture(4, 4, Checker)->EncodeToPNG());
    ASSERT_NE(Texture2D::FromPng(Bytes(good), "good"), nullptr);
    std::string badSignature = good;
    badSignature[1] = 'Q';
    std::string badCrc = good;
    // Offset 29 is the first byte of the stored header checksum. XOR with a nonzero value is sure
    // to change it, whatever the checksum was.
    badCrc[29] ^= 0x55;
    // `why` is part of the refusal: a size claim must be refused before any
    // pixel memory is taken, not by running out of data later.
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // Cutting at 20 bytes ends the header between width and height; dropping the last 20 removes
    // the 12-byte end chunk and part of the chunk before it. The size cases keep the 4x4 pixel
    // data and alter just the claim: 100000 x 100000 is 10^10 pixels, more than a 32-bit product
    // can hold.
    const Case cases[] = {
        {"empty", "", "not a PNG"},
        {"signatureOnly", good.substr(0, 8), ""},
        {"truncatedHeader", good.substr(0, 20), ""},
        {"truncatedData", good.substr(0, good.size() - 20), ""},
        {"wrongSignature", badSignature, "not a PNG"},
        {"headerChecksum", badCrc, ""},
        {"huge", WithDeclaredSize(good, 100000, 100000), "over the limit"},
        {"wide", WithDeclaredSize(good, Texture2D::kMaxSize + 1, 1), "over the limit"},
        {"tooManyPixels", WithDeclaredSize(good, 8000, 8000), "over the limit"},
        {"zeroWidth", WithDeclaredSize(good, 0, 4), ""},
        {"garbage", std::string(300, '\x89'), "not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogSink::Get().Clear();
        EXPECT_EQ(Texture2D::FromPng(Bytes(c.bytes), c.name), nullptr);
        EXPECT_TRUE(LoggedError(c.name)) << "the refusal names the input";
        EXPECT_TRUE(LoggedError(c.why));
    }
}

TEST_F(TextureTest, FailedLoadImageKeepsTheTexture) {
    auto t = Picture(2, 2, [](int, int) { return Color::Green(); });
    int applied = t->applyCount();
    // A correct signature followed by four bytes, too few for even one chunk header, so decoding
    // fails after the first check has passed.
    EXPECT_FALSE(t->LoadImage(std::string_view("\x89PNG\r\n\x1a\nnope")));
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->GetPixel(1, 1), Color::Green());
    EXPECT_EQ(t->applyCount(), applied);

    auto other = Picture(3, 1, [](int x, int) { return Color(x / 2.0f, 0, 0, 1); });
    EXPECT_TRUE(t->LoadImage(other->EncodeToPNG()));
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->GetPixels32(), other->GetPixels32());
    EXPECT_EQ(t->applyCount(), applied + 1) << "loading uploads";
}

TEST_F(TextureTest, PictureFilesLoadAsTexturesAndBadFilesAsNothing) {
    WriteResource("pics/ok.png", AsString(Picture(3, 2, Checker)->EncodeToPNG()));
    // The signature and header chunk take 8 + 25 = 33 bytes, so a cut at 40 leaves a whole header
    // and no pixel data.
    WriteResource("pics/cut.png", AsString(Picture(3, 2, Checker)->EncodeToPNG()).substr(0, 40));
    auto& res = Resources::Get();
    auto ok = std::dynamic_pointer_cast<Texture2D>(res.LoadAsset("pics/ok", "texture"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->name, "ok");
    // This cell is opaque red, whose channels are exactly 0 or 1 and so survive 8-bit storage
    // without rounding.
    EXPECT_EQ(ok->GetPixel(1, 0), Checker(1, 0));
    EXPECT_EQ(res.LoadAsset("pics/cut", "texture"), nullptr);
    EXPECT_EQ(res.Load<Sprite>("pics/cut"), nullptr) << "a sprite needs its texture";
    EXPECT_TRUE(LoggedError("cut.png"));
}
