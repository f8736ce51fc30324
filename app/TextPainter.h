// Text for the window's painters through SDL2_ttf and a font from the
// system's packages. Installed for its lifetime; without a font the painters
// draw no text (one log line).
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/render/DebugPicture.h"

typedef struct _TTF_Font TTF_Font;

namespace app {

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool hasFont() const { return !fontPath_.empty(); }
    bool Rasterize(const std::string& text, int pixelHeight, engine::TextBitmap& out);

    // The first font of the usual places that exists; empty when none does.
    static std::string FindFont();

private:
    TTF_Font* FontOf(int pixelHeight);
    std::string fontPath_;
    std::map<int, TTF_Font*> fonts_;
    // Names repeat every frame; rendering them once saves most of the cost.
    std::map<std::pair<std::string, int>, engine::TextBitmap> cache_;
};

}  // namespace app
