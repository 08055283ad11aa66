/*
 * Steps particle emitters and a screen flash through time by hand and compares them with values
 * worked out from their settings. Both are driven by update() with a time step after play() or
 * flash() has started them, so no real clock is involved. Particle settings come from JSON, and
 * the parser must turn down unknown keys, wrong types and excessive numbers with a message that
 * names the problem.
 */
#include "engine/FlashOverlay.h"
#include "engine/ParticleEmitter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;

TEST(ParticleEmitter, BurstsStreamsAndAges) {
    std::string error;
    auto settings = parseParticleSettings(nlohmann::json::parse(R"({
        "sprite": "Spark", "burstCount": 5, "rate": 10, "emitDuration": 1,
        "lifetimeMin": 1.95, "lifetimeMax": 1.95, "speedMin": 100, "speedMax": 100,
        "angleMin": 90, "angleMax": 90, "gravity": [0, -100],
        "startSize": 10, "endSize": 0, "startColor": [1, 1, 1, 1], "endColor": [1, 0, 0, 0]
    })"), "Sparks.json", error);
    ASSERT_TRUE(settings) << error;
    Random random(3);
    ParticleEmitter emitter(*settings, random);
    emitter.play({50.0f, 50.0f});
    ASSERT_EQ(emitter.particles().size(), 5u);
    for (int i = 0; i < 10; ++i) emitter.update(0.1f);
    EXPECT_EQ(emitter.particles().size(), 15u);  // 10 a second for the one second it emits
    EXPECT_FALSE(emitter.isEmitting());
    // A burst particle after 1 s: straight up at 100, slowed by gravity 100: y = 50 + 100 - 50.
    const Particle& first = emitter.particles().front();
    EXPECT_NEAR(first.position.x, 50.0f, 1e-3f);
    // Ten steps must give the same height as the exact formula. Adding gravity to the speed and
    // then moving by the new speed would end at 95 instead of 100, so each step has to allow for
    // the half-step of acceleration.
    EXPECT_NEAR(first.position.y, 100.0f, 1e-3f);
    const float lived = 1.0f / 1.95f;  // share of its life, for size and colour
    EXPECT_NEAR(first.size, 10.0f * (1.0f - lived), 1e-4f);
    EXPECT_NEAR(first.color.g, 1.0f - lived, 1e-4f);
    for (int i = 0; i < 10; ++i) emitter.update(0.1f);
    // At 2.0 s the five burst particles are past 1.95 s, while the oldest streamed one, born in
    // the first step, is about 1.9 s old at most, so the ten streamed ones remain.
    EXPECT_EQ(emitter.particles().size(), 10u);  // the burst has lived its 1.95 s
    emitter.update(2.0f);
    // An emitter counts as alive while it emits or still has particles; here both have ended.
    EXPECT_FALSE(emitter.isAlive());
}

// Each text is valid JSON, so the refusal comes from parseParticleSettings() and not from the JSON
// parser. 2147483647 still fits an int and is stopped by the limit of 10000, not by its type.
TEST(ParticleEmitter, SettingsAreReadStrictly) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {R"({"burstCount": 3, "speed": 4})", "Fx.json: unknown key \"speed\""},
        {R"({"rate": "fast"})", "Fx.json: rate: expected a number"},
        {R"({"burstCount": 2.5})", "burstCount: expected a whole number"},
        {R"({"lifetimeMin": 2, "lifetimeMax": 1})", "every minimum at most its maximum"},
        // Numbers that would keep a frame busy for seconds, or for ever.
        {R"({"rate": 1e30})", "Fx.json: rate must be 0 to 10000 a second"},
        {R"({"rate": -1})", "Fx.json: rate must be 0 to 10000"},
        {R"({"burstCount": 2147483647})", "burstCount and maxParticles at most 10000"},
        {R"({"maxParticles": 20000})", "burstCount and maxParticles at most 10000"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseParticleSettings(nlohmann::json::parse(c.text), "Fx.json", error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(FlashOverlay, RisesHoldsFadesAndReportsTheEnd) {
    // Colour, peak alpha 0.8, then 0.1 s rising, 0.2 s holding and 0.4 s fading: 0.7 s in all.
    FlashOverlay flash({{1, 0, 0, 1}, 0.8f, 0.1f, 0.2f, 0.4f});
    int finished = 0;
    flash.finished.add([&] { ++finished; });
    flash.flash();
    struct Row {
        float dt, alpha;
        bool active;
    };
    // Steps add up from row to row. At 0.05 s the rise is half done, giving 0.4; 0.3 s is the end
    // of the hold; 0.5 s is halfway through the fade, again 0.4; 0.75 s is past the end.
    const std::vector<Row> rows = {
        {0.05f, 0.4f, true}, {0.05f, 0.8f, true}, {0.2f, 0.8f, true},
        {0.2f, 0.4f, true},  {0.25f, 0.0f, false}, {1.0f, 0.0f, false},
    };
    for (const auto& r : rows) {
        flash.update(r.dt);
        EXPECT_NEAR(flash.alpha(), r.alpha, 1e-4f);
        EXPECT_EQ(flash.isActive(), r.active);
    }
    // The last row updates a flash that is already over, which must not report the end a second
    // time.
    EXPECT_EQ(finished, 1);
}
