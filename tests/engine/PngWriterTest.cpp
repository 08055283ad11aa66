// PNG files written by the game read back through SDL_image with every byte as it was: alpha,
// rows with padding after them, and neighbours whose difference wraps around under the filter.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "engine/PngWriter.h"
#include "engine/Random.h"
#include "support/TempDir.h"

namespace {

/// The RGBA bytes of a PNG file as SDL_image reads it, row after row without padding.
std::vector<uint8_t> readBack(const std::string& file, int& w, int& h) {
    std::vector<uint8_t> bytes;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return bytes;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    w = rgba->w;
    h = rgba->h;
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        bytes.insert(bytes.end(), row, row + static_cast<size_t>(w) * 4);
    }
    SDL_FreeSurface(rgba);
    return bytes;
}

} // namespace

TEST(PngWriter, WrittenPixelsReadBackExactly) {
    testing_support::TempDir dir;
    engine::Random rng(5);
    struct Case {
        const char* what;
        int width, height, padding;
    };
    const Case cases[] = {{"one pixel", 1, 1, 0}, {"odd sizes, padded rows", 37, 5, 12}, {"a tall strip", 3, 300, 4}};
    for (const auto& c : cases) {
        const int pitch = c.width * 4 + c.padding;
        std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * c.height, 0xEE);
        std::vector<uint8_t> expected;
        for (int y = 0; y < c.height; ++y)
            for (int i = 0; i < c.width * 4; ++i) {
                // Random bytes, so that a byte minus its left neighbour wraps below zero.
                const auto v = static_cast<uint8_t>(rng.range(0, 256));
                pixels[static_cast<size_t>(y) * pitch + i] = v;
                expected.push_back(v);
            }
        const std::string file = dir.file(std::string(c.what) + ".png");
        std::string error;
        ASSERT_TRUE(engine::writePng(file, c.width, c.height, pixels.data(), pitch, error)) << c.what << ": " << error;
        int w = 0, h = 0;
        EXPECT_EQ(readBack(file, w, h), expected) << c.what;
        EXPECT_EQ(w, c.width) << c.what;
        EXPECT_EQ(h, c.height) << c.what;
    }
}

TEST(PngWriter, FailuresAreReportedAndLeaveNoFile) {
    testing_support::TempDir dir;
    const uint8_t pixel[4] = {1, 2, 3, 4};
    std::string error;
    const std::string inMissingFolder = dir.file("no/such/folder/shot.png");
    EXPECT_FALSE(engine::writePng(inMissingFolder, 1, 1, pixel, 4, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));

    error.clear();
    EXPECT_FALSE(engine::writePng(dir.file("empty.png"), 0, 1, pixel, 4, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
}
