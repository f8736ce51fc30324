// JPEG decoding and encoding through libjpeg-turbo, with the same caps as the
// PNG code: the declared size is checked before any pixel memory is taken and
// the byte count is capped. Damage that libjpeg only warns about (a stream cut
// short, bad data) fails the decode instead of giving a padded picture.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace engine {

// The decoded form and caps are the same for every picture format.
using ImageLimits = PngLimits;
using DecodedImage = PngImage;

// True when the bytes start with the JPEG start-of-image marker.
bool IsJpeg(std::span<const std::uint8_t> bytes);

// Grey and colour JPEGs decode to opaque 8-bit RGBA (hasAlpha false). On
// failure `out` is left empty and `why` says what is wrong.
bool DecodeJpeg(std::span<const std::uint8_t> bytes, DecodedImage& out, std::string& why,
                const ImageLimits& limits = {});

// `rowsTopFirst` holds width * height pixels; alpha is dropped. `quality` is
// clamped to 1..100.
bool EncodeJpeg(int width, int height, const Color32* rowsTopFirst, int quality, std::vector<std::uint8_t>& out,
                std::string& why);

}  // namespace engine
