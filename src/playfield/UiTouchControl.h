// The play field's input: swipes (from the SwipeControl on the same node, and the steering keys
// and gamepad, which arrive as the same reports) and raw pointer down, drag and up over the field
// (from the UiTouchable surface). Positions are canvas units.
#pragma once

#include "engine/Event.h"
#include "engine/UiEvents.h"
#include "geometry/FieldSize.h"
#include "playfield/FieldView.h"
#include "playfield/SwipeControl.h"

namespace plonk {

class UiTouchControl : public engine::Component {
public:
    using Direction = SwipeControl::SWIPE_DIRECTION;

    engine::Event<int, engine::Vec2> mOnPointerDown;
    engine::Event<int, engine::Vec2> mOnPointerUp;
    engine::Event<int, engine::Vec2> mOnDrag;
    /// Direction and number of earlier direction changes in the same touch (0 for keys and pads).
    engine::Event<Direction, int> mOnSwipe;

    /// The steering command's swipe: Up -> SD_UP ... Stop -> SD_TOUCH.
    static Direction directionForCommand(engine::DirectionCommand c);

    void onEnable() override;
    /// Installs again once the whole node is built, in case the SwipeControl was added later.
    void start() override;
    void onDisable() override;
    /// Forwards this frame's steering commands from engine::Input::current() as swipes.
    void update() override;

    void onSwipe(Direction direction, int changes) { mOnSwipe.raise(direction, changes); }
    void onPointerDown(int pointerId, engine::Vec2 position) { mOnPointerDown.raise(pointerId, position); }
    void onPointerUp(int pointerId, engine::Vec2 position) { mOnPointerUp.raise(pointerId, position); }
    void onDrag(int pointerId, engine::Vec2 position) { mOnDrag.raise(pointerId, position); }

private:
    void installSwipeReceiver(bool install);
};

/// The invisible surface over the play field that catches pointers for the UiTouchControl on the
/// same node. Its rectangle is the field's canvas rectangle grown by `borderMargin` on every side
/// (the node's world position offsets it), so a free-style touch that starts just outside the
/// field, as it must to start on the border, is caught; `order` puts it above the field's other
/// pointer handlers.
class UiTouchable : public engine::Component, public engine::UiPointerHandler {
public:
    explicit UiTouchable(FieldLayout layout = {}, engine::Vec2 fieldSize = {GAME_AREA_WIDTH, GAME_AREA_HEIGHT}) : layout_(layout), fieldSize_(fieldSize) {}

    /// Canvas units around the field that still catch a pointer going down: a fingertip's width,
    /// and short of the HUD's bands above and below the field.
    static constexpr float BORDER_MARGIN = 60.0f;

    int order = 100;
    float borderMargin = BORDER_MARGIN;

    engine::CanvasRect rect() const;
    bool hitTest(engine::Vec2 canvasPos) const override { return rect().contains(canvasPos); }
    int pointerOrder() const override { return order; }
    void onPointerDown(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    void onPointerUp(const engine::PointerEvent& e) override;

private:
    UiTouchControl* control() const { return node().getComponent<UiTouchControl>(); }
    FieldLayout layout_;
    engine::Vec2 fieldSize_;
};

} // namespace plonk
