#include "engine/DeviceEvents.h"

#include <SDL.h>

#include "engine/CanvasPlacement.h"
#include "engine/Input.h"

namespace engine {
namespace {

// The mouse is pointer 0; finger ids are offset so they never collide with it.
constexpr int MOUSE_POINTER_ID = 0;

int fingerPointerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff) + 1; }

// Canvas units: the renderer's logical size has already mapped the position (see CanvasPlacement.h).
Vec2 mousePosition(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

} // namespace

bool applyDeviceEvent(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A touch screen's emulated mouse is skipped: its finger events already came through.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
            if (e.type == SDL_MOUSEBUTTONDOWN) input.pointerDown(MOUSE_POINTER_ID, mousePosition(e.button.x, e.button.y));
            else input.pointerUp(MOUSE_POINTER_ID, mousePosition(e.button.x, e.button.y));
        }
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) input.pointerMove(MOUSE_POINTER_ID, mousePosition(e.motion.x, e.motion.y));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Where the platform turns mouse input into touches too, those copies would press twice.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
        Vec2 p = fingerToCanvas(e.tfinger.x, e.tfinger.y);
        int id = fingerPointerId(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) input.pointerDown(id, p);
        else if (e.type == SDL_FINGERUP) input.pointerUp(id, p);
        else input.pointerMove(id, p);
        return true;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            input.windowFocusLost();
            return true;
        }
        return false;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        // Mobile platforms send both; the flag is per frame, so a pair in one frame reads as one loss.
        input.windowFocusLost();
        return true;
    default: return false;
    }
}

} // namespace engine
