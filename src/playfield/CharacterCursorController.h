// The player's character: builds the figure of the player's level from its template and picks the
// animations of its two skeletons (the face, drawn over the body) from the movement state.
#pragma once

#include <string>

#include "engine/Node.h"
#include "playfield/SwipeControl.h"

namespace engine {
class Animator;
class TemplateLibrary;
}

namespace plonk {

enum class CursorAnimState { Idle = 0, Moving = 1, Scared = 2, Hurt = 3 };

class CharacterCursorController : public engine::Component {
public:
    using Direction = SwipeControl::SWIPE_DIRECTION;
    /// The figure of the first player level, also shown when a level's record names none.
    static constexpr const char* DEFAULT_PREFAB_ID = "Hero_0";

    /// Templates of the character figures, by the player level's "prefabId".
    explicit CharacterCursorController(const engine::TemplateLibrary& heroPrefabsArchive);

    /// Builds the figure named `prefabId` and starts it idle.
    void init(const std::string& prefabId);
    void updateAnimation(CursorAnimState animState, Direction moveDir = SwipeControl::SD_UP);

    static const char* getMoveAnimation(Direction d);
    static const char* getScaredAnimation(Direction d);

    /// Null until a figure with two skeletons has been spawned.
    engine::Animator* face() const { return face_; }
    engine::Animator* body() const { return body_; }
    engine::Node* hero() const { return hero_; }

private:
    void spawnHero(const std::string& prefabId);

    const engine::TemplateLibrary& heroPrefabsArchive_;
    engine::Node* hero_ = nullptr;
    engine::Animator* face_ = nullptr;
    engine::Animator* body_ = nullptr;
};

} // namespace plonk
