// The window back end's event translation: SDL's queue in, the input feed
// out. Runs on SDL's dummy video driver where no display is set.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/window/Window.h"

namespace {

using engine::TouchPhase;

// Each test queues events on a real 400 x 300 window, and Take pumps them through the translation
// into feed_. Nothing reaches the feed before a pump, so a test must call Take before it checks a
// result.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::WindowOptions o;
        o.width = 400;
        o.height = 300;
        o.vsync = false;
        o.software = true;
        window_ = engine::Window::Open(o);
        if (!window_) GTEST_SKIP() << "no window";
        // This first pump clears what opening the window queued and fills in the screen size.
        // Touches it may have brought are dropped, so each test starts from none.
        window_->Pump(feed_);
        feed_.touches.clear();
    }

    // SDL gives finger positions as fractions of the window with y running down, so x = 0.5 is
    // pixel 200 of 400.
    void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = 1;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        SDL_PushEvent(&ev);
    }
    void PushKey(SDL_Keycode key) {
        SDL_Event ev{};
        ev.type = SDL_KEYDOWN;
        ev.key.keysym.sym = key;
        SDL_PushEvent(&ev);
    }
    std::vector<engine::TouchPoint> Take() {
        window_->Pump(feed_);
        std::vector<engine::TouchPoint> t = std::move(feed_.touches);
        // A moved-from vector has no promised content, so it is cleared to keep old touches out of
        // the next Take.
        feed_.touches.clear();
        return t;
    }

    engine::Engine engine_;
    // Built from engine_, which therefore has to be declared above it.
    engine::InputFeed feed_{engine_};
    std::unique_ptr<engine::Window> window_;
};

TEST_F(WindowInput, TheLeftButtonIsFingerZeroWithScreenYFromTheBottom) {
    window_->PushMouseMotion({10, 10}, false);  // not pressed: no finger
    window_->PushMouseButton(true, {100, 50});
    window_->PushMouseMotion({120, 60}, true);
    window_->PushMouseButton(false, {130, 70});
    auto t = Take();
    ASSERT_EQ(t.size(), 3u);
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    const float xs[] = {100, 120, 130}, ys[] = {50, 60, 70};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t[i].fingerId, 0);
        EXPECT_EQ(t[i].phase, phases[i]);
        // The tolerance of one pixel leaves room for rounding and for turning y over on the way
        // through the queue.
        EXPECT_NEAR(t[i].position.x, xs[i], 1.01f);
        EXPECT_NEAR(t[i].position.y, ys[i], 1.01f);
    }
    // A second release without a press is no touch.
    window_->PushMouseButton(false, {130, 70});
    EXPECT_TRUE(Take().empty());
}

TEST_F(WindowInput, ScreenFingersGetTheLowestFreeIdFromOneAndMouseCopiesOfThemAreIgnored) {
    PushFinger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 7002, 0.1f, 0.9f);
    // SDL can send a mouse copy of a touch, marked with SDL_TOUCH_MOUSEID. If it were taken for a
    // real button, a touch with finger 0 would appear among the five expected ones.
    SDL_Event copy{};
    copy.type = SDL_MOUSEBUTTONDOWN;
    copy.button.which = SDL_TOUCH_MOUSEID;
    copy.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&copy);
    PushFinger(SDL_FINGERUP, 7001, 0.5f, 0.25f);
    // Lifting 7001 freed id 1, so 7003 gets it while 7002 keeps id 2.
    PushFinger(SDL_FINGERDOWN, 7003, 0.2f, 0.2f);
    PushFinger(SDL_FINGERMOTION, 7002, 0.15f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 9999, 0.3f, 0.3f);  // never landed
    auto t = Take();
    struct Expect {
        int finger;
        TouchPhase phase;
        float x, y;
    };
    // Positions are in pixels from the bottom: (0.5, 0.25) becomes 0.5 * 400 = 200 and (1 - 0.25)
    // * 300 = 225.
    const Expect want[] = {{1, TouchPhase::Began, 200, 225}, {2, TouchPhase::Began, 40, 30},
                           {1, TouchPhase::Ended, 200, 225}, {1, TouchPhase::Began, 80, 240},
                           {2, TouchPhase::Moved, 60, 30}};
    ASSERT_EQ(t.size(), std::size(want));
    for (std::size_t i = 0; i < t.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t[i].fingerId, want[i].finger);
        EXPECT_EQ(t[i].phase, want[i].phase);
        EXPECT_NEAR(t[i].position.x, want[i].x, 1.01f);
        EXPECT_NEAR(t[i].position.y, want[i].y, 1.01f);
    }
}

TEST_F(WindowInput, EscapeIsTheBackKeyOncePerPress) {
    PushKey(SDLK_ESCAPE);
    // Called for its pump alone; the key press is noticed there, not when it is queued.
    Take();
    EXPECT_TRUE(window_->TakeBackKey());
    // Asking takes the press away, so one press answers true once.
    EXPECT_FALSE(window_->TakeBackKey());
    PushKey(SDLK_a);
    Take();
    EXPECT_FALSE(window_->TakeBackKey());
}

TEST_F(WindowInput, TheScreenSizeFollowsTheWindow) {
    EXPECT_EQ(feed_.screen.width, window_->width());
    EXPECT_EQ(feed_.screen.height, window_->height());
    window_->Resize(500, 200);
    // The feed learns the new size from the pump, so the checks have to follow it.
    Take();
    EXPECT_EQ(window_->width(), 500);
    EXPECT_EQ(window_->height(), 200);
    EXPECT_EQ(feed_.screen.width, window_->width());
    EXPECT_EQ(feed_.screen.height, window_->height());
    EXPECT_EQ(feed_.screen.safeArea.width, static_cast<float>(window_->width()));
}

}  // namespace
