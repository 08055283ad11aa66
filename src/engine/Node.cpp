/*
 * Keeps the node tree and decides when components wake, start running and stop. Nodes own their
 * children and components, while placement, alpha and activity are worked out on demand by walking
 * up through the parents. Attaching a component, switching a node on or off and destroying it all
 * work on the same flags: awoken_ lets awake() run once, and running_ pairs onEnable() with
 * onDisable(). Destroying only marks things and tells the scene; nothing is freed here.
 */
#include "engine/Node.h"

#include <cmath>

#include "engine/Scene.h"

namespace engine {

// Scales, then turns, then moves. With scale 2, rotation 90 and position (0, 0), the point (1, 0)
// becomes (2, 0) and then (0, -2), which is up on screen.
Vec2 WorldTransform::apply(Vec2 local) const {
    Vec2 scaled{local.x * scale.x, local.y * scale.y};
    if (rotation != 0.0f) {
        // Canvas y grows downwards, so a counter-clockwise turn on screen negates the angle.
        float rad = -rotation * 3.14159265358979f / 180.0f;
        float c = std::cos(rad), s = std::sin(rad);
        scaled = {scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c};
    }
    return position + scaled;
}

WorldTransform WorldTransform::compose(const Transform& child) const {
    WorldTransform w;
    w.position = apply(child.position);
    w.depth = depth + child.depth;
    w.scale = {scale.x * child.scale.x, scale.y * child.scale.y};
    w.rotation = rotation + child.rotation;
    // Only the parent's alpha is carried over; Node::worldTransform() multiplies in the node's
    // own.
    w.alpha = alpha;
    w.muted = muted;
    return w;
}

Scene& Component::scene() const { return node_->scene(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before awake() only the flag changes; attach() or propagateActive() reads it when the
    // component wakes.
    if (!node_ || !awoken_) return;
    if (enabled && node_->activeInHierarchy() && !running_) {
        // Set before the callback, so a nested call made from onEnable() does not enable the
        // component twice.
        running_ = true;
        onEnable();
    } else if (!enabled && running_) {
        running_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && running_ && !destroyed_; }

Node::Node(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

Node::~Node() = default;

WorldTransform Node::worldTransform() const {
    if (!parent_) {
        WorldTransform w;
        w = w.compose(transform_);
        w.alpha = alpha_;
        return w;
    }
    WorldTransform w = parent_->worldTransform().compose(transform_);
    w.alpha *= alpha_;
    return w;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_ || n->destroyed_) return false;
    return true;
}

void Node::setActive(bool active) {
    if (active_ == active) return;
    // A node under an inactive parent changes only its own flag, as its state in the hierarchy is
    // the same before and after.
    bool wasActive = activeInHierarchy();
    active_ = active;
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) propagateActive(nowActive);
}

void Node::propagateActive(bool nowActive) {
    // Iterate by index: handlers may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!c.awoken_ && !scene_->awakeHeld()) {
                c.awoken_ = true;
                c.awake();
            }
            // The state is asked again because awake() may have disabled the component or
            // deactivated the node.
            if (c.awoken_ && c.enabled_ && !c.running_ && activeInHierarchy()) {
                c.running_ = true;
                c.onEnable();
            }
        } else if (c.running_) {
            c.running_ = false;
            c.onDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        Node& child = *children_[i];
        // A child that was switched off itself stays off when its parent comes on.
        if (child.active_ && !child.destroyed_) child.propagateActive(nowActive);
    }
}

void Node::wakeAll() {
    if (activeInHierarchy()) propagateActive(true);
}

Node& Node::createChild(std::string name) {
    children_.push_back(std::make_unique<Node>(std::move(name), scene_));
    Node& child = *children_.back();
    child.parent_ = this;
    return child;
}

void Node::setParent(Node& newParent) {
    if (!parent_ || parent_ == &newParent) return;
    for (const Node* p = &newParent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    auto& siblings = parent_->children_;
    std::unique_ptr<Node> self;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            // Ownership is taken out before the erase, which would otherwise free this node.
            self = std::move(*it);
            siblings.erase(it);
            break;
        }
    }
    if (!self) return;
    newParent.children_.push_back(std::move(self));
    parent_ = &newParent;
    if (scene_ != newParent.scene_) {
        Scene* target = newParent.scene_;
        std::vector<Node*> stack{this};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            n->scene_ = target;
            for (auto& c : n->children_) stack.push_back(c.get());
        }
    }
}

Node* Node::findChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

// Each part is looked up among direct children only, so "a/b" needs a child a that has a child b.
Node* Node::findByPath(const std::string& path) const {
    const Node* n = this;
    size_t start = 0;
    while (n && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        n = n->findChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(n);
}

void Node::destroy() {
    if (destroyed_) return;
    bool wasActive = activeInHierarchy();
    // Must come before the marking below: propagateActive() skips children already marked
    // destroyed, and their onDisable() would not be called.
    if (wasActive) propagateActive(false);
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->destroyed_ = true;
        for (auto& c : n->children_) stack.push_back(c.get());
    }
    scene_->noteDestroyed();
}

void Node::destroyComponent(Component& c) {
    if (c.destroyed_) return;
    if (c.running_) {
        c.running_ = false;
        c.onDisable();
    }
    c.destroyed_ = true;
    scene_->noteDestroyed();
}

Component& Node::attach(std::unique_ptr<Component> component) {
    // Set before awake(), which may call node() or scene().
    component->node_ = this;
    components_.push_back(std::move(component));
    Component& c = *components_.back();
    if (!scene_->awakeHeld() && activeInHierarchy()) {
        c.awoken_ = true;
        c.awake();
        // awake() may already have set the component running through setEnabled(), hence the
        // running_ test.
        if (c.enabled_ && !c.destroyed_ && activeInHierarchy() && !c.running_) {
            c.running_ = true;
            c.onEnable();
        }
    }
    return c;
}

} // namespace engine
