// Scenes: a tree of nodes that is updated and drawn every frame, and the manager that loads scenes
// by name (at the end of the frame) and keeps a persistent root for application-wide objects.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"

namespace engine {

class SceneManager;

struct DrawItem {
    Component* component;
    WorldTransform world;
    int treeIndex;
    /// The clip rectangle set by an ancestor (a scrolling list), if any.
    std::optional<CanvasRect> clip;
};

class Scene {
public:
    Scene(std::string name, SceneManager* manager = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Node& root() { return *root_; }
    SceneManager* manager() const { return manager_; }
    /// Routines owned by objects of this scene; they end with it.
    RoutineScheduler& routines() { return routines_; }

    /// First active node with the tag, in tree order; none when no active node has it.
    Node* findWithTag(const std::string& tag) const;
    void findAllWithTag(const std::string& tag, std::vector<Node*>& out) const;
    Node* findByName(const std::string& name) const;

    /// Starts components created since the last call, then updates every running component.
    void update();
    void lateUpdate();
    /// Frees what was destroyed during the frame.
    void endOfFrame();
    /// Adds the drawable components of active nodes to `out` (unsorted).
    void collectDrawables(std::vector<DrawItem>& out) const;

    /// While held, new components are not woken; used to build a template's whole tree first.
    class AwakeHold {
    public:
        explicit AwakeHold(Scene& s) : scene_(s) { ++scene_.awakeHolds_; }
        ~AwakeHold() { --scene_.awakeHolds_; }
    private:
        Scene& scene_;
    };
    bool awakeHeld() const { return awakeHolds_ > 0; }

    /// Tears the tree down now, calling onDisable and onDestroy (used when the scene is unloaded).
    void destroyAll();

private:
    friend class Node;
    void noteDestroyed() { pendingDestroy_ = true; }

    std::string name_;
    SceneManager* manager_;
    std::unique_ptr<Node> root_;
    RoutineScheduler routines_;
    int awakeHolds_ = 0;
    bool pendingDestroy_ = false;
};

/// Builds the contents of a scene when it is loaded.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
    /// Asks for a scene; it replaces the current one at the end of the frame. False for unknown names.
    bool loadScene(const std::string& name);
    /// Performs a pending load now (the frame loop calls this at the end of each frame).
    bool applyPendingLoad();
    const std::string& pendingScene() const { return pending_; }

    Scene* current() { return current_.get(); }
    /// Holds the application-wide objects; survives scene loads.
    Scene& persistent() { return *persistent_; }
    /// Moves a node (with its subtree) into the persistent root.
    void keepAcrossLoads(Node& node);

    /// Active node with the tag in the current scene, else in the persistent root.
    Node* findWithTag(const std::string& tag) const;

    /// Called after each scene load with the new scene's name.
    std::function<void(const std::string&)> onSceneLoaded;
    /// Called before the old scene is torn down.
    std::function<void(const std::string&)> onSceneUnloading;

    /// Tears down the current scene, then the persistent root (the application is ending).
    void unloadAll();

    void update();
    void lateUpdate();
    void updateRoutines(float dt, float unscaledDt);
    void endOfFrame();
    void collectDrawables(std::vector<DrawItem>& out) const;

private:
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> current_;
    std::string pending_;
};

/// The "first instance wins" rule of application-wide managers: the first instance registers itself
/// and moves to the persistent root; a later one (met when its scene is loaded again) destroys its
/// node at once. Returns true for the instance that stays.
template <typename T>
bool claimSingleton(T*& instance, T* self) {
    if (instance == nullptr || instance == self) {
        instance = self;
        Node& n = self->node();
        if (SceneManager* m = n.scene().manager(); m && &n.scene() != &m->persistent()) {
            Node* top = &n;
            while (top->parent() && top->parent() != &n.scene().root()) top = top->parent();
            m->keepAcrossLoads(*top);
        }
        return true;
    }
    self->node().destroy();
    return false;
}

} // namespace engine
