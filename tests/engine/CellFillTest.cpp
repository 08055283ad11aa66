// Filling the free cells of a grid: the runs kept per row, and the renderer's direct fill against
// the copy of a white texture of one texel per cell, tinted, that it stands in for; and blending
// the runs of a texture's visible texels against the copy of the whole texture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <random>
#include <string>
#include <vector>

#include "engine/CellRuns.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "support/HeadlessWindow.h"

namespace {

using engine::CellRuns;

TEST(CellRuns, RowRunsAreTheStretchesOfZeroFlagsAcrossEveryWordBoundary) {
    std::mt19937 random(7);
    for (int columns : {1, 7, 8, 9, 16, 23, 64, 133}) {
        for (int density : {0, 1, 2, 8, 9}) { // flags set: none, 1 in 2, 1 in 3, ..., all
            CellRuns runs;
            runs.reset(columns, 1);
            std::vector<uint8_t> flags(static_cast<size_t>(columns));
            for (auto& f : flags) f = density == 9 ? 1 : (density == 0 ? 0 : (random() % (density + 1) == 0 ? 1 : 0));
            // Long stretches too, so whole words of either kind go past.
            if (columns > 40) std::fill(flags.begin() + 3, flags.begin() + 37, uint8_t(density % 2));
            runs.setRow(0, flags.data());
            std::vector<uint8_t> filled(flags.size(), 1);
            int end = -1;
            for (const CellRuns::Run& r : runs.row(0)) {
                ASSERT_GT(r.length, 0);
                ASSERT_GT(r.start, end) << "runs are apart and in order";
                end = r.start + r.length;
                ASSERT_LE(end, columns);
                std::fill_n(filled.begin() + r.start, r.length, uint8_t(0));
            }
            EXPECT_EQ(filled, flags) << columns << " columns, density " << density;
        }
    }
}

// The direct fill covers the pixels the tinted texture covers, in the same colours, in windows
// that scale and letterbox the canvas.
class CellFill : public testing_support::HeadlessWindow {
protected:
    void SetUp() override {
        HeadlessWindow::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(renderer.fillsCells()) << "headless drawing runs on the software renderer";
    }

    /// The canvas drawn so far (SDL reads the letterboxed viewport), as RGBA.
    std::vector<uint8_t> frame() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer.sdlRenderer(), &w, &h);
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
        SDL_RenderReadPixels(renderer.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
        return pixels;
    }

    /// Counts the pixels two frames differ in, and those the first changed from the clear colour.
    static std::pair<size_t, size_t> compare(const std::vector<uint8_t>& copied, const std::vector<uint8_t>& direct) {
        size_t differing = 0, changed = 0;
        for (size_t i = 0; i < copied.size(); i += 4) {
            differing += copied[i] != direct[i] || copied[i + 1] != direct[i + 1] || copied[i + 2] != direct[i + 2];
            changed += copied[i] != 40 || copied[i + 1] != 80 || copied[i + 2] != 120;
        }
        return {differing, changed};
    }
};

TEST_P(CellFill, FillsThePixelsAndColoursOfTheTintedCellTexture) {
    // 37 x 23 cells, a third of them captured in a pattern, and the two corners' cells free so a
    // shift of the placement by one pixel shows.
    const int columns = 37, rows = 23;
    std::mt19937 random(3);
    std::vector<uint8_t> flags(static_cast<size_t>(columns * rows));
    for (auto& f : flags) f = random() % 3 == 0 ? 1 : 0;
    flags.front() = flags.back() = 0;
    CellRuns runs;
    runs.reset(columns, rows);
    engine::Texture cells(columns, rows);
    cells.setPixelated(true);
    for (int j = 0; j < rows; ++j) {
        runs.setRow(j, flags.data() + j * columns);
        // Texture rows count from the bottom.
        for (int i = 0; i < columns; ++i)
            cells.pixels().setPixel(i, rows - 1 - j, flags[static_cast<size_t>(j * columns + i)] ? engine::Color32{0, 0, 0, 0}
                                                                                                : engine::Color32{255, 255, 255, 255});
    }
    struct Case {
        const char* name;
        engine::Vec2 topLeft, size;
        engine::Color colour;
    };
    const Case cases[] = {
        {"opaque, cells of whole units", {90, 300}, {37 * 20, 23 * 20}, {0.8f, 0.3f, 0.1f, 1.0f}},
        {"opaque, uneven cells, off whole units", {101.3f, 517.6f}, {611.7f, 403.1f}, {0.2f, 0.6f, 0.9f, 1.0f}},
        {"translucent", {64.5f, 1200.25f}, {900, 555}, {0.9f, 0.9f, 0.2f, 0.45f}},
        {"nearly transparent, cells under a pixel", {300, 1700}, {29, 17}, {1.0f, 0.5f, 0.0f, 0.05f}},
    };
    for (const Case& c : cases) {
        renderer.beginFrame({40, 80, 120, 255});
        cells.pixels().markDirty({0, 0, columns, rows});
        renderer.drawTexture(cells, {c.topLeft, c.size, {0, 0}, 0, false, false}, c.colour);
        const std::vector<uint8_t> copied = frame();
        renderer.beginFrame({40, 80, 120, 255});
        ASSERT_TRUE(renderer.fillCells(runs, c.topLeft, c.size, c.colour));
        const std::vector<uint8_t> filled = frame();
        const auto [differing, changed] = compare(copied, filled);
        EXPECT_GT(changed, 0u) << c.name;
        EXPECT_EQ(differing, 0u) << c.name << ": of " << changed << " pixels the copy changed";
    }
}

TEST_P(CellFill, BlendedRunsShowAsTheCopyOfTheWholeTexture) {
    // Lines one to four texels thick, opaque and translucent, on a transparent texture.
    const int width = 61, height = 45;
    engine::Texture lines(width, height);
    engine::PixelBuffer& texels = lines.pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            engine::Color32 c{};
            if (x % 13 < 1 + y % 4) c = {230, 200, 20, 255};
            if (y % 11 < 2) c = {20, 220, 240, static_cast<uint8_t>(60 + 3 * x)};
            texels.setPixel(x, y, c);
        }
    CellRuns runs;
    runs.reset(width, height);
    std::vector<uint8_t> clear(static_cast<size_t>(width));
    for (int j = 0; j < height; ++j) {
        for (int x = 0; x < width; ++x) clear[static_cast<size_t>(x)] = texels.getPixel(x, height - 1 - j).a == 0;
        runs.setRow(j, clear.data());
    }
    // A texel per output pixel, placed off whole canvas units too; scaled, SDL filters the copy
    // and draws it itself.
    const float unit = 1.0f / renderer.canvasScale();
    const engine::Vec2 texelSize{width * unit, height * unit};
    EXPECT_FALSE(renderer.blendRuns(texels, runs, {100, 200}, texelSize * 1.7f, 1.0f)) << "stretched";
    struct Case {
        const char* name;
        engine::Vec2 topLeft;
        float alpha;
    };
    const Case cases[] = {
        {"in whole units", {100, 200}, 1.0f},
        {"off whole units", {333.3f, 801.7f}, 1.0f},
        {"faded", {640.6f, 1500.2f}, 0.62f},
        {"faded nearly out", {70, 900}, 0.03f},
    };
    for (const Case& c : cases) {
        const engine::Vec2 size = texelSize + engine::Vec2{0.25f * unit, 0.25f * unit}; // a quarter pixel over, as SDL truncates
        renderer.beginFrame({40, 80, 120, 255});
        texels.markDirty({0, 0, width, height});
        renderer.drawTexture(lines, {c.topLeft, size, {0, 0}, 0, false, false}, {1, 1, 1, c.alpha});
        const std::vector<uint8_t> copied = frame();
        renderer.beginFrame({40, 80, 120, 255});
        ASSERT_TRUE(renderer.blendRuns(texels, runs, c.topLeft, size, c.alpha)) << c.name;
        const auto [differing, changed] = compare(copied, frame());
        EXPECT_GT(changed, 0u) << c.name;
        EXPECT_EQ(differing, 0u) << c.name << ": of " << changed << " pixels the copy changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CellFill, ::testing::Values(std::pair{1080, 1920}, std::pair{540, 960}, std::pair{1000, 900}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

} // namespace
