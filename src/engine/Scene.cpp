/*
 * Walks each scene's node tree to start, update, search, draw and free its components, and swaps
 * scenes for the frame loop. Destruction is deferred: nodes and components are marked first, then
 * endOfFrame() takes them out, calls onDestroy and frees them. SceneManager forwards the frame
 * calls to a persistent scene and, when there is one, the current scene. loadScene() only records
 * a name; applyPendingLoad() later tears the old scene down and runs the new one's builder.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/FrameClock.h"
#include "engine/Log.h"

namespace engine {

Scene::Scene(std::string name, SceneManager* manager)
    : name_(std::move(name)), manager_(manager), root_(std::make_unique<Node>("root", this)) {}

Scene::~Scene() { destroyAll(); }

namespace {

template <typename F>
void forEachActive(Node& n, F&& f) {
    // An inactive or destroyed node hides its whole subtree, so no child of it is visited even if
    // active itself.
    if (!n.activeSelf() || n.isDestroyed()) return;
    f(n);
    // Index loop: updates may add children (they are visited, but not updated before they start).
    for (size_t i = 0; i < n.children().size(); ++i) forEachActive(*n.children()[i], f);
}

template <typename F>
void forEachActiveConst(const Node& n, F&& f) {
    if (!n.activeSelf() || n.isDestroyed()) return;
    f(n);
    for (const auto& c : n.children()) forEachActiveConst(*c, f);
}

} // namespace

Node* Scene::findWithTag(const std::string& tag) const {
    Node* found = nullptr;
    forEachActiveConst(*root_, [&](const Node& n) {
        if (!found && n.tag() == tag) found = const_cast<Node*>(&n);
    });
    return found;
}

void Scene::findAllWithTag(const std::string& tag, std::vector<Node*>& out) const {
    forEachActiveConst(*root_, [&](const Node& n) {
        if (n.tag() == tag) out.push_back(const_cast<Node*>(&n));
    });
}

Node* Scene::findByName(const std::string& name) const {
    Node* found = nullptr;
    forEachActiveConst(*root_, [&](const Node& n) {
        if (!found && n.name() == name) found = const_cast<Node*>(&n);
    });
    return found;
}

void Scene::update() {
    // Start everything that is running but not started yet, then update what has started.
    forEachActive(*root_, [](Node& n) {
        // The size is read again on each turn because start() may add components to this same
        // node; those can still be started in this pass.
        for (size_t i = 0; i < n.components().size(); ++i) {
            Component& c = *n.components()[i];
            if (!c.started_ && c.isActiveAndEnabled()) {
                c.started_ = true;
                c.start();
            }
        }
    });
    forEachActive(*root_, [](Node& n) {
        for (size_t i = 0; i < n.components().size(); ++i) {
            Component& c = *n.components()[i];
            // A component created during this pass is not started yet and waits for the next
            // update(). The node is checked again because an earlier component on it may have
            // destroyed it.
            if (c.started_ && c.isActiveAndEnabled() && !n.isDestroyed()) c.update();
        }
    });
}

void Scene::lateUpdate() {
    forEachActive(*root_, [](Node& n) {
        for (size_t i = 0; i < n.components().size(); ++i) {
            Component& c = *n.components()[i];
            if (c.started_ && c.isActiveAndEnabled() && !n.isDestroyed()) c.lateUpdate();
        }
    });
}

namespace {

void destroyComponentNow(Component& c) {
    c.onDestroy();
}

} // namespace

void Scene::endOfFrame() {
    if (!pendingDestroy_) return;
    // Cleared before the sweep so that a destroy from an onDestroy handler raises it again and
    // brings another round.
    pendingDestroy_ = false;
    // onDestroy handlers may destroy more; loop until nothing is left to sweep.
    for (int guard = 0; guard < 8; ++guard) {
        std::vector<Node*> stack{root_.get()};
        std::vector<std::unique_ptr<Node>> doomedNodes;
        std::vector<std::unique_ptr<Component>> doomedComponents;
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            auto& comps = n->components_;
            for (auto it = comps.begin(); it != comps.end();) {
                if ((*it)->destroyed_ && !n->destroyed_) {
                    doomedComponents.push_back(std::move(*it));
                    it = comps.erase(it);
                } else {
                    ++it;
                }
            }
            auto& kids = n->children_;
            for (auto it = kids.begin(); it != kids.end();) {
                // A destroyed child leaves with its subtree intact and is not pushed, so whatever
                // was destroyed below it is handled with it and not collected twice.
                if ((*it)->destroyed_) {
                    doomedNodes.push_back(std::move(*it));
                    it = kids.erase(it);
                } else {
                    stack.push_back(it->get());
                    ++it;
                }
            }
        }
        // Handlers run before anything is freed, so during onDestroy the other objects doomed in
        // this round still exist. Components that never woke get no onDestroy.
        for (auto& c : doomedComponents)
            if (c->awoken_) destroyComponentNow(*c);
        for (auto& node : doomedNodes) {
            std::vector<Node*> all{node.get()};
            for (size_t i = 0; i < all.size(); ++i)
                for (auto& c : all[i]->children_) all.push_back(c.get());
            for (Node* d : all)
                for (auto& c : d->components_)
                    if (c->awoken_) destroyComponentNow(*c);
        }
        doomedComponents.clear();
        doomedNodes.clear();
        if (!pendingDestroy_) break;
        pendingDestroy_ = false;
    }
}

// Can run more than once: unloadAll() empties the persistent scene, whose destructor calls this
// again. Routines stop last, which also drops those an onDestroy handler started.
void Scene::destroyAll() {
    if (!root_) return;
    for (auto& child : root_->children_) child->destroy();
    for (auto& c : root_->components_) root_->destroyComponent(*c);
    endOfFrame();
    routines_.stopAll();
}

void Scene::collectDrawables(std::vector<DrawItem>& out) const {
    // Continue the numbering of items already collected (the persistent root follows the scene), so
    // tree order stays a total order across both.
    int index = static_cast<int>(out.size());
    // Walk with the parent's world placement to avoid recomputing it for every node.
    struct Frame {
        const Node* node;
        WorldTransform parentWorld;
        std::optional<CanvasRect> clip;
    };
    std::vector<Frame> stack;
    // Children are pushed last to first so that they pop first to last: with A and B, A's whole
    // subtree is numbered before B. The root's own components are not collected.
    for (auto it = root_->children().rbegin(); it != root_->children().rend(); ++it)
        stack.push_back({it->get(), WorldTransform{}, std::nullopt});
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        const Node& n = *f.node;
        if (!n.activeSelf() || n.isDestroyed()) continue;
        WorldTransform w = f.parentWorld.compose(n.transform());
        // Alpha multiplies down the tree: a 0.5 node under a parent at 0.5 draws at 0.25.
        w.alpha = f.parentWorld.alpha * n.alpha();
        std::optional<CanvasRect> childClip = f.clip;
        // Before any item of the node is collected: a button mutes its own face too.
        for (auto& c : n.components())
            if (c->isActiveAndEnabled() && c->mutesDrawing()) w.muted = true;
        for (auto& c : n.components()) {
            if (!c->isActiveAndEnabled()) continue;
            // The item takes the clip from its ancestors; a clip the node sets itself reaches only
            // its descendants, cut down to the overlap with any outer one.
            if (c->isDrawable()) out.push_back({c.get(), w, index++, f.clip});
            if (auto own = c->descendantClip(w)) childClip = childClip ? childClip->intersect(*own) : *own;
        }
        for (auto it = n.children().rbegin(); it != n.children().rend(); ++it) stack.push_back({it->get(), w, childClip});
    }
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("persistent", this)) {}

SceneManager::~SceneManager() { unloadAll(); }

// The current scene goes first, so its onDestroy handlers can still reach persistent objects. The
// persistent scene is emptied but kept, because the forwarding methods use it without a null
// check.
void SceneManager::unloadAll() {
    if (current_ && onSceneUnloading) onSceneUnloading(current_->name());
    current_.reset();
    if (persistent_) persistent_->destroyAll();
}

void SceneManager::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool SceneManager::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene not found: " + name);
        return false;
    }
    // A second request before the load is applied replaces the first.
    pending_ = name;
    return true;
}

bool SceneManager::applyPendingLoad() {
    if (pending_.empty()) return false;
    std::string name = std::move(pending_);
    // A moved-from string has no guaranteed value, hence the clear. Doing it before the callbacks
    // lets a builder or onSceneLoaded request another scene, which then loads on the next call.
    pending_.clear();
    if (current_ && onSceneUnloading) onSceneUnloading(current_->name());
    current_.reset(); // tears the old scene down before the new one is built
    current_ = std::make_unique<Scene>(name, this);
    builders_[name](*current_);
    if (onSceneLoaded) onSceneLoaded(name);
    return true;
}

void SceneManager::keepAcrossLoads(Node& node) {
    // Without this return, a node nested inside the persistent scene would be pulled up to its
    // root.
    if (&node.scene() == persistent_.get()) return;
    node.setParent(persistent_->root());
}

Node* SceneManager::findWithTag(const std::string& tag) const {
    if (current_)
        if (Node* n = current_->findWithTag(tag)) return n;
    return persistent_->findWithTag(tag);
}

void SceneManager::update() {
    persistent_->update();
    if (current_) current_->update();
}

void SceneManager::lateUpdate() {
    persistent_->lateUpdate();
    if (current_) current_->lateUpdate();
}

void SceneManager::updateRoutines(float dt, float unscaledDt) {
    persistent_->routines().update(dt, unscaledDt);
    if (current_) current_->routines().update(dt, unscaledDt);
}

void SceneManager::endOfFrame() {
    persistent_->endOfFrame();
    if (current_) current_->endOfFrame();
}

// The reverse order of update(): with 12 items from the current scene (0 to 11), the persistent
// items are numbered from 12 and come later in tree order.
void SceneManager::collectDrawables(std::vector<DrawItem>& out) const {
    if (current_) current_->collectDrawables(out);
    persistent_->collectDrawables(out);
}

} // namespace engine
