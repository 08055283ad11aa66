/*
 * Builds a test scene with fixed positions and two moving parts, the wave and the hero. Both take
 * their motion from the frame clock's time and not from a count of updates, so what they show
 * depends on that time alone. The wave's texture is shared: TextureRenderer draws it while
 * WaveTexture rewrites its pixels.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>

#include "engine/Drawables.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Texture.h"

namespace app {
namespace {

/// Rewrites a band of its texture every frame: a moving colour wave.
class WaveTexture : public engine::Component {
public:
    explicit WaveTexture(std::shared_ptr<engine::Texture> t) : texture_(std::move(t)) {}

    void update() override {
        auto& px = texture_->pixels();
        float t = static_cast<float>(engine::FrameClock::current().time());
        for (int y = 0; y < px.height(); ++y) {
            engine::Color32* row = px.row(y);
            for (int x = 0; x < px.width(); ++x) {
                float v = 0.5f + 0.5f * std::sin(x * 0.05f + y * 0.03f + t * 3.0f);
                // The sine keeps v between 0 and 1, so each channel fits a byte: v = 0 gives (40,
                // 190, 200) and v = 1 gives (220, 90, 200).
                row[x] = {static_cast<uint8_t>(40 + 180 * v), static_cast<uint8_t>(90 + 100 * (1 - v)), 200, 255};
            }
        }
        // The whole texture is marked, since the loops rewrote every pixel.
        px.markDirty({0, 0, px.width(), px.height()});
    }

private:
    std::shared_ptr<engine::Texture> texture_;
};

/// Gently bobs its node, so a sequence of frames visibly moves.
class Bob : public engine::Component {
public:
    // Takes the resting position once, so the node must be placed before it starts.
    void start() override { base_ = node().transform().position; }
    void update() override {
        float t = static_cast<float>(engine::FrameClock::current().time());
        // Works from base_ and not from the last position, so the bob cannot drift. It swings 20
        // units each way, once in about 3.1 seconds.
        node().transform().position = base_ + engine::Vec2{0.0f, 20.0f * std::sin(t * 2.0f)};
    }

private:
    engine::Vec2 base_;
};

engine::TextRenderer& addText(engine::Node& parent, const char* name, engine::Vec2 pos, const char* text,
                              const char* language, int size) {
    engine::Node& n = parent.createChild(name);
    n.transform().position = pos;
    auto& t = n.addComponent<engine::TextRenderer>();
    t.text = text;
    t.language = language;
    t.fontSize = size;
    return t;
}

} // namespace

void buildDemoScene(engine::Scene& scene) {
    engine::Node& root = scene.root();

    engine::Node& band = root.createChild("wave");
    band.transform().position = {540, 1500};
    band.transform().depth = 10;
    auto texture = std::make_shared<engine::Texture>(256, 64);
    auto& tr = band.addComponent<engine::TextureRenderer>();
    tr.texture = texture;
    // Keeps the texture's 4:1 shape: 256 by 64 becomes 900 by 225.
    tr.size = {900, 225};
    band.addComponent<WaveTexture>(texture);

    engine::Node& hero = root.createChild("hero");
    hero.transform().position = {540, 560};
    auto& img = hero.addComponent<engine::ImageRenderer>();
    img.image = "Art/Demo/plonk.svg";
    img.size = {420, 420};
    hero.addComponent<Bob>();

    addText(root, "title", {540, 180}, "Plonkwise", "default", 110);
    addText(root, "latin", {540, 920}, "Capture the field!", "default", 64);
    addText(root, "arabic", {540, 1040}, "التقط الحقل", "ar", 64);
    addText(root, "japanese", {540, 1160}, "フィールドを取れ", "ja", 64);
    // setUpGame loads the shared library before any scene runs; the template must be in it by now.
    engine::TemplateLibrary::shared().instantiate("DemoBadge", root);
}

} // namespace app
