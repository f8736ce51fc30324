// The debug picture: what a camera sees, painted on the CPU into an RGBA
// frame. Renderers paint themselves through their DrawDebug hook in sorting
// order; overlay painters (screen-space UI) run after them on screen frames.
#pragma once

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
};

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
    // A segment in world space whose width and colour run from a to b, as seen
    // by an orthographic camera.
    void PaintSegment(Vector3 a, Vector3 b, float widthA, float widthB, Color colorA, Color colorB);

private:
    struct RayHit {
        Vector3 origin, direction;
    };
    RayHit PixelRay(float px, float py) const;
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
