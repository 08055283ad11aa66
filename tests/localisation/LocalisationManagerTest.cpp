/*
 * Checks how the manager picks, saves and switches the language, and what it does with a table it
 * cannot use. Most tests build a manager from a literal table and temporary preferences, then read
 * back its texts, the saved "currentLang" and the log. The manager is reached through a static
 * instance, so a test that needs several in turn gives each its own scene. The last test reads the
 * packaged table itself and checks that it is complete.
 */
#include "localisation/LocalisationManager.h"

#include <gtest/gtest.h>

#include "engine/Drawables.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "localisation/TextFieldLocalisator.h"
#include "screens/UiBuild.h"
#include "support/TempDir.h"

using plonk::LocalisationManager;
using plonk::LocalisationServices;

namespace {

// The column codes in the order of the packaged table's header, which the last test compares one
// by one. A language added to the table must be added here at the same place.
const char* ALL_CODES[] = {"en", "ar", "fr", "de", "bi", "it", "jp", "ko", "pt-PT",
                           "ru", "es", "se", "th", "tr", "vi", "zh_CN", "zh_TW"};

// A table with every language, where each text names its language: "hello" is "hello-<code>".
std::string everyLanguageTable() {
    std::string header = "KEY", row = "hello";
    for (const char* code : ALL_CODES) {
        header += std::string(",") + code;
        row += std::string(",hello-") + code;
    }
    return header + "\n" + row + "\n";
}

class LocalisationManagerTest : public ::testing::Test {
protected:
    // Adds a manager to the fixture's scene, with no country given. A second call in the same test
    // yields a manager that destroys itself, because the first is still the instance.
    LocalisationManager& create(const std::string& table, std::string deviceLanguage = "en",
                                engine::HttpClient* client = nullptr) {
        LocalisationServices services{&prefs, client ? client : &http, std::move(deviceLanguage), ""};
        return scene.root().createChild("localisation").addComponent<LocalisationManager>(table, services);
    }

    // The order matters: the preferences open a file inside dir, and the manager in the scene is
    // handed pointers to prefs and http. Members are destroyed in reverse, so the scene goes first
    // and the directory last.
    testing_support::TempDir dir;
    engine::Preferences prefs{dir.file("prefs.db")};
    engine::HttpClient http;
    engine::Scene scene{"test"};
};

} // namespace

TEST_F(LocalisationManagerTest, StartLanguageFromSavedChoiceElseDevice) {
    struct Case {
        const char* saved; // nullptr: nothing saved
        const char* deviceLanguage;
        const char* country;
        const char* expected;
    };
    // The country decides where the language alone cannot: "zh" becomes zh_TW for TW and HK but
    // zh_CN for CN. "nl" has no column and falls back to "en", and a saved "fr" wins over a Korean
    // device.
    const Case cases[] = {
        {nullptr, "ko", "KR", "ko"},   {nullptr, "zh", "TW", "zh_TW"}, {nullptr, "zh", "HK", "zh_TW"},
        {nullptr, "zh", "CN", "zh_CN"}, {nullptr, "pt", "BR", "pt-PT"}, {nullptr, "sv", "SE", "se"},
        {nullptr, "ja", "JP", "jp"},   {nullptr, "id", "ID", "bi"},    {nullptr, "nl", "NL", "en"},
        {"fr", "ko", "KR", "fr"},
        // A saved code that is not a column keeps the initial language.
        {"xx", "ko", "KR", "en"},
    };
    for (const Case& c : cases) {
        // A scene per case takes its manager with it at the end of the round. Otherwise the next
        // manager would find an instance in place and destroy itself.
        engine::Scene caseScene("case");
        // Every case ends with its language saved, so without this the second case would start
        // from the "ko" of the first.
        prefs.deleteAll();
        if (c.saved) prefs.setString("currentLang", c.saved);
        LocalisationServices services{&prefs, &http, c.deviceLanguage, c.country};
        auto& m = caseScene.root().createChild("m").addComponent<LocalisationManager>(everyLanguageTable(), services);
        EXPECT_EQ(m.getCurrentLanguage(), c.expected) << c.deviceLanguage << " " << (c.saved ? c.saved : "-");
        EXPECT_EQ(m.getStringForKey("hello"), std::string("hello-") + c.expected);
        // The language chosen at the start is written back, so an unknown saved code such as "xx"
        // is replaced by "en".
        EXPECT_EQ(prefs.getString("currentLang"), c.expected);
        EXPECT_EQ(LocalisationManager::instance, &m);
    }
    EXPECT_EQ(LocalisationManager::instance, nullptr);
}

TEST_F(LocalisationManagerTest, ChoiceSurvivesARestart) {
    create(everyLanguageTable(), "ko").setLanguage("tr");
    // The first preferences object is still open here, so the choice must reach the file when it
    // is made and not when the object closes.
    engine::Preferences reopened(prefs.path());
    EXPECT_EQ(reopened.getString("currentLang"), "tr");
}

TEST_F(LocalisationManagerTest, SwitchNextLanguageCyclesInTableOrder) {
    // "de" is the last of three columns, so the next switch has to wrap round to index 0.
    auto& m = create("KEY,en,fr,de\nhi,Hello,Bonjour,Hallo\nonly_en,Yes\n", "de");
    std::vector<std::string> logged;
    // Set after the manager exists, so the starting language is not recorded. Switching with false
    // is still logged, while the refused "it" is not.
    m.logLanguageChange = [&](const std::string& code) { logged.push_back(code); };
    ASSERT_EQ(m.getCurrentLanguage(), "de");
    EXPECT_EQ(m.getNumLanguages(), 3);

    m.switchNextLanguage();
    EXPECT_EQ(m.getCurrentLanguage(), "en");
    EXPECT_EQ(m.currentLanguageIndex, 0);
    EXPECT_EQ(m.getStringForKey("hi"), "Hello");
    EXPECT_EQ(prefs.getString("currentLang"), "en");
    m.switchNextLanguage(false);
    EXPECT_EQ(m.getStringForKey("hi"), "Bonjour");
    EXPECT_EQ(m.getStringForKey("only_en"), "");
    EXPECT_EQ(m.getStringForKey("no_such_key"), "");
    m.setLanguage("it"); // not in the table
    EXPECT_EQ(m.getCurrentLanguage(), "fr");
    EXPECT_EQ(logged, (std::vector<std::string>{"en", "fr"}));
}

TEST_F(LocalisationManagerTest, FontsAndFlagsPerLanguage) {
    auto& m = create(everyLanguageTable(), "ar");
    EXPECT_EQ(m.getFontPerLanguage("ar"), "ar");
    // Font names are not the column codes: "jp" maps to "ja" and "zh_TW" to "zh-TW". A language
    // without a font of its own gets "default".
    EXPECT_EQ(m.getFontPerLanguage("jp"), "ja");
    EXPECT_EQ(m.getFontPerLanguage("zh_TW"), "zh-TW");
    EXPECT_EQ(m.getFontPerLanguage("fr"), "default");
    EXPECT_EQ(m.getCurrentLanguageFlag(), "Art/Flags/ar.svg");
    // With no entry for the language the flag path is empty, and the lookup does not fail.
    m.flagEntries.clear();
    EXPECT_EQ(m.getCurrentLanguageFlag(), "");
}

TEST_F(LocalisationManagerTest, LaterInstanceDestroysItself) {
    auto& first = create(everyLanguageTable());
    auto& second = create(everyLanguageTable());
    EXPECT_EQ(LocalisationManager::instance, &first);
    EXPECT_TRUE(second.node().isDestroyed());
}

TEST_F(LocalisationManagerTest, UnusablePackagedTableKeepsDesignedTextsAndTheSavedChoice) {
    // In order: nothing at all, no language columns, a header without rows, a row of empty cells,
    // a blank language code, and a language listed twice.
    const char* tables[] = {"", "<html>maintenance</html>\n", "KEY,en,fr\n", "KEY,en,fr\nhi,,\n",
                            "KEY,en,,fr\nhi,Hello,x,Bonjour\n", "KEY,en,fr,en\nhi,Hello,Bonjour,Hi\n"};
    for (const char* table : tables) {
        engine::Scene caseScene("case");
        prefs.setString("currentLang", "fr");
        engine::LogCapture log;
        // The device language differs from the saved "fr", so a manager that fell back to the
        // device would overwrite the choice and be noticed.
        LocalisationServices services{&prefs, &http, "ko", ""};
        auto& m = caseScene.root().createChild("m").addComponent<LocalisationManager>(table, services);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, LocalisationManager::PACKAGED_TABLE))
            << table;
        EXPECT_EQ(m.getNumLanguages(), 0) << table;
        // No language is chosen from a table that has none, so the player's choice is not lost.
        EXPECT_EQ(prefs.getString("currentLang"), "fr") << table;
        // Labels show their designed wording, or their key, never nothing.
        engine::Node& n = caseScene.root().createChild("label");
        auto& designed = n.addComponent<engine::TextRenderer>();
        designed.text = "Designed";
        n.addComponent<plonk::TextFieldLocalisator>("hi");
        EXPECT_EQ(designed.text, "Designed") << table;
        EXPECT_EQ(plonk::ui::tr("hi"), "hi") << table;
    }
}

TEST_F(LocalisationManagerTest, ReadingAnotherUnusableTableKeepsTheOneInUse) {
    auto& m = create("KEY,en,fr\nhi,Hello,Bonjour\n", "fr");
    engine::LogCapture log;
    // initialise reads the table again from localisationsFile and uses localisationsFileName in
    // its messages. The new table is judged before it replaces the old one, so a header without
    // texts changes nothing.
    m.localisationsFile = "KEY,en,fr\n";
    m.localisationsFileName = "Data/other";
    m.initialise();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Data/other: no texts; the table in use stays"));
    EXPECT_EQ(m.getStringForKey("hi"), "Bonjour");
    EXPECT_EQ(m.getNumLanguages(), 2);
}

TEST(PackagedTranslations, EveryLanguageTranslatesEveryKey) {
    auto text = engine::Resources::loadText(LocalisationManager::PACKAGED_TABLE);
    ASSERT_TRUE(text);
    EXPECT_EQ(plonk::CSVParser::getLanguages(*text), std::vector<std::string>(std::begin(ALL_CODES), std::end(ALL_CODES)));
    auto dict = plonk::CSVParser::getLocalisationDictionary(*text);
    const auto& english = dict["en"];
    // Guards the loop below, which would pass without checking anything if no English texts were
    // read.
    EXPECT_GT(english.size(), 30u);
    for (const char* code : ALL_CODES) {
        for (const auto& [key, value] : english) {
            auto it = dict[code].find(key);
            EXPECT_TRUE(it != dict[code].end() && !it->second.empty()) << code << " lacks " << key;
        }
    }
    EXPECT_EQ(dict["ar"]["language_ui"], "العربية");
    for (const plonk::FlagEntry& flag : LocalisationManager::standardFlagEntries())
        EXPECT_TRUE(engine::Resources::resolve(flag.flag)) << flag.flag;
    // The goal percentage goes where {0} stands.
    for (const char* code : ALL_CODES) EXPECT_NE(dict[code]["get_ready"].find("{0}"), std::string::npos) << code;
}
