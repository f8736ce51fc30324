/*
 * Encodes small generated pictures as PNG and JPEG and sends the bytes back through the decoder:
 * directly, into an existing texture, and as resource files. On these routes the content picks the
 * decoder; a file name or suffix has no say. Refused input must give no texture and log a reason,
 * so the tests empty the shared log right before a call whose message they look for. The damaged
 * JPEGs differ from a good one only in a few bytes or in length, which ties a refusal to that one
 * change.
 */
#include <cstdlib>

#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using render_test::RenderTest;

namespace {

class ImageTest : public RenderTest {};

// The span only points into s, so the string must outlive its use.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Smooth colours, so a lossy round trip stays close everywhere.
Color Gradient(int x, int y) { return {x / 15.0f, y / 7.0f, 0.5f, 1}; }

// A JPEG whose frame header claims another size; nothing else changes, so
// only the size check can refuse it.
std::string WithDeclaredSize(std::string jpg, std::uint16_t w, std::uint16_t h) {
    // The scan starts past the two-byte start marker, and i + 9 < size keeps the furthest write, i
    // + 8, inside the string. 0xC0 and 0xC2 open a baseline and a progressive frame.
    for (std::size_t i = 2; i + 9 < jpg.size(); ++i)
        if (static_cast<unsigned char>(jpg[i]) == 0xFF &&
            (static_cast<unsigned char>(jpg[i + 1]) == 0xC0 || static_cast<unsigned char>(jpg[i + 1]) == 0xC2)) {
            // Marker (2), length (2), precision (1), then height and width.
            jpg[i + 5] = static_cast<char>(h >> 8);
            // JPEG stores numbers high byte first: 60000 is 0xEA60, so 0xEA goes in before 0x60.
            jpg[i + 6] = static_cast<char>(h & 0xFF);
            jpg[i + 7] = static_cast<char>(w >> 8);
            jpg[i + 8] = static_cast<char>(w & 0xFF);
            return jpg;
        }
    // ADD_FAILURE marks the test failed but does not stop it, so an unchanged copy still has to be
    // returned.
    ADD_FAILURE() << "no frame header";
    return jpg;
}

}  // namespace

TEST_F(ImageTest, JpegRoundTripStaysWithinATolerance) {
    auto src = Picture(16, 8, Gradient);
    auto jpg = src->EncodeToJPG(90);
    ASSERT_FALSE(jpg.empty());
    EXPECT_EQ(DetectImageFormat(jpg), ImageFormat::Jpeg);
    auto back = Texture2D::FromImage(jpg, "gradient");
    ASSERT_NE(back, nullptr);
    // The pixel loop indexes b by the length of a, so a size mismatch has to end the test here.
    ASSERT_EQ(back->width(), 16);
    ASSERT_EQ(back->height(), 8);
    EXPECT_EQ(back->format(), TextureFormat::RGB24) << "JPEG has no alpha";
    ASSERT_NE(back->uploadedPixels(), nullptr);
    auto a = src->GetPixels32(), b = back->GetPixels32();
    int worst = 0;
    // Differences are signed: 10 against 30 gives -20, and abs turns that into a drift of 20.
    // Alpha is left out because JPEG drops it.
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int d : {a[i].r - b[i].r, a[i].g - b[i].g, a[i].b - b[i].b}) worst = std::max(worst, std::abs(d));
    // Chroma is subsampled, so a steep colour ramp drifts a little; a flipped
    // or shifted row would be off by far more.
    EXPECT_LE(worst, 20) << "rows must not be flipped and colours must stay close";
    for (const auto& p : b) EXPECT_EQ(p.a, 255);

    // Quality is honoured: a low one gives a smaller file of a busier picture.
    auto busy = Picture(32, 32, [](int x, int y) { return Color((x * 7 % 13) / 12.0f, (y * 5 % 11) / 10.0f, 0.3f, 1); });
    // Red runs 0, 7/12, 1/12 for x = 0, 1, 2, so neighbours jump and a low quality has detail to
    // throw away.
    EXPECT_LT(busy->EncodeToJPG(10).size(), busy->EncodeToJPG(95).size());
    EXPECT_FALSE(busy->EncodeToJPG(500).empty()) << "quality is clamped, not refused";
}

TEST_F(ImageTest, TheDecoderIsChosenByTheBytesNeverByTheName) {
    auto pic = Picture(4, 2, Gradient);
    std::string png = AsString(pic->EncodeToPNG()), jpg = AsString(pic->EncodeToJPG());
    struct Case {
        const char* what;
        std::string bytes;
        ImageFormat format;
    } cases[] = {
        {"photo.jpg", png, ImageFormat::Png},
        {"icon.png", jpg, ImageFormat::Jpeg},
        {"noname", png, ImageFormat::Png},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DetectImageFormat(Bytes(c.bytes)), c.format);
        auto t = Texture2D::FromImage(Bytes(c.bytes), c.what);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), 4);
        EXPECT_EQ(t->height(), 2);
    }

    // LoadImage takes either and keeps the texture when neither fits.
    Texture2D t(1, 1);
    // The texture starts as 1 x 1, so a width of 4 proves that loading resizes it.
    EXPECT_TRUE(t.LoadImage(Bytes(jpg)));
    EXPECT_EQ(t.width(), 4);
    EXPECT_TRUE(t.LoadImage(Bytes(png)));
    // PNG is lossless, so equality can be exact where the JPEG test needs a tolerance.
    EXPECT_EQ(t.GetPixels32(), pic->GetPixels32());
    LogSink::Get().Clear();
    EXPECT_FALSE(t.LoadImage(std::string_view("<html><body>Not found</body></html>")));
    EXPECT_TRUE(LoggedError("not a PNG or JPEG"));
    EXPECT_EQ(t.GetPixels32(), pic->GetPixels32());
}

TEST_F(ImageTest, ResourcePicturesLoadWhateverTheirSuffix) {
    auto pic = Picture(4, 2, Gradient);
    std::string png = AsString(pic->EncodeToPNG()), jpg = AsString(pic->EncodeToJPG());
    struct Case {
        const char* file;
        const std::string& bytes;
    } cases[] = {
        {"pics/photo.jpg", jpg},
        {"pics/scan.jpeg", jpg},
        {"pics/mislabelled.jpg", png},
        {"pics/icon.png", jpg},
    };
    for (const auto& c : cases) WriteResource(c.file, c.bytes);
    WriteResource("pics/photo.sprite.json", R"({"pivot": [0, 0]})");
    auto& res = Resources::Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Resource paths carry no suffix: pics/photo.jpg is asked for as pics/photo.
        std::string path = std::string(c.file).substr(0, std::string(c.file).rfind('.'));
        auto t = std::dynamic_pointer_cast<Texture2D>(res.LoadAsset(path, "texture"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), 4);
        ASSERT_NE(res.Load<Sprite>(path), nullptr);
    }
    EXPECT_EQ(res.Load<Sprite>("pics/photo")->normalizedPivot(), Vector2(0, 0)) << "the sidecar sits beside a .jpg too";
    EXPECT_EQ(res.Load<Sprite>("pics/scan")->normalizedPivot(), Vector2(0.5f, 0.5f));
}

TEST_F(ImageTest, HostileBytesNeverYieldATextureAndSayWhy) {
    std::string good = AsString(Picture(16, 8, Gradient)->EncodeToJPG());
    // If the untouched JPEG did not decode, the refusals below would prove nothing about the
    // damage.
    ASSERT_NE(Texture2D::FromImage(Bytes(good), "good"), nullptr);
    std::string badMarker = good;
    badMarker[3] = '\x01';  // the first marker after SOI is no marker at all
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    // The declared sizes go too far in different ways: wide is one past kMaxSize in width but one
    // pixel high, while 8000 x 8000 claims 64 million pixels.
    const Case cases[] = {
        {"empty", "", "not a PNG or JPEG"},
        {"html", "<!doctype html><p>500</p>", "not a PNG or JPEG"},
        {"gif", "GIF89a\x01\x00\x01\x00", "not a PNG or JPEG"},
        {"soiOnly", good.substr(0, 3), ""},
        {"headerOnly", good.substr(0, 200), ""},
        {"truncated", good.substr(0, good.size() / 2), ""},
        {"noEnd", good.substr(0, good.size() - 2), ""},
        {"badMarker", badMarker, ""},
        {"huge", WithDeclaredSize(good, 60000, 60000), "over the limit"},
        {"wide", WithDeclaredSize(good, Texture2D::kMaxSize + 1, 1), "over the limit"},
        {"tooManyPixels", WithDeclaredSize(good, 8000, 8000), "over the limit"},
        {"zeroHeight", WithDeclaredSize(good, 16, 0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogSink::Get().Clear();
        EXPECT_EQ(Texture2D::FromImage(Bytes(c.bytes), c.name), nullptr);
        EXPECT_TRUE(LoggedError(c.name)) << "the refusal names the input";
        EXPECT_TRUE(LoggedError(c.why));
    }

    // The byte cap applies before anything is read.
    DecodedImage out;
    std::string why;
    ImageLimits small;
    // One byte under the real length is the largest cap that must still refuse it.
    small.maxBytes = good.size() - 1;
    EXPECT_FALSE(DecodeImage(Bytes(good), out, why, small));
    EXPECT_NE(why.find("too large"), std::string::npos) << why;
    EXPECT_TRUE(out.pixels.empty());
}
