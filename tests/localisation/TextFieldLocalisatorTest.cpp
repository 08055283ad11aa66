/*
 * Checks the component that keeps a text field in step with the current language. A field takes
 * its text and font from the manager when the component is added, again on each language event
 * while it is enabled, and on being enabled. Switching with false changes the manager alone, so
 * the tests raise the event themselves to see the fields follow.
 */
#include "localisation/TextFieldLocalisator.h"

#include <gtest/gtest.h>

#include "engine/Drawables.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "playfield/GlobalGameEvents.h"
#include "localisation/LocalisationManager.h"
#include "support/TempDir.h"

using plonk::GlobalGameEvents;
using plonk::LocalisationManager;
using plonk::TextFieldLocalisator;

namespace {

class TextFieldLocalisatorTest : public ::testing::Test {
protected:
    // The manager must exist before any field is made, since a field looks up its text as soon as
    // it gets its localisator. English is the start and Arabic the one other language, so a single
    // switch reaches it.
    TextFieldLocalisatorTest() {
        plonk::LocalisationServices services{&prefs, nullptr, "en", ""};
        manager = &scene.root().createChild("m").addComponent<LocalisationManager>(
            "KEY,en,ar\ntitle,Options,الخيارات\nen_only,English\n", services);
    }

    engine::TextRenderer& field(const std::string& key, const std::string& designed = "Designed") {
        engine::Node& n = scene.root().createChild(key);
        auto& text = n.addComponent<engine::TextRenderer>();
        // Set before the localisator is added, because the designed text is what stays when the
        // key has no translation.
        text.text = designed;
        n.addComponent<TextFieldLocalisator>(key);
        return text;
    }

    testing_support::TempDir dir;
    engine::Preferences prefs{dir.file("prefs.db")};
    engine::Scene scene{"test"};
    LocalisationManager* manager = nullptr;
};

} // namespace

TEST_F(TextFieldLocalisatorTest, ShowsTheKeyAndFollowsLanguageChanges) {
    engine::TextRenderer& title = field("title");
    EXPECT_EQ(title.text, "Options");
    EXPECT_EQ(title.language, "default");

    manager->switchNextLanguage(false);
    EXPECT_EQ(title.text, "Options"); // nothing refreshes until the event is raised
    GlobalGameEvents::OnLanguageChanged();
    EXPECT_EQ(title.text, "الخيارات");
    EXPECT_EQ(title.language, "ar");
}

TEST_F(TextFieldLocalisatorTest, MissingOrEmptyTextKeepsTheDesignedTextAndFont) {
    engine::TextRenderer& missing = field("no_such_key");
    engine::TextRenderer& englishOnly = field("en_only");
    engine::TextRenderer& undesigned = field("no_such_key", "");
    EXPECT_EQ(missing.text, "Designed");
    // With neither a translation nor a designed text, the key itself is shown.
    EXPECT_EQ(undesigned.text, "no_such_key");
    EXPECT_EQ(englishOnly.text, "English");
    manager->switchNextLanguage(false);
    GlobalGameEvents::OnLanguageChanged();
    EXPECT_EQ(missing.text, "Designed");
    EXPECT_EQ(missing.language, "default");
    EXPECT_EQ(englishOnly.text, "English");
    // The font changes together with the text: a field that keeps its English wording must not
    // take the Arabic font.
    EXPECT_EQ(englishOnly.language, "default");
}

TEST_F(TextFieldLocalisatorTest, ListensOnlyWhileEnabledAndRefreshesOnEnable) {
    engine::TextRenderer& title = field("title");
    auto* localisator = title.node().getComponent<TextFieldLocalisator>();
    // A custom font takes the place of the language's own, so the refresh gives "display" and not
    // "ar".
    localisator->customFont = "display";
    title.node().setActive(false);
    manager->switchNextLanguage(false);
    GlobalGameEvents::OnLanguageChanged();
    EXPECT_EQ(title.text, "Options");
    title.node().setActive(true);
    EXPECT_EQ(title.text, "الخيارات");
    EXPECT_EQ(title.language, "display");

    size_t before = GlobalGameEvents::onLanguageChangedEvent.size();
    title.node().destroy();
    // The count is taken after the end of the frame, when the destroyed node's listener must be
    // gone.
    scene.endOfFrame();
    EXPECT_EQ(GlobalGameEvents::onLanguageChangedEvent.size(), before - 1);
}

TEST_F(TextFieldLocalisatorTest, ClearingGameEventsKeepsTextFieldsListening) {
    engine::TextRenderer& title = field("title");
    GlobalGameEvents::clearAllGameEvents();
    manager->switchNextLanguage(false);
    GlobalGameEvents::OnLanguageChanged();
    EXPECT_EQ(title.text, "الخيارات");
}

TEST_F(TextFieldLocalisatorTest, SourcesAreMadeAgainAndFixedTextsFollowTheFont) {
    auto& value = scene.root().createChild("value").addComponent<engine::TextRenderer>();
    value.text = "1,200";
    // Without a key or a source just the font follows the language; the text belongs to whoever
    // set it.
    plonk::localise(value);
    auto& line = scene.root().createChild("line").addComponent<engine::TextRenderer>();
    // The source runs at once and again on each language event, so a text put together from a
    // translation and a number is rebuilt.
    plonk::localise(line).setTextSource([this] { return manager->getStringForKey("title") + " 3"; });
    EXPECT_EQ(line.text, "Options 3");

    manager->switchNextLanguage(false);
    GlobalGameEvents::OnLanguageChanged();
    EXPECT_EQ(line.text, "الخيارات 3");
    EXPECT_EQ(line.language, "ar");
    EXPECT_EQ(value.text, "1,200") << "a text that is no translation stays";
    EXPECT_EQ(value.language, "ar");
}
