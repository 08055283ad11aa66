// Pictures read on a worker: what a request gives back, what the cache keeps, and a missing file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/PictureCache.h"
#include "engine/Resources.h"
#include "support/TempDir.h"

using engine::PictureCache;

// Walks one file through a first read, a repeat, a second size and a missing name, all on one
// cache, so each step depends on what the earlier ones left in it.
TEST(PictureCache, ReadsOnAWorkerKeepsTheLastPictureAndReportsAMissingOne) {
    testing_support::TempDir dir;
    {
        // The inner block closes the stream, so the whole SVG is on disk before a worker can open
        // it.
        std::ofstream svg(dir.file("red.svg"));
        svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#ff0000"/></svg>)";
    }
    // The content directory is shared by the whole process, so the old one is remembered here and
    // put back at the end.
    const std::string shipped = engine::Resources::contentDirectory();
    engine::Resources::setContentDirectory(dir.path().string());
    PictureCache cache;
    engine::LogCapture log;

    PictureCache::Request first = cache.request("red.svg", 80, 40);
    PictureCache::Picture picture = first.get();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(first.ready());
    EXPECT_EQ(picture->width(), 80);
    EXPECT_EQ(picture->height(), 40);
    // The file's own size is 40 by 20, so this pixel exists only if the drawing was scaled up to
    // 80 by 40.
    EXPECT_EQ(picture->getPixel(40, 20), (engine::Color32{255, 0, 0, 255})) << "rasterised at the size asked for";

    EXPECT_EQ(cache.request("red.svg", 80, 40).get(), picture) << "the same picture again is the one kept";
    PictureCache::Picture smaller = cache.request("red.svg", 40, 20).get();
    ASSERT_NE(smaller, nullptr);
    EXPECT_NE(smaller, picture);
    EXPECT_EQ(first.get(), picture) << "a request handed out keeps its picture when the cache moves on";

    PictureCache::Request missing = cache.request("none.svg", 80, 40);
    EXPECT_FALSE(log.contains(engine::LogLevel::Error, "none.svg")) << "the worker writes no log";
    EXPECT_EQ(missing.get(), nullptr);
    // Asking twice must not report twice: the count below expects one error.
    EXPECT_EQ(missing.get(), nullptr);
    int errors = 0;
    for (const auto& r : log.records()) errors += r.level == engine::LogLevel::Error && r.message.find("none.svg") != std::string::npos;
    EXPECT_EQ(errors, 1);
    engine::Resources::setContentDirectory(shipped);
}
