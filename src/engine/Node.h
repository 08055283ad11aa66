// Nodes and components: the scene tree. A node has a name, a tag, an active flag, a parent and
// children, a 2-D transform and components. Components get lifecycle calls from the scene:
// awake (when created in an active hierarchy), onEnable/onDisable (when they become active or
// inactive), start (once, before their first update), update and lateUpdate (every frame while
// active), onDestroy (once, when removed). Removal is deferred to the end of the frame.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class Node;
class Scene;
class Renderer;

class Component {
public:
    virtual ~Component() = default;

    Node& node() const { return *node_; }
    /// False until the component is added to a node.
    bool hasNode() const { return node_ != nullptr; }
    Scene& scene() const;
    bool enabled() const { return enabled_; }
    /// Enables or disables this component only; calls onEnable/onDisable when that changes whether it runs.
    void setEnabled(bool enabled);
    /// True while the component is enabled and its node is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Ends with the component: routines, tweens and callbacks that hold it are dropped.
    LifetimeToken lifetime() const { return lifetime_.token(); }

    /// Called once when the component first exists in an active hierarchy, before onEnable.
    virtual void awake() {}
    /// Called whenever the component starts running (after awake, and when re-activated).
    virtual void onEnable() {}
    /// Called whenever the component stops running (deactivated, disabled, or before onDestroy).
    virtual void onDisable() {}
    /// Called once, on the frame after creation, before the first update.
    virtual void start() {}
    /// Called every frame while running, in tree order.
    virtual void update() {}
    /// Called every frame after all updates, routines, animations and tweens.
    virtual void lateUpdate() {}
    /// Called once before the component is freed.
    virtual void onDestroy() {}
    /// Drawn in the render pass when true; see draw().
    virtual bool isDrawable() const { return false; }
    /// Draws the component at the node's world placement. Only called when isDrawable().
    virtual void draw(Renderer&, const WorldTransform&) {}
    /// Draw order key within the same depth: lower first.
    virtual int sortingOrder() const { return 0; }
    /// A rectangle that clips everything drawn below this component's node (given the node's world
    /// placement), or none. Scrolling lists use it to hide rows outside their view.
    virtual std::optional<CanvasRect> descendantClip(const WorldTransform&) const { return std::nullopt; }
    /// True when everything drawn at this component's node and below should look muted (a button
    /// that is not interactable). Asked in every render pass, so the look follows the state at once.
    virtual bool mutesDrawing() const { return false; }

private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false; // onEnable called without a matching onDisable
    bool destroyed_ = false;
    Lifetime lifetime_;
};

class Node {
public:
    Node(std::string name, Scene* scene);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    WorldTransform worldTransform() const;
    /// Multiplies the alpha of this node and its descendants when drawn (1 = opaque).
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node& createChild(std::string name);
    /// Moves this node under another parent (keeps the local transform).
    void setParent(Node& newParent);
    Node* findChild(const std::string& name) const;
    /// Finds a descendant by a path of names separated by '/'.
    Node* findByPath(const std::string& path) const;

    Scene& scene() const { return *scene_; }
    bool isDestroyed() const { return destroyed_; }
    /// Removes the node and its subtree at the end of the frame.
    void destroy();
    LifetimeToken lifetime() const { return lifetime_.token(); }

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }

    template <typename T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <typename T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& child : children_) child->getComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Removes one component at the end of the frame.
    void destroyComponent(Component& c);

    /// Wakes and enables the components of an active subtree that was built while awake was held.
    void wakeAll();

private:
    friend class Scene;
    Component& attach(std::unique_ptr<Component> component);
    void propagateActive(bool nowActive);

    std::string name_;
    std::string tag_;
    Scene* scene_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    float alpha_ = 1.0f;
    bool active_ = true;
    bool destroyed_ = false;
    Lifetime lifetime_;
};

} // namespace engine
