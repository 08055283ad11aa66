#include "localisation/LocalisationManager.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/DeviceInfo.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace plonk {

LocalisationServices LocalisationServices::fromApp() {
    LocalisationServices s;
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

void LocalisationManager::awake() {
    if (!engine::claimSingleton(instance, this)) return;
    initialise();
}

void LocalisationManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void LocalisationManager::initialise() {
    localisationsDict = CSVParser::getLocalisationDictionary(localisationsFile);
    languages = CSVParser::getLanguages(localisationsFile);
    if (services_.preferences && services_.preferences->hasKey(CURRENT_LANGUAGE_KEY))
        setLanguage(services_.preferences->getString(CURRENT_LANGUAGE_KEY), false);
    else
        setLanguageFromSystemLanguage();
}

std::string LocalisationManager::getStringForKey(std::string_view key) const {
    auto it = currentDict.find(std::string(key));
    return it == currentDict.end() ? std::string() : it->second;
}

std::string LocalisationManager::getCurrentLanguageFlag() const {
    for (const FlagEntry& e : flagEntries)
        if (e.language == currentLanguage) return e.flag;
    return {};
}

const std::string& LocalisationManager::getFontPerLanguage(std::string_view language) const {
    for (const FontEntry& e : fontEntries)
        if (e.language == language) return e.font;
    return defaultFont;
}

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
    currentLanguageIndex = (currentLanguageIndex + 1) % static_cast<int>(languages.size());
    currentLanguage = languages[currentLanguageIndex];
    takeLanguage(shouldLog);
}

void LocalisationManager::takeLanguage(bool shouldLog) {
    if (services_.preferences) {
        services_.preferences->setString(CURRENT_LANGUAGE_KEY, currentLanguage);
        services_.preferences->flush();
    }
    auto dict = localisationsDict.find(currentLanguage);
    currentDict = dict == localisationsDict.end() ? LanguageStrings{} : dict->second;
    if (shouldLog && logLanguageChange) logLanguageChange(currentLanguage);
}

void LocalisationManager::setLanguageFromSystemLanguage() {
    setLanguage(codeForDeviceLanguage(services_.deviceLanguage, services_.deviceCountry), false);
}

void LocalisationManager::loadRemoteStrings() {
    const std::string url = STRINGS_URL;
    auto failed = [url] { engine::Log::warning("Failed loading translations strings from " + url); };
    if (!services_.http) {
        failed();
        return;
    }
    engine::HttpRequestOptions options;
    options.owner = lifetime();
    services_.http->get(url, [this, url, failed](const engine::HttpResult& result) {
        // A page that is not a table (an error page served with 200) must not empty every text.
        LocalisationDictionary downloaded;
        if (result.ok) downloaded = CSVParser::getLocalisationDictionary(result.body);
        bool usable = std::any_of(downloaded.begin(), downloaded.end(), [](auto& l) { return !l.second.empty(); });
        if (!usable) {
            failed();
            return;
        }
        localisationsDict = std::move(downloaded);
        engine::Log::info("Using loaded translations string from " + url);
    }, options);
}

std::string LocalisationManager::codeForDeviceLanguage(std::string_view language, std::string_view country) {
    static const std::pair<const char*, const char*> CODES[] = {
        {"ar", "ar"}, {"fr", "fr"}, {"de", "de"}, {"id", "bi"}, {"in", "bi"}, {"it", "it"},
        {"ja", "jp"}, {"ko", "ko"}, {"pt", "pt-PT"}, {"ru", "ru"}, {"es", "es"}, {"sv", "se"},
        {"th", "th"}, {"tr", "tr"}, {"vi", "vi"},
    };
    if (language == "zh") return country == "TW" || country == "HK" || country == "MO" ? "zh_TW" : "zh_CN";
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
    for (const char* code : {"en", "ar", "fr", "de", "bi", "it", "jp", "ko", "pt-PT", "ru", "es", "se", "th", "tr",
                             "vi", "zh_CN", "zh_TW"})
        flags.push_back({code, std::string("Art/Flags/") + code + ".svg"});
    return flags;
}

} // namespace plonk
