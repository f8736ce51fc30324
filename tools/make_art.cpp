// Draws the world's pictures: simple friendly shapes with dark outlines and
// flat colours, written as small PNG files. Run once; the files are checked
// in under assets/Resources/Art/. Usage: make_art OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace {

using engine::Color32;

// Channels run from 0 to 1 and stay floats until Blend rounds them to bytes.
struct Rgb {
    float r, g, b;
};

constexpr Rgb kInk{0.20f, 0.16f, 0.22f};

// Signed distance in pixels: < 0 inside.
using Shape = std::function<float(float x, float y)>;

// The shapes capture their numbers by value, so they can be kept and called after the function
// that made them has returned.
Shape Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// An approximate distance: k is 1 on the edge, and k - 1 is scaled by the shorter radius. It is
// exact along the short axis but too small along the long one, so outlines grow thicker there.
// With radii 90 and 30, an outline of 3 is 9 pixels wide at the long ends.
Shape Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float x, float y) {
        float k = std::hypot((x - cx) / rx, (y - cy) / ry);
        return (k - 1) * std::min(rx, ry);
    };
}
// A rounded box is a smaller box grown by the radius. Box(2, 4, 238, 38, 8) has half sides 118 and
// 17, shrunk to 110 and 9; at its centre the result is -9 - 8 = -17, the distance to the nearest
// edge. Keep the radius within half the shorter side, or a shrunken half side turns negative.
Shape Box(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        float dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
        float out = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
        return out + std::min(std::max(dx, dy), 0.0f) - radius;
    };
}
// A convex polygon, points counter-clockwise or clockwise.
Shape Polygon(std::vector<std::pair<float, float>> pts) {
    // The size of the result is the distance to the nearest edge, and the sign comes from counting
    // edge crossings. That count works for either winding and also for outlines with dents, such
    // as the star in ToyBlock. Neighbouring points must differ, since the squared edge length is a
    // divisor.
    return [=](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last point, which closes the outline.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            float ex = xj - xi, ey = yj - yi;
            // The clamp keeps the nearest point on the edge itself instead of on the endless line
            // through it.
            float t = std::clamp(((x - xi) * ex + (y - yi) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            best = std::min(best, std::hypot(x - xi - ex * t, y - yi - ey * t));
            // Counts edges crossed to the right of the point. The one-sided comparison counts a
            // corner shared by two edges correctly, and it skips level edges, so yj - yi is never
            // zero in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside ? -best : best;
    };
}

// The larger distance is negative only where both are, so a point must lie inside both shapes.
Shape Intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// A canvas that starts fully transparent and is stored row by row from the top. Each Draw blends
// over what is there, so the order of the calls decides what lies in front.
class Picture {
public:
    Picture(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h, Color32{0, 0, 0, 0}) {}
    int w() const { return w_; }
    int h() const { return h_; }

    // Fills the shape and rings it with the ink outline; y runs down.
    void Draw(const Shape& s, Rgb fill, float outline = 3, Rgb ink = kInk) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                // Measured at the middle of the pixel, not at its corner, so shapes do not shift
                // by half a pixel.
                float d = s(x + 0.5f, y + 0.5f);
                // Smooths the edge over one pixel: d = -0.5 covers it fully, d = 0 by half, and d
                // = 0.5 not at all.
                float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover <= 0) continue;
                // The outline lies inside the shape, so it does not make the shape larger. With an
                // outline of 3, d = -1 is pure ink, d = -3 an even mix and d = -5 pure fill.
                float inner = outline > 0 ? std::clamp(0.5f - (d + outline), 0.0f, 1.0f) : 1.0f;
                Rgb c{ink.r + (fill.r - ink.r) * inner, ink.g + (fill.g - ink.g) * inner, ink.b + (fill.b - ink.b) * inner};
                Blend(x, y, c, cover);
            }
    }
    void Fill(const Shape& s, Rgb fill) { Draw(s, fill, 0); }

    // False when encoding fails or the stream reports an error, including a file that could not be
    // opened.
    bool Write(const std::string& file) const {
        std::vector<std::uint8_t> png;
        std::string why;
        if (!engine::EncodePng(w_, h_, px_.data(), true, png, why)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), why.c_str());
            return false;
        }
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return static_cast<bool>(out);
    }

private:
    // Lays c over the pixel with weight a. Colours are stored without alpha multiplied in, hence
    // the division by the combined alpha oa. Half cover on an empty pixel keeps the full colour
    // with alpha 128, so edges do not darken towards the black of the empty canvas.
    void Blend(int x, int y, Rgb c, float a) {
        Color32& p = px_[static_cast<std::size_t>(y) * w_ + x];
        float da = p.a / 255.0f, oa = a + da * (1 - a);
        auto mix = [&](float s, std::uint8_t d) {
            return static_cast<std::uint8_t>(std::lround(oa > 0 ? (s * a + d / 255.0f * da * (1 - a)) / oa * 255 : 0));
        };
        p = {mix(c.r, p.r), mix(c.g, p.g), mix(c.b, p.b), static_cast<std::uint8_t>(std::lround(oa * 255))};
    }
    int w_, h_;
    std::vector<Color32> px_;
};

// One picture to make: the name becomes the file name without its ending, and draw gets a blank
// canvas of w by h.
struct Art {
    const char* name;
    int w, h;  // pixels; 100 to a world unit unless the sidecar says otherwise
    std::function<void(Picture&)> draw;
    // Last, so that entries can leave it out and keep 100. At 10, the 192 pixels of hub_sky span
    // 19.2 world units.
    int ppu = 100;
};

// Nothing is clamped here, so k should not lift a channel above 1, which would not fit a byte in
// Blend.
Rgb Shade(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// Measures are mostly fractions of the canvas, so one drawing serves every door size from 120 x
// 140 to 200 x 300.
void Door(Picture& p, Rgb wood, Rgb frame, bool open) {
    float w = static_cast<float>(p.w()), h = static_cast<float>(p.h());
    p.Draw(Box(4, 4, w - 4, h - 2, w * 0.45f), frame, 4);
    if (open) {
        p.Draw(Box(w * 0.14f, h * 0.12f, w * 0.86f, h - 6, w * 0.35f), {0.98f, 0.93f, 0.62f}, 3);
        // Drawn over the bright opening as the door leaf swung aside. On a 200 pixel wide door it
        // covers x from 28 to 84 of an opening that runs from 28 to 172; its far side is shorter,
        // which gives depth.
        p.Draw(Polygon({{w * 0.14f, h * 0.2f}, {w * 0.42f, h * 0.28f}, {w * 0.42f, h - 12}, {w * 0.14f, h - 6}}), wood, 3);
    } else {
        p.Draw(Box(w * 0.14f, h * 0.12f, w * 0.86f, h - 6, w * 0.35f), wood, 3);
        p.Draw(Circle(w * 0.72f, h * 0.6f, w * 0.06f), {0.98f, 0.82f, 0.30f}, 2);
    }
}

// Scales by the width alone, so the canvas should be square. Marks 0 to 3 pick star, circle,
// triangle and square; any other number gives the diamond.
void ToyBlock(Picture& p, Rgb c, int mark) {
    float s = static_cast<float>(p.w());
    p.Draw(Box(3, 3, s - 3, s - 3, s * 0.18f), c, 3);
    Rgb light{0.99f, 0.97f, 0.90f};
    switch (mark) {
        case 0: p.Draw(Polygon({{s * 0.5f, s * 0.18f}, {s * 0.62f, s * 0.42f}, {s * 0.85f, s * 0.45f}, {s * 0.67f, s * 0.62f},
                                {s * 0.72f, s * 0.85f}, {s * 0.5f, s * 0.73f}, {s * 0.28f, s * 0.85f}, {s * 0.33f, s * 0.62f},
                                {s * 0.15f, s * 0.45f}, {s * 0.38f, s * 0.42f}}), light, 2); break;
        case 1: p.Draw(Circle(s * 0.5f, s * 0.5f, s * 0.24f), light, 2); break;
        case 2: p.Draw(Polygon({{s * 0.5f, s * 0.2f}, {s * 0.8f, s * 0.75f}, {s * 0.2f, s * 0.75f}}), light, 2); break;
        case 3: p.Draw(Box(s * 0.28f, s * 0.28f, s * 0.72f, s * 0.72f, s * 0.06f), light, 2); break;
        default: p.Draw(Polygon({{s * 0.5f, s * 0.18f}, {s * 0.82f, s * 0.5f}, {s * 0.5f, s * 0.82f}, {s * 0.18f, s * 0.5f}}), light, 2); break;
    }
}

// The drawings run in main after this function has returned, so those that use wood, red or green
// must capture them by value.
std::vector<Art> Hub() {
    const Rgb wood{0.80f, 0.56f, 0.34f}, red{0.93f, 0.33f, 0.33f}, green{0.45f, 0.75f, 0.40f};
    return {
        {"hub_sky", 192, 108, [](Picture& p) {
             for (int i = 0; i < 6; ++i) {
                 float y0 = i * 18.0f;
                 // Bands start 18 rows apart and are 19 high; the next one paints over the shared
                 // row. Six bands fill the 108 rows, from blue at the top to a pale tone at the
                 // bottom.
                 p.Fill(Box(0, y0, 192, y0 + 19, 0), {0.62f + i * 0.05f, 0.82f + i * 0.02f, 0.98f - i * 0.02f});
             }
             // The centres of both hills lie below the canvas, so only their tops show, from row
             // 82 down. The ground strip then covers their feet.
             p.Fill(Ellipse(40, 112, 90, 30), {0.60f, 0.82f, 0.52f});
             p.Fill(Ellipse(150, 116, 100, 34), {0.52f, 0.76f, 0.46f});
             p.Fill(Box(0, 98, 192, 108, 0), {0.58f, 0.45f, 0.36f});
         }, 10},
        {"ball", 120, 120, [=](Picture& p) {
             p.Draw(Circle(60, 60, 56), red, 4);
             // Cut to radius 52, which is 56 less the outline of 4, so the stripe does not run
             // over the ball's ink ring.
             p.Fill(Intersect(Box(0, 48, 120, 72, 0), Circle(60, 60, 52)), {0.99f, 0.85f, 0.30f});
             p.Fill(Ellipse(42, 36, 12, 8), {0.98f, 0.62f, 0.62f});
         }},
        {"teddy", 120, 120, [](Picture& p) {
             Rgb fur{0.70f, 0.48f, 0.30f}, snout{0.93f, 0.80f, 0.62f};
             // Ears and body come before the head, which hides their inner ends.
             p.Draw(Circle(28, 26, 16), fur, 3);
             p.Draw(Circle(92, 26, 16), fur, 3);
             p.Draw(Ellipse(60, 90, 36, 28), fur, 3);
             p.Draw(Circle(60, 48, 34), fur, 3);
             p.Draw(Ellipse(60, 60, 14, 10), snout, 2);
             p.Fill(Circle(47, 42, 5), kInk);
             p.Fill(Circle(73, 42, 5), kInk);
             p.Fill(Circle(60, 56, 4), kInk);
         }},
        {"shelf", 240, 40, [=](Picture& p) { p.Draw(Box(2, 4, 238, 38, 8), wood, 3); }},
        {"chair", 160, 120, [=](Picture& p) {
             p.Draw(Box(20, 70, 36, 118, 4), Shade(wood, 0.85f), 3);
             p.Draw(Box(124, 70, 140, 118, 4), Shade(wood, 0.85f), 3);
             p.Draw(Box(10, 2, 30, 80, 6), Shade(wood, 0.9f), 3);
             // The seat is last so that it covers the tops of the legs and the foot of the back.
             p.Draw(Box(6, 56, 154, 78, 8), wood, 3);
         }},
        {"rock", 240, 120, [](Picture& p) {
             p.Draw(Ellipse(120, 70, 114, 48), {0.66f, 0.66f, 0.72f}, 4);
             p.Fill(Ellipse(86, 56, 26, 10), {0.78f, 0.78f, 0.84f});
         }},
        {"trash_can", 140, 160, [=](Picture& p) {
             p.Draw(Polygon({{16, 30}, {124, 30}, {112, 156}, {28, 156}}), green, 4);
             p.Draw(Box(6, 16, 134, 36, 8), Shade(green, 0.8f), 4);
             p.Draw(Box(56, 4, 84, 20, 6), Shade(green, 0.8f), 3);
         }},
        {"toy_star", 80, 80, [](Picture& p) { ToyBlock(p, {0.98f, 0.70f, 0.25f}, 0); }},
        {"toy_circle", 80, 80, [](Picture& p) { ToyBlock(p, {0.45f, 0.68f, 0.95f}, 1); }},
        {"toy_triangle", 80, 80, [](Picture& p) { ToyBlock(p, {0.60f, 0.82f, 0.40f}, 2); }},
        {"toy_square", 80, 80, [](Picture& p) { ToyBlock(p, {0.90f, 0.45f, 0.62f}, 3); }},
        {"toy_diamond", 80, 80, [](Picture& p) { ToyBlock(p, {0.70f, 0.55f, 0.92f}, 4); }},
        {"lamp", 100, 150, [](Picture& p) {
             p.Draw(Box(44, 60, 56, 140, 4), {0.55f, 0.50f, 0.58f}, 3);
             p.Draw(Ellipse(50, 140, 30, 8), {0.55f, 0.50f, 0.58f}, 3);
             p.Draw(Polygon({{20, 66}, {80, 66}, {66, 10}, {34, 10}}), {0.98f, 0.62f, 0.45f}, 4);
         }},
        {"lamp_glow", 100, 150, [](Picture& p) {
             p.Fill(Ellipse(50, 90, 48, 60), {1.0f, 0.95f, 0.60f});
         }},
        {"cup", 80, 80, [](Picture& p) {
             // The handle is a full disc; the body drawn next hides its left part and leaves a
             // bulge on the right.
             p.Draw(Circle(62, 42, 14), {0.95f, 0.95f, 0.98f}, 4);
             p.Draw(Box(10, 12, 62, 76, 10), {0.95f, 0.95f, 0.98f}, 4);
         }},
        {"milk", 80, 80, [](Picture& p) { p.Fill(Box(16, 22, 56, 70, 8), {1.0f, 0.98f, 0.92f}); }},
        {"apple_food", 80, 80, [=](Picture& p) {
             p.Draw(Box(37, 4, 43, 22, 2), {0.50f, 0.34f, 0.20f}, 2);
             p.Draw(Ellipse(54, 14, 12, 6), green, 2);
             // The apple comes last and covers the lower end of the stem, which reaches to row 22
             // while the apple starts at row 16.
             p.Draw(Circle(40, 46, 30), red, 4);
         }},
        {"lid", 120, 30, [=](Picture& p) { p.Draw(Box(2, 4, 118, 28, 10), Shade(green, 0.7f), 3); }},
        {"tub", 240, 140, [](Picture& p) {
             p.Draw(Box(4, 24, 236, 136, 40), {0.85f, 0.90f, 0.96f}, 4);
             p.Fill(Box(16, 32, 224, 60, 14), {0.50f, 0.75f, 0.95f});
         }},
        {"bed", 200, 80, [](Picture& p) {
             p.Draw(Box(4, 8, 22, 78, 6), {0.55f, 0.40f, 0.70f}, 3);
             p.Draw(Box(4, 34, 196, 72, 10), {0.78f, 0.66f, 0.92f}, 3);
             p.Draw(Ellipse(44, 32, 26, 12), {0.98f, 0.97f, 0.95f}, 3);
         }},
        {"conveyor", 300, 60, [](Picture& p) {
             p.Draw(Box(4, 8, 296, 44, 18), {0.45f, 0.47f, 0.55f}, 4);
             for (int i = 0; i < 6; ++i) p.Draw(Circle(30 + i * 48.0f, 26, 10), {0.75f, 0.76f, 0.82f}, 2);
         }},
        {"chara_door", 120, 140, [](Picture& p) { Door(p, {0.55f, 0.75f, 0.90f}, {0.35f, 0.45f, 0.60f}, false); }},
        {"door_blue_open", 200, 300, [](Picture& p) { Door(p, {0.50f, 0.62f, 0.95f}, {0.30f, 0.36f, 0.62f}, true); }},
        {"door_blue_closed", 200, 300, [](Picture& p) { Door(p, {0.50f, 0.62f, 0.95f}, {0.30f, 0.36f, 0.62f}, false); }},
        {"door_green_open", 120, 160, [](Picture& p) { Door(p, {0.50f, 0.80f, 0.45f}, {0.30f, 0.50f, 0.28f}, true); }},
        {"door_green_closed", 120, 160, [](Picture& p) { Door(p, {0.50f, 0.80f, 0.45f}, {0.30f, 0.50f, 0.28f}, false); }},
        {"door_orange_open", 160, 240, [](Picture& p) { Door(p, {0.98f, 0.65f, 0.35f}, {0.62f, 0.38f, 0.20f}, true); }},
        {"door_orange_closed", 160, 240, [](Picture& p) { Door(p, {0.98f, 0.65f, 0.35f}, {0.62f, 0.38f, 0.20f}, false); }},
        {"door_pink_open", 120, 160, [](Picture& p) { Door(p, {0.95f, 0.60f, 0.75f}, {0.60f, 0.35f, 0.48f}, true); }},
        {"door_pink_closed", 120, 160, [](Picture& p) { Door(p, {0.95f, 0.60f, 0.75f}, {0.60f, 0.35f, 0.48f}, false); }},
        {"door_white_open", 120, 160, [](Picture& p) { Door(p, {0.90f, 0.92f, 0.98f}, {0.50f, 0.55f, 0.70f}, true); }},
        {"door_white_closed", 120, 160, [](Picture& p) { Door(p, {0.90f, 0.92f, 0.98f}, {0.50f, 0.55f, 0.70f}, false); }},
        {"cloud", 200, 100, [](Picture& p) {
             p.Draw(Ellipse(100, 66, 90, 30), {1, 1, 1}, 3, {0.70f, 0.78f, 0.90f});
             p.Draw(Circle(76, 46, 32), {1, 1, 1}, 3, {0.70f, 0.78f, 0.90f});
             p.Draw(Circle(124, 40, 36), {1, 1, 1}, 3, {0.70f, 0.78f, 0.90f});
             // Painted without an outline to wipe away the ink lines where the three shapes
             // overlap, so they read as one cloud.
             p.Fill(Ellipse(100, 66, 86, 26), {1, 1, 1});
         }},
    };
}

}  // namespace

// Returns 2 for wrong arguments, 1 when a picture could not be written and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_art OUT_DIR\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    int failures = 0;
    for (const Art& a : Hub()) {
        Picture p(a.w, a.h);
        a.draw(p);
        // A failure is counted and the loop goes on, so one bad picture does not hold back the
        // rest.
        if (!p.Write((out / (std::string(a.name) + ".png")).string())) ++failures;
        // Only a scale other than the default gets a sidecar; hub_sky.sprite.json holds {"ppu":
        // 10}.
        if (a.ppu != 100) {
            std::ofstream side(out / (std::string(a.name) + ".sprite.json"));
            side << "{\"ppu\": " << a.ppu << "}\n";
        }
    }
    return failures == 0 ? 0 : 1;
}
