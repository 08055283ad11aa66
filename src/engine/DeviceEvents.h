// Turns SDL's pointer events and the window's focus and background events into Input calls. Kept
// apart from the frame loop so tests can feed it events that went through SDL's own queue (and so
// through the renderer's rewriting of pointer positions, see CanvasPlacement.h).
#pragma once

union SDL_Event;

namespace engine {

class Input;

/// Applies one event if it is a mouse, finger, focus or background event; false for any other
/// event, which the caller handles.
bool applyDeviceEvent(const SDL_Event& event, Input& input);

} // namespace engine
