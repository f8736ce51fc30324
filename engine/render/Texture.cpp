/*
 * Keeps texture pixels in memory and moves them between decoders, encoders, callers and the debug
 * picture. A Texture2D has two pointers: pixels_, which the calls here read and write, and
 * uploaded_, which is what gets drawn. Apply makes both point at one buffer, and Own splits them
 * again before the next write, so drawing keeps the old picture until another Apply. Calls that
 * touch pixels_ first ask Usable, because the buffer is gone after Free or after an Apply that
 * gives up reading. Render targets are simpler: one buffer each, with one global active target
 * that ReadPixels copies from.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/DebugPicture.h"
#include "engine/render/Image.h"
#include "engine/render/Jpeg.h"
#include "engine/render/Png.h"

namespace engine {

namespace {

// Raised in the Texture2D constructor and lowered once per texture, by Free or by the destructor,
// whichever comes first. It is a plain int without locking.
int g_liveTextures = 0;
// Holds shared ownership, so the active target stays alive until another one, or none, is set.
std::shared_ptr<RenderTexture> g_activeTarget;

bool SizeOk(int w, int h) { return w >= 1 && h >= 1 && w <= Texture2D::kMaxSize && h <= Texture2D::kMaxSize; }

// Keeps log lines readable for assets that have no name.
std::string Label(const Asset& a) { return a.name.empty() ? std::string("(unnamed)") : a.name; }

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain) : format_(format) {
    (void)mipChain;
    // A constructor cannot return a failure, so a refused size becomes 0 x 0. Later code tests
    // width_ == 0 to recognise such a texture.
    if (!SizeOk(width, height)) {
        LogError("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
        width = height = 0;
    }
    width_ = width;
    height_ = height;
    // New textures start transparent black, or opaque black without alpha.
    Color32 fill{0, 0, 0, format == TextureFormat::RGB24 ? std::uint8_t(255) : std::uint8_t(0)};
    pixels_ = std::make_shared<std::vector<Color32>>(static_cast<std::size_t>(width) * height, fill);
    ++g_liveTextures;
}

Texture2D::~Texture2D() {
    // Free has already lowered the count, so a freed texture must not lower it again.
    if (!freed_) --g_liveTextures;
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format) {
    // Tested before construction so that the caller gets null here instead of the empty texture
    // the constructor would make.
    if (!SizeOk(width, height)) {
        LogError("Texture2D: size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
        return nullptr;
    }
    return std::make_shared<Texture2D>(width, height, format);
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::span<const std::uint8_t> bytes, const std::string& what) {
    return Decoded(bytes, what, DecodePng, "PNG");
}

std::shared_ptr<Texture2D> Texture2D::FromImage(std::span<const std::uint8_t> bytes, const std::string& what) {
    return Decoded(bytes, what, DecodeImage, "Image");
}

// Shared path of FromPng and FromImage: they differ only in the decoder passed in and in the word
// that starts the log line. The image is used only once the decoder has reported success.
std::shared_ptr<Texture2D> Texture2D::Decoded(std::span<const std::uint8_t> bytes, const std::string& what,
                                              Decoder decode, const char* kind) {
    DecodedImage img;
    std::string why;
    if (!decode(bytes, img, why, ImageLimits{})) {
        LogError(std::string(kind) + " refused (" + why + "): " + what);
        return nullptr;
    }
    return FromDecoded(img);
}

std::shared_ptr<Texture2D> Texture2D::FromDecoded(const PngImage& img) {
    auto t = std::make_shared<Texture2D>(img.width, img.height, img.hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    auto& px = *t->pixels_;
    // Decoded images begin with the top row and textures with the bottom one, so rows are copied
    // in reverse. With height 3, texture row 0 takes image row 2.
    for (int y = 0; y < img.height; ++y)
        std::copy_n(img.pixels.begin() + static_cast<std::ptrdiff_t>(img.height - 1 - y) * img.width, img.width,
                    px.begin() + static_cast<std::ptrdiff_t>(y) * img.width);
    // Sharing the buffer makes the texture drawable at once without a second copy. This is not an
    // Apply call, so applyCount_ stays 0.
    t->uploaded_ = t->pixels_;
    return t;
}

int Texture2D::liveCount() { return g_liveTextures; }

// The gate in front of pixels_: when it returns true the texture is neither freed nor made
// unreadable, the two states in which the pointer is null. `op` only names the caller in the log.
bool Texture2D::Usable(const char* op) const {
    if (freed_) {
        LogError(std::string("Texture2D.") + op + ": texture " + Label(*this) + " was freed");
        return false;
    }
    if (!readable_) {
        LogError(std::string("Texture2D.") + op + ": texture " + Label(*this) + " is not readable");
        return false;
    }
    return true;
}

// Comparing the pointers tells whether the drawn picture uses the same buffer. The first write
// after an upload pays for a full copy; later writes find the pointers different and go straight
// in. A new method that changes pixels_ in place must call this first, or its edits would be drawn
// before Apply.
void Texture2D::Own() {
    if (pixels_ && pixels_ == uploaded_) pixels_ = std::make_shared<std::vector<Color32>>(*pixels_);
}

Color32 Texture2D::Store(Color c) const {
    Color32 v = Color32::FromColor(c);
    // RGB24 has no alpha, so it is held at 255 in memory. Every write path keeps to this, which
    // lets readers and the tint code use the stored alpha as it is.
    if (format_ == TextureFormat::RGB24) v.a = 255;
    return v;
}

Color Texture2D::GetPixel(int x, int y) const {
    // An empty texture has no edge to clamp to: the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (!Usable("GetPixel") || width_ == 0) return Color::Clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return (*pixels_)[static_cast<std::size_t>(y) * width_ + x].ToColor();
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (!Usable("SetPixel")) return;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // The flag is never cleared, so a loop that runs past the edge logs one line and not one
        // for each pixel.
        if (!warnedOutside_) {
            LogWarning("Texture2D.SetPixel: (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside " +
                       Label(*this) + "; such writes are skipped");
            warnedOutside_ = true;
        }
        return;
    }
    Own();
    (*pixels_)[static_cast<std::size_t>(y) * width_ + x] = Store(c);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int bw, int bh) const {
    std::vector<Color> out;
    if (!Usable("GetPixels")) return out;
    // Unlike GetPixel, a block is not clamped: if any part lies outside, the whole call is
    // refused. A 0 x 0 block at the origin passes, so an empty texture gives an empty list without
    // an error.
    if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width_ || y + bh > height_) {
        LogError("Texture2D.GetPixels: block is outside " + Label(*this));
        return out;
    }
    out.reserve(static_cast<std::size_t>(bw) * bh);
    // The result is packed to the block's width while the source steps by the texture's. In a
    // texture 4 wide, a block at (2, 1) starts at index 1 * 4 + 2 = 6.
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i) out.push_back((*pixels_)[static_cast<std::size_t>(y + j) * width_ + x + i].ToColor());
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int bw, int bh, const std::vector<Color>& colors) {
    if (!Usable("SetPixels")) return;
    if (x < 0 || y < 0 || bw < 0 || bh < 0 || x + bw > width_ || y + bh > height_) {
        LogError("Texture2D.SetPixels: block is outside " + Label(*this));
        return;
    }
    // All tests come before Own, so a refused call neither changes pixels nor costs a copy.
    if (colors.size() != static_cast<std::size_t>(bw) * bh) {
        LogError("Texture2D.SetPixels: " + std::to_string(colors.size()) + " colours for a block of " +
                 std::to_string(bw) + "x" + std::to_string(bh));
        return;
    }
    Own();
    for (int j = 0; j < bh; ++j)
        for (int i = 0; i < bw; ++i)
            (*pixels_)[static_cast<std::size_t>(y + j) * width_ + x + i] = Store(colors[static_cast<std::size_t>(j) * bw + i]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!Usable("GetPixels32")) return {};
    return *pixels_;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (!Usable("SetPixels32")) return;
    if (colors.size() != pixels_->size()) {
        LogError("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " + std::to_string(width_) +
                 "x" + std::to_string(height_));
        return;
    }
    // The assignment below overwrites the vector in place, so it must not be the one being drawn.
    Own();
    *pixels_ = colors;
    // The caller's alpha was copied as it came; RGB24 sets it back to 255 as Store does for single
    // colours.
    if (format_ == TextureFormat::RGB24)
        for (auto& p : *pixels_) p.a = 255;
}

std::vector<std::uint8_t> Texture2D::GetRawTextureData() const {
    std::vector<std::uint8_t> out;
    if (!Usable("GetRawTextureData")) return out;
    // Three or four bytes for each pixel and no padding between rows: 2 x 2 in RGB24 gives 12
    // bytes.
    out.reserve(pixels_->size() * (format_ == TextureFormat::RGB24 ? 3 : 4));
    for (const Color32& p : *pixels_) {
        switch (format_) {
            case TextureFormat::ARGB32: out.insert(out.end(), {p.a, p.r, p.g, p.b}); break;
            case TextureFormat::RGBA32: out.insert(out.end(), {p.r, p.g, p.b, p.a}); break;
            case TextureFormat::RGB24: out.insert(out.end(), {p.r, p.g, p.b}); break;
        }
    }
    return out;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;
    if (freed_) {
        LogError("Texture2D.Apply: texture " + Label(*this) + " was freed");
        return;
    }
    // Counted even when the texture is no longer readable and the call has nothing to upload.
    ++applyCount_;
    if (!readable_) return;  // nothing changed since the pixels went away
    // Only the pointer is copied here; the pixel copy is put off until Own sees the next write.
    uploaded_ = pixels_;
    if (makeNoLongerReadable) {
        readable_ = false;
        // uploaded_ still holds the buffer, so the texture goes on being drawn while pixel calls
        // are refused.
        pixels_.reset();
    }
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    if (freed_) {
        LogError("Texture2D.LoadImage: texture " + Label(*this) + " was freed");
        return false;
    }
    DecodedImage img;
    std::string why;
    if (!DecodeImage(bytes, img, why)) {
        LogError("Texture2D.LoadImage: image refused (" + why + ") for " + Label(*this));
        return false;
    }
    // Nothing is changed before this point, which is how a failed decode leaves the texture as it
    // was. A new buffer is made instead of calling Own, since none of the old pixels are kept.
    // format_ stays what it was, whatever the image carries.
    width_ = img.width;
    height_ = img.height;
    pixels_ = std::make_shared<std::vector<Color32>>(img.pixels.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(img.pixels.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * width_, width_,
                    pixels_->begin() + static_cast<std::ptrdiff_t>(y) * width_);
    if (format_ == TextureFormat::RGB24)
        for (auto& p : *pixels_) p.a = 255;
    // The fresh buffer also makes a texture readable again after an Apply that dropped its pixels.
    readable_ = true;
    uploaded_ = pixels_;
    ++applyCount_;
    return true;
}

bool Texture2D::LoadImage(std::string_view bytes) {
    return LoadImage(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (!Usable("EncodeToPNG")) return out;
    if (width_ == 0) {
        LogError("Texture2D.EncodeToPNG: texture " + Label(*this) + " is empty");
        return out;
    }
    // Encoders want the top row first, so they get a flipped copy and pixels_ is left alone.
    std::vector<Color32> top = TopFirst();
    std::string why;
    if (!EncodePng(width_, height_, top.data(), format_ != TextureFormat::RGB24, out, why))
        LogError("Texture2D.EncodeToPNG: " + why);
    return out;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    std::vector<std::uint8_t> out;
    if (!Usable("EncodeToJPG")) return out;
    if (width_ == 0) {
        LogError("Texture2D.EncodeToJPG: texture " + Label(*this) + " is empty");
        return out;
    }
    std::vector<Color32> top = TopFirst();
    std::string why;
    if (!EncodeJpeg(width_, height_, top.data(), quality, out, why)) LogError("Texture2D.EncodeToJPG: " + why);
    return out;
}

// Reads pixels_ without a test of its own, so callers must have passed Usable. With height 3, row
// 0 goes to place 2.
std::vector<Color32> Texture2D::TopFirst() const {
    std::vector<Color32> top(pixels_->size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels_->begin() + static_cast<std::ptrdiff_t>(y) * width_, width_,
                    top.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * width_);
    return top;
}

bool Texture2D::Reinitialize(int width, int height) {
    if (freed_) {
        LogError("Texture2D.Reinitialize: texture " + Label(*this) + " was freed");
        return false;
    }
    if (!SizeOk(width, height)) {
        LogError("Texture2D.Reinitialize: size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is out of range");
        return false;
    }
    width_ = width;
    height_ = height;
    Color32 fill{0, 0, 0, format_ == TextureFormat::RGB24 ? std::uint8_t(255) : std::uint8_t(0)};
    pixels_ = std::make_shared<std::vector<Color32>>(static_cast<std::size_t>(width) * height, fill);
    // Having pixels again, the texture accepts reads and writes even if an earlier Apply gave them
    // up.
    readable_ = true;
    return true;
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    if (!Usable("ReadPixels")) return;
    int srcW = 0, srcH = 0;
    std::vector<Color32> screen;
    const std::vector<Color32>* src = nullptr;
    if (auto rt = RenderTexture::active()) {
        srcW = rt->width();
        srcH = rt->height();
        // This points into the target's own vector. `rt` ends with the branch, but the global
        // active pointer keeps the target alive during the copy.
        src = &rt->pixels();
    } else {
        DebugFrame frame = RenderDebugFrame();
        srcW = frame.width;
        srcH = frame.height;
        // Kept in a local declared outside the branch so that `src` stays valid for the loop
        // below.
        screen = std::move(frame.pixels);
        src = &screen;
    }
    // Position and size are floored separately: x 2.7 with width 3.9 reads 3 columns starting at
    // column 2.
    int sx = static_cast<int>(std::floor(source.x)), sy = static_cast<int>(std::floor(source.y));
    int w = static_cast<int>(std::floor(source.width)), h = static_cast<int>(std::floor(source.height));
    // The source must fit completely or nothing is copied, while the destination is clipped pixel
    // by pixel further down.
    if (sx < 0 || sy < 0 || w < 0 || h < 0 || sx + w > srcW || sy + h > srcH) {
        LogError("Texture2D.ReadPixels: source rectangle is outside the read target");
        return;
    }
    Own();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int dx = destX + i, dy = destY + j;
            // Pasting 4 columns at destX 6 into a texture 8 wide writes columns 6 and 7 and skips
            // the other two.
            if (dx < 0 || dy < 0 || dx >= width_ || dy >= height_) continue;
            Color32 c = (*src)[static_cast<std::size_t>(sy + j) * srcW + sx + i];
            if (format_ == TextureFormat::RGB24) c.a = 255;
            (*pixels_)[static_cast<std::size_t>(dy) * width_ + dx] = c;
        }
}

void Texture2D::Free() {
    // A second call does nothing, which keeps the live count from dropping twice.
    if (freed_) return;
    freed_ = true;
    pixels_.reset();
    uploaded_.reset();
    --g_liveTextures;
}

// ---- render targets ----

RenderTexture::RenderTexture(int width, int height, int depth) : depth_(depth) {
    if (!SizeOk(width, height)) {
        LogError("RenderTexture: size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
        width = height = 0;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * height, Color32{0, 0, 0, 0});
}

// Clears the pixels but keeps the buffer and its size, so At and ReadPixels still work on a
// released target and find transparent black.
void RenderTexture::Release() {
    created_ = false;
    std::fill(pixels_.begin(), pixels_.end(), Color32{0, 0, 0, 0});
}

Color32 RenderTexture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void RenderTexture::Fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), Color32::FromColor(c)); }

std::shared_ptr<RenderTexture> RenderTexture::active() { return g_activeTarget; }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) { g_activeTarget = std::move(target); }

}  // namespace engine
