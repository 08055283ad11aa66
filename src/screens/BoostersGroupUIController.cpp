/*
 * Pairs the bar's buttons with the manager's boosters and keeps count, fill and face colour in
 * step with them. The group's initialise must run first: it collects the buttons and hands out
 * boosters by position, after which presses and keys both go through the button's click event to
 * BoostersManager. Counts are read from the save data at each refresh rather than kept here, so
 * code that changes the stock has to call updateAmount afterwards.
 */
#include "screens/BoostersGroupUIController.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Trace.h"
#include "progress/BoosterLevel.h"
#include "progress/BoostersManager.h"
#include "progress/UserSaveData.h"
#include "screens/UiBuild.h"

namespace plonk {

void LoadingFill::draw(engine::Renderer& r, const engine::WorldTransform& w) {
    float f = std::clamp(fill, 0.0f, 1.0f);
    if (f <= 0.0f) return;
    engine::Vec2 s{size.x * w.scale.x, size.y * w.scale.y};
    engine::Vec2 topLeft{w.position.x - s.x * pivot.x, w.position.y - s.y * pivot.y};
    float covered = s.y * f;
    // The whole shape is drawn but clipped to its lowest part, so the rounded corners stay in
    // place as the fill rises. With a height of 100 and a fill of 0.25, covered is 25 and the clip
    // begins 75 below the top.
    r.pushClip({{topLeft.x, topLeft.y + s.y - covered}, {s.x, covered}});
    r.fillRoundedRect(topLeft, s, radius * w.scale.x, tinted(w));
    r.popClip();
}

void BoosterButton::initialise(Booster& b) {
    engine::Node& n = node();
    if (engine::Node* c = n.findChild(IMAGE_NAME)) boosterImage = c->getComponent<engine::ImageRenderer>();
    if (engine::Node* c = n.findChild(AMOUNT_NAME)) boosterAmountText = c->getComponent<engine::TextRenderer>();
    if (engine::Node* c = n.findChild(FILL_NAME)) loadingFill = c->getComponent<LoadingFill>();
    if (!button) button = n.getComponent<engine::Button>();
    if (!face) face = n.getComponent<engine::PanelRenderer>();
    if (loadingFill) loadingFill->fill = 0.0f;
    assignBooster(b);
    if (button) {
        // Removing the earlier handler first keeps a button that is initialised twice from acting
        // twice on one press.
        if (clickHandle_) button->onClick.remove(clickHandle_);
        clickHandle_ = button->onClick.add([this] { onButtonClick(); });
    }
}

void BoosterButton::assignBooster(Booster& b) {
    // Keeps the address of b, so the manager's list must hold its boosters in place while the bar
    // is in use.
    assignedBooster = &b;
    if (boosterImage) boosterImage->image = b.boosterSprite;
    updateAmount();
}

BoosterType BoosterButton::getBoosterType() const { return assignedBooster ? assignedBooster->id : BoosterType::FreeStyleSwipe; }

void BoosterButton::onButtonClick() {
    BoostersManager* manager = BoostersManager::instance;
    if (!assignedBooster || !manager) return;
    BoosterLevel* level = manager->level();
    if (assignedBooster->isActive() || !level || level->isGamePaused() || !level->isInputEnabled()) return;
    engine::Trace::emit("button_pressed", {{"screen", "Hud"}, {"button", node().name()}});
    manager->tryActivateBooster(assignedBooster->id);
    updateAmount();
}

void BoosterButton::updateFill() {
    float f = assignedBooster ? assignedBooster->getNormalisedActivationTime() : 0.0f;
    if (loadingFill) loadingFill->fill = f;
    bool running = assignedBooster && assignedBooster->isActive();
    if (face) face->color = running ? ui::boosterAccent(assignedBooster->id) : ui::Palette::BUTTON_QUIET;
}

void BoosterButton::updateAmount() {
    if (boosterAmountText && assignedBooster) boosterAmountText->text = std::to_string(UserSaveData::getAmountForBooster(assignedBooster->id));
}

void BoosterButton::update() {
    if (!button || !button->interactable) return;
    const engine::Input& in = engine::Input::current();
    for (const std::string& k : keys)
        if (in.keyPressed(k)) {
            // Raising the click event puts a key through the same checks as a press. Returning
            // after the first match makes two keys pressed in one frame count once.
            button->onClick.raise();
            return;
        }
}

void BoosterButton::onDisable() {
    if (button && clickHandle_) button->onClick.remove(clickHandle_);
    clickHandle_ = 0;
}

void BoostersGroupUIController::initialise(BoostersManager& manager) {
    buttons.clear();
    if (group) group->getComponentsInChildren(buttons);
    auto& boosters = manager.getBoostersList();
    // Stops at the shorter list: with three buttons and two boosters the third is not initialised,
    // and the refresh methods allow for its null assignedBooster.
    for (size_t i = 0; i < buttons.size() && i < boosters.size(); ++i) buttons[i]->initialise(boosters[i]);
    updateAmount();
}

void BoostersGroupUIController::updateAmount() {
    for (BoosterButton* b : buttons) b->updateAmount();
}

void BoostersGroupUIController::updateFills() {
    for (BoosterButton* b : buttons) b->updateFill();
}

BoosterButton* BoostersGroupUIController::getButtonByType(BoosterType t) const {
    for (BoosterButton* b : buttons)
        if (b->assignedBooster && b->assignedBooster->id == t) return b;
    return nullptr;
}

} // namespace plonk
