// The one table of what a template can put on the play field: enemies, obstacles, bosses, and the
// trails, minions, pieces and projectiles they bring. A row is a kind: the component type that
// templates name, the class it builds, and the reader of the fields that kind adds. The table
// applies the readers shared by a class's bases before the row's own, so the common template
// fields are read in one place: every enemy's by readEnemyTemplateFields, a boss's also by
// readBossTemplateFields. Template fields are read strictly (engine::FieldReader): a key that no
// reader takes is an error naming the file.
#pragma once

#include <typeindex>
#include <vector>

#include "engine/Templates.h"

namespace plonk {

class BossEnemyController;
class EnemyControllerBase;

/// One kind of the table.
struct EnemyKind {
    /// The component type templates name, "SlimeEnemyController".
    const char* componentType;
    /// The class a component of this type is.
    std::type_index type;
    /// Builds the component from its template object: the shared readers, then the kind's own.
    engine::ComponentFactory build;
};

/// Every kind, one row each.
const std::vector<EnemyKind>& enemyKinds();

/// Registers every kind of the table under its component type.
void registerEnemyKinds(engine::ComponentRegistry& registry = engine::ComponentRegistry::shared());

/// Reads the template fields every enemy has (those of EnemyControllerBase).
void readEnemyTemplateFields(EnemyControllerBase& e, engine::FieldReader& f);
/// Reads the template fields every boss has: the enemy fields, then the goal icon and whether the
/// boss projectile follows the boss.
void readBossTemplateFields(BossEnemyController& b, engine::FieldReader& f);

} // namespace plonk
