/*
 * Converts between PNG bytes in memory and rows of Color32 through libpng's simplified API.
 * Decoding goes from cheap checks to costly ones: byte count, signature, header sizes, and only
 * then the pixel buffer and the full read. Encoding runs the writer twice, first to learn the size
 * and then to fill the buffer. Both clear their output at the start, so an early return leaves it
 * empty.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kSignatureBytes = 8;

std::string Message(const png_image& image, const char* fallback) {
    // libpng leaves its reason in the message array; the fallback covers an empty one.
    return image.message[0] ? std::string(image.message) : std::string(fallback);
}

}  // namespace

bool DecodePng(std::span<const std::uint8_t> bytes, PngImage& out, std::string& why, const PngLimits& limits) {
    out = PngImage{};
    if (bytes.size() > limits.maxBytes) {
        why = "file too large (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // The length test comes first because the signature compare reads eight bytes.
    if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
        why = "not a PNG file";
        return false;
    }
    png_image image;
    // The simplified API expects a zeroed struct with its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        why = Message(image, "unreadable header");
        png_image_free(&image);
        return false;
    }
    // The header is all that was read so far; its sizes are only claims.
    std::int64_t w = image.width, h = image.height;
    // Sides within their limits can still multiply to too many pixels: by default 8192x2048 just
    // fits, while 8192x4096 does not. The 64-bit product cannot overflow, since both sides are
    // already capped when it is taken.
    if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight || w * h > limits.maxPixels) {
        why = "declared size " + std::to_string(w) + "x" + std::to_string(h) + " is over the limit";
        png_image_free(&image);
        return false;
    }
    // Must be read before the next line replaces the file's format with the requested one.
    bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> pixels(static_cast<std::size_t>(w * h));
    static_assert(sizeof(Color32) == 4, "Color32 must be four packed bytes");
    // A row stride of 0 means tightly packed rows, which matches the vector's layout.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        why = Message(image, "corrupt image data");
        png_image_free(&image);
        return false;
    }
    // A warning is how libpng reports a damaged but readable stream; treat it as damage.
    if (image.warning_or_error & PNG_IMAGE_ERROR) {
        why = Message(image, "corrupt image data");
        return false;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.hasAlpha = alpha;
    // The result is filled in only after the last check, so a failed read never leaves partial
    // pixels.
    out.pixels = std::move(pixels);
    return true;
}

bool EncodePng(int width, int height, const Color32* rowsTopFirst, bool withAlpha, std::vector<std::uint8_t>& out,
               std::string& why) {
    out.clear();
    if (width <= 0 || height <= 0 || !rowsTopFirst) {
        why = "empty image";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgb;
    const void* src = rowsTopFirst;
    if (!withAlpha) {
        image.format = PNG_FORMAT_RGB;
        std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        rgb.resize(n * 3);
        for (std::size_t i = 0; i < n; ++i) {
            // Pixel i lands at byte i * 3, so pixel 2 fills bytes 6, 7 and 8.
            rgb[i * 3] = rowsTopFirst[i].r;
            rgb[i * 3 + 1] = rowsTopFirst[i].g;
            rgb[i * 3 + 2] = rowsTopFirst[i].b;
        }
        src = rgb.data();
    }
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only reports the size needed.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, src, 0, nullptr)) {
        why = Message(image, "cannot size the encoded image");
        png_image_free(&image);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, src, 0, nullptr)) {
        why = Message(image, "cannot encode the image");
        png_image_free(&image);
        out.clear();
        return false;
    }
    // The second call sets size to the bytes really written, so the buffer is cut to match.
    out.resize(size);
    return true;
}

}  // namespace engine
