// Creation of the application-wide progress managers, for the application's first scene.
#pragma once

namespace engine {
class Node;
}

namespace plonk {

class BoostersManager;
class CurrencyManager;
class ProgressAutosave;

struct ProgressManagers {
    ProgressAutosave* autosave = nullptr;
    CurrencyManager* currency = nullptr;
    BoostersManager* boosters = nullptr;
};

/// Adds the autosave (which loads the save data from the store at once), the currency manager and
/// the boosters manager to `node`. Call before the other managers are created, so that none reads
/// progress before it is loaded. On a later call the new copies destroy themselves and the live
/// ones are returned (the boosters manager once its first frame has started).
ProgressManagers addPersistentProgressManagers(engine::Node& node);

} // namespace plonk
