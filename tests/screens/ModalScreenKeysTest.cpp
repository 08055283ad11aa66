// The modal screens worked without a pointer: the pause screen built as the level builds it, its
// buttons and sliders reached and pressed with the arrows and the activate keys.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/LevelLoadingInfoCache.h"
#include "engine/FocusScope.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "playfield/GlobalGameEvents.h"
#include "level/GameController.h"
#include "screens/PauseModalScreen.h"

using namespace plonk;

namespace {

class PauseScreenKeys : public ::testing::Test {
protected:
    engine::Input input;
    engine::Scene scene{"level"};
    PauseModalScreen* pause = nullptr;
    std::map<std::string, int> clicks;
    int saves = 0;

    void SetUp() override {
        LevelLoadingInfoCache::resetToInitialValues();
        engine::Input::install(&input);
        // Built hidden and then shown, as the level's screen controller does.
        pause = &scene.root().createChild("pause").addComponent<PauseModalScreen>();
        // The level the screen belongs to, held still: only the screen's keys are under test.
        engine::Node& level = scene.root().createChild("level");
        level.setActive(false);
        pause->setGame(&level.addComponent<plonk::GameController>());
        pause->node().setActive(false);
        pause->arm();
        pause->node().setActive(true);
        pause->saveProgress = [this] { ++saves; };
        for (const char* name : {"language", "resume", "restart", "quit"}) {
            engine::Node* n = pause->content().findChild(name);
            ASSERT_NE(n, nullptr) << name;
            n->getComponent<engine::Button>()->onClick.add([this, name] { ++clicks[name]; });
        }
    }
    void TearDown() override {
        scene.destroyAll();
        engine::Input::install(nullptr);
        GlobalGameEvents::clearAllGameEvents();
    }

    engine::Slider& slider(const char* name) { return *pause->content().findChild(name)->getComponent<engine::Slider>(); }
    void frame(const std::string& key) {
        input.beginFrame();
        input.keyDown(key);
        scene.update();
    }
};

TEST_F(PauseScreenKeys, ArrowsReachEveryControlFromResume) {
    struct Case {
        std::vector<std::string> keys;
        const char* pressed; // the button whose click the keys raised, if any
        float music, sound;
    } cases[] = {
        {{"return"}, "resume", 0.5f, 0.5f},
        {{"down", "return"}, "restart", 0.5f, 0.5f},
        {{"down", "down", "return"}, "restart", 0.5f, 0.5f}, // nothing below the bottom row
        {{"down", "right", "return"}, "quit", 0.5f, 0.5f},
        {{"down", "right", "up", "pad_a"}, "resume", 0.5f, 0.5f},
        {{"up", "space"}, "language", 0.5f, 0.5f},
        {{"up", "up", "left"}, nullptr, 0.5f, 0.4f},
        {{"up", "up", "up", "right", "right"}, nullptr, 0.7f, 0.5f},
    };
    for (const Case& c : cases) {
        std::string keys;
        for (const std::string& k : c.keys) keys += k + " ";
        SCOPED_TRACE(keys);
        clicks.clear();
        saves = 0;
        pause->node().setActive(false); // opened afresh: the focus starts on Resume again
        pause->node().setActive(true);
        for (const std::string& k : c.keys) frame(k);
        std::map<std::string, int> expected;
        if (c.pressed) expected[c.pressed] = 1;
        EXPECT_EQ(clicks, expected);
        EXPECT_NEAR(slider("music").value(), c.music, 1e-5f);
        EXPECT_NEAR(slider("sfx").value(), c.sound, 1e-5f);
        // The click runs the screen's own handler: quitting saves the progress.
        EXPECT_EQ(saves, c.pressed && std::string(c.pressed) == "quit" ? 1 : 0);
    }
}

TEST_F(PauseScreenKeys, ArrowsDoNotSteerWhileTheScreenIsOpenAndDoOnceItCloses) {
    frame("left");
    EXPECT_TRUE(input.directionCommands().empty());
    pause->node().setActive(false);
    frame("left");
    EXPECT_EQ(input.directionCommands(), std::vector<engine::DirectionCommand>{engine::DirectionCommand::Left});
}

} // namespace
