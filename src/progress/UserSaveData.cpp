#include "progress/UserSaveData.h"

namespace plonk {

int UserSaveData::getPref(const std::string& key) {
    auto it = androidData.find(key);
    return it == androidData.end() ? 0 : it->second;
}

void UserSaveData::setPref(const std::string& key, int value) { androidData[key] = value; }

int UserSaveData::getAmountForBooster(BoosterType type) {
    auto [it, inserted] = androidData.try_emplace(boosterTypeName(type), 3);
    return it->second;
}

void UserSaveData::setAmountForBooster(BoosterType type, int amount) { androidData[boosterTypeName(type)] = amount; }

std::string UserSaveData::episodeCompletedKey(int episodeIndex, TierLevel tier) {
    std::string key = "Episode_complete_" + std::to_string(episodeIndex);
    if (tier != TierLevel::Regular) key += "_" + std::to_string(tierNumber(tier));
    return key;
}

bool UserSaveData::isEpisodeCompleted(int episodeIndex, TierLevel tier) {
    auto [it, inserted] = androidData.try_emplace(episodeCompletedKey(episodeIndex, tier), 0);
    return it->second == 1;
}

void UserSaveData::markEpisodeCompleted(int episodeIndex, TierLevel tier) {
    androidData[episodeCompletedKey(episodeIndex, tier)] = 1;
}

} // namespace plonk
