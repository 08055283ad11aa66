#include "localisation/LocalisationManager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "support/TempDir.h"

using plonk::LocalisationManager;
using plonk::LocalisationServices;

namespace {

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
    LocalisationManager& create(const std::string& table, std::string deviceLanguage = "en",
                                engine::HttpClient* client = nullptr) {
        LocalisationServices services{&prefs, client ? client : &http, std::move(deviceLanguage), ""};
        return scene.root().createChild("localisation").addComponent<LocalisationManager>(table, services);
    }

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
    const Case cases[] = {
        {nullptr, "ko", "KR", "ko"},   {nullptr, "zh", "TW", "zh_TW"}, {nullptr, "zh", "HK", "zh_TW"},
        {nullptr, "zh", "CN", "zh_CN"}, {nullptr, "pt", "BR", "pt-PT"}, {nullptr, "sv", "SE", "se"},
        {nullptr, "ja", "JP", "jp"},   {nullptr, "id", "ID", "bi"},    {nullptr, "nl", "NL", "en"},
        {"fr", "ko", "KR", "fr"},
        // A saved code that is not a column keeps the initial language.
        {"xx", "ko", "KR", "en"},
    };
    for (const Case& c : cases) {
        engine::Scene caseScene("case");
        prefs.deleteAll();
        if (c.saved) prefs.setString("currentLang", c.saved);
        LocalisationServices services{&prefs, &http, c.deviceLanguage, c.country};
        auto& m = caseScene.root().createChild("m").addComponent<LocalisationManager>(everyLanguageTable(), services);
        EXPECT_EQ(m.getCurrentLanguage(), c.expected) << c.deviceLanguage << " " << (c.saved ? c.saved : "-");
        EXPECT_EQ(m.getStringForKey("hello"), std::string("hello-") + c.expected);
        EXPECT_EQ(prefs.getString("currentLang"), c.expected);
        EXPECT_EQ(LocalisationManager::instance, &m);
    }
    EXPECT_EQ(LocalisationManager::instance, nullptr);
}

TEST_F(LocalisationManagerTest, ChoiceSurvivesARestart) {
    create(everyLanguageTable(), "ko").setLanguage("tr");
    engine::Preferences reopened(prefs.path());
    EXPECT_EQ(reopened.getString("currentLang"), "tr");
}

TEST_F(LocalisationManagerTest, SwitchNextLanguageCyclesInTableOrder) {
    auto& m = create("KEY,en,fr,de\nhi,Hello,Bonjour,Hallo\nonly_en,Yes\n", "de");
    std::vector<std::string> logged;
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
    EXPECT_EQ(m.getFontPerLanguage("jp"), "ja");
    EXPECT_EQ(m.getFontPerLanguage("zh_TW"), "zh-TW");
    EXPECT_EQ(m.getFontPerLanguage("fr"), "default");
    EXPECT_EQ(m.getCurrentLanguageFlag(), "Art/Flags/ar.svg");
    m.flagEntries.clear();
    EXPECT_EQ(m.getCurrentLanguageFlag(), "");
}

TEST_F(LocalisationManagerTest, LaterInstanceDestroysItself) {
    auto& first = create(everyLanguageTable());
    auto& second = create(everyLanguageTable());
    EXPECT_EQ(LocalisationManager::instance, &first);
    EXPECT_TRUE(second.node().isDestroyed());
}

namespace {

class TableServer {
public:
    TableServer() {
        server_.Get("/json/translations.csv", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("KEY,en,fr\nhi,Hi there,Salut\n", "text/csv");
        });
        server_.Get("/broken.csv", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        server_.Get("/page.csv", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TableServer() {
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

void runUntilDone(engine::HttpClient& http) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (http.pendingCount() > 0 && std::chrono::steady_clock::now() < end) {
        http.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

struct UrlRestore {
    std::string saved = LocalisationManager::STRINGS_URL;
    ~UrlRestore() { LocalisationManager::STRINGS_URL = saved; }
};

} // namespace

TEST_F(LocalisationManagerTest, RemoteTableShowsFromTheNextSwitch) {
    TableServer server;
    engine::HttpClient client; // goes before the server, so the server need not wait out its connection
    UrlRestore restore;
    LocalisationManager::STRINGS_URL = server.url("/json/translations.csv");
    auto& m = create("KEY,en,fr\nhi,Hello,Bonjour\n", "en", &client);
    engine::LogCapture log;
    m.loadRemoteStrings();
    runUntilDone(client);
    EXPECT_TRUE(log.contains(engine::LogLevel::Information, "Using loaded translations string from " + LocalisationManager::STRINGS_URL));
    EXPECT_EQ(m.getStringForKey("hi"), "Hello");
    m.switchNextLanguage();
    m.switchNextLanguage();
    EXPECT_EQ(m.getStringForKey("hi"), "Hi there");
}

TEST_F(LocalisationManagerTest, FailedDownloadKeepsThePackagedTable) {
    TableServer server;
    engine::HttpClient client;
    UrlRestore restore;
    for (const char* path : {"/broken.csv", "/page.csv"}) {
        engine::Scene caseScene("case");
        LocalisationServices services{&prefs, &client, "fr", ""};
        auto& m = caseScene.root().createChild("m").addComponent<LocalisationManager>("KEY,en,fr\nhi,Hello,Bonjour\n", services);
        LocalisationManager::STRINGS_URL = server.url(path);
        engine::LogCapture log;
        m.loadRemoteStrings();
        runUntilDone(client);
        EXPECT_TRUE(log.containsText("Failed loading translations strings from " + LocalisationManager::STRINGS_URL)) << path;
        m.switchNextLanguage();
        m.switchNextLanguage();
        EXPECT_EQ(m.getStringForKey("hi"), "Bonjour") << path;
    }
}

TEST(PackagedTranslations, EveryLanguageTranslatesEveryKey) {
    auto text = engine::Resources::loadText(LocalisationManager::PACKAGED_TABLE);
    ASSERT_TRUE(text);
    EXPECT_EQ(plonk::CSVParser::getLanguages(*text), std::vector<std::string>(std::begin(ALL_CODES), std::end(ALL_CODES)));
    auto dict = plonk::CSVParser::getLocalisationDictionary(*text);
    const auto& english = dict["en"];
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
