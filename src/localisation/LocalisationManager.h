// The translation table and the player's language: loaded from the packaged table at creation,
// the language picked from the one saved last time or from the device's language, texts handed out
// by key, and the language cycled in table order by the language button. When the
// `translationTableUrl` setting names an address, a downloaded copy of the table replaces the
// packaged texts for this run as soon as it arrives.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/PreferenceKeys.h"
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

/// A translation table that passed the checks of LocalisationManager::readTable.
struct TranslationTable {
    /// Language codes in the header's column order.
    std::vector<std::string> languages;
    LocalisationDictionary texts;
};

/// Application-wide: the first instance stays for the whole run, later ones destroy themselves.
///
/// A table is taken whole or not at all: one that is empty or not a translation table (see
/// readTable) is refused with a log line naming where it came from, and the table in use stays.
/// Until some table has been taken, no language is chosen or saved, so a broken packaged table
/// cannot overwrite the player's saved choice.
class LocalisationManager : public engine::Component {
public:
    static inline LocalisationManager* instance = nullptr;
    /// Resource path of the packaged table.
    static constexpr const char* PACKAGED_TABLE = "Data/translations";
    /// Preferences key of the chosen language.
    static constexpr const char* CURRENT_LANGUAGE_KEY = PreferenceKeys::CURRENT_LANGUAGE;

    /// Address of the downloadable copy of the table: the `translationTableUrl` setting, empty
    /// when none is configured.
    static std::string STRINGS_URL();

    /// The packaged table's text (see loadPackagedTable).
    std::string localisationsFile;
    /// Where localisationsFile came from, for log lines.
    std::string localisationsFileName = PACKAGED_TABLE;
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

    /// Parses localisationsFile and picks the language: the saved one, else the device's. A table
    /// that readTable refuses is logged as an error and changes nothing.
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
    /// Downloads the table from STRINGS_URL (called at creation; nothing happens while the address
    /// is empty). A table that readTable accepts, with texts for every language of the table in
    /// use, replaces localisationsDict and the current language's texts, and the
    /// language-changed event is raised so every text field shows them. The language list is
    /// kept (or, when no table was usable yet, taken from the download with the start language
    /// chosen again). A refused address, a failed request (the settings' time-out, size cap and
    /// redirect rule apply) or an unusable table is logged as a warning and changes nothing.
    void loadRemoteStrings();

    /// Parses a table and checks it: no NUL byte; the header names at least one language, each a
    /// code of letters, digits, "-" and "_" and none twice; some language has a non-empty text;
    /// every code of `requiredLanguages` is a column with at least one non-empty text. None, with
    /// the reason in `problem`, when a check fails.
    static std::optional<TranslationTable> readTable(std::string_view csvText,
                                                     const std::vector<std::string>& requiredLanguages,
                                                     std::string& problem);

    /// The table's code for a device language and country ("ko" -> "ko", "zh" + "TW" -> "zh_TW");
    /// "en" for languages the game does not offer.
    static std::string codeForDeviceLanguage(std::string_view language, std::string_view country);
    static std::vector<FontEntry> standardFontEntries();
    static std::vector<FlagEntry> standardFlagEntries();

private:
    void takeLanguage(bool shouldLog);
    /// currentDict from localisationsDict for the current language.
    void refreshCurrentDict();
    void chooseStartLanguage();

    LocalisationServices services_;
};

} // namespace plonk
