/*
 * Checks two small readers of level data: one puts a named pattern on a grid layer, the other
 * builds a colour gradient from JSON keys. Both have to cope with incomplete data, by keeping
 * earlier values or by reading zeros.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "playfield/GridLayer.h"
#include "playfield/LevelColourGradient.h"

using plonk::GridLayer;
using plonk::PatternEntry;

// An empty name in an entry means "leave as it is": waves has no sprite, so the one from dots
// stays.
TEST(GridLayer, PatternsReplaceOnlyWhatTheyName) {
    const std::map<std::string, PatternEntry> archive{
        {"dots", {"dots_sprite", "", 1.0f}}, {"waves", {"", "WavesLoop", 0.5f}}};
    GridLayer layer;
    EXPECT_TRUE(plonk::setPatternLayer(layer, archive, "dots"));
    EXPECT_TRUE(layer.initialised());
    EXPECT_EQ(layer.sprite(), "dots_sprite");
    EXPECT_EQ(layer.animationName(), "");
    EXPECT_TRUE(plonk::setPatternLayer(layer, archive, "waves"));
    EXPECT_EQ(layer.sprite(), "dots_sprite");
    EXPECT_EQ(layer.animationName(), "WavesLoop");
    EXPECT_EQ(layer.animationSpeed(), 0.5f);
    // An unknown pattern returns false and leaves the layer unchanged.
    EXPECT_FALSE(plonk::setPatternLayer(layer, archive, "missing"));
    EXPECT_EQ(layer.animationName(), "WavesLoop");
}

TEST(LevelColourGradient, KeysComeFromTheLevelData) {
    auto data = nlohmann::json::parse(R"([
        {"time": 0, "r": 1, "g": 0, "b": 0, "a": 1},
        {"time": 1, "r": 0, "g": 0, "b": 1, "a": 0.5},
        "not a key",
        {"time": 0.5, "g": "x"}
    ])");
    engine::Gradient g = plonk::levelColourGradientFromJson(data);
    // The plain string is skipped, so three of four entries become keys.
    ASSERT_EQ(g.colourKeys().size(), 3u);
    EXPECT_EQ(g.evaluate(0.0f), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(g.evaluate(0.5f), (engine::Color{0, 0, 0, 0})); // missing and non-numeric read as 0
    EXPECT_EQ(g.evaluate(1.0f), (engine::Color{0, 0, 1, 0.5f}));
    EXPECT_TRUE(plonk::levelColourGradientFromJson(nlohmann::json::object()).colourKeys().empty());
}
