/*
 * Registers factories that build the first group of bosses, their pieces and their projectiles
 * from template fields. Each factory makes a component with its class defaults, lets a reader
 * overwrite them and hands ownership to the caller. Bosses go through readBossFields, other
 * enemies through readEnemyTemplateFields alone, and the boss projectile, which is no enemy,
 * through neither.
 */
#include "enemies/BossesA.h"

#include <memory>

#include "enemies/BossAttackProjectile.h"
#include "enemies/BossMinions.h"
#include "enemies/MaggotEnemyController.h"
#include "enemies/MothEnemyController.h"
#include "enemies/NinjaBearEnemyController.h"
#include "enemies/RoyalSlimeEnemyController.h"
#include "engine/Templates.h"

namespace plonk {
namespace {

// Reads what the bosses of this group share, on top of the common enemy fields. Each call passes
// the field's current value as the fallback, so a key the template leaves out keeps the class
// default.
void readBossFields(BossEnemyController& b, engine::FieldReader& f) {
    readEnemyTemplateFields(b, f);
    b.goalIconSprite = f.getReference(engine::ReferenceKind::Art, "goalIconSprite", b.goalIconSprite);
    b.shouldRedirectProjectile = f.getBool("shouldRedirectProjectile", b.shouldRedirectProjectile);
    // Caps the padding: a template asking for more than MAX_PADDING gets MAX_PADDING, while
    // smaller values pass unchanged.
    b.gameAreaMovementPadding = std::min(f.getFloat("gameAreaMovementPadding", b.gameAreaMovementPadding), BossEnemyController::MAX_PADDING);
}

template <typename T, typename Read>
void add(const char* type, Read read) {
    // The reader is captured by value because the registry keeps the factory after add has
    // returned. Nothing is read at registration; the fields are read each time the factory runs.
    engine::ComponentRegistry::shared().add(type, [read](engine::FieldReader& f) -> std::unique_ptr<engine::Component> {
        auto c = std::make_unique<T>();
        read(*c, f);
        return c;
    });
}

} // namespace

void registerBossesAEnemyTypes() {
    add<BossAttackProjectile>("BossAttackProjectile", [](BossAttackProjectile& p, engine::FieldReader& f) {
        p.attackEffectPrefab = f.getReference(engine::ReferenceKind::Template, "attackEffectPrefab", p.attackEffectPrefab);
        p.speed = f.getFloat("speed", p.speed);
    });
    // Body pieces are ordinary enemies, so they take the common fields and their follow settings
    // but no goal icon or projectile settings.
    add<MaggotBodyEnemyController>("MaggotBodyEnemyController", [](MaggotBodyEnemyController& b, engine::FieldReader& f) {
        readEnemyTemplateFields(b, f);
        b.followDistance = f.getFloat("followDistance", b.followDistance);
        b.followLag = f.getFloat("followLag", b.followLag);
    });
    add<MaggotEnemyController>("MaggotEnemyController", [](MaggotEnemyController& m, engine::FieldReader& f) {
        readBossFields(m, f);
        m.mothPrefab = f.getReference(engine::ReferenceKind::Template, "mothPrefab", m.mothPrefab);
        m.pooPrefab = f.getReference(engine::ReferenceKind::Template, "pooPrefab", m.pooPrefab);
        m.bodyPieceExplosionEffect = f.getReference(engine::ReferenceKind::Template, "bodyPieceExplosionEffect", m.bodyPieceExplosionEffect);
        // Read as a plain string, unlike the prefabs above, which are declared as references to
        // templates.
        m.bodyContainer = f.getString("bodyContainer", m.bodyContainer);
    });
    add<MothEnemyController>("MothEnemyController", [](MothEnemyController& m, engine::FieldReader& f) {
        readBossFields(m, f);
        m.flyEnemyPrefab = f.getReference(engine::ReferenceKind::Template, "flyEnemyPrefab", m.flyEnemyPrefab);
        m.flyEnemyId = f.getString("flyEnemyId", m.flyEnemyId);
        m.tickAngleRange = f.getFloat("tickAngleRange", m.tickAngleRange);
    });
    add<NinjaBearEnemyController>("NinjaBearEnemyController", [](NinjaBearEnemyController& b, engine::FieldReader& f) {
        readBossFields(b, f);
        b.shurikenPrefab = f.getReference(engine::ReferenceKind::Template, "shurikenPrefab", b.shurikenPrefab);
        b.warpCloudPrefab = f.getReference(engine::ReferenceKind::Template, "warpCloudPrefab", b.warpCloudPrefab);
        b.shadow = f.getString("shadow", b.shadow);
    });
    add<RoyalSlimeEnemyController>("RoyalSlimeEnemyController", [](RoyalSlimeEnemyController& r, engine::FieldReader& f) {
        readBossFields(r, f);
        r.slimeEnemyPrefab = f.getReference(engine::ReferenceKind::Template, "slimeEnemyPrefab", r.slimeEnemyPrefab);
    });
    // Only the switch for dying by time comes from the template; speed, angle and lifetime come
    // from the enemy data or from the boss that throws the star.
    add<ShurikenController>("ShurikenController", [](ShurikenController& s, engine::FieldReader& f) {
        readEnemyTemplateFields(s, f);
        s.shouldDieAfterTime = f.getBool("shouldDieAfterTime", s.shouldDieAfterTime);
    });
}

} // namespace plonk
