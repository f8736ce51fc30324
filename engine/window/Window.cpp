/*
 * Runs the SDL window: it turns SDL events into touches for the input feed and shows finished
 * frames. Pump drains the event queue, and HandleEvent records touches, the close request and the
 * back key. Window coordinates run down from the top in window units, while the feed and the
 * frames count pixels up from the bottom, so FromWindow and ToWindow convert between them using
 * the sizes SyncSize stores. Present keeps the last frame in texture_, which SaveScreenshot draws
 * again.
 */
#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {
// Fingers use ids 1 to this limit; id 0 belongs to the mouse.
constexpr int kMaxFingers = 1023;
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // Fingers arrive as fingers; SDL's mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (options.software) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // A display server that is still starting (a virtual one under load) gets two more chances.
    int init = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Waits at most 500 ms in total, and only where DISPLAY is set; elsewhere the first failure is
    // final.
    for (int retry = 0; init != 0 && retry < 2 && SDL_getenv("DISPLAY"); ++retry) {
        SDL_Delay(250);
        init = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (init != 0) {
        LogWarning(std::string("Window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    // SDL falls back to drivers that show nothing; those count as a display
    // only when asked for by name (tests, CI).
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver name can be null, and a string cannot be built from a null pointer.
    std::string name = driver ? driver : "";
    if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        LogWarning("Window: no display (only SDL's " + name + " driver)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
    if (!w->window_) {
        LogWarning(std::string("Window: cannot open a window (") + SDL_GetError() + ")");
        // The destructor releases the subsystems only when window_ is set, so this path has to do
        // it by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    Uint32 rflags = options.software ? SDL_RENDERER_SOFTWARE : 0;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
    // The second attempt asks for the software renderer and drops the vsync flag, taking any
    // working renderer over none.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        LogWarning(std::string("Window: no renderer (") + SDL_GetError() + ")");
        return nullptr;  // the destructor closes the window
    }
    // Needs both the window and the renderer, so it comes last.
    w->SyncSize();
    return w;
}

Window::~Window() {
    // Goes from the inside out: the texture belongs to the renderer, and the renderer to the
    // window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Window::SyncSize() {
    // On a high-DPI display the two sizes differ, for example 800 window units for 1600 pixels. If
    // the output size cannot be read, they are taken as equal.
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) {
        width_ = windowW_;
        height_ = windowH_;
    }
    // At least 1 pixel, so buffers and ratios built from these sizes never see zero.
    width_ = std::max(1, width_);
    height_ = std::max(1, height_);
}

// With a window of 800 x 600 and an output of 1600 x 1200, the point (100, 50) becomes (200, 1200
// - 100) = (200, 1100).
Vector2 Window::FromWindow(float x, float y) const {
    float sx = windowW_ > 0 ? static_cast<float>(width_) / windowW_ : 1;
    float sy = windowH_ > 0 ? static_cast<float>(height_) / windowH_ : 1;
    return {x * sx, static_cast<float>(height_) - y * sy};
}

// Only a landing finger gets a new id. A move or lift of a finger that was never seen landing
// returns -1, and the caller drops it.
int Window::FingerFor(std::int64_t touchFinger, bool landing) {
    auto it = fingers_.find(touchFinger);
    if (it != fingers_.end()) return it->second;
    if (!landing) return -1;
    // The lowest id free now, as phones number fingers.
    int id = 1;
    // Each candidate is checked against all held ids: with 1 and 3 in use, 1 is taken, 2 is free
    // and the loop ends.
    for (bool taken = true; taken && id <= kMaxFingers;) {
        taken = false;
        for (auto& [_, f] : fingers_)
            if (f == id) taken = true;
        if (taken) ++id;
    }
    if (id > kMaxFingers) return -1;
    fingers_[touchFinger] = id;
    return id;
}

void Window::HandleEvent(const SDL_Event& ev, InputFeed& feed) {
    auto push = [&feed](int finger, TouchPhase phase, Vector2 p) { feed.touches.push_back({finger, phase, p, {}}); };
    switch (ev.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED)
                SyncSize();
            break;
        case SDL_KEYDOWN:
            // Without this, holding F11 would keep switching full screen on and off.
            if (ev.key.repeat) break;
            // Stays set until TakeBackKey collects it.
            if (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_AC_BACK) backKey_ = true;
            else if (ev.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // mouseDown_ pairs the events, so a press gives one Began and its release one Ended,
            // and other buttons or copies of touches cannot break the pair.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            push(0, TouchPhase::Began, FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Moves without the button held are no touch and are dropped.
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            push(0, TouchPhase::Moved, FromWindow(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            push(0, TouchPhase::Ended, FromWindow(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = FingerFor(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            // Reached for an unknown finger or when every id is in use.
            if (id < 0) break;
            // Finger positions are fractions of the window.
            Vector2 p = FromWindow(ev.tfinger.x * windowW_, ev.tfinger.y * windowH_);
            TouchPhase phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                         : TouchPhase::Moved;
            push(id, phase, p);
            // Erased only after the Ended touch is pushed; from then on the id is free for the
            // next finger to land.
            if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

bool Window::Pump(InputFeed& feed) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) HandleEvent(ev, feed);
    // Compared after the queue is empty, so several resizes in one call reach the feed as the
    // final size only.
    if (feed.screen.width != width_ || feed.screen.height != height_) {
        feed.screen.width = width_;
        feed.screen.height = height_;
        feed.screen.safeArea = {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
        // A square window takes the same value as a wide one.
        feed.screen.orientation = width_ >= height_ ? 3 : 1;
    }
    // closed_ is not reset here, so once closing is requested each later call returns false as
    // well.
    return !closed_;
}

// Reading clears the flag, so a press is reported once, and several presses between two calls
// count as one.
bool Window::TakeBackKey() {
    bool pressed = backKey_;
    backKey_ = false;
    return pressed;
}

void Window::ToggleFullscreen() {
    // The desktop flag includes the bit of ordinary full screen, so this test holds for either
    // mode.
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        LogWarning(std::string("Window: full screen failed (") + SDL_GetError() + ")");
}

// The stored sizes are not touched here; they follow when Pump handles the resulting size event.
void Window::Resize(int width, int height) { SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height)); }

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it is unknown, which also falls through to 60.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

void Window::Present(const DebugFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    // The texture is reused while the frame size stays the same. After a failed creation texture_
    // is null, so the next call tries again.
    if (!texture_ || textureW_ != frame.width || textureH_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                     frame.height);
        textureW_ = frame.width;
        textureH_ = frame.height;
        if (!texture_) {
            LogError(std::string("Window: no frame texture (") + SDL_GetError() + ")");
            return;
        }
    }
    // The last argument is the length of a row in bytes. frame.pixels must hold width times height
    // entries, because SDL reads that many without a check.
    SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * static_cast<int>(sizeof(Color32)));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The frame's row 0 is the bottom one.
    SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
    SDL_RenderPresent(renderer_);
}

bool Window::SaveScreenshot(const std::string& pngPath) {
    // The back buffer after a present is undefined; show the last frame again and read that.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
    std::vector<Color32> rows(static_cast<std::size_t>(width_) * height_);
    // Reads the whole output, so the rows need width_ times height_ pixels; the read has to come
    // before the present below.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(),
                             width_ * static_cast<int>(sizeof(Color32))) != 0) {
        LogError(std::string("Window: cannot read the window (") + SDL_GetError() + ")");
        return false;
    }
    SDL_RenderPresent(renderer_);
    // Read top row first; a frame keeps row 0 at the bottom.
    DebugFrame frame;
    frame.width = width_;
    frame.height = height_;
    frame.pixels.resize(rows.size());
    // Turns the rows over: with a height of 600, row 0 as read lands in row 599 of the frame.
    for (int y = 0; y < height_; ++y)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y) * width_, width_,
                    frame.pixels.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * width_);
    // Makes the picture opaque whatever alpha the renderer returned.
    for (auto& p : frame.pixels) p.a = 255;
    return WriteDebugFramePng(frame, pngPath);
}

// The inverse of FromWindow: in its example (200, 1100) goes back to (100, 50). Fractions are cut
// off, so a round trip can lose part of a unit.
void Window::ToWindow(Vector2 screen, int& x, int& y) const {
    float sx = width_ > 0 ? static_cast<float>(windowW_) / width_ : 1;
    float sy = height_ > 0 ? static_cast<float>(windowH_) / height_ : 1;
    x = static_cast<int>(screen.x * sx);
    y = static_cast<int>((static_cast<float>(height_) - screen.y) * sy);
}

// The event goes through SDL's queue, so it takes effect at the next Pump, by the same path as a
// real click. Zeroing the event leaves its mouse id at 0, which passes the touch filter in
// HandleEvent.
void Window::PushMouseButton(bool down, Vector2 screen) const {
    SDL_Event ev{};
    ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    ev.button.windowID = SDL_GetWindowID(window_);
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ToWindow(screen, ev.button.x, ev.button.y);
    SDL_PushEvent(&ev);
}

// leftHeld only fills in the event's state. HandleEvent goes by mouseDown_, so a motion becomes a
// touch only after a button press has been handled.
void Window::PushMouseMotion(Vector2 screen, bool leftHeld) const {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.windowID = SDL_GetWindowID(window_);
    ev.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    ToWindow(screen, ev.motion.x, ev.motion.y);
    SDL_PushEvent(&ev);
}

}  // namespace engine
