// Pointer dispatch for the UI: every frame the event system takes the frame's pointer events, finds
// the topmost interactive element under a pointer that goes down and delivers that pointer's drag
// and release to the same element (it keeps the pointer until release, wherever it moves).
// "Topmost" follows the drawing order: smaller depth is nearer; at equal depth the higher order,
// then the later node in tree order, is on top.
#pragma once

#include <map>
#include <vector>

#include "engine/Input.h"
#include "engine/Node.h"

namespace engine {

/// Implemented by components that take pointer input: widgets, touch areas, modal blockers.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    /// True when the canvas point lies on the element (only asked for an active, enabled component).
    virtual bool hitTest(Vec2 canvasPos) const = 0;
    /// Breaks ties at equal depth, like a drawable's sorting order: higher is on top.
    virtual int pointerOrder() const { return 0; }
    virtual void onPointerDown(const PointerEvent&) {}
    /// The pointer moved while held after going down on this element.
    virtual void onDrag(const PointerEvent&) {}
    /// The pointer was released (anywhere) after going down on this element.
    virtual void onPointerUp(const PointerEvent&) {}
};

/// A rectangular element placed like a quad: the node's world position is where `pivot` of a
/// `size` rectangle lands (the node's scale applies, rotation does not).
class UiWidget : public Component, public UiPointerHandler {
public:
    Vec2 size{200, 120};
    Vec2 pivot{0.5f, 0.5f};
    int order = 0;
    /// A widget that is not interactable still takes the pointer (so nothing below reacts) but ignores it.
    bool interactable = true;

    CanvasRect rect() const;
    bool hitTest(Vec2 canvasPos) const override { return rect().contains(canvasPos); }

    /// Keyboard and gamepad focus (see FocusScope): true for the kinds of widget the focus can rest
    /// on. The scope also skips widgets that are not interactable.
    virtual bool focusable() const { return false; }
    /// The activate key on the focused widget: does what a click does, through the same path.
    virtual void activate() {}
    /// Left (-1) or right (+1) on the focused widget. True when the widget used the key (a slider
    /// steps its value); false lets the focus move on.
    virtual bool adjust(int /*direction*/) { return false; }
    /// The rectangle the focus ring surrounds: what the widget draws, where that is smaller than
    /// its touch target.
    virtual CanvasRect focusRect() const { return rect(); }
    int pointerOrder() const override { return order; }
    int sortingOrder() const override { return order; }

protected:
    static CanvasRect rectOf(const WorldTransform& w, Vec2 size, Vec2 pivot);
};

/// A full-screen layer that swallows every pointer event meant for what lies below it (modal
/// screens and pop-ups); draws a translucent shade when `shade` has any alpha.
class Blocker : public Component, public UiPointerHandler {
public:
    Color shade{0.0f, 0.0f, 0.0f, 0.55f};
    int order = 0;

    bool hitTest(Vec2) const override { return true; }
    int pointerOrder() const override { return order; }
    bool isDrawable() const override { return shade.a > 0.0f; }
    int sortingOrder() const override { return order; }
    void draw(Renderer& r, const WorldTransform& w) override;
};

class UiEventSystem : public Component {
public:
    /// Dispatches this frame's pointer events from Input::current().
    void update() override;
    /// Dispatches the given events over the scene this component is in (and, under a scene
    /// manager, its current scene and persistent root).
    void process(const std::vector<PointerEvent>& events);
    /// The topmost handler under the canvas point, or none.
    UiPointerHandler* topmostAt(Vec2 canvasPos) const;

private:
    struct Capture {
        UiPointerHandler* handler;
        LifetimeToken alive;
    };
    std::vector<Node*> roots() const;
    std::map<int, Capture> captures_;
};

} // namespace engine
