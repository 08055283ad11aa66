/*
 * Sends each pointer's events to the UI element it went down on. A down event makes topmostAt()
 * walk the active nodes and pick a handler, which process() stores in captures_ under the
 * pointer's id; later moves and the release go there without another search. Each capture holds a
 * lifetime token, checked before the stored pointer is used.
 */
#include "engine/UiEvents.h"

#include <cmath>
#include <optional>

#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

CanvasRect UiWidget::rectOf(const WorldTransform& w, Vec2 size, Vec2 pivot) {
    // Absolute values keep the size positive for a mirrored node. A 200 by 120 widget at scale
    // 0.5, centred on (300, 200), gets a 100 by 60 rectangle from (250, 170).
    Vec2 s{std::fabs(size.x * w.scale.x), std::fabs(size.y * w.scale.y)};
    return {{w.position.x - pivot.x * s.x, w.position.y - pivot.y * s.y}, s};
}

CanvasRect UiWidget::rect() const { return rectOf(node().worldTransform(), size, pivot); }

void Blocker::draw(Renderer& r, const WorldTransform& w) {
    r.fillRect({0, 0}, {static_cast<float>(CANVAS_WIDTH), static_cast<float>(CANVAS_HEIGHT)},
               {shade.r, shade.g, shade.b, shade.a * w.alpha});
}

std::vector<Node*> UiEventSystem::roots() const {
    Scene& own = scene();
    SceneManager* m = own.manager();
    if (!m) return {&own.root()};
    std::vector<Node*> out;
    if (m->current()) out.push_back(&m->current()->root());
    // Walked last, so persistent elements win over the current scene's at equal depth and order.
    out.push_back(&m->persistent().root());
    return out;
}

UiPointerHandler* UiEventSystem::topmostAt(Vec2 p) const {
    struct Best {
        UiPointerHandler* handler = nullptr;
        float depth = 0;
        int order = 0;
    } best;
    // Walks in tree order, as drawing does, so a later candidate at the same depth and order wins.
    struct Frame {
        Node* node;
        WorldTransform parentWorld;
        std::optional<CanvasRect> clip;
    };
    for (Node* root : roots()) {
        std::vector<Frame> stack;
        // The stack pops its last entry first, so children are pushed in reverse to be visited in
        // tree order.
        for (auto it = root->children().rbegin(); it != root->children().rend(); ++it) stack.push_back({it->get(), {}, {}});
        while (!stack.empty()) {
            Frame f = stack.back();
            stack.pop_back();
            Node& n = *f.node;
            if (!n.activeSelf() || n.isDestroyed()) continue;
            WorldTransform w = f.parentWorld.compose(n.transform());
            std::optional<CanvasRect> childClip = f.clip;
            for (auto& c : n.components()) {
                if (!c->isActiveAndEnabled()) continue;
                // Tested against the clip inherited from the ancestors: a component's own
                // descendantClip() limits the nodes below it, not its own node.
                if (auto* h = dynamic_cast<UiPointerHandler*>(c.get()); h && (!f.clip || f.clip->contains(p)) && h->hitTest(p)) {
                    bool onTop = !best.handler || w.depth < best.depth ||
                                 (w.depth == best.depth && h->pointerOrder() >= best.order);
                    if (onTop) best = {h, w.depth, h->pointerOrder()};
                }
                if (auto own = c->descendantClip(w)) childClip = childClip ? childClip->intersect(*own) : *own;
            }
            for (auto it = n.children().rbegin(); it != n.children().rend(); ++it) stack.push_back({it->get(), w, childClip});
        }
    }
    return best.handler;
}

void UiEventSystem::process(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        if (e.type == PointerEvent::Type::Down) {
            UiPointerHandler* h = topmostAt(e.position);
            if (!h) {
                captures_.erase(e.pointerId);
                continue;
            }
            // The cast succeeds because topmostAt() finds handlers among a node's components; a
            // handler that is not a Component would break it.
            captures_[e.pointerId] = {h, dynamic_cast<Component*>(h)->lifetime()};
            h->onPointerDown(e);
            continue;
        }
        auto it = captures_.find(e.pointerId);
        if (it == captures_.end()) continue;
        if (!it->second.alive.alive()) {
            captures_.erase(it);
            continue;
        }
        UiPointerHandler* h = it->second.handler;
        if (e.type == PointerEvent::Type::Move) {
            h->onDrag(e);
        } else {
            // Erased before the call, so the capture is already gone if the handler destroys its
            // element or starts another dispatch.
            captures_.erase(it);
            h->onPointerUp(e);
        }
    }
}

void UiEventSystem::update() { process(Input::current().pointerEvents()); }

} // namespace engine
