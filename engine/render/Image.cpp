/*
 * Chooses a picture decoder from the leading bytes and passes it the whole buffer, the limits and
 * the outputs. The signature alone decides, so PNG data stored under a .jpg name still decodes as
 * PNG. Data of neither kind is refused here, without reaching a decoder.
 */
#include "engine/render/Image.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

const std::vector<std::string>& PictureFileSuffixes() {
    static const std::vector<std::string> suffixes = {".png", ".jpg", ".jpeg"};
    return suffixes;
}

const char* ImageFormatName(ImageFormat format) {
    switch (format) {
    case ImageFormat::Png: return "PNG";
    case ImageFormat::Jpeg: return "JPEG";
    case ImageFormat::Unknown: break;
    }
    return "unknown";
}

ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes) {
    // The size test must come first, because std::equal reads as many bytes as the signature has,
    // whatever the span's length.
    if (bytes.size() >= sizeof kPngSignature &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
        return ImageFormat::Png;
    if (IsJpeg(bytes)) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

bool DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string& why, const ImageLimits& limits) {
    switch (DetectImageFormat(bytes)) {
    case ImageFormat::Png: return DecodePng(bytes, out, why, limits);
    case ImageFormat::Jpeg: return DecodeJpeg(bytes, out, why, limits);
    case ImageFormat::Unknown: break;
    }
    // No decoder ran to clear the output, so it is reset here.
    out = DecodedImage{};
    why = bytes.size() > limits.maxBytes ? "file too large (" + std::to_string(bytes.size()) + " bytes)"
                                         : std::string("not a PNG or JPEG file");
    return false;
}

}  // namespace engine
