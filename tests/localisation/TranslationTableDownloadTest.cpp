// The downloadable translation table against a local server: a good table replaces the texts on
// screen at once, anything unusable leaves the table in use with a warning, and without an allowed
// address no request is made.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/GameSettings.h"
#include "engine/Drawables.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "playfield/GlobalGameEvents.h"
#include "localisation/LocalisationManager.h"
#include "localisation/TextFieldLocalisator.h"
#include "screens/UiBuild.h"

using data_test::Answer;
using engine::LogCapture;
using engine::LogLevel;
using plonk::GameSettings;
using plonk::LocalisationManager;

namespace {

constexpr const char* PACKAGED = "KEY,en,fr\nhi,Hello,Bonjour\nbye,Goodbye,Au revoir\n";

class TranslationTableDownloadTest : public ::testing::Test {
protected:
    /// A manager that starts in French (saved choice), as the splash creates it.
    LocalisationManager& create(engine::Scene& s, const std::string& table = PACKAGED) {
        env.store().setString("currentLang", "fr");
        plonk::LocalisationServices services{&env.store(), &http, "en", ""};
        return s.root().createChild("localisation").addComponent<LocalisationManager>(table, services);
    }
    /// A text field of a screen showing `key`.
    engine::TextRenderer& label(engine::Scene& s, const std::string& key) {
        engine::Node& n = s.root().createChild(key);
        auto& text = n.addComponent<engine::TextRenderer>();
        text.text = "Designed";
        n.addComponent<plonk::TextFieldLocalisator>(key);
        return text;
    }
    void finishDownloads() {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (http.pendingCount() > 0 && std::chrono::steady_clock::now() < end) {
            http.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(http.pendingCount(), 0u);
    }
    std::string address(const std::string& file) const { return server.base() + file; }
    void useAddress(const std::string& file) {
        ASSERT_TRUE(GameSettings::shared().set("translationTableUrl", address(file), "test"));
    }

    data_test::DataTestEnvironment env;
    data_test::ContentServer server;
    engine::HttpClient http; // goes before the server, so the server need not wait out its connection
    engine::Scene scene{"test"};
};

} // namespace

TEST_F(TranslationTableDownloadTest, GoodTableReplacesTheTextsOnScreenAtOnce) {
    server.serve("translations.csv", "KEY,en,fr,de\nhi,Hi there,Salut,Hallo\n");
    useAddress("translations.csv");
    LogCapture log;
    LocalisationManager& m = create(scene);
    engine::TextRenderer& hi = label(scene, "hi");
    engine::TextRenderer& bye = label(scene, "bye");
    EXPECT_EQ(hi.text, "Bonjour"); // the packaged text until the answer is in
    finishDownloads();

    EXPECT_EQ(server.requested(), std::vector<std::string>{"/translations.csv"});
    EXPECT_TRUE(log.contains(LogLevel::Information, "Using loaded translations string from " + address("translations.csv")));
    EXPECT_EQ(hi.text, "Salut");
    EXPECT_EQ(m.getCurrentLanguage(), "fr");
    // The table is replaced whole: a key the download lacks has no text any more, and its field
    // keeps what it showed.
    EXPECT_EQ(m.getStringForKey("bye"), "");
    EXPECT_EQ(bye.text, "Au revoir");
    EXPECT_EQ(plonk::ui::tr("bye"), "bye");
    // The languages cycled stay those of the packaged table.
    EXPECT_EQ(m.languages, (std::vector<std::string>{"en", "fr"}));
    m.switchNextLanguage(false);
    plonk::GlobalGameEvents::OnLanguageChanged();
    EXPECT_EQ(hi.text, "Hi there");

    // A later download that fails keeps the downloaded table.
    server.serve("down.csv", Answer{503, "busy", 0, false});
    useAddress("down.csv");
    m.loadRemoteStrings();
    finishDownloads();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Failed loading translations strings from " + address("down.csv") + ": HTTP status 503"));
    EXPECT_EQ(m.getStringForKey("hi"), "Hi there");
}

TEST_F(TranslationTableDownloadTest, UnusableAnswersLeaveThePackagedTexts) {
    ASSERT_TRUE(GameSettings::shared().set("maxDownloadBytes", "2048", "test"));
    const std::string oversized = "KEY,en,fr\nhi,Hi,Salut\nfiller," + std::string(2100, 'x') + ",y\n";
    struct Case {
        const char* file;
        Answer answer;
        const char* why;
    };
    const Case cases[] = {
        // An error answer is refused even when its body would be a good table.
        {"error.csv", {500, "KEY,en,fr\nhi,Hi,Salut\n"}, "HTTP status 500"},
        {"page.csv", {200, "<html><body>Back soon</body></html>"}, "no language columns"},
        {"empty.csv", {200, ""}, "empty table"},
        {"header.csv", {200, "KEY,en,fr\n"}, "no texts"},
        {"blank.csv", {200, "KEY,en,fr\nhi,,\nbye,,\n"}, "no texts"},
        {"json.csv", {200, R"({"error": "down", "retry": 60})"}, R"(" "retry": 60}" is not a language code)"},
        {"twice.csv", {200, "KEY,en,fr,en\nhi,Hi,Salut,Hey\n"}, "language \"en\" appears twice"},
        {"nofrench.csv", {200, "KEY,en,fr\nhi,Hi,\n"}, "no texts for \"fr\""},
        {"english.csv", {200, "KEY,en\nhi,Hi\n"}, "no column for \"fr\""},
        {"oversized.csv", {200, oversized}, "body exceeds 2048 bytes"},
        {"nul.csv", {200, std::string("KEY,en,fr\nhi,Hi,Sal") + '\0' + "ut\n"}, "holds a NUL byte"},
    };
    for (const Case& c : cases) {
        server.serve(c.file, c.answer);
        useAddress(c.file);
        engine::Scene caseScene("case");
        LogCapture log;
        LocalisationManager& m = create(caseScene);
        engine::TextRenderer& hi = label(caseScene, "hi");
        int refreshes = 0;
        auto handle = plonk::GlobalGameEvents::onLanguageChangedEvent.add([&] { ++refreshes; });
        finishDownloads();
        plonk::GlobalGameEvents::onLanguageChangedEvent.remove(handle);

        EXPECT_TRUE(log.contains(LogLevel::Warning,
                                 "Failed loading translations strings from " + address(c.file) + ": " + c.why))
            << c.file;
        EXPECT_FALSE(log.containsText("Using loaded translations")) << c.file;
        EXPECT_EQ(refreshes, 0) << c.file;
        EXPECT_EQ(hi.text, "Bonjour") << c.file;
        EXPECT_EQ(m.getStringForKey("bye"), "Au revoir") << c.file;
        m.switchNextLanguage(false);
        EXPECT_EQ(m.getStringForKey("hi"), "Hello") << c.file;
    }
}

TEST_F(TranslationTableDownloadTest, NoRequestWithoutAnAllowedAddress) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> overrides;
        /// Written straight into the setting, past its check; empty for none.
        std::string direct;
        LogLevel level;
        std::string logged;
    };
    const Case cases[] = {
        // The shipped settings name no address: the game runs on the packaged table, as it always has.
        {{}, "", LogLevel::Information, "No translation table address configured"},
        {{{"translationTableUrl", "http://translations.example/t.csv"}}, "", LogLevel::Warning,
         "--set: refused translationTableUrl \"http://translations.example/t.csv\""},
        {{{"translationTableUrl", "https://user@translations.example/t.csv"}}, "", LogLevel::Warning,
         "--set: refused translationTableUrl"},
        {{}, "http://10.0.0.7/t.csv", LogLevel::Warning,
         "Failed loading translations strings from http://10.0.0.7/t.csv: refused address"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        GameSettings::shared().loadForRun(c.overrides);
        if (!c.direct.empty()) GameSettings::shared().translationTableUrl = c.direct;
        engine::Scene caseScene("case");
        LocalisationManager& m = create(caseScene);
        EXPECT_EQ(http.pendingCount(), 0u) << c.logged;
        EXPECT_TRUE(log.contains(c.level, c.logged)) << c.logged;
        EXPECT_EQ(m.getStringForKey("hi"), "Bonjour") << c.logged;
        int warnings = 0;
        for (const engine::LogRecord& r : log.records()) warnings += r.level != LogLevel::Information;
        EXPECT_EQ(warnings, c.level == LogLevel::Information ? 0 : 1) << c.logged;
    }
}

TEST_F(TranslationTableDownloadTest, DownloadStandsInForAnUnusablePackagedTable) {
    server.serve("translations.csv", "KEY,en,fr\nhi,Hi there,Salut\n");
    useAddress("translations.csv");
    LogCapture log;
    LocalisationManager& m = create(scene, "KEY,en,fr\n");
    engine::TextRenderer& hi = label(scene, "hi");
    EXPECT_TRUE(log.contains(LogLevel::Error, std::string(LocalisationManager::PACKAGED_TABLE) + ": no texts"));
    EXPECT_EQ(hi.text, "Designed");
    finishDownloads();
    // The saved choice, kept while there was no table, is taken up with the download's languages.
    EXPECT_EQ(m.languages, (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(m.getCurrentLanguage(), "fr");
    EXPECT_EQ(hi.text, "Salut");
}
