#include "engine/FocusScope.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Widgets.h"

namespace engine {
namespace {

Vec2 centreOf(const CanvasRect& r) { return r.topLeft + r.size * 0.5f; }

Vec2 unitFor(DirectionCommand d) {
    switch (d) {
    case DirectionCommand::Up: return {0, -1}; // canvas y grows downwards
    case DirectionCommand::Down: return {0, 1};
    case DirectionCommand::Left: return {-1, 0};
    case DirectionCommand::Right: return {1, 0};
    default: return {};
    }
}

bool spansOverlap(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }

Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

} // namespace

std::vector<FocusScope*>& FocusScope::stack() {
    static std::vector<FocusScope*> scopes;
    return scopes;
}

FocusScope* FocusScope::owner() { return stack().empty() ? nullptr : stack().back(); }

void FocusScope::passClaim() { Input::setKeyClaim(owner()); }

void FocusScope::onEnable() {
    std::erase(stack(), this);
    stack().push_back(this);
    restart_ = true;
    passClaim();
}

void FocusScope::onDisable() {
    std::erase(stack(), this);
    passClaim();
}

std::vector<UiWidget*> FocusScope::candidates() const {
    std::vector<UiWidget*> out;
    std::vector<const Node*> pending{&node()};
    // Depth first in tree order, as drawing walks.
    while (!pending.empty()) {
        const Node* n = pending.back();
        pending.pop_back();
        if (!n->activeSelf() || n->isDestroyed()) continue;
        if (n != &node() && n->getComponent<FocusScope>()) continue; // a nested scope's own widgets
        for (const auto& c : n->components()) {
            auto* w = dynamic_cast<UiWidget*>(c.get());
            if (w && w->isActiveAndEnabled() && w->interactable && w->focusable()) out.push_back(w);
        }
        for (auto it = n->children().rbegin(); it != n->children().rend(); ++it) pending.push_back(it->get());
    }
    return out;
}

bool FocusScope::claimsKeys() const { return !candidates().empty(); }

UiWidget* FocusScope::focused() {
    std::vector<UiWidget*> all = candidates();
    auto usable = [&](const UiWidget* w) { return w && std::find(all.begin(), all.end(), w) != all.end(); };
    if (restart_) {
        restart_ = false;
        hasLastCentre_ = false;
        focus_ = usable(first_) ? first_ : nullptr;
    }
    if (!usable(focus_)) {
        focus_ = nullptr;
        if (hasLastCentre_) {
            float best = 0.0f;
            for (UiWidget* w : all) {
                float d = Vec2::distance(centreOf(w->rect()), lastCentre_);
                if (!focus_ || d < best) focus_ = w, best = d;
            }
        } else if (!all.empty()) {
            focus_ = all.front();
        }
    }
    if (focus_) {
        lastCentre_ = centreOf(focus_->rect());
        hasLastCentre_ = true;
    }
    return focus_;
}

void FocusScope::focus(UiWidget& widget) {
    std::vector<UiWidget*> all = candidates();
    if (std::find(all.begin(), all.end(), &widget) == all.end()) return;
    restart_ = false;
    focus_ = &widget;
    lastCentre_ = centreOf(widget.rect());
    hasLastCentre_ = true;
}

UiWidget* FocusScope::neighbour(const std::vector<UiWidget*>& all, const UiWidget& from, DirectionCommand d) const {
    const Vec2 dir = unitFor(d);
    const CanvasRect a = from.rect();
    const Vec2 ca = centreOf(a);
    UiWidget* best = nullptr;
    bool bestInLine = false;
    float bestScore = 0.0f;
    for (UiWidget* w : all) {
        if (w == &from) continue;
        const CanvasRect b = w->rect();
        const Vec2 delta = centreOf(b) - ca;
        const float along = delta.x * dir.x + delta.y * dir.y;
        const float across = std::fabs(delta.x * dir.y - delta.y * dir.x);
        // In line: the two overlap across the way the focus moves (a row for left and right, a
        // column for up and down).
        const bool inLine = dir.x != 0.0f ? spansOverlap(a.topLeft.y, a.topLeft.y + a.size.y, b.topLeft.y, b.topLeft.y + b.size.y)
                                          : spansOverlap(a.topLeft.x, a.topLeft.x + a.size.x, b.topLeft.x, b.topLeft.x + b.size.x);
        // Out of line, only what lies within 45 degrees of the direction counts.
        if (along <= 0.5f || (!inLine && across > along)) continue;
        // The gap between the facing edges counts far more than the offset across, so the next row
        // wins over a widget further on that happens to sit straight ahead.
        const float halfA = std::fabs(a.size.x * dir.x + a.size.y * dir.y) * 0.5f;
        const float halfB = std::fabs(b.size.x * dir.x + b.size.y * dir.y) * 0.5f;
        const float gap = std::max(0.0f, along - halfA - halfB);
        const float score = 13.0f * gap * gap + across * across;
        // Strictly better only, so of two equal ones the first in tree order wins.
        if (!best || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            best = w;
            bestInLine = inLine;
            bestScore = score;
        }
    }
    return best;
}

void FocusScope::update() {
    if (owner() != this || InputField::anyFocused()) return; // typing keys belong to the text field
    Input& in = Input::current();
    // Moves first, then the press, so "down, return" in one frame presses what the move reached.
    for (DirectionCommand d : in.deviceDirections()) {
        if (d == DirectionCommand::Stop) continue; // space and A are activate keys here
        UiWidget* f = focused();
        if (!f) return;
        if ((d == DirectionCommand::Left || d == DirectionCommand::Right) && f->adjust(d == DirectionCommand::Left ? -1 : 1)) continue;
        if (UiWidget* next = neighbour(candidates(), *f, d)) focus(*next);
    }
    if (in.deviceActivatePressed())
        if (UiWidget* f = focused()) f->activate();
}

void FocusScope::draw(Renderer& r, const WorldTransform&) {
    UiWidget* f = focused();
    if (!f) return;
    const WorldTransform fw = f->node().worldTransform();
    if (fw.alpha <= 0.0f) return;
    const CanvasRect box = f->focusRect();
    const float s = std::fabs(fw.scale.y);
    // From the widget outwards: the gap, a dark edge, the light band, a dark edge; three strokes
    // that do not overlap, so a fading ring stays even.
    auto stroke = [&](float offset, float width, Color c) {
        Vec2 grow{offset + width, offset + width};
        r.strokeRoundedRect(box.topLeft - grow, box.size + grow * 2.0f, (ringRadius * s) + offset + width, width, faded(c, fw.alpha));
    };
    const float gap = ringGap * s, edge = ringEdge * s, band = ringWidth * s;
    stroke(gap, edge, ringEdgeColour);
    stroke(gap + edge, band, ringColour);
    stroke(gap + edge + band, edge, ringEdgeColour);
}

} // namespace engine
