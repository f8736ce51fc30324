// CPU textures. Pixels live in memory with row 0 at the bottom (texture
// coordinates grow up, as sprite rects do). What a draw shows is the copy
// made by the last Apply; SetPixel alone is not visible until then.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset/Asset.h"
#include "engine/math/Math.h"

namespace engine {

struct PngImage;
struct PngLimits;

enum class TextureFormat { ARGB32, RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture : public Asset {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Stored only; the debug picture samples nearest-neighbour and clamps.
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
};

class Texture2D : public Texture {
public:
    static constexpr int kMaxSize = 8192;

    // A size outside 1..kMaxSize logs and gives an empty 0 x 0 texture.
    // Mipmaps are never made; the flag is accepted for callers that pass it.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // None (with a log line) when the size is out of range.
    static std::shared_ptr<Texture2D> Create(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // Decodes PNG bytes into an uploaded texture; a failed decode logs one
    // error naming `what` and gives none.
    static std::shared_ptr<Texture2D> FromPng(std::span<const std::uint8_t> bytes, const std::string& what);
    // The same for PNG or JPEG, chosen by the bytes' signature; a JPEG gives RGB24.
    static std::shared_ptr<Texture2D> FromImage(std::span<const std::uint8_t> bytes, const std::string& what);
    // Pixels already decoded (first row at the top); RGB24 when they carry no alpha.
    static std::shared_ptr<Texture2D> FromDecoded(const PngImage& img);

    int width() const override { return width_; }
    int height() const override { return height_; }
    TextureFormat format() const { return format_; }
    int mipmapCount() const { return 1; }
    // False after Apply(..., true) or Free.
    bool isReadable() const { return readable_ && !freed_; }

    // Outside the texture the coordinates clamp to the edge.
    Color GetPixel(int x, int y) const;
    // Outside the texture the write is skipped (logged once per texture).
    // RGB24 keeps no alpha: it reads back as 1.
    void SetPixel(int x, int y, Color c);
    // Every pixel, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    // The list must hold exactly width * height (or block) colours; otherwise logs and changes nothing.
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& colors);
    // Bytes in the texture's format order (A R G B, R G B A or R G B), rows from the bottom.
    std::vector<std::uint8_t> GetRawTextureData() const;

    // Makes the current pixels the ones drawn; every call is counted.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int applyCount() const { return applyCount_; }

    // Replaces size and pixels with a decoded PNG or JPEG (by signature) and
    // uploads them. A failed decode logs and leaves the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    bool LoadImage(std::string_view bytes);
    // RGB24 encodes without alpha. Empty (with a log line) when there is nothing to encode.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Baseline JPEG without alpha; `quality` is clamped to 1..100.
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
    // New size, pixels cleared to transparent black; not uploaded.
    bool Reinitialize(int width, int height);

    // Copies a rectangle of the active render texture (or, with none active,
    // of the screen's debug frame) to (destX, destY); visible after Apply.
    void ReadPixels(Rect source, int destX, int destY);

    // Drops the pixels for good; later pixel calls log and do nothing.
    void Free();
    bool freed() const { return freed_; }

    // The pixels of the last upload (row 0 at the bottom); none before the
    // first upload or once freed.
    const std::vector<Color32>* uploadedPixels() const { return freed_ ? nullptr : uploaded_.get(); }

    // Textures that hold pixels: made and neither freed nor destroyed.
    static int liveCount();

private:
    bool Usable(const char* op) const;
    using Decoder = bool (*)(std::span<const std::uint8_t>, PngImage&, std::string&, const PngLimits&);
    static std::shared_ptr<Texture2D> Decoded(std::span<const std::uint8_t> bytes, const std::string& what,
                                              Decoder decode, const char* kind);
    // Rows top first, as the encoders take them.
    std::vector<Color32> TopFirst() const;
    void Own();  // copy-on-write before a change when the pixels are shared with the upload
    Color32 Store(Color c) const;

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA32;
    std::shared_ptr<std::vector<Color32>> pixels_;
    std::shared_ptr<const std::vector<Color32>> uploaded_;
    int applyCount_ = 0;
    bool readable_ = true;
    bool freed_ = false;
    mutable bool warnedOutside_ = false;
};

// A render target: a pixel buffer of its own size. Headless, it holds what a
// camera was rendered into it, or what a test wrote.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24);
    int width() const override { return width_; }
    int height() const override { return height_; }
    int depth() const { return depth_; }

    bool Create() { return created_ = true; }
    void Release();
    bool IsCreated() const { return created_; }

    // Row 0 at the bottom; writable so a test can fill it.
    std::vector<Color32>& pixels() { return pixels_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    Color32 At(int x, int y) const;
    void Fill(Color c);

    // The target ReadPixels reads from; none means the screen.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(std::shared_ptr<RenderTexture> target);

private:
    int width_ = 0;
    int height_ = 0;
    int depth_ = 24;
    bool created_ = false;
    std::vector<Color32> pixels_;
};

}  // namespace engine
