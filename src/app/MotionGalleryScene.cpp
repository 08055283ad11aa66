/*
 * Shows three kinds of motion on one page: a clip frozen at three moments, coins tweened to a
 * counter and a particle burst. The clip poses are fixed while the scene is built. The coins and
 * the burst wait for MotionStarter, which the builder fills with pointers and which sets them
 * going in its start method.
 */
#include "app/MotionGalleryScene.h"

#include <string>

#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Drawables.h"
#include "engine/Effects.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace app {
namespace {

// Order 5 keeps the text above the coins at order 3 and the particles at order 4.
void label(engine::Node& parent, engine::Vec2 at, const std::string& text, int size = 44) {
    engine::Node& n = parent.createChild("label");
    n.transform().position = at;
    auto& t = n.addComponent<engine::TextRenderer>();
    t.text = text;
    t.fontSize = size;
    t.color = {200, 196, 230, 255};
    t.order = 5;
}

void panel(engine::Node& parent, engine::Vec2 centre, engine::Vec2 size) {
    engine::Node& n = parent.createChild("panel");
    n.transform().position = centre;
    // The larger depth places the panel behind what is put on it.
    n.transform().depth = 10;
    auto& p = n.addComponent<engine::PanelRenderer>();
    p.size = size;
    p.color = {0.16f, 0.14f, 0.26f, 1.0f};
}

/// Starts the tween sequence and the burst on the first frame, so a fixed frame shows them mid-way.
class MotionStarter : public engine::Component {
public:
    // The builder must fill all five entries before start runs, because start uses each one
    // without a check.
    engine::Node* coins[5] = {};
    engine::ParticleSystem* burst = nullptr;

    void start() override {
        engine::App* app = engine::App::current();
        // Tweens are run by the app, so without one nothing starts and the coins stay where they
        // are.
        if (!app) return;
        for (int i = 0; i < 5; ++i) {
            engine::Vec2& pos = coins[i]->transform().position;
            // Coins leave one after another (inserted at 0.12 s steps) and arc to the counter.
            engine::Tween seq = engine::Tween::sequence();
            // The starts are 0, 0.12, 0.24, 0.36 and 0.48 seconds. Each move takes 0.9, so the
            // last coin lands after 1.38 seconds.
            seq.insert(0.12f * static_cast<float>(i), engine::Tween::move(pos, {880.0f, 1180.0f}, 0.9f).setEase(engine::Ease::InOutQuad));
            // The tween writes into the coin's own position, so it is tied to the coin's lifetime
            // and does not outlast it.
            seq.setOwner(coins[i]->lifetime());
            app->tweens().start(std::move(seq));
        }
        if (burst) burst->play();
    }
};

} // namespace

void buildMotionGalleryScene(engine::Scene& scene) {
    engine::Node& root = scene.root();
    label(root, {540, 90}, "Motion", 84);

    panel(root, {540, 520}, {1000, 560});
    label(root, {540, 290}, "One clip at 0.0 s, 0.25 s and 0.5 s");
    for (int i = 0; i < 3; ++i) {
        engine::Node& blob = root.createChild("blob");
        blob.transform().position = {220.0f + 320.0f * static_cast<float>(i), 720};
        auto& a = blob.addComponent<engine::Animator>("GalleryBlob");
        if (engine::AnimationPlayer* p = a.player()) {
            p->setAnimation(0, "Hop", true);
            // The three copies are advanced by hand by 0, 0.25 and 0.5 seconds.
            p->update(0.25f * static_cast<float>(i));
        }
        // Pausing stops the animator from moving on, so each copy holds its pose and still matches
        // its label in milliseconds.
        a.paused = true;
        label(root, {220.0f + 320.0f * static_cast<float>(i), 770}, std::to_string(i * 250) + " ms", 36);
    }

    panel(root, {540, 1130}, {1000, 520});
    label(root, {540, 910}, "Tween sequence: coins to the counter");
    engine::Node& counter = root.createChild("counter");
    counter.transform().position = {880, 1180};
    auto& ci = counter.addComponent<engine::ImageRenderer>();
    ci.image = "Art/Gallery/Coin.svg";
    ci.size = {110, 110};
    // The counter is half transparent, which sets it apart from the coins that land on it.
    ci.color = {1, 1, 1, 0.5f};
    auto& starter = root.createChild("starter").addComponent<MotionStarter>();
    for (int i = 0; i < 5; ++i) {
        engine::Node& coin = root.createChild("coin");
        coin.transform().position = {200, 1180};
        auto& img = coin.addComponent<engine::ImageRenderer>();
        img.image = "Art/Gallery/Coin.svg";
        img.size = {80, 80};
        img.order = 3;
        starter.coins[i] = &coin;
    }

    panel(root, {540, 1650}, {1000, 420});
    label(root, {540, 1480}, "Particle burst");
    engine::Node& fx = root.createChild("burst");
    fx.transform().position = {540, 1680};
    // If the effect cannot be loaded, the burst pointer stays null and the starter skips it.
    if (auto settings = engine::loadParticleEffect("CaptureSparkle")) {
        auto& ps = fx.addComponent<engine::ParticleSystem>(*settings);
        ps.order = 4;
        starter.burst = &ps;
    }
}

} // namespace app
