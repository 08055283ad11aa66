/*
 * Puts the progress managers on one node, the autosave first because it loads the save data the
 * others read.
 */
#include "progress/ProgressManagers.h"

#include "engine/Node.h"
#include "progress/BoostersManager.h"
#include "progress/CurrencyManager.h"
#include "progress/ProgressSaver.h"

namespace plonk {

ProgressManagers addPersistentProgressManagers(engine::Node& node) {
    node.addComponent<ProgressAutosave>();
    node.addComponent<CurrencyManager>();
    auto& boosters = node.addComponent<BoostersManager>();
    // BoostersManager takes its instance only at its first frame, so until then the new component
    // is returned.
    return {ProgressAutosave::instance, CurrencyManager::instance, BoostersManager::instance ? BoostersManager::instance : &boosters};
}

} // namespace plonk
