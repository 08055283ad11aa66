// The fire pit: stands still and fires a ring of fireballs every few seconds, each ring turned a
// little further than the last. Unlike the other obstacles it touches the line anywhere along it.
#pragma once

#include <string>
#include <vector>

#include "playfield/EnemyControllerBase.h"

namespace plonk {

class FireballController;

class FireObstacleController : public ObstacleController {
public:
    /// Template with a FireballController (per template).
    std::string fireballPrefab = "Fireball";
    /// Seconds between rings.
    float shootingTime = 4.0f;
    /// Fireballs per ring.
    int projectileAmount = 4;
    /// A fireball's velocity before it is turned to its place in the ring, game-area units per
    /// second; "projectileSpeed" sets x, y stays the template's.
    engine::Vec2 projectileSpeed{250.0f, 0.0f};
    /// Degrees of the first ring's first fireball, counter-clockwise from +x.
    float angleOffset = 0.0f;
    /// Degrees each ring turns from the last.
    float angleIncrement = 0.0f;
    /// Unused by the behaviour; the roster owns the fireballs.
    std::vector<FireballController*> fireballs;
    float internalCounter = 0.0f;
    float currentBaseAngle = 0.0f;

    void populateFromJSON(const nlohmann::json& json) override;
    void init() override;
    void move() override;
    bool checkCollisionPlayer(const std::vector<engine::Vec2>& mGridEdges) override {
        return EnemyControllerBase::checkCollisionPlayer(mGridEdges);
    }
    void shootFireballs();
    /// Degrees between neighbours of a ring: 360 divided by the count in whole degrees (0 for an
    /// empty ring).
    static int angleStep(int amount) { return amount > 0 ? 360 / amount : 0; }
};

} // namespace plonk
