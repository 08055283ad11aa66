/*
 * Builds a hidden panel with a veil behind it, then animates both from a clip. showIntro activates
 * the node and starts a new player, update advances it, and applyPose copies the pose onto the
 * nodes, while the clip's own events play sounds and report the end. awake has to run before
 * showIntro, because applyPose writes through the nodes awake creates. Reaching the clip's end
 * raises animationFinishedEvent but leaves the panel active until hideIntro is called.
 */
#include "screens/BoosterIntro.h"

#include "data/LevelLoadingInfoCache.h"
#include "engine/App.h"
#include "engine/Drawables.h"
#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "progress/Booster.h"
#include "screens/ModalScreenColours.h"
#include "screens/ModalScreensController.h"
#include "screens/UiBuild.h"

namespace plonk {

using namespace modal_colours;

BoosterIntro::BoosterIntro(BoosterType t, std::shared_ptr<const engine::AnimationSet> clips) : type(t), sfx(sfxFor(t)), clips_(std::move(clips)) {
    if (!clips_)
        if (engine::App* app = engine::App::current()) clips_ = app->animations().find(ANIMATION_SET);
}

const char* BoosterIntro::titleKey(BoosterType t) {
    switch (t) {
    case BoosterType::SlowdownEnemies: return "floating_freeze";
    case BoosterType::Invulnerability: return "floating_shield";
    case BoosterType::FreeStyleSwipe: break;
    }
    return "floating_freeswipe";
}

const char* BoosterIntro::descriptionKey(BoosterType t) {
    switch (t) {
    case BoosterType::SlowdownEnemies: return "intro_freeze";
    case BoosterType::Invulnerability: return "intro_shield";
    case BoosterType::FreeStyleSwipe: break;
    }
    return "intro_freeswipe";
}

const char* BoosterIntro::sfxFor(BoosterType t) {
    switch (t) {
    case BoosterType::SlowdownEnemies: return SLOWDOWN_SFX_ID;
    case BoosterType::Invulnerability: return SHIELD_SFX_ID;
    case BoosterType::FreeStyleSwipe: break;
    }
    return FREE_STYLE_SFX_ID;
}

void BoosterIntro::awake() {
    engine::Node& root = node();
    // A light veil over the field: the level is held, but stays in view.
    engine::Node& shade = root.createChild("shade");
    shade.transform().position = {540, 960};
    shade.transform().depth = 1;
    auto& veil = shade.addComponent<engine::RectRenderer>();
    veil.size = {1080, 1920};
    veil.color = {0.04f, 0.03f, 0.08f, 1.0f};
    // The colour itself is opaque, so the node's alpha alone sets how dark the veil is, and it
    // stays invisible until a pose raises it.
    shade.setAlpha(0.0f);
    shade_ = &shade;

    // Centred on the field (canvas y 300..1650).
    content_ = &root.createChild("content");
    content_->transform().position = {540, 975};
    engine::Color accent = ui::boosterAccent(type);
    engine::Node& edge = content_->createChild("edge");
    // The edge is 16 units wider and taller than the panel drawn over it, so an 8-unit accent rim
    // shows on each side. The corner radius grows by the same 8, from 60 to 68, to keep the rim
    // even.
    ui::panel(edge, {836, 576}, accent, 68.0f, 0);
    ui::panel(*content_, {820, 560}, ui::Palette::PANEL, 60.0f, 1);
    engine::Node& halo = content_->createChild("halo");
    halo.transform().position = {0, -110};
    ui::panel(halo, {300, 300}, {accent.r, accent.g, accent.b, 0.28f}, 146.0f, 2);
    ui::image(*content_, "icon", {0, -110}, Booster::iconArt(type), {250, 250}, 3);
    ui::localisedLabel(*content_, "title", {0, 105}, titleKey(type), 92, GOLD, 3);
    ui::localisedLabel(*content_, "description", {0, 195}, descriptionKey(type), 44, INK, 3);
    root.setActive(false);
}

void BoosterIntro::showIntro() {
    node().setActive(true);
    // Set before the check for clips, since onAnimationComplete returns at once while playing_ is
    // false and subscribers would not be told that the intro ended.
    playing_ = true;
    engine::Trace::emit("screen_shown", {{"screen", "BoosterIntro"}, {"type", boosterTypeName(type)}});
    if (!clips_) {
        engine::Log::error("Animation set not found: BoosterIntro");
        onAnimationComplete();
        return;
    }
    player_ = std::make_unique<engine::AnimationPlayer>(clips_);
    player_->addEventHandler([this](const std::string& name, const std::string& value) {
        if (name == "PlaySfx") PlaySfx(value);
        else if (name == "onAnimationComplete") onAnimationComplete();
    });
    player_->setAnimation(0, APPEAR, false);
    player_->applyPose();
    // Posing here keeps a frame drawn before the next update from showing the panel as awake or an
    // earlier showing left it.
    applyPose();
}

void BoosterIntro::hideIntro() {
    bool wasShown = node().activeSelf();
    playing_ = false;
    node().setActive(false);
    if (wasShown) engine::Trace::emit("screen_closed", {{"screen", "BoosterIntro"}, {"type", boosterTypeName(type)}});
}

void BoosterIntro::onAnimationComplete() {
    if (!playing_) return;
    // Cleared before raising, so a second completion, even from inside a subscriber, does not
    // raise the event twice.
    playing_ = false;
    animationFinishedEvent.raise();
}

void BoosterIntro::PlaySfx(const std::string& name) {
    if (engine::App* app = engine::App::current()) app->sound().playEffect(name.empty() ? sfx : name, LevelLoadingInfoCache::sfxVolume());
}

void BoosterIntro::update() {
    if (!player_ || !playing_) return;
    // A screen opened over the intro (the pause a focus loss opens) holds it, so the level is not
    // let go under that screen.
    if (ModalScreensController* modals = ModalScreensController::instance; modals && modals->isScreenShown()) return;
    // Real time: the level is held while the intro plays.
    player_->update(engine::FrameClock::current().unscaledDeltaTime());
    applyPose();
}

void BoosterIntro::applyPose() {
    const engine::Rig& rig = player_->rig();
    for (size_t i = 0; i < rig.partCount(); ++i) {
        engine::WorldPose p = rig.worldPose(static_cast<int>(i));
        // Part i of the rig and part i of the set are taken as the same part, so its name is
        // looked up by index. For "root" the pose gives scale and alpha but not position, so the
        // panel stays where awake put it; parts with other names change nothing.
        const std::string& part = player_->set().parts[i].name;
        if (part == "root") {
            content_->transform().scale = p.scale;
            content_->setAlpha(p.alpha);
        } else if (part == "shade") {
            shade_->setAlpha(p.alpha);
        }
    }
}

} // namespace plonk
