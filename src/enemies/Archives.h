// Name-keyed archives of templates for the level scene: enemies (enemy, boss and obstacle
// templates), collectibles, the player's characters and the enemy icons of the summary screens.
// Each archive lists its template names in content/Archives/<archive>.json and in any
// content/Archives/<archive>_<part>.json, read in file-name order.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace plonk {

class PrefabsArchive {
public:
    /// Template names in array order.
    std::vector<std::string> prefabs;
    /// Name -> template name; a later entry of the same name replaces an earlier one.
    std::map<std::string, std::string> prefabsDict;

    void init();
    /// The template name for an archive name; none when absent.
    const std::string* find(const std::string& name) const;
};

class EnemiesIconArchive {
public:
    struct EnemyIcon {
        std::string enemyId;
        std::string enemyIcon; ///< content path of the icon art
    };
    std::vector<EnemyIcon> icons;
    std::map<std::string, std::string> iconsDict;

    void init();
    /// Empty when the enemy has no icon.
    std::string iconFor(const std::string& enemyId) const;
};

class Archives {
public:
    static inline PrefabsArchive enemies;
    static inline std::vector<std::string> gridPatterns;
    static inline PrefabsArchive collectibles;
    static inline PrefabsArchive playerPrefabs;
    static inline EnemiesIconArchive enemiesIcons;

    /// Reads content/Archives/*.json and initialises the archives in their order: enemies, grid
    /// patterns (published only), collectibles, player prefabs, enemy icons. A missing or
    /// malformed file leaves its archive empty and logs an error.
    static void load();
};

} // namespace plonk
