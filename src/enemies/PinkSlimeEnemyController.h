// The pink slime: a slime that flies into a rage when a green slime is caught. While berserk it
// runs faster, drops trails more often and, when its enemy data allows, may run diagonally; a
// rage ends after a few seconds without another green slime caught.
#pragma once

#include <string>

#include "enemies/SlimeControllerBase.h"

namespace plonk {

/// Its `speed` switches between the calm and the berserk speed; `sludgesSpawnInterval` and
/// `sludgesSpawnTimeVariation` are the calm ones.
class PinkSlimeEnemyController : public SlimeControllerBase {
public:
    static constexpr const char* GREEN_SLIME_ENEMY_ID = "SlimeEnemyGreen";

    /// Units per second while calm.
    float normalStateSpeed = 150.0f;
    /// Seconds between trail drops while berserk, before variation.
    float berserkSludgesSpawnInterval = 0.7f;
    float berserkSludgesSpawnTimeVariation = 0.4f;
    bool enableDiagonalMovementOnBerserk = false;
    /// Seconds a rage lasts after the last green slime caught.
    float berserkStateDuration = 2.0f;
    /// Units per second while berserk.
    float berserkStateSpeed = 400.0f;
    bool isBerserkState = false;
    float berserkStateCounter = 0.0f;

    ~PinkSlimeEnemyController() override;

    void init() override;
    void move() override;
    void populateFromJSON(const nlohmann::json& json) override;
    void handleDeath() override;
    void respawn() override;
    void onDestroy() override;

    /// A new heading: four-way, or eight-way while berserk with diagonals enabled.
    void randomiseSpeed() override;
    void onSlimeKilled(const std::string& killedEnemyId);
    void disableBerserkState();

protected:
    /// The berserk interval and variation while raging, else the calm ones.
    float nextSpawnTime() const override;
    /// A thrown pink slime swells from and lands at scale 1, whatever its scale before.
    float landingScale() const override { return 1.0f; }

private:
    void listenForKills();
    void stopListeningForKills();
    void playLooping(const std::string& state);

    engine::EventHandle killedHandle_ = 0;
};

} // namespace plonk
