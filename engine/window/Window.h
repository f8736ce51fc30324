// The window back end: an SDL2 window that shows the debug frame of each
// display frame and turns the mouse and touch screen into the same touch
// events the scenario runner feeds. The mouse is finger 0 (left button);
// touch-screen fingers get ids from 1 up in the order they land.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/input/InputFeed.h"
#include "engine/render/DebugPicture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "pretend-play";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Presents in step with the display; off for runs that step a fixed clock.
    bool vsync = true;
    // The software renderer, as under Xvfb; otherwise SDL picks.
    bool software = false;
};

class Window {
public:
    // None (one log line) when SDL has no display to open a window on.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Moves the queued events into the feed (touches, screen size). False
    // once the window has been closed.
    bool Pump(InputFeed& feed);
    // True once per press of Escape (the back key) since the last call.
    bool TakeBackKey();
    void ToggleFullscreen();
    // Window size in window units; the next Pump reports the new screen.
    void Resize(int width, int height);

    // Shows a frame (row 0 at the bottom), scaled to the window.
    void Present(const DebugFrame& frame);
    // What the window shows now, as a PNG; false (logged) when it cannot.
    bool SaveScreenshot(const std::string& pngPath);

    // Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    // Refresh rate of the display the window is on; 60 when SDL does not know.
    int refreshRate() const;

    // Puts mouse events on SDL's queue as if the user made them, at screen
    // pixels (y from the bottom, as the engine's screen); Pump reads them.
    void PushMouseButton(bool down, Vector2 screen) const;
    void PushMouseMotion(Vector2 screen, bool leftHeld) const;

private:
    Window() = default;
    void HandleEvent(const SDL_Event& ev, InputFeed& feed);
    void SyncSize();
    Vector2 FromWindow(float x, float y) const;
    void ToWindow(Vector2 screen, int& x, int& y) const;
    int FingerFor(std::int64_t touchFinger, bool landing);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    int width_ = 0, height_ = 0;
    int windowW_ = 0, windowH_ = 0;
    bool mouseDown_ = false;
    bool backKey_ = false;
    bool closed_ = false;
    std::map<std::int64_t, int> fingers_;
};

}  // namespace engine
