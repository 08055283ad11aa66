// Device events into Input. Pointer events go through SDL's own queue, where the renderer rewrites
// their positions, so these tests see what a player's clicks and touches turn into.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/DeviceEvents.h"
#include "engine/Input.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {

// Empties SDL's queue into the given Input, so an event left by an earlier step would be counted
// with the new ones.
void drain(Input& input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) applyDeviceEvent(e, input);
}

// Queues a left button or motion event at a window position. SDL_Event is a union, so only the
// member that belongs to the type may be filled in. The window id ties the event to the window
// whose renderer converts the position.
void pushMouse(Uint32 type, Uint32 windowId, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = windowId;
        // SDL holds mouse positions as integers. Rounding keeps the error within half a pixel,
        // where a plain cast could lose almost a whole one.
        e.motion.x = static_cast<Sint32>(std::lround(at.x));
        e.motion.y = static_cast<Sint32>(std::lround(at.y));
    } else {
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(at.x));
        e.button.y = static_cast<Sint32>(std::lround(at.y));
    }
    SDL_PushEvent(&e);
}

// Touch screens report fingers normalised to the window.
void pushFinger(Uint32 type, Uint32 windowId, Vec2 at, const WindowGeometry& g) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = windowId;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    // Fractions of the window, not of the canvas: x = 270 in a window 540 wide is sent as 0.5,
    // bars included.
    e.tfinger.x = at.x / static_cast<float>(g.windowWidth);
    e.tfinger.y = at.y / static_cast<float>(g.windowHeight);
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
}

} // namespace

// For each window shape a canvas point is turned into a window position, sent through SDL as mouse
// and finger events, and expected back at the same canvas point. This checks canvasToWindow()
// against the renderer's own conversion, so the two cannot drift apart unnoticed.
TEST(DeviceEvents, PointersArriveAtTheCanvasPointDrawnUnderThem) {
    const struct {
        int width, height;
    } windows[] = {{540, 960}, {1080, 1920}, {720, 1000}, {800, 800}, {540, 1200}, {1920, 1080}};
    const Vec2 targets[] = {{100, 90}, {540, 1230}, {1000, 1850}, {30, 1900}};
    // SDL counts these calls, so holding video open here keeps it running while renderers are
    // opened and closed in the loop.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (auto [width, height] : windows) {
        Renderer r;
        RendererOptions o;
        o.headless = true;
        o.windowWidth = width;
        o.windowHeight = height;
        ASSERT_TRUE(r.open(o));
        const WindowGeometry g = r.windowGeometry();
        // The expected positions hold only if the window really got the size asked for.
        ASSERT_EQ(g.windowWidth, width);
        ASSERT_EQ(g.outputWidth, width);
        const Uint32 windowId = SDL_GetWindowID(SDL_RenderGetWindow(r.sdlRenderer()));
        // SDL's mouse positions are whole window pixels and whole canvas units.
        const float tolerance = 1.0f / r.canvasScale() + 1.0f;
        // Events from opening the window would otherwise add to the five counted below.
        Input scratch;
        drain(scratch); // whatever opening the window queued
        for (Vec2 target : targets) {
            const Vec2 at = canvasToWindow(target, g);
            pushMouse(SDL_MOUSEMOTION, windowId, at);
            pushMouse(SDL_MOUSEBUTTONDOWN, windowId, at);
            pushMouse(SDL_MOUSEBUTTONUP, windowId, at);
            pushFinger(SDL_FINGERDOWN, windowId, at, g);
            pushFinger(SDL_FINGERUP, windowId, at, g);
            Input input;
            drain(input);
            const auto& events = input.pointerEvents();
            // Motion, button down, button up, finger down, finger up. Stopping on a wrong count
            // keeps the indexing below in range, where 1 is the mouse press and 3 the finger
            // press.
            ASSERT_EQ(events.size(), 5u) << width << "x" << height;
            for (const PointerEvent& e : events) {
                const char* source = e.pointerId == 0 ? "mouse" : "finger";
                // Where the canvas scale is 0.5, the tolerance is 1 / 0.5 + 1 = 3 canvas units.
                EXPECT_NEAR(e.position.x, target.x, tolerance) << width << "x" << height << " " << source;
                EXPECT_NEAR(e.position.y, target.y, tolerance) << width << "x" << height << " " << source;
            }
            EXPECT_NE(events[1].pointerId, events[3].pointerId) << "the mouse and a finger are different pointers";
        }
    }
    // Runs after the last Renderer has gone out of scope, so no renderer outlives the video
    // system.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// These events carry no position for a renderer to convert, so they are handed straight to
// applyDeviceEvent() without a window or the queue. The rows expecting false guard against
// treating every window or app event as a loss of focus.
TEST(DeviceEvents, LosingFocusOrGoingToTheBackgroundRaisesTheFlagForOneFrame) {
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const struct {
        const char* what;
        SDL_Event event;
        bool lost;
    } cases[] = {
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), true},
        {"about to go to the background", appEvent(SDL_APP_WILLENTERBACKGROUND), true},
        {"in the background", appEvent(SDL_APP_DIDENTERBACKGROUND), true},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), false},
        {"back in the foreground", appEvent(SDL_APP_DIDENTERFOREGROUND), false},
        {"pointer left the window", windowEvent(SDL_WINDOWEVENT_LEAVE), false},
    };
    for (const auto& c : cases) {
        Input input;
        input.beginFrame();
        applyDeviceEvent(c.event, input);
        EXPECT_EQ(input.focusLost(), c.lost) << c.what;
        // The flag is cleared by the start of the next frame, not by reading it, so code within
        // the same frame can ask more than once.
        input.beginFrame();
        EXPECT_FALSE(input.focusLost()) << c.what << ": the next frame";
    }
}
