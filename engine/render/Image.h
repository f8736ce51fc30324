// The one decode entry for pictures: the format is chosen by the bytes'
// signature, never by a file name or a server's content type, so a body that
// is no picture never becomes a texture.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Jpeg.h"
#include "engine/render/Png.h"

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

const char* ImageFormatName(ImageFormat format);
ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes);

// PNG or JPEG to 8-bit RGBA, first row at the top. On failure `out` is left
// empty and `why` says what is wrong (an unknown signature included).
bool DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string& why,
                 const ImageLimits& limits = {});

// The file suffixes resources store pictures under, in lookup order.
const std::vector<std::string>& PictureFileSuffixes();

}  // namespace engine
