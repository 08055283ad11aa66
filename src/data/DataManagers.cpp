/*
 * Adds the two data managers to a node and returns the live instances, not the components just
 * added.
 */
#include "data/DataManagers.h"

#include "data/EpisodesManager.h"
#include "data/SystemDataManager.h"
#include "engine/Node.h"

namespace plonk {

DataManagers addPersistentDataManagers(engine::Node& node) {
    node.addComponent<EpisodesManager>();
    node.addComponent<SystemDataManager>();
    return {SystemDataManager::instance, EpisodesManager::instance};
}

} // namespace plonk
