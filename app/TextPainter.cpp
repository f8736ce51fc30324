/*
 * Turns text into coverage bitmaps with SDL_ttf for the engine's debug painters. The constructor
 * finds a font and installs Rasterize as the engine's text hook; the destructor takes it out
 * again. Opened fonts are kept by pixel height and finished bitmaps by text and height. An empty
 * font path marks a painter that never installed itself.
 */
#include "app/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/log/Log.h"

namespace app {

namespace {
constexpr std::size_t kMaxCachedTexts = 1024;
constexpr int kMaxPixelHeight = 256;
constexpr std::size_t kMaxTextBytes = 256;
}  // namespace

std::string TextPainter::FindFont() {
    static const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    // The error_code form makes an unreadable path count as absent instead of throwing.
    std::error_code ec;
    for (const char* f : kFonts)
        if (std::filesystem::is_regular_file(f, ec)) return f;
    return {};
}

TextPainter::TextPainter() {
    if (TTF_Init() != 0) {
        engine::LogWarning(std::string("Text: no font engine (") + TTF_GetError() + "); names are not drawn");
        return;
    }
    fontPath_ = FindFont();
    if (fontPath_.empty()) {
        engine::LogWarning("Text: no DejaVu font installed (fonts-dejavu-core); names are not drawn");
        // The destructor returns early when there is no font path, so TTF_Init has to be balanced
        // here.
        TTF_Quit();
        return;
    }
    // The hook holds `this`, so the painter must stay at its address while installed.
    engine::SetDebugTextRasterizer([this](const std::string& text, int h, engine::TextBitmap& out) {
        return Rasterize(text, h, out);
    });
}

TextPainter::~TextPainter() {
    if (fontPath_.empty()) return;
    // The hook goes first so nothing can call into a dying painter, and fonts are closed before
    // TTF_Quit because they need the library.
    engine::SetDebugTextRasterizer(nullptr);
    for (auto& [_, f] : fonts_) TTF_CloseFont(f);
    TTF_Quit();
}

TTF_Font* TextPainter::FontOf(int pixelHeight) {
    auto it = fonts_.find(pixelHeight);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelHeight);
    if (!f) engine::LogWarning(std::string("Text: cannot open ") + fontPath_ + " (" + TTF_GetError() + ")");
    // A failed open is stored as null too, so each height warns only once.
    fonts_[pixelHeight] = f;
    return f;
}

bool TextPainter::Rasterize(const std::string& text, int pixelHeight, engine::TextBitmap& out) {
    if (text.empty() || pixelHeight < 1 || pixelHeight > kMaxPixelHeight) return false;
    std::string shown = text.size() > kMaxTextBytes ? text.substr(0, kMaxTextBytes) : text;
    auto key = std::make_pair(shown, pixelHeight);
    // A text that failed to render stays cached with no width, so it returns false without another
    // try.
    if (auto it = cache_.find(key); it != cache_.end()) {
        out = it->second;
        return out.width > 0;
    }
    // Clearing must come before `bm` is taken, since it would leave that reference dangling.
    if (cache_.size() >= kMaxCachedTexts) cache_.clear();
    engine::TextBitmap& bm = cache_[key];
    TTF_Font* font = FontOf(pixelHeight);
    SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, shown.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (!s) return false;
    // RGBA32 fixes the byte order as R, G, B, A on any machine, so the fourth byte of a pixel is
    // its alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return false;
    bm.width = rgba->w;
    bm.height = rgba->h;
    bm.coverage.resize(static_cast<std::size_t>(bm.width) * bm.height);
    SDL_LockSurface(rgba);
    for (int y = 0; y < bm.height; ++y) {
        // Rows are stepped by pitch, which may exceed width * 4, while the coverage is packed. At
        // width 10, pixel (3, 2) reads row[15] and lands in coverage[23].
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < bm.width; ++x) bm.coverage[static_cast<std::size_t>(y) * bm.width + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out = bm;
    return true;
}

}  // namespace app
