/*
 * Implements the standard UI widgets and registers them by name for building from data. Pointer
 * handlers change a widget's state through its setters, which raise an event only on a real
 * change, and draw() derives the picture from that state. Button and Toggle route both clicks and
 * the activate key through activate(). Text fields share one focused_ pointer, so a single field
 * receives typing. ScrollList moves one content node that holds its rows.
 */
#include "engine/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/FocusScope.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Templates.h"

namespace engine {
namespace {

LocalisedText::Resolver& resolverSlot() {
    static LocalisedText::Resolver r;
    return r;
}

/// Start of the last UTF-8 code point of a non-empty string.
size_t lastCodePointStart(const std::string& s) {
    // The string must not be empty, or the index wraps around. Bytes of the form 10xxxxxx continue
    // a character and are stepped over: for "aé", three bytes long, the result is 1.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

size_t codePoints(const std::string& s) {
    // Counts the bytes that begin a character, so "aé" gives 2.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

} // namespace

void PanelRenderer::draw(Renderer& r, const WorldTransform& w) {
    Placed p = place(w);
    r.fillRoundedRect({p.position.x - pivot.x * p.size.x, p.position.y - pivot.y * p.size.y}, p.size,
                      radius * std::fabs(w.scale.y), tinted(w));
}

void LocalisedText::setResolver(Resolver resolver) { resolverSlot() = std::move(resolver); }
const LocalisedText::Resolver& LocalisedText::resolver() { return resolverSlot(); }

void LocalisedText::refresh() {
    // Without a key or a resolver the present text stays, so text set directly still shows.
    if (!key.empty() && resolverSlot()) text = resolverSlot()(key);
}

void LocalisedText::draw(Renderer& r, const WorldTransform& w) {
    // Looked up on each draw, so a changed translation appears without anyone notifying the label.
    refresh();
    TextRenderer::draw(r, w);
}

void Button::setLook(bool pressed) {
    // A second press would otherwise save the shrunken scale as the resting one, and the button
    // would stay small.
    if (pressed == lookPressed_) return;
    lookPressed_ = pressed;
    Transform& t = node().transform();
    if (pressed) {
        restScale_ = t.scale;
        t.scale = t.scale * pressedScale;
        tinted_.clear();
        for (auto& c : node().components())
            if (auto* q = dynamic_cast<QuadDrawable*>(c.get())) {
                tinted_.push_back({q, q->color});
                q->color = {q->color.r * pressedTint.r, q->color.g * pressedTint.g, q->color.b * pressedTint.b, q->color.a * pressedTint.a};
            }
    } else {
        // Scale and colours are put back from saved values; dividing the factors out would fail
        // for a tint component of 0.
        t.scale = restScale_;
        for (auto& [q, colour] : tinted_) q->color = colour;
        tinted_.clear();
    }
}

void Button::onPointerDown(const PointerEvent&) {
    if (!interactable) return;
    pressed_ = true;
    setLook(true);
}

void Button::onDrag(const PointerEvent& e) {
    // The pressed look follows the pointer in and out, as the click would.
    if (pressed_) setLook(interactable && hitTest(e.position));
}

void Button::onPointerUp(const PointerEvent& e) {
    // Remembered before it is cleared, so a release that follows no accepted press does nothing.
    bool wasPressed = pressed_;
    pressed_ = false;
    setLook(false);
    // Tested after the look is restored, so the shrunken size does not narrow the target.
    if (wasPressed && hitTest(e.position)) activate();
}

void Button::activate() {
    if (interactable) onClick.raise();
}

void Slider::setValue(float v) {
    // Clamped before the comparison, so dragging on past an end raises no further events.
    v = clampValue(v, 0.0f, 1.0f);
    if (v == value_) return;
    value_ = v;
    onValueChanged.raise(value_);
}

bool Slider::adjust(int direction) {
    if (!interactable || keyStep <= 0.0f) return false;
    // Onto the next multiple of the step, so a value set by dragging lands back on the grid; the
    // small margin keeps a value a rounding error off a multiple from skipping it.
    float k = value_ / keyStep;
    // With keyStep 0.1 and value 0.25, k is 2.5: right gives floor 2 + 1 = 3, so 0.3, and left
    // gives ceil 3 - 1 = 2, so 0.2.
    float next = direction > 0 ? std::floor(k + 1e-3f) + 1.0f : std::ceil(k - 1e-3f) - 1.0f;
    setValue(next * keyStep);
    // Also true at either end of the range, so the key does not move the focus away from a full or
    // empty slider.
    return true;
}

CanvasRect Slider::focusRect() const {
    // As drawn: the knob is 0.7 of the height and its centre stops half a height from either end.
    CanvasRect box = rect();
    // For a 400 by 100 slider, k is 70 and side is 15, so the ring surrounds 370 by 70.
    float k = box.size.y * 0.7f, side = (box.size.y - k) * 0.5f;
    return {{box.topLeft.x + side, box.topLeft.y + side}, {box.size.x - 2 * side, k}};
}

void Slider::dragTo(Vec2 p) {
    if (!interactable) return;
    CanvasRect r = rect();
    // The knob's centre travels between the track's rounded ends.
    float inset = r.size.y * 0.5f;
    float travel = r.size.x - 2 * inset;
    // On a 400 by 100 slider the inset is 50 and the travel 300, so a pointer 200 from the left
    // edge gives 0.5. A slider no wider than it is high has no travel and gets 0.
    setValue(travel > 0 ? (p.x - r.topLeft.x - inset) / travel : 0.0f);
}

void Slider::draw(Renderer& r, const WorldTransform& w) {
    CanvasRect box = rectOf(w, size, pivot);
    float h = box.size.y, inset = h * 0.5f, trackH = h * 0.3f;
    float midY = box.topLeft.y + h * 0.5f;
    // The inverse of dragTo(): both must use the same inset, or the knob would not sit under the
    // pointer.
    float knobX = box.topLeft.x + inset + value_ * (box.size.x - 2 * inset);
    float dim = interactable ? 1.0f : 0.5f;
    r.fillRoundedRect({box.topLeft.x + inset - trackH * 0.5f, midY - trackH * 0.5f}, {box.size.x - 2 * inset + trackH, trackH},
                      trackH * 0.5f, faded(track, w.alpha * dim));
    // The filled part ends half a track thickness past the knob's centre, where the knob covers
    // its rounded end. At value 0 it is a circle hidden under the knob.
    r.fillRoundedRect({box.topLeft.x + inset - trackH * 0.5f, midY - trackH * 0.5f}, {knobX - box.topLeft.x - inset + trackH, trackH},
                      trackH * 0.5f, faded(fill, w.alpha * dim));
    float k = h * 0.7f;
    r.fillRoundedRect({knobX - k * 0.5f, midY - k * 0.5f}, {k, k}, k * 0.5f, faded(knob, w.alpha * dim));
}

void Toggle::setIsOn(bool v) {
    if (v == isOn_) return;
    isOn_ = v;
    onValueChanged.raise(isOn_);
}

void Toggle::onPointerUp(const PointerEvent& e) {
    bool armed = armed_;
    armed_ = false;
    if (armed && hitTest(e.position)) activate();
}

void Toggle::activate() {
    if (interactable) setIsOn(!isOn_);
}

void Toggle::draw(Renderer& r, const WorldTransform& w) {
    CanvasRect box = rectOf(w, size, pivot);
    // The switch is drawn a little inside the touch target, which stays full size.
    float h = box.size.y * 0.62f, wd = std::min(box.size.x, h * 1.8f);
    Vec2 tl{box.topLeft.x + (box.size.x - wd) * 0.5f, box.topLeft.y + (box.size.y - h) * 0.5f};
    float dim = interactable ? 1.0f : 0.5f;
    r.fillRoundedRect(tl, {wd, h}, h * 0.5f, faded(isOn_ ? on : off, w.alpha * dim));
    // The gap m is the same above, below and beside the knob: a switch 100 high gets a knob of 78
    // with 11 around it.
    float k = h * 0.78f, m = (h - k) * 0.5f;
    float kx = isOn_ ? tl.x + wd - m - k : tl.x + m;
    r.fillRoundedRect({kx, tl.y + m}, {k, k}, k * 0.5f, faded(knob, w.alpha * dim));
}

void InputField::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    onValueChanged.raise(text_);
}

void InputField::focus() {
    // The old field must let go first: its blur() switches text input off, which would undo the
    // request below if it came later.
    if (focused_ && focused_ != this) focused_->blur();
    focused_ = this;
    Input::current().setTextInputWanted(true);
}

void InputField::blur() {
    // A field without the focus must not switch off the text input that another one is using.
    if (focused_ != this) return;
    focused_ = nullptr;
    Input::current().setTextInputWanted(false);
}

void InputField::onPointerUp(const PointerEvent& e) {
    bool armed = armed_;
    armed_ = false;
    if (armed && interactable && hitTest(e.position)) focus();
}

void InputField::update() {
    if (!isFocused()) return;
    Input& in = Input::current();
    // A press outside ends the editing at once, and whatever was typed in that same frame is
    // dropped.
    if (in.pointerWentDown() && !hitTest(in.pointerPosition())) {
        blur();
        return;
    }
    // Edits go into a copy, so several keys in one frame raise a single change event.
    std::string t = text_;
    for (const std::string& key : in.keysPressed())
        if (key == "backspace" && !t.empty()) t.erase(lastCodePointStart(t));
    if (!in.typedText().empty()) {
        t += in.typedText();
        // Text over the limit loses whole characters from its end: "ab" plus "cde" with maxLength
        // 3 leaves "abc". Zero means no limit.
        if (maxLength > 0)
            while (codePoints(t) > static_cast<size_t>(maxLength)) t.erase(lastCodePointStart(t));
    }
    setText(t);
    if (in.keyPressed("return")) {
        // Comes after setText(), so the handler sees this frame's typing, and blurs before
        // raising, so a handler may focus a field without having that undone.
        blur();
        onSubmit.raise(text_);
    }
}

void InputField::draw(Renderer& r, const WorldTransform& w) {
    CanvasRect box = rectOf(w, size, pivot);
    float a = w.alpha * (interactable ? 1.0f : 0.5f);
    bool focused = isFocused();
    // A focus ring in the accent colour around the field.
    if (focused) r.fillRoundedRect(box.topLeft - Vec2{6, 6}, box.size + Vec2{12, 12}, 30.0f, faded(UiColours::ACCENT, a));
    r.fillRoundedRect(box.topLeft, box.size, 24.0f, faded(UiColours::FIELD, a));

    const bool empty = text_.empty();
    const std::string& shown = empty ? placeholder : text_;
    float scale = std::max(0.0001f, r.canvasScale());
    // Text is rendered at screen resolution and its measures are divided by the scale again. Font
    // size 40 at canvas scale 1.5 asks for 60 pixels, and an image 300 wide takes 200 canvas
    // units. The lower bound on scale keeps that division valid.
    int px = std::max(1, static_cast<int>(std::lround(fontSize * std::fabs(w.scale.y) * scale)));
    Color c = empty ? UiColours::PLACEHOLDER : UiColours::FIELD_TEXT;
    TextImage img = r.text(shown, language, px, c.toColor32());
    float pad = 32.0f;
    float textW = img.texture ? img.width / scale : 0.0f;
    float midY = box.topLeft.y + box.size.y * 0.5f;
    r.pushClip({box.topLeft + Vec2{pad * 0.5f, 0}, box.size - Vec2{pad, 0}});
    // Long text keeps its end (where typing happens) in view.
    float x = box.topLeft.x + pad - std::max(0.0f, (empty ? 0.0f : textW) - (box.size.x - 2 * pad - 8));
    // In a field 400 wide, 328 units are left for text, so a text of 400 starts 72 further left. A
    // placeholder counts as zero width and is not shifted.
    if (img.texture) r.drawText(img, {{x, midY}, {textW, img.height / scale}, {0.0f, 0.5f}, 0, false, false}, a);
    if (focused) r.fillRect({(empty ? box.topLeft.x + pad : x + textW) + 4, midY - fontSize * 0.55f}, {5, fontSize * 1.1f}, faded(UiColours::ACCENT, a));
    r.popClip();
}

Node& ScrollList::content() {
    if (!content_) {
        // An existing child named "content" is adopted before one is created, so rows already
        // placed under it are kept.
        content_ = node().findChild("content");
        if (!content_) content_ = &node().createChild("content");
    }
    return *content_;
}

Node& ScrollList::addRow(const std::string& name) {
    Node& row = content().createChild(name);
    layout();
    return row;
}

float ScrollList::contentHeight() const {
    size_t n = content_ ? content_->children().size() : 0;
    // There is a gap above, below and between rows, one more than the rows: three rows of 100 with
    // spacing 10 need 340.
    return n == 0 ? 0.0f : static_cast<float>(n) * (rowHeight + spacing) + spacing;
}

float ScrollList::maxScroll() const { return std::max(0.0f, contentHeight() - size.y); }

void ScrollList::layout() {
    Node& c = content();
    // Rows are placed by their centres; with height 100 and spacing 10 these lie at 60, 170 and
    // 280.
    float y = spacing + rowHeight * 0.5f;
    for (auto& row : c.children()) {
        row->transform().position = {(0.5f - pivot.x) * size.x, y};
        y += rowHeight + spacing;
    }
    // The number of rows may have changed the range, so the old offset is clamped again.
    setScroll(scroll_);
}

void ScrollList::setScroll(float s) {
    scroll_ = clampValue(s, 0.0f, maxScroll());
    // Puts the content's origin on the list's top edge, then lifts it by the scroll. With pivot
    // 0.5, height 600 and scroll 50, y is -350.
    content().transform().position = {0.0f, -pivot.y * size.y - scroll_};
}

void ScrollList::onPointerDown(const PointerEvent& e) {
    dragStartY_ = e.position.y;
    dragStartScroll_ = scroll_;
}

void ScrollList::onDrag(const PointerEvent& e) {
    if (!interactable) return;
    // Content follows the finger; the node's scale turns canvas distance into list units.
    float sy = std::max(0.0001f, std::fabs(node().worldTransform().scale.y));
    // Measured from where the drag began, not from the last event, so rounding does not add up.
    // Moving from 500 to 460 at scale 0.5 scrolls 80 further.
    setScroll(dragStartScroll_ - (e.position.y - dragStartY_) / sy);
}

void ScrollList::draw(Renderer& r, const WorldTransform& w) {
    CanvasRect box = rectOf(w, size, pivot);
    r.fillRoundedRect(box.topLeft, box.size, radius * std::fabs(w.scale.y), faded(background, w.alpha));
}

void registerUiTypes() {
    ComponentRegistry& reg = ComponentRegistry::shared();
    // Passing the present value as the default means a field absent from the data keeps the
    // widget's built-in setting. The factories below capture this helper by value, since they are
    // called after registerUiTypes() has returned.
    auto readWidget = [](UiWidget& u, FieldReader& f) {
        u.size = f.getVec2("size", u.size);
        u.pivot = f.getVec2("pivot", u.pivot);
        u.order = f.getInt("order", u.order);
        u.interactable = f.getBool("interactable", u.interactable);
    };
    reg.add("Panel", [](FieldReader& f) {
        auto c = std::make_unique<PanelRenderer>();
        c->size = f.getVec2("size", c->size);
        c->pivot = f.getVec2("pivot", c->pivot);
        c->color = f.getColor("color", c->color);
        c->order = f.getInt("order", 0);
        c->radius = f.getFloat("radius", c->radius);
        return c;
    });
    reg.add("LocalisedText", [](FieldReader& f) {
        auto c = std::make_unique<LocalisedText>();
        c->key = f.getString("key");
        c->text = f.getString("text");
        c->language = f.getString("language", "default");
        c->fontSize = f.getInt("fontSize", c->fontSize);
        c->color = f.getColor("color", {1, 1, 1, 1}).toColor32();
        c->order = f.getInt("order", 0);
        return c;
    });
    reg.add("Button", [readWidget](FieldReader& f) {
        auto c = std::make_unique<Button>();
        readWidget(*c, f);
        c->pressedScale = f.getFloat("pressedScale", c->pressedScale);
        c->pressedTint = f.getColor("pressedTint", c->pressedTint);
        return c;
    });
    reg.add("Slider", [readWidget](FieldReader& f) {
        auto c = std::make_unique<Slider>();
        readWidget(*c, f);
        // Goes through the setter, so a value outside 0 to 1 in the data is clamped.
        c->setValue(f.getFloat("value", 0.0f));
        c->keyStep = f.getFloat("keyStep", c->keyStep);
        return c;
    });
    reg.add("Toggle", [readWidget](FieldReader& f) {
        auto c = std::make_unique<Toggle>();
        readWidget(*c, f);
        c->setIsOn(f.getBool("isOn", false));
        return c;
    });
    reg.add("InputField", [readWidget](FieldReader& f) {
        auto c = std::make_unique<InputField>();
        readWidget(*c, f);
        c->placeholder = f.getString("placeholder");
        c->fontSize = f.getInt("fontSize", c->fontSize);
        c->maxLength = f.getInt("maxLength", 0);
        return c;
    });
    reg.add("ScrollList", [readWidget](FieldReader& f) {
        auto c = std::make_unique<ScrollList>();
        readWidget(*c, f);
        c->rowHeight = f.getFloat("rowHeight", c->rowHeight);
        c->spacing = f.getFloat("spacing", c->spacing);
        c->background = f.getColor("background", c->background);
        return c;
    });
    reg.add("Blocker", [](FieldReader& f) {
        auto c = std::make_unique<Blocker>();
        c->shade = f.getColor("shade", c->shade);
        c->order = f.getInt("order", 0);
        return c;
    });
    reg.add("UiEventSystem", [](FieldReader&) { return std::make_unique<UiEventSystem>(); });
    reg.add("FocusScope", [](FieldReader&) { return std::make_unique<FocusScope>(); });
}

} // namespace engine
