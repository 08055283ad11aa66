// Creation of the application-wide data managers, for the application's first scene.
#pragma once

namespace engine {
class Node;
}

namespace plonk {

class EpisodesManager;
class SystemDataManager;

struct DataManagers {
    SystemDataManager* systemData = nullptr;
    EpisodesManager* episodes = nullptr;
};

/// Adds the episodes manager, then the configuration manager (whose start-up sequence hands over
/// to the episodes manager), to `node`. On a later call, when both already live, the new copies
/// destroy themselves and the live ones are returned. Set SystemDataManager::hooks and load the
/// GameSettings before calling.
DataManagers addPersistentDataManagers(engine::Node& node);

} // namespace plonk
