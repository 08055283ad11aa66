/*
 * Brings swipes, steering commands and raw pointer events together as the events of one component.
 * The touch surface looks up the control on its own node for each pointer event and passes on the
 * id and position. Swipes come through a receiver that is installed while the control is enabled,
 * and steering commands are polled in update; both end in onSwipe.
 */
#include "playfield/UiTouchControl.h"

#include "engine/Input.h"

namespace plonk {

UiTouchControl::Direction UiTouchControl::directionForCommand(engine::DirectionCommand c) {
    switch (c) {
    case engine::DirectionCommand::Up: return SwipeControl::SD_UP;
    case engine::DirectionCommand::Down: return SwipeControl::SD_DOWN;
    case engine::DirectionCommand::Left: return SwipeControl::SD_LEFT;
    case engine::DirectionCommand::Right: return SwipeControl::SD_RIGHT;
    case engine::DirectionCommand::Stop: break;
    }
    // Reached by Stop and by a value outside the enum.
    return SwipeControl::SD_TOUCH;
}

void UiTouchControl::installSwipeReceiver(bool install) {
    SwipeControl* swipe = node().getComponent<SwipeControl>();
    if (!swipe) return;
    // Installing replaces the earlier receiver, so the calls from onEnable and start together
    // leave just one and a swipe isn't reported twice.
    if (install) swipe->SetMethodToCall([this](Direction d, int changes) { onSwipe(d, changes); });
    else swipe->SetMethodToCall(nullptr);
}

void UiTouchControl::onEnable() { installSwipeReceiver(true); }

void UiTouchControl::start() { installSwipeReceiver(true); }

void UiTouchControl::onDisable() { installSwipeReceiver(false); }

void UiTouchControl::update() {
    for (engine::DirectionCommand c : engine::Input::current().directionCommands()) onSwipe(directionForCommand(c), 0);
}

engine::CanvasRect UiTouchable::rect() const {
    engine::WorldTransform w = node().worldTransform();
    // Game y grows upwards and canvas y downwards, so the canvas's top left is the game point at x
    // 0 and full height.
    engine::Vec2 topLeft = layout_.toCanvas({0, fieldSize_.y});
    engine::Vec2 size{fieldSize_.x * layout_.scale * w.scale.x, fieldSize_.y * layout_.scale * w.scale.y};
    // The margin is added after scaling: a field 900 units wide on the canvas with a margin of 60
    // gives a width of 1020.
    return {topLeft + w.position - engine::Vec2{borderMargin, borderMargin}, size + engine::Vec2{2.0f * borderMargin, 2.0f * borderMargin}};
}

void UiTouchable::onPointerDown(const engine::PointerEvent& e) {
    if (UiTouchControl* c = control()) c->onPointerDown(e.pointerId, e.position);
}

void UiTouchable::onDrag(const engine::PointerEvent& e) {
    if (UiTouchControl* c = control()) c->onDrag(e.pointerId, e.position);
}

void UiTouchable::onPointerUp(const engine::PointerEvent& e) {
    if (UiTouchControl* c = control()) c->onPointerUp(e.pointerId, e.position);
}

} // namespace plonk
