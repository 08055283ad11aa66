// Keyboard and gamepad navigation of a screen, so it can be worked without a pointer: put a
// FocusScope on the screen's root node and the arrows, WASD, the d-pad and the stick move a visible
// focus between the interactable buttons, sliders and toggles below it, and the activate keys
// press the focused one.
#pragma once

#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/UiEvents.h"

namespace engine {

/// The focus of one screen. Only one scope works at a time: the most recently enabled of the active
/// scopes (a screen opened over another owns the keys). While the owner has something to focus it
/// claims the navigation keys from Input, so they do not steer the game as well; the device back
/// key is never taken and stays with the screens.
///
/// A direction moves the focus to the nearest focusable widget that way (widgets in line with the
/// focused one first), and left or right on a slider steps its value instead. Activate ("return",
/// "space", the gamepad's A) on the focused widget does what a click does. The focus starts on
/// `setFirstFocus`'s widget each time the scope becomes active, or else on the first focusable
/// widget in tree order; when the focused widget stops being focusable, the nearest one takes over.
/// A scope nested inside another's node keeps its widgets to itself.
class FocusScope : public Component, public KeyClaim {
public:
    /// Ring around the focused widget: a light band with a dark edge, readable on light and dark
    /// backgrounds alike. Canvas units, before the widget's scale; gap, edges and band together
    /// fit the 20 units between the screens' buttons.
    float ringWidth = 9.0f;
    float ringEdge = 3.0f;
    /// Space between the widget's rectangle and the ring.
    float ringGap = 5.0f;
    /// Corner radius of the widget's rectangle; the ring's corners follow it at their distance.
    float ringRadius = 40.0f;
    Color ringColour{1.0f, 0.97f, 0.88f, 1.0f};
    Color ringEdgeColour{0.08f, 0.06f, 0.14f, 1.0f};
    /// Drawing order of the ring at the scope's depth: above the widgets it surrounds.
    int ringOrder = 1000;

    /// Where the focus starts whenever the scope becomes active (when that widget can take it).
    void setFirstFocus(UiWidget& widget) { first_ = &widget; }
    /// The focused widget, or none when nothing below the scope can take the focus.
    UiWidget* focused();
    /// Moves the focus to a widget of this scope (ignored for one that cannot take it).
    void focus(UiWidget& widget);
    /// The scope that works now, or none.
    static FocusScope* owner();

    void onEnable() override;
    void onDisable() override;
    /// Moves, steps and activates from this frame's keys (only while this scope is the owner).
    void update() override;
    bool isDrawable() const override { return owner() == this; }
    int sortingOrder() const override { return ringOrder; }
    void draw(Renderer& r, const WorldTransform& w) override;
    bool claimsKeys() const override;

private:
    /// Focusable widgets in tree order.
    std::vector<UiWidget*> candidates() const;
    UiWidget* neighbour(const std::vector<UiWidget*>& all, const UiWidget& from, DirectionCommand d) const;
    static std::vector<FocusScope*>& stack();
    static void passClaim();

    // Compared with the live candidates before use, never dereferenced on their own: the widgets may
    // be gone.
    UiWidget* first_ = nullptr;
    UiWidget* focus_ = nullptr;
    bool restart_ = true;
    bool hasLastCentre_ = false;
    Vec2 lastCentre_;
};

} // namespace engine
