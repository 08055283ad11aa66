/*
 * Builds the title screen and keeps its tap prompt in step with the menu. The tap area, the play
 * button and the activate key all lead to the menu's handleTap. The prompt shows only while the
 * main buttons are hidden and no intro plays. build() also hands the menu the main buttons, the
 * badges and the intro handler, so that it can drive them later.
 */
#include "screens/menu/TitleScreen.h"

#include <cmath>

#include "data/JsonRead.h"
#include "data/SystemDataManager.h"
#include "engine/FocusScope.h"
#include "engine/FrameClock.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "playfield/CharacterCursorController.h"
#include "progress/UserSaveData.h"
#include "screens/UiBuild.h"
#include "screens/menu/IntroHandler.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/MenuLook.h"

namespace plonk {

using namespace menu_look;

void TapArea::onPointerUp(const engine::PointerEvent& e) {
    // A tap needs the area to be armed and the release to fall inside it. The flag is read before
    // it is cleared, and cleared even on a miss, so one press cannot count twice.
    bool tapped = armed_ && interactable && hitTest(e.position);
    armed_ = false;
    if (tapped) onTap.raise();
}

void PictureRandomiser::SetRandomPicture() {
    if (!target || pictures.empty()) return;
    // This relies on range() leaving out its upper bound: six pictures need indices 0 to 5.
    target->image = pictures[static_cast<size_t>(engine::Random::shared().range(0, static_cast<int32_t>(pictures.size())))];
}

void TitleScreen::build() {
    MainMenuController* m = menu();
    // One of the episode pictures, covering the canvas (the pictures are 2:3, the canvas 9:16).
    backdropImage_->size = {1280, 1920};
    auto& randomiser = backdrop_->addComponent<PictureRandomiser>();
    randomiser.target = backdropImage_;
    for (int e = 1; e <= 6; ++e) randomiser.pictures.push_back("Art/Episodes/episode_" + std::to_string(e) + ".svg");
    randomiser.SetRandomPicture();
    auto& veil = backdrop_->createChild("veil").addComponent<engine::RectRenderer>();
    veil.size = {1080, 1920};
    veil.color = VEIL;

    engine::Node& tapNode = content_->createChild("tap");
    auto& tap = tapNode.addComponent<TapArea>();
    tap.size = {1080, 1920};
    // Order -10 puts the area beneath the logo (2) and the prompt's plate (1).
    tap.order = -10;
    tap.onTap.add([m] {
        if (m) m->handleTap();
    });

    engine::Node& logoNode = content_->createChild("logo");
    logoNode.transform().position = at(540, 520);
    auto& logo = logoNode.addComponent<engine::Animator>(IntroHandler::ANIMATION_SET);
    // The logo runs on real time, like the screen's opening, so a time scale left by a level
    // cannot slow it.
    logo.deltaTime = [] { return engine::FrameClock::current().unscaledDeltaTime(); };
    logo.order = 2;

    // The runner as the player has upgraded it.
    engine::Node& hero = content_->createChild("hero");
    hero.transform().position = at(540, 930);
    hero.transform().scale = {2.6f, 2.6f};
    // The default id stands unless the manager exists, has data for the saved player and that data
    // holds a string prefabId.
    std::string prefab = CharacterCursorController::DEFAULT_PREFAB_ID;
    if (SystemDataManager::instance)
        if (const nlohmann::json* p = SystemDataManager::instance->getPlayerData(UserSaveData::getPref(SaveDataIDs::PLAYER_ID)))
            if (const auto* id = jsonMember(*p, "prefabId"); id && id->is_string()) prefab = id->get<std::string>();
    engine::TemplateLibrary::shared().instantiate(prefab, hero);

    tapPrompt = &content_->createChild("tap prompt");
    tapPrompt->transform().position = at(540, 1400);
    ui::panel(*tapPrompt, {700, 130}, PLATE, 65.0f, 1);
    ui::localisedLabel(*tapPrompt, "label", {0, 0}, "tap_to_play", 60, INK, 2);

    // This node is left at the origin of content_, so at() works for its children too; switching
    // it off hides all the main buttons at once.
    mainButtons = &content_->createChild("main buttons");
    engine::Button& play = ui::button(*mainButtons, "play", at(540, 1270), {640, 170}, "play", ui::Palette::BUTTON, 72);
    play.onClick.add([m] {
        if (m) m->handleTap();
    });
    node().getComponent<engine::FocusScope>()->setFirstFocus(play);

    const engine::Color quiet = ui::Palette::BUTTON_QUIET;
    engine::Button& upgrades = iconButton(*mainButtons, "upgrades", at(240, 1490), 170, "Art/Menu/IconUpgrades.svg", "upgrades", quiet);
    upgrades.onClick.add([m] {
        if (m) m->goToUpgradeScreen();
    });
    engine::Button& achievements = iconButton(*mainButtons, "achievements", at(440, 1490), 170, "Art/Menu/IconAchievements.svg", "achievements", quiet);
    achievements.onClick.add([m] {
        if (m) m->goToAchievementsScreen();
    });
    engine::Button& shop = iconButton(*mainButtons, "shop", at(640, 1490), 170, "Art/Menu/IconShop.svg", "shop", quiet);
    shop.onClick.add([m] {
        if (m) m->goToPurchaseScreen();
    });
    engine::Button& rankings = iconButton(*mainButtons, "leaderboards", at(840, 1490), 170, "Art/Menu/IconRankings.svg", "leaderboards", quiet);
    rankings.onClick.add([m] {
        if (m) m->showLeaderboards();
    });
    ui::button(*mainButtons, "options", at(330, 1730), {380, 130}, "options", quiet, 52).onClick.add([m] {
        if (m) m->goToSettingsScreen();
    });
    ui::button(*mainButtons, "quit", at(750, 1730), {380, 130}, "quit", quiet, 52).onClick.add([m] {
        if (m) m->goToQuitScreen();
    });
    // The menu receives plain pointers into this screen's nodes, so they are good only while the
    // screen lives.
    if (m) {
        m->mainButtons = mainButtons;
        m->leaderboardButton = &rankings;
        m->upgradesNotificationIcon = &badge(upgrades);
        m->achievementsNotificationIcon = &badge(achievements);
        m->coinNotificationIcon = &badge(shop);
        // The achievements screen and the coin shop are not part of the game yet.
        achievements.interactable = m->achievementsScreen != nullptr;
        // Tested once, during build(), so the menu's screens must be assigned before this one
        // wakes.
        shop.interactable = m->coinPurchaseScreen != nullptr;
    }

    content_->addComponent<VersionTextController>(ui::label(*content_, "version", at(540, 1880), "", 30, MUTED));

    intro = &node().addComponent<IntroHandler>();
    // Comes after the logo and the main buttons are made, since the intro handler is given both.
    intro->setup(&logo, mainButtons, m);
    if (m) m->intro = intro;
}

void TitleScreen::onActivated() {
    // Each showing starts the pulse at its middle, alpha 0.75.
    promptClock_ = 0.0f;
    if (MainMenuController* m = menu()) m->updateNotificationIcons();
}

void TitleScreen::onUpdate() {
    bool buttons = mainButtons && mainButtons->activeSelf();
    bool playing = intro && intro->isPlayingIntro();
    if (tapPrompt) {
        tapPrompt->setActive(!buttons && !playing);
        promptClock_ += engine::FrameClock::current().unscaledDeltaTime();
        // A slow pulse invites the tap.
        tapPrompt->setAlpha(0.75f + 0.25f * std::sin(promptClock_ * 3.0f));
    }
    // With nothing to focus (a new player's title, or the intro), activate taps the title.
    engine::FocusScope* scope = node().getComponent<engine::FocusScope>();
    // A focused control is left to answer the activate key itself; tapping as well would act twice
    // on one press.
    if (engine::Input::current().deviceActivatePressed() && !(scope && scope->focused()))
        if (MainMenuController* m = menu()) m->handleTap();
}

} // namespace plonk
