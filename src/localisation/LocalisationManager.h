// The translation table and the player's language: loaded from the packaged table at creation,
// the language picked from the one saved last time or from the device's language, texts handed out
// by key, and the language cycled in table order by the language button.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "localisation/CSVParser.h"

namespace engine {
class HttpClient;
class Preferences;
} // namespace engine

namespace plonk {

struct FontEntry {
    std::string language;
    /// The renderer's font name (what a text element's `language` selects).
    std::string font;
};

struct FlagEntry {
    std::string language;
    /// Content path of the flag picture.
    std::string flag;
};

/// What the manager works with; a test gives its own store, client and device language.
struct LocalisationServices {
    engine::Preferences* preferences = nullptr;
    engine::HttpClient* http = nullptr;
    /// The device's first preferred language, ISO 639 lower case, and its country, ISO 3166 upper case.
    std::string deviceLanguage = "en";
    std::string deviceCountry;

    /// The running application's store and client, and the device's language.
    static LocalisationServices fromApp();
};

/// Application-wide: the first instance stays for the whole run, later ones destroy themselves.
class LocalisationManager : public engine::Component {
public:
    static inline LocalisationManager* instance = nullptr;
    /// Address of a downloadable copy of the table.
    static inline std::string STRINGS_URL = "https://api.plonkwise.example/json/translations.csv";
    /// Resource path of the packaged table.
    static constexpr const char* PACKAGED_TABLE = "Data/translations";
    /// Preferences key of the chosen language.
    static constexpr const char* CURRENT_LANGUAGE_KEY = "currentLang";

    /// The packaged table's text (see loadPackagedTable).
    std::string localisationsFile;
    LocalisationDictionary localisationsDict;
    std::vector<std::string> languages;
    std::string currentLanguage = "en";
    int currentLanguageIndex = 0;
    LanguageStrings currentDict;
    std::string defaultFont = "default";
    std::vector<FontEntry> fontEntries = standardFontEntries();
    std::vector<FlagEntry> flagEntries = standardFlagEntries();
    /// Sends the analytics event of a language change with the new code; unset sends nothing.
    std::function<void(const std::string& language)> logLanguageChange;

    explicit LocalisationManager(std::string localisationsFile, LocalisationServices services = LocalisationServices::fromApp());
    /// The packaged table's text; empty (and an error logged) when it is missing.
    static std::string loadPackagedTable();

    void awake() override;
    void onDestroy() override;

    /// Parses the table and picks the language: the saved one, else the device's.
    void initialise();

    /// The current language's text, or the empty text when the key is absent.
    std::string getStringForKey(std::string_view key) const;
    const std::string& getCurrentLanguage() const { return currentLanguage; }
    std::string getCurrentLanguageUIString() const { return getStringForKey("language_ui"); }
    int getNumLanguages() const { return static_cast<int>(languages.size()); }
    /// Content path of the current language's flag; empty when it has none.
    std::string getCurrentLanguageFlag() const;
    const std::string& getFontPerLanguage(std::string_view language) const;

    /// Makes lang current when the table has it (otherwise the language stays), then saves the
    /// current language and takes its texts.
    void setLanguage(const std::string& lang, bool shouldLog = true);
    /// The next language in table order, wrapping from the last to the first.
    void switchNextLanguage(bool shouldLog = true);
    void setLanguageFromSystemLanguage();
    /// Downloads the table from STRINGS_URL and, when it arrives and parses, replaces
    /// localisationsDict; the current texts change from the next language switch on.
    void loadRemoteStrings();

    /// The table's code for a device language and country ("ko" -> "ko", "zh" + "TW" -> "zh_TW");
    /// "en" for languages the game does not offer.
    static std::string codeForDeviceLanguage(std::string_view language, std::string_view country);
    static std::vector<FontEntry> standardFontEntries();
    static std::vector<FlagEntry> standardFlagEntries();

private:
    void takeLanguage(bool shouldLog);

    LocalisationServices services_;
};

} // namespace plonk
