// The debug picture: what a camera sees, painted on the CPU into an RGBA
// frame. Renderers paint themselves through their DrawDebug hook in sorting
// order; overlay painters (screen-space UI) run after them on screen frames.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Camera;
class Renderer;
class RenderTexture;
class Transform;

// RGBA pixels, row 0 at the bottom, so (x, y) are screen pixels.
struct DebugFrame {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    DebugFrame() = default;
    DebugFrame(int w, int h, Color fill);
    // Transparent black outside the frame.
    Color32 At(int x, int y) const;
    // Alpha-blends over what is there; outside the frame nothing happens.
    void Blend(int x, int y, Color c);
    // Pixels whose centres lie inside the rect, in screen pixels.
    void FillRect(Rect r, Color c);
    // The rect with corners rounded by `radius` pixels and an outline `outline` pixels wide.
    void FillRoundedRect(Rect r, float radius, Color fill, float outline = 0, Color outlineColor = {});
};

// Text for the painters, as coverage (0..255 a pixel, row 0 at the top). A
// back end with a font installs a rasterizer; without one no text is painted.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};
using DebugTextRasterizer = std::function<bool(const std::string& text, int pixelHeight, TextBitmap& out)>;
// None removes it.
void SetDebugTextRasterizer(DebugTextRasterizer rasterizer);
bool HasDebugTextRasterizer();
// Text centred on a frame point; false when there is no rasterizer or no text.
bool PaintDebugText(DebugFrame& frame, Vector2 centre, const std::string& text, int pixelHeight, Color color);

// The window's detail, off by default so snapshots keep their plain look.
// On, a sprite renderer without a sprite paints a rounded box of its
// object's collider in its colour with the object's name, and so does an
// object with a collider and no renderer on it or below it, unless a sibling
// named after it with "Art" appended pictures it (containers keep their
// places as children); UI images show their pictures and fill amounts, and
// UI texts their text.
void SetDebugWindowDetail(bool on);
bool DebugWindowDetail();

// A frame plus the view of the camera it is painted for.
class DebugCanvas {
public:
    DebugCanvas(DebugFrame& frame, const Camera& camera);
    DebugFrame& frame() { return frame_; }
    const Camera& camera() const { return camera_; }

    // World point to frame pixels; z is the depth in front of the camera.
    Vector3 WorldToPixel(Vector3 world) const;
    // Paints the rectangle [min, max] of the object's local xy plane; `shade`
    // gives the colour at a local point (blended over the frame).
    void PaintLocalRect(const Transform& t, Vector2 min, Vector2 max, const std::function<Color(Vector2)>& shade);
    // The same with colours as bytes: opaque ones are written as they are,
    // the rest blended (the painters' fast path for untinted pictures).
    void PaintLocalTexels(const Transform& t, Vector2 min, Vector2 max, const std::function<Color32(Vector2)>& texel);
    // A segment in world space whose width and colour run from a to b, as seen
    // by an orthographic camera.
    void PaintSegment(Vector3 a, Vector3 b, float widthA, float widthB, Color colorA, Color colorB);
    // A stand-in for a missing picture: the world box [min, max] seen from the
    // camera as a rounded rectangle with an outline, and the name inside.
    void PaintPlaceholder(Vector3 min, Vector3 max, Color fill, const std::string& name);

private:
    struct RayHit {
        Vector3 origin, direction;
    };
    RayHit PixelRay(float px, float py) const;
    // Calls put(x, y, local point) for each pixel whose ray meets the rectangle.
    template <class Put>
    void Scan(const Transform& t, Vector2 min, Vector2 max, const Put& put);
    Rect viewport_;
    DebugFrame& frame_;
    const Camera& camera_;
};

// Renderers on active objects that are enabled and seen by the camera's
// culling mask, in drawing order: by sorting layer and order (the enclosing
// enabled sorting group's, outermost first, when there is one), then far to
// near along the camera's view, then hierarchy order.
std::vector<Renderer*> RenderersInDrawOrder(const Camera& camera);

// Paints what the camera sees into a frame of the given size.
DebugFrame RenderCameraFrame(const Camera& camera, int width, int height);
// The screen: Camera::main() at the screen size, then the overlay painters.
// Without a main camera the frame is black (logged once per call).
DebugFrame RenderDebugFrame();
// Renders the camera into the target's pixels at the target's size.
void RenderCameraToTexture(const Camera& camera, RenderTexture& target);

// Writes the screen's debug frame as a PNG; false (logged) when it cannot.
bool RenderDebugPicture(const std::string& pngPath);
// Writes any frame as a PNG.
bool WriteDebugFramePng(const DebugFrame& frame, const std::string& pngPath);

// Paints on top of the screen frame (the camera may be none). Returns an id
// for removal; painters run in the order added.
using DebugOverlayPainter = std::function<void(DebugFrame& frame, const Camera* camera)>;
int AddDebugOverlayPainter(DebugOverlayPainter painter);
void RemoveDebugOverlayPainter(int id);

}  // namespace engine
