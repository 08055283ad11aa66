// Lifecycle, activation, tags, deferred removal, scene loads and the persistent-root rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"

using namespace engine;

namespace {

/// Records every lifecycle call with the component's name.
struct Recorder : Component {
    Recorder(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
    // Logged apart from onDestroy so that a test can see when the object is really released.
    ~Recorder() override { log.push_back(name + ".freed"); }
    void awake() override { log.push_back(name + ".awake"); }
    void onEnable() override { log.push_back(name + ".enable"); }
    void start() override { log.push_back(name + ".start"); }
    void update() override { log.push_back(name + ".update"); }
    void onDisable() override { log.push_back(name + ".disable"); }
    void onDestroy() override { log.push_back(name + ".destroy"); }
    std::string name;
    // The destructor still writes through this reference, so a test declares its vector before the
    // scene that owns the component.
    std::vector<std::string>& log;
};

// Takes part in the one-instance rule: the first to wake claims the pointer and moves under the
// persistent root, and a later one destroys itself.
struct Manager : Component {
    static inline Manager* instance = nullptr;
    void awake() override { claimSingleton(instance, this); }
    void onDestroy() override {
        // A rejected duplicate gets onDestroy too; without the comparison it would clear the
        // pointer to the survivor.
        if (instance == this) instance = nullptr;
    }
};

} // namespace

TEST(Scene, LifecycleOrderAcrossFrames) {
    std::vector<std::string> log;
    {
        Scene scene("s");
        Node& n = scene.root().createChild("n");
        n.addComponent<Recorder>("a", log);
        EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
        // The first update also runs start, which is why "a.start" appears once, ahead of the
        // first "a.update".
        scene.update();
        scene.update();
        n.setActive(false);
        scene.update(); // inactive: no update
        n.setActive(true);
        n.destroy();
        scene.update(); // destroyed this frame: no update
        // The node is released here, so n must not be used after this call.
        scene.endOfFrame();
        EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.update",
                                                 "a.disable", "a.enable", "a.disable", "a.destroy", "a.freed"}));
    }
}

TEST(Scene, InactiveParentDefersAwakeUntilActivated) {
    std::vector<std::string> log;
    Scene scene("s");
    Node& parent = scene.root().createChild("p");
    parent.setActive(false);
    Node& child = parent.createChild("c");
    // The child's own flag was never cleared; the inactive parent alone holds back awake.
    child.addComponent<Recorder>("c", log);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable"}));
}

TEST(Scene, FindWithTagSeesOnlyActiveNodes) {
    Scene scene("s");
    Node& a = scene.root().createChild("a");
    a.setTag("Enemy");
    Node& holder = scene.root().createChild("holder");
    Node& b = holder.createChild("b");
    b.setTag("Enemy");
    // Node a was created first, so hiding it shows that the search passes over an inactive match
    // and goes on to b.
    a.setActive(false);
    EXPECT_EQ(scene.findWithTag("Enemy"), &b);
    holder.setActive(false);
    EXPECT_EQ(scene.findWithTag("Enemy"), nullptr);
    a.setActive(true);
    EXPECT_EQ(scene.findWithTag("Enemy"), &a);
    // No endOfFrame follows: a destroyed node must drop out of searches at once, before it is
    // removed.
    a.destroy();
    EXPECT_EQ(scene.findWithTag("Enemy"), nullptr);
}

TEST(Scene, ComponentAddedDuringUpdateStartsNextFrame) {
    std::vector<std::string> log;
    struct Spawner : Component {
        // A pointer because Spawner is built without arguments; it has to be set before the first
        // update.
        std::vector<std::string>* log;
        bool spawned = false;
        void update() override {
            if (spawned) return;
            spawned = true;
            node().createChild("late").addComponent<Recorder>("late", *log);
        }
    };
    Scene scene("s");
    auto& s = scene.root().createChild("spawner").addComponent<Spawner>();
    s.log = &log;
    // The new component is created in the middle of an update. It wakes and is enabled on the
    // spot, but its start and update wait for the next call.
    scene.update();
    EXPECT_EQ(log, (std::vector<std::string>{"late.awake", "late.enable"}));
    scene.update();
    EXPECT_EQ(log.back(), "late.update");
}

TEST(Scene, LoadIsDeferredAndPersistentFirstInstanceSurvives) {
    SceneManager scenes;
    int builds = 0;
    // The builder runs on each applied load, not on registration, so two loads give two builds.
    scenes.registerScene("Menu", [&](Scene& s) {
        ++builds;
        s.root().createChild("manager").addComponent<Manager>();
        s.root().createChild("local").setTag("Local");
    });
    EXPECT_FALSE(scenes.loadScene("Nowhere"));
    ASSERT_TRUE(scenes.loadScene("Menu"));
    EXPECT_EQ(scenes.current(), nullptr); // nothing happens before the end of the frame
    scenes.applyPendingLoad();
    Manager* first = Manager::instance;
    ASSERT_NE(first, nullptr);
    // Claiming the instance moved the node out of the loaded scene, which is what lets it outlive
    // the next load.
    EXPECT_EQ(&first->node().scene(), &scenes.persistent());

    scenes.loadScene("Menu");
    scenes.applyPendingLoad();
    scenes.endOfFrame(); // the second manager destroyed itself; its node goes now
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Manager::instance, first);
    // Both trees are searched into one list, so a duplicate left in either would make the size 2.
    std::vector<Manager*> all;
    scenes.persistent().root().getComponentsInChildren(all);
    scenes.current()->root().getComponentsInChildren(all);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_NE(scenes.findWithTag("Local"), nullptr);
}

TEST(Scene, OnDestroyMayDestroyOthers) {
    std::vector<std::string> log;
    struct Chain : Component {
        Node* other = nullptr;
        void onDestroy() override {
            if (other) other->destroy();
        }
    };
    Scene scene("s");
    Node& a = scene.root().createChild("a");
    Node& b = scene.root().createChild("b");
    b.addComponent<Recorder>("b", log);
    a.addComponent<Chain>().other = &b;
    a.destroy();
    // Node b is marked only when a's onDestroy runs, yet this single call has to remove both.
    scene.endOfFrame();
    EXPECT_TRUE(scene.root().children().empty());
    EXPECT_EQ(log.back(), "b.freed");
}
