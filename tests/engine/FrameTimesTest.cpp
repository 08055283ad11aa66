// The --frame-times file: one line per frame with its number, its working time and the scene the
// frame ended in, so a long frame (a scene load) can be found and blamed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "support/TempDir.h"

TEST(FrameTimes, OneLinePerFrameNamingTheSceneTheFrameEndedIn) {
    testing_support::TempDir dir;
    const std::string path = dir.file("frames.txt");
    {
        engine::AppOptions o;
        o.headless = true;
        o.fixedDeltaTime = 1.0f / 60.0f;
        o.prefsPath = dir.file("prefs.sqlite3");
        o.frameTimesPath = path;
        engine::App app(o);
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        app.scenes().registerScene("first", [](engine::Scene&) {});
        app.scenes().registerScene("second", [](engine::Scene&) {});
        app.scenes().loadScene("first");
        app.scenes().applyPendingLoad();
        app.frame();
        app.scenes().loadScene("second");
        app.frame();
        app.frame();
    }
    std::ifstream in(path);
    std::vector<std::string> scenes;
    std::string line;
    long expectedFrame = 1;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        long frame = 0;
        double ms = -1.0;
        std::string scene;
        ASSERT_TRUE(fields >> frame >> ms >> scene) << line;
        EXPECT_EQ(frame, expectedFrame++);
        EXPECT_GE(ms, 0.0);
        scenes.push_back(scene);
    }
    // The frame that loads a scene counts towards the scene it loaded.
    EXPECT_EQ(scenes, (std::vector<std::string>{"first", "second", "second"}));
}

TEST(FrameTimes, AnUnwritableFileStopsTheStart) {
    engine::AppOptions o;
    o.headless = true;
    o.frameTimesPath = "/nonexistent-folder/frames.txt";
    engine::App app(o);
    std::string error;
    EXPECT_FALSE(app.start(error));
    EXPECT_NE(error.find("/nonexistent-folder/frames.txt"), std::string::npos) << error;
}
