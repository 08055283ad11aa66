// UI widgets: a rounded panel, localisable text, a button, a slider, a toggle, a text field and a
// scrolling list. They take pointer input through the UiEventSystem (see UiEvents.h) and are placed
// like quads: the node's world position is where the pivot of their size lands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Drawables.h"
#include "engine/Event.h"
#include "engine/UiEvents.h"

namespace engine {

/// Shared widget colours; one accent per screen family.
struct UiColours {
    static constexpr Color ACCENT{0.99f, 0.72f, 0.22f, 1.0f};
    static constexpr Color TRACK{0.27f, 0.25f, 0.38f, 1.0f};
    static constexpr Color KNOB{0.97f, 0.96f, 1.0f, 1.0f};
    static constexpr Color FIELD{0.13f, 0.11f, 0.21f, 1.0f};
    static constexpr Color FIELD_TEXT{0.95f, 0.94f, 1.0f, 1.0f};
    static constexpr Color PLACEHOLDER{0.55f, 0.52f, 0.66f, 1.0f};
};

/// A filled rectangle with rounded corners (panels, button backs).
class PanelRenderer : public QuadDrawable {
public:
    float radius = 28.0f; // canvas units
    void draw(Renderer& r, const WorldTransform& w) override;
};

/// Text whose content comes from a translation key when one is set. The translation service sets
/// the resolver; without one (or without a key) the text shows as it stands.
class LocalisedText : public TextRenderer {
public:
    using Resolver = std::function<std::string(const std::string& key)>;

    std::string key;

    static void setResolver(Resolver resolver);
    static const Resolver& resolver();
    /// Looks the key up again (drawing does this too, so a language change shows at once).
    void refresh();

    void onEnable() override { refresh(); }
    void draw(Renderer& r, const WorldTransform& w) override;
};

/// Clicks when the pointer goes down and comes up inside it while interactable. While held it tints
/// the node's quads and shrinks the node a little, and restores both on release. While not
/// interactable everything drawn at its node and below looks muted.
class Button : public UiWidget {
public:
    Color pressedTint{0.78f, 0.78f, 0.82f, 1.0f};
    float pressedScale = 0.94f;
    Event<> onClick;

    bool isPressed() const { return pressed_; }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override { setLook(false); pressed_ = false; }
    bool focusable() const override { return true; }
    /// Raises onClick when interactable, as a click does.
    void activate() override;
    bool mutesDrawing() const override { return !interactable; }

    /// Shows the pressed look without a pointer (for previews and the gallery).
    void setLook(bool pressed);

private:
    bool pressed_ = false;
    bool lookPressed_ = false;
    Vec2 restScale_;
    std::vector<std::pair<QuadDrawable*, Color>> tinted_;
};

/// A horizontal slider: pointer down or drag sets the value from the pointer's x across the track.
class Slider : public UiWidget {
public:
    Color fill = UiColours::ACCENT;
    Color track = UiColours::TRACK;
    Color knob = UiColours::KNOB;
    /// How far one left or right key press moves the value (of 0..1); the value lands on multiples of it.
    float keyStep = 0.1f;
    Event<float> onValueChanged;

    Slider() { size = {600, 120}; }
    float value() const { return value_; }
    /// Sets the value (clamped to 0..1); raises onValueChanged when it changes.
    void setValue(float v);

    void onPointerDown(const PointerEvent& e) override { dragTo(e.position); }
    void onDrag(const PointerEvent& e) override { dragTo(e.position); }
    bool focusable() const override { return true; }
    bool adjust(int direction) override;
    /// The track and the knob's travel, without the touch target's margin above and below.
    CanvasRect focusRect() const override;
    bool isDrawable() const override { return true; }
    void draw(Renderer& r, const WorldTransform& w) override;

private:
    void dragTo(Vec2 p);
    float value_ = 0.0f;
};

/// An on/off switch, flipped by a click (down and up inside).
class Toggle : public UiWidget {
public:
    Color on = UiColours::ACCENT;
    Color off = UiColours::TRACK;
    Color knob = UiColours::KNOB;
    Event<bool> onValueChanged;

    Toggle() { size = {200, 120}; }
    bool isOn() const { return isOn_; }
    void setIsOn(bool v);

    void onPointerDown(const PointerEvent&) override { armed_ = interactable; }
    void onPointerUp(const PointerEvent& e) override;
    bool focusable() const override { return true; }
    /// Flips the switch when interactable, as a click does.
    void activate() override;
    bool isDrawable() const override { return true; }
    void draw(Renderer& r, const WorldTransform& w) override;

private:
    bool isOn_ = false;
    bool armed_ = false;
};

/// A one-line text field: a click focuses it, typed text is appended, "backspace" removes the last
/// character, "return" submits and a press elsewhere ends the focus. Only one field has focus.
class InputField : public UiWidget {
public:
    std::string placeholder;
    std::string language = "default";
    int fontSize = 52;
    /// In characters (code points); 0 is unlimited.
    int maxLength = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSubmit;

    InputField() { size = {800, 130}; }
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    bool isFocused() const { return focused_ == this; }
    /// Some field has the text focus (its typing keys are its own).
    static bool anyFocused() { return focused_ != nullptr; }
    void focus();
    void blur();

    void onPointerDown(const PointerEvent&) override { armed_ = interactable; }
    void onPointerUp(const PointerEvent& e) override;
    void update() override;
    void onDisable() override { blur(); }
    bool isDrawable() const override { return true; }
    void draw(Renderer& r, const WorldTransform& w) override;

private:
    static inline InputField* focused_ = nullptr;
    std::string text_;
    bool armed_ = false;
};

/// A vertical list of rows that scrolls by dragging, clamped to its content, with everything below
/// it clipped to its rectangle. Rows are children of `content()`, stacked top to bottom.
class ScrollList : public UiWidget {
public:
    float rowHeight = 160.0f;
    float spacing = 16.0f;
    Color background{0.16f, 0.14f, 0.25f, 1.0f};
    float radius = 28.0f;

    ScrollList() { size = {900, 800}; }
    /// The node holding the rows (made on first use).
    Node& content();
    /// Adds a row node at the end, centred horizontally in the list.
    Node& addRow(const std::string& name);
    /// Places the rows again after adding or removing some.
    void layout();

    float scroll() const { return scroll_; }
    /// Distance scrolled from the top, clamped to 0..maxScroll().
    void setScroll(float s);
    float maxScroll() const;
    float contentHeight() const;

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    bool isDrawable() const override { return background.a > 0.0f; }
    void draw(Renderer& r, const WorldTransform& w) override;
    std::optional<CanvasRect> descendantClip(const WorldTransform& w) const override { return rectOf(w, size, pivot); }

private:
    Node* content_ = nullptr;
    float scroll_ = 0.0f;
    float dragStartY_ = 0.0f;
    float dragStartScroll_ = 0.0f;
};

/// Registers the widgets with the template registry ("Panel", "LocalisedText", "Button", "Slider",
/// "Toggle", "InputField", "ScrollList", "Blocker", "UiEventSystem", "FocusScope").
void registerUiTypes();

} // namespace engine
