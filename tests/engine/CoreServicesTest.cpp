// Frame clock, resources, trace and the log sink.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/PixelBuffer.h"
#include "engine/Resources.h"
#include "engine/Trace.h"

using namespace engine;

// One clock runs through the whole test, so each setting stays in force for the steps after it.
// The time scale of 0.5 halves deltaTime() but leaves unscaledDeltaTime() alone.
TEST(FrameClock, ScalesAndClampsFrameTime) {
    FrameClock c;
    c.advance(0.016f);
    EXPECT_FLOAT_EQ(c.deltaTime(), 0.016f);
    c.setTimeScale(0.5f);
    c.advance(0.02f);
    EXPECT_FLOAT_EQ(c.deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 0.02f);
    c.advance(5.0f); // a stall
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), FrameClock::MAX_DELTA_TIME);
    c.setFixedDeltaTime(0.25f);
    c.advance(0.001f);
    // A fixed step replaces the measured time: 0.001 went in and 0.25 comes out. The frame count
    // is 4 because only the four advance() calls add to it.
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(c.frameCount(), 4);
    c.setTargetFrameRate(30); // battery saving
    EXPECT_FLOAT_EQ(c.targetFrameSeconds(), 1.0f / 30.0f);
}

TEST(Resources, ResolvesExtensionsAndLogsMissing) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("plonk_res_" + std::to_string(::getpid()));
    fs::create_directories(dir / "Data");
    std::ofstream(dir / "Data" / "globals.json") << "{\"a\": 1}";
    std::ofstream(dir / "Data" / "table.csv") << "k,v";
    // The content directory is shared by the whole process. Without putting it back, later tests
    // would look in a directory that has been removed.
    std::string saved = Resources::contentDirectory();
    Resources::setContentDirectory(dir.string());
    // The capture has to exist before the failing load, or the error would be logged unseen.
    LogCapture log;
    EXPECT_EQ(Resources::loadText("Data/globals").value_or(""), "{\"a\": 1}");
    EXPECT_EQ(Resources::loadText("Data/table").value_or(""), "k,v");
    EXPECT_FALSE(Resources::loadText("Data/missing"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Resource not found: Data/missing"));
    // A path that climbs out of the content directory does not resolve.
    EXPECT_FALSE(Resources::resolve("../etc/passwd"));
    Resources::setContentDirectory(saved);
    fs::remove_all(dir);
}

TEST(Trace, WritesOneJsonObjectPerLine) {
    auto path = std::filesystem::temp_directory_path() / ("plonk_trace_" + std::to_string(::getpid()) + ".jsonl");
    FrameClock clock;
    // Trace takes the frame number and time from the installed clock. The 0.5 s step is clamped by
    // the clock, which is why the line says 0.333333.
    FrameClock::install(&clock);
    clock.advance(0.5f);
    ASSERT_TRUE(Trace::open(path.string()));
    Trace::emit("boss_phase", {{"boss", "Skull"}, {"phase", 2}});
    Trace::close();
    // The clock is a local variable, so it must be uninstalled before it goes out of scope.
    FrameClock::install(nullptr);
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, R"({"frame":1,"t":0.333333,"event":"boss_phase","boss":"Skull","phase":2})");
    std::filesystem::remove(path);
}

TEST(PixelBuffer, DirtyRectCoversWritesAndIsClipped) {
    PixelBuffer b(100, 50);
    b.clearDirty();
    b.setPixel(10, 5, {1, 2, 3, 4});
    b.fillRect(90, 40, 20, 20, {9, 9, 9, 9}); // partly outside
    // The rectangle is x, y, width, height. The fill is cut to x 90..99 and y 40..49; joined with
    // the pixel at (10, 5) it spans 10..99 by 5..49, which is 90 by 45.
    EXPECT_EQ(b.dirtyRect(), (IntRect{10, 5, 90, 45}));
    EXPECT_EQ(b.getPixel(99, 49), (Color32{9, 9, 9, 9}));
    b.clearDirty();
    std::vector<Color32> block(4, {7, 7, 7, 7});
    // Of this 2 x 2 block at (-1, -1) only one pixel lies inside the buffer, so the dirty area is
    // 1 x 1 at the origin.
    b.setPixels(-1, -1, 2, 2, block);
    EXPECT_EQ(b.dirtyRect(), (IntRect{0, 0, 1, 1}));
    EXPECT_EQ(b.getPixel(0, 0), (Color32{7, 7, 7, 7}));
}
