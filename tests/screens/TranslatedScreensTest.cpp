// The level's HUD and screens in every language of the shipped table, drawn with the game's fonts:
// no text asks for a glyph that its font lacks (a box on screen), every drawn text is in the
// language's font, and the texts follow the pause screen's language button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "localisation/LocalisationManager.h"
#include "playfield/LevelTestSupport.h"
#include "screens/GameUIManager.h"
#include "screens/GetReadyBanner.h"
#include "screens/ModalScreensController.h"
#include "screens/PauseModalScreen.h"
#include "screens/UiBuild.h"
#include "support/DrawnScene.h"
#include "support/TempDir.h"

using plonk::GameController;
using plonk::GameUIManager;
using plonk::GlobalGameEvents;
using plonk::LevelLoadingInfoCache;
using plonk::LocalisationManager;
using plonk::ModalScreensController;

namespace {

// Fixture that puts the localisation manager, the HUD and the modal screens into the level's own
// scene, each on its own node under the root. A test changes the language, opens a screen and then
// inspects the text renderers that a draw would collect, so it checks what the player sees and not
// only what the string table holds. The scene owns the components; the raw pointers below only
// borrow them.
class TranslatedScreensTest : public plonk::testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine::Input::install(&input);
        plonk::LocalisationServices services{&prefs, nullptr, "en", ""};
        manager = &scene.root().createChild("localisation").addComponent<LocalisationManager>(
            LocalisationManager::loadPackagedTable(), services);
        ASSERT_EQ(LocalisationManager::instance, manager);
        // With a single language the switching tests would pass without any text ever having to
        // change.
        ASSERT_GT(manager->getNumLanguages(), 1);
        hud = &scene.root().createChild("hud").addComponent<GameUIManager>();
        // The game is given its HUD, and the modals their game, before any frame is played, so the
        // level's start already runs with both connected.
        game->uiManager = hud;
        modals = &scene.root().createChild("modals").addComponent<ModalScreensController>();
        modals->attach(*game);
        {
            engine::LogCapture quiet; // no episodes are loaded: the level falls back to a default
            // Plays past the start delay by 0.1 s, about six frames at 60 a second, so the tests
            // begin in a level that is already running.
            play(GameController::START_DELAY + 0.1f);
        }
        // The episode counts from 1 and the level from 0, so these two values appear on the pause
        // screen as "2-4".
        LevelLoadingInfoCache::episodeIndexToLoad = 2;
        LevelLoadingInfoCache::currentLevelIndex = 3;
    }
    void TearDown() override {
        LevelFixture::TearDown();
        // The installed input is a member of this fixture, so the global pointer to it has to be
        // cleared before the fixture goes away.
        engine::Input::install(nullptr);
    }

    void play(float seconds) {
        // The small tolerance absorbs the rounding of the summed steps: 0.1 s gives six frames,
        // and not a seventh when six times 1/60 lands just under 0.1. The clock advances before
        // the scene and its routines, so both work with the new frame's time.
        for (float t = 0.0f; t < seconds - 1e-4f; t += DT) {
            input.beginFrame();
            clock.setFixedDeltaTime(DT);
            clock.advance(DT);
            scene.update();
            scene.routines().update(DT, DT);
        }
    }

    /// The texts a draw of the scene shows.
    std::vector<const engine::TextRenderer*> drawnTexts() {
        std::vector<engine::DrawItem> items;
        scene.collectDrawables(items);
        std::vector<const engine::TextRenderer*> texts;
        // Empty texts are skipped, so a label with nothing to show is not held to the font rule.
        for (const engine::DrawItem& i : items)
            if (auto* t = dynamic_cast<const engine::TextRenderer*>(i.component); t && !t->text.empty()) texts.push_back(t);
        return texts;
    }

    /// Back to the bare level: no screen, no banner, no pop-up (they last a second), play running.
    void closeScreens() {
        // The pop-ups go and the frame is ended before the next screen opens; otherwise words left
        // over from one screen would be counted among the texts of the next.
        for (const auto& p : popUps->children()) p->destroy();
        scene.endOfFrame();
        modals->hideAllModalScreens();
        modals->getReadyBannerScreen->node().setActive(false);
        modals->bossGetReadyBannerScreen->node().setActive(false);
        if (game->gamePaused) game->resumeGameFromPause();
    }

    // Both lookups are dereferenced unchecked, so the name must belong to an existing HUD node
    // that carries a text renderer.
    const engine::TextRenderer& hudText(const char* name) const { return *hud->node().findChild(name)->getComponent<engine::TextRenderer>(); }

    static constexpr float DT = 1.0f / 60.0f;
    // Declared before the preferences because their file lies in this folder: it is created first
    // and, as members are destroyed in reverse, removed after they are gone.
    testing_support::TempDir dir;
    engine::Preferences prefs{dir.file("prefs.db")};
    engine::Input input;
    LocalisationManager* manager = nullptr;
    GameUIManager* hud = nullptr;
    ModalScreensController* modals = nullptr;
};

} // namespace

TEST_F(TranslatedScreensTest, EveryScreenDrawsInEveryLanguageInItsFont) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the drawing window and renderer before the video subsystem is
        // shut down below.
        testing_support::DrawnScene drawn;
        ASSERT_TRUE(drawn.open());
        drawn.renderer().setContentDirectory(engine::Resources::contentDirectory());
        struct Screen {
            const char* name;
            /// A key whose text the screen shows, so a screen that failed to open is noticed.
            const char* shownKey;
            // Runs right after closeScreens(), so each entry starts from the bare level and must
            // open everything it wants drawn.
            std::function<void()> show;
        };
        const Screen screens[] = {
            {"level", "get_ready", [&] {
                 modals->showGetReadyScreen(62, false);
                 // Pop-ups with a number and with words.
                 area->spawnScore({450, 500}, 1200);
                 area->spawnFloatingTextEffect({450, 800}, plonk::ui::tr("floating_heart"));
             }},
            {"boss level", "get_ready_boss", [&] {
                 modals->showGetReadyScreen(0, true);
                 hud->updateBossHpRatio(40, 100);
             }},
            {"pause", "paused", [&] { modals->showPauseScreen("button"); }},
            {"continue offer", "continue_question", [&] { modals->showContinueScreen(); }},
            {"level complete", "level_complete", [&] { modals->showLevelCompleteScreen(1500, {}); }},
            {"episode complete", "episode_complete", [&] { modals->showEpisodeCompleteScreen(5000, {}); }},
        };
        for (const std::string& code : manager->languages) {
            manager->setLanguage(code, false);
            GlobalGameEvents::OnLanguageChanged();
            const std::string& font = manager->getFontPerLanguage(code);
            for (const Screen& s : screens) {
                SCOPED_TRACE(code + ", " + s.name);
                closeScreens();
                s.show();
                // The capture starts after the screen has opened, so it holds only what the draw
                // itself logs. Any such record fails the test, which is how a missing glyph is
                // noticed.
                engine::LogCapture log;
                drawn.draw(scene);
                for (const engine::LogRecord& r : log.records()) ADD_FAILURE() << r.message;
                std::string shown = manager->getStringForKey(s.shownKey);
                bool found = false;
                for (const engine::TextRenderer* t : drawnTexts()) {
                    EXPECT_EQ(t->language, font) << "\"" << t->text << "\" at " << t->node().name();
                    // The table text may hold a "{0}" that the screen has filled in, so only the
                    // part before it is searched for: "Level {0}" is looked up as "Level ".
                    // Without a placeholder find() returns npos and substr() keeps the whole text.
                    found = found || t->text.find(shown.substr(0, shown.find("{0}"))) != std::string::npos;
                }
                EXPECT_TRUE(found) << "\"" << shown << "\" is not drawn";
            }
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(TranslatedScreensTest, TextsFollowThePauseScreensLanguageButton) {
    modals->showPauseScreen("button");
    plonk::PauseModalScreen& pause = *modals->pauseModalScreen;
    engine::Button& button = *pause.content().findChild("language")->getComponent<engine::Button>();
    const engine::TextRenderer& scoreCaption = hudText("score caption");
    const engine::TextRenderer& levelCaption = hudText("level caption");
    const size_t count = manager->languages.size();
    // Once round every language, back to the first.
    for (size_t i = 1; i <= count; ++i) {
        button.onClick.raise();
        const std::string& code = manager->languages[i % count];
        SCOPED_TRACE(code);
        // Stops here on a mismatch, since the comparisons below would all be made against the
        // wrong language's strings.
        ASSERT_EQ(manager->getCurrentLanguage(), code);
        const plonk::LanguageStrings& texts = manager->localisationsDict.at(code);
        const std::string& font = manager->getFontPerLanguage(code);
        EXPECT_EQ(scoreCaption.text, texts.at("score"));
        EXPECT_EQ(levelCaption.text, texts.at("level"));
        EXPECT_EQ(pause.levelLabel->text, texts.at("level") + " 2-4");
        EXPECT_EQ(pause.tierLabel->text, texts.at("tier0"));
        EXPECT_EQ(pause.languageButtonText->text, texts.at("language_ui"));
        // The score's number has no translated words to compare, but it must still change font
        // along with the captions.
        const engine::TextRenderer* followers[] = {&scoreCaption, &levelCaption, hud->scoreText, pause.levelLabel};
        for (const engine::TextRenderer* t : followers)
            EXPECT_EQ(t->language, font) << t->node().name();
    }
}

TEST_F(TranslatedScreensTest, PopUpWordsKeepTheFontTheyCameInWhenTheLanguageChanges) {
    manager->setLanguage("ar", false);
    GlobalGameEvents::OnLanguageChanged();
    area->spawnFloatingTextEffect({450, 800}, plonk::ui::tr("floating_heart"));
    area->spawnScore({450, 500}, 1200);
    // As when the language button is pressed on the pause screen over them.
    manager->setLanguage("jp", false);
    GlobalGameEvents::OnLanguageChanged();
    std::vector<plonk::ScoreFloater*> floaters;
    popUps->getComponentsInChildren(floaters);
    // The checks below index the list in spawn order: the words came first, the number second.
    ASSERT_EQ(floaters.size(), 2u);
    auto fontOf = [](const plonk::ScoreFloater* f) { return f->node().getComponentInChildren<engine::TextRenderer>()->language; };
    EXPECT_EQ(fontOf(floaters[0]), manager->getFontPerLanguage("ar")) << "the Arabic words stay in the Arabic font";
    EXPECT_EQ(fontOf(floaters[1]), manager->getFontPerLanguage("jp")) << "a number follows the language";
}
