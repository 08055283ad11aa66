/*
 * Turns the archive JSON files into lists and then into lookup maps. Archives::load() fills each
 * prefab or icon list and then calls init(), which builds the map that find() and iconFor()
 * search, so a list changed directly needs init() again before lookups see it. The archives are
 * static and shared, and each load() replaces their contents.
 */
#include "enemies/Archives.h"

#include <nlohmann/json.hpp>

#include "data/ArchiveFiles.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace plonk {

void PrefabsArchive::init() {
    prefabsDict.clear();
    for (const std::string& name : prefabs) prefabsDict[name] = name;
}

const std::string* PrefabsArchive::find(const std::string& name) const {
    auto it = prefabsDict.find(name);
    // Points into prefabsDict, so the result is valid only until the next init(), which clears the
    // map.
    return it == prefabsDict.end() ? nullptr : &it->second;
}

void EnemiesIconArchive::init() {
    iconsDict.clear();
    // Icons are listed in the order their files were read, so a later file replaces the art of an
    // enemy named earlier.
    for (const EnemyIcon& icon : icons) iconsDict[icon.enemyId] = icon.enemyIcon;
}

std::string EnemiesIconArchive::iconFor(const std::string& enemyId) const {
    auto it = iconsDict.find(enemyId);
    return it == iconsDict.end() ? std::string() : it->second;
}

namespace {

std::vector<std::string> archiveFiles(const std::string& name) {
    std::vector<std::string> files = archiveResources(engine::Resources::contentDirectory(), name);
    if (files.empty()) engine::Log::error("Resource not found: Archives/" + name);
    return files;
}

std::vector<std::string> readNames(const std::string& name) {
    std::vector<std::string> names;
    for (const std::string& resource : archiveFiles(name)) {
        auto text = engine::Resources::loadText(resource);
        if (!text) continue;
        // With exceptions turned off, broken text gives a discarded value, which is not an object
        // and so meets the same error as a wrong shape. Only this file is skipped; names from the
        // others are kept.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object() || !doc.contains("prefabs") || !doc["prefabs"].is_array()) {
            engine::Log::error(resource + ".json: expected {\"prefabs\": [names]}");
            continue;
        }
        for (const auto& n : doc["prefabs"])
            if (n.is_string()) names.push_back(n.get<std::string>());
    }
    return names;
}

} // namespace

void Archives::load() {
    enemies.prefabs = readNames("enemies");
    enemies.init();
    gridPatterns = readNames("grid_patterns");
    collectibles.prefabs = readNames("collectibles");
    collectibles.init();
    playerPrefabs.prefabs = readNames("player_prefabs");
    playerPrefabs.init();
    // The name lists above are assigned whole, but icons are appended one by one, so without this
    // a second load() would keep the old entries.
    enemiesIcons.icons.clear();
    for (const std::string& resource : archiveFiles("enemy_icons")) {
        auto text = engine::Resources::loadText(resource);
        if (!text) continue;
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object() && doc.contains("icons") && doc["icons"].is_object()) {
            for (auto it = doc["icons"].begin(); it != doc["icons"].end(); ++it)
                if (it.value().is_string()) enemiesIcons.icons.push_back({it.key(), it.value().get<std::string>()});
        } else {
            engine::Log::error(resource + ".json: expected {\"icons\": {enemyId: art}}");
        }
    }
    enemiesIcons.init();
}

} // namespace plonk
