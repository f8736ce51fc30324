// PNG decoding and encoding through libpng. Input bytes are untrusted: the
// declared size is checked against caps before any pixel memory is taken.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct PngLimits {
    int maxWidth = 8192;
    int maxHeight = 8192;
    std::int64_t maxPixels = std::int64_t(4096) * 4096;
    std::size_t maxBytes = std::size_t(64) << 20;
};

// Decoded 8-bit RGBA pixels, first row at the top as in the file.
struct PngImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<Color32> pixels;
};

// Any colour type and bit depth decodes to 8-bit RGBA. On failure `out` is
// left empty and `why` says what is wrong.
bool DecodePng(std::span<const std::uint8_t> bytes, PngImage& out, std::string& why, const PngLimits& limits = {});

// `rowsTopFirst` holds width * height pixels; without alpha the file is RGB.
bool EncodePng(int width, int height, const Color32* rowsTopFirst, bool withAlpha, std::vector<std::uint8_t>& out,
               std::string& why);

}  // namespace engine
