/*
 * Turns CSV translation text into a key-to-text map for the current language. Text passes through
 * readTable, which checks it whole before any member changes; the languages and texts are then
 * stored, a language is picked, and takeLanguage saves it and rebuilds currentDict. currentDict is
 * a copy of one entry of localisationsDict, so replacing the dictionary must be followed by a
 * refresh. awake runs the packaged table first and the download second, because the download is
 * checked against the languages already in use.
 */
#include "localisation/LocalisationManager.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "data/GameSettings.h"
#include "data/JsonRead.h"
#include "engine/App.h"
#include "engine/DeviceInfo.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "localisation/LanguageEvents.h"

namespace plonk {
namespace {

bool isLanguageCode(std::string_view code) {
    if (code.empty() || code.size() > 16) return false;
    // unsigned char matters: std::isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (unsigned char c : code)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

} // namespace

LocalisationServices LocalisationServices::fromApp() {
    LocalisationServices s;
    // Without a running application both pointers stay null and the language stays "en", so the
    // methods test each pointer before using it.
    if (engine::App* app = engine::App::current()) {
        s.preferences = &app->preferences();
        s.http = &app->http();
        engine::DeviceInfo device = engine::DeviceInfo::collect(app->preferences());
        s.deviceLanguage = device.language;
        s.deviceCountry = device.country;
    }
    return s;
}

LocalisationManager::LocalisationManager(std::string file, LocalisationServices services)
    : localisationsFile(std::move(file)), services_(std::move(services)) {}

std::string LocalisationManager::loadPackagedTable() { return engine::Resources::loadText(PACKAGED_TABLE).value_or(""); }

std::string LocalisationManager::STRINGS_URL() { return GameSettings::shared().translationTableUrl; }

void LocalisationManager::awake() {
    // A later instance stops here, before it could save a language or start a second download.
    if (!engine::claimSingleton(instance, this)) return;
    initialise();
    loadRemoteStrings();
}

void LocalisationManager::onDestroy() {
    // A duplicate being destroyed must not clear the pointer to the instance in use.
    if (instance == this) instance = nullptr;
}

void LocalisationManager::initialise() {
    std::string problem;
    std::optional<TranslationTable> table = readTable(localisationsFile, {}, problem);
    if (!table) {
        engine::Log::error(localisationsFileName + ": " + problem +
                           (languages.empty() ? "; labels show their designed text or their key" : "; the table in use stays"));
        return;
    }
    // Both members must be filled before the choice: setLanguage searches languages, and
    // refreshCurrentDict reads localisationsDict.
    languages = std::move(table->languages);
    localisationsDict = std::move(table->texts);
    chooseStartLanguage();
}

void LocalisationManager::chooseStartLanguage() {
    if (services_.preferences && services_.preferences->hasKey(CURRENT_LANGUAGE_KEY))
        setLanguage(services_.preferences->getString(CURRENT_LANGUAGE_KEY), false);
    else
        setLanguageFromSystemLanguage();
}

std::string LocalisationManager::getStringForKey(std::string_view key) const {
    // An absent key and a key whose text is empty give the caller the same empty string.
    auto it = currentDict.find(std::string(key));
    return it == currentDict.end() ? std::string() : it->second;
}

std::string LocalisationManager::getCurrentLanguageFlag() const {
    for (const FlagEntry& e : flagEntries)
        if (e.language == currentLanguage) return e.flag;
    return {};
}

// The result refers into fontEntries or defaultFont, so it lasts only while those are unchanged.
const std::string& LocalisationManager::getFontPerLanguage(std::string_view language) const {
    for (const FontEntry& e : fontEntries)
        if (e.language == language) return e.font;
    return defaultFont;
}

// An unknown code leaves name and index as they were, but takeLanguage still runs and saves the
// language that stayed.
void LocalisationManager::setLanguage(const std::string& lang, bool shouldLog) {
    auto it = std::find(languages.begin(), languages.end(), lang);
    if (it != languages.end()) {
        currentLanguage = lang;
        currentLanguageIndex = static_cast<int>(it - languages.begin());
    }
    takeLanguage(shouldLog);
}

void LocalisationManager::switchNextLanguage(bool shouldLog) {
    if (languages.empty()) return;
    // With three languages, index 2 becomes 3 % 3 = 0. The empty check above also prevents a
    // modulo by zero.
    currentLanguageIndex = (currentLanguageIndex + 1) % static_cast<int>(languages.size());
    currentLanguage = languages[currentLanguageIndex];
    takeLanguage(shouldLog);
}

// Shared last step of setting and cycling the language. It raises no language-changed event,
// unlike the download.
void LocalisationManager::takeLanguage(bool shouldLog) {
    if (services_.preferences) {
        services_.preferences->setString(CURRENT_LANGUAGE_KEY, currentLanguage);
        services_.preferences->flush();
    }
    refreshCurrentDict();
    // Calling an empty std::function throws, hence the second test.
    if (shouldLog && logLanguageChange) logLanguageChange(currentLanguage);
}

void LocalisationManager::refreshCurrentDict() {
    auto dict = localisationsDict.find(currentLanguage);
    // A language without an entry gets an empty map, so every lookup then returns the empty
    // string.
    currentDict = dict == localisationsDict.end() ? LanguageStrings{} : dict->second;
}

void LocalisationManager::setLanguageFromSystemLanguage() {
    setLanguage(codeForDeviceLanguage(services_.deviceLanguage, services_.deviceCountry), false);
}

void LocalisationManager::loadRemoteStrings() {
    const std::string url = STRINGS_URL();
    // No address: the packaged table is the only one (the settings say so once per run).
    if (url.empty()) return;
    auto failed = [url](const std::string& why) {
        engine::Log::warning("Failed loading translations strings from " + url + ": " + why);
    };
    // The setting refuses such addresses already; the field can still be written directly.
    if (!GameSettings::isAllowedFetchAddress(url)) {
        failed("refused address (needs https://, or http:// to a loopback address)");
        return;
    }
    if (!services_.http) {
        failed("no HTTP client");
        return;
    }
    // The address and the failure logger are captured by value because the reply can arrive after
    // this method has returned.
    services_.http->get(url, [this, url, failed](const engine::HttpResult& result) {
        if (!result.ok) {
            failed(result.error);
            return;
        }
        // The language list is not rebuilt, so the download must have texts for each language the
        // button cycles through; otherwise one of them would lose every text.
        std::string problem;
        std::optional<TranslationTable> table = readTable(result.body, languages, problem);
        if (!table) {
            failed(problem);
            return;
        }
        localisationsDict = std::move(table->texts);
        if (languages.empty()) {
            // The packaged table was unusable: the download stands in for it.
            languages = std::move(table->languages);
            chooseStartLanguage();
        } else {
            // Name and index stay valid because the old list is kept: cycling follows its order
            // even if the download orders its columns differently, and extra languages in the
            // download cannot be selected.
            refreshCurrentDict();
        }
        engine::Log::info("Using loaded translations string from " + url);
        // Raised last, so handlers that look up their keys already find the new texts.
        LanguageEvents::OnLanguageChanged();
    }, GameSettings::shared().downloadOptions(lifetime()));
}

std::optional<TranslationTable> LocalisationManager::readTable(std::string_view csvText,
                                                              const std::vector<std::string>& requiredLanguages,
                                                              std::string& problem) {
    // The loop over requiredLanguages treats a non-empty problem as failure, so text left by the
    // caller would reject a good table.
    problem.clear();
    // Text is drawn as C strings: whatever follows a NUL would silently vanish from a label.
    if (csvText.find('\0') != std::string_view::npos) {
        problem = "holds a NUL byte";
        return std::nullopt;
    }
    TranslationTable table;
    table.languages = CSVParser::getLanguages(csvText);
    if (table.languages.empty()) {
        problem = csvText.empty() ? "empty table" : "no language columns";
        return std::nullopt;
    }
    // The views point into table.languages, which must not change while seen is in use.
    std::set<std::string_view> seen;
    for (const std::string& code : table.languages) {
        if (!isLanguageCode(code)) {
            problem = quotedName(code.substr(0, 40)) + " is not a language code";
            return std::nullopt;
        }
        // A header "key,en,fr,en" is refused at the second "en"; otherwise both columns would fill
        // the same map and the later one would overwrite the earlier.
        if (!seen.insert(code).second) {
            problem = "language " + quotedName(code) + " appears twice";
            return std::nullopt;
        }
    }
    table.texts = CSVParser::getLocalisationDictionary(csvText);
    auto hasText = [&](const std::string& code) {
        const LanguageStrings& texts = table.texts[code];
        return std::any_of(texts.begin(), texts.end(), [](const auto& t) { return !t.second.empty(); });
    };
    // One language with text is enough here; empty columns matter only for codes in
    // requiredLanguages.
    if (std::none_of(table.languages.begin(), table.languages.end(), hasText)) {
        problem = "no texts";
        return std::nullopt;
    }
    for (const std::string& code : requiredLanguages) {
        // The column test comes first because hasText uses operator[], which would add an empty
        // entry for a code the header lacks.
        if (!seen.count(code)) problem = "no column for " + quotedName(code);
        else if (!hasText(code)) problem = "no texts for " + quotedName(code);
        if (!problem.empty()) return std::nullopt;
    }
    return table;
}

std::string LocalisationManager::codeForDeviceLanguage(std::string_view language, std::string_view country) {
    static const std::pair<const char*, const char*> CODES[] = {
        {"ar", "ar"}, {"fr", "fr"}, {"de", "de"}, {"id", "bi"}, {"in", "bi"}, {"it", "it"},
        {"ja", "jp"}, {"ko", "ko"}, {"pt", "pt-PT"}, {"ru", "ru"}, {"es", "es"}, {"sv", "se"},
        {"th", "th"}, {"tr", "tr"}, {"vi", "vi"},
    };
    // "zh" with "HK" gives "zh_TW"; "zh" with any other country, or none, gives "zh_CN".
    if (language == "zh") return country == "TW" || country == "HK" || country == "MO" ? "zh_TW" : "zh_CN";
    // The match is exact, so a tag with a region such as "pt-BR" would fall through to "en". Table
    // codes can differ from device codes: "sv" becomes "se".
    for (auto& [device, code] : CODES)
        if (language == device) return code;
    return "en";
}

std::vector<FontEntry> LocalisationManager::standardFontEntries() {
    // Names of the faces the application registers with the renderer; other languages use the default.
    return {{"ar", "ar"}, {"th", "th"}, {"jp", "ja"}, {"ko", "ko"}, {"zh_CN", "zh"}, {"zh_TW", "zh-TW"}};
}

std::vector<FlagEntry> LocalisationManager::standardFlagEntries() {
    std::vector<FlagEntry> flags;
    // These are table codes, not device codes: "jp" yields "Art/Flags/jp.svg". A language missing
    // here has an empty flag path.
    for (const char* code : {"en", "ar", "fr", "de", "bi", "it", "jp", "ko", "pt-PT", "ru", "es", "se", "th", "tr",
                             "vi", "zh_CN", "zh_TW"})
        flags.push_back({code, std::string("Art/Flags/") + code + ".svg"});
    return flags;
}

} // namespace plonk
