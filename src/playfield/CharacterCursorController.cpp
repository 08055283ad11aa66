/*
 * Builds the character figure for a level and plays movement clips on its two skeletons. init
 * spawns the figure and then sets it idle; from there updateAnimation is driven with the current
 * state and direction. The two halves meet in face_ and body_: spawnHero clears them first and
 * sets them once both skeletons are found, so after a failed spawn updateAnimation returns without
 * doing anything.
 */
#include "playfield/CharacterCursorController.h"

#include <vector>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Templates.h"

namespace plonk {

CharacterCursorController::CharacterCursorController(const engine::TemplateLibrary& heroPrefabsArchive)
    : heroPrefabsArchive_(heroPrefabsArchive) {}

void CharacterCursorController::init(const std::string& prefabId) {
    spawnHero(prefabId);
    updateAnimation(CursorAnimState::Idle, SwipeControl::SD_UP);
}

void CharacterCursorController::spawnHero(const std::string& prefabId) {
    // A new level may bring another figure; the old one goes.
    if (hero_) hero_->destroy();
    // Cleared before the new template is tried, so an unknown id cannot leave pointers to the
    // destroyed figure or its skeletons.
    hero_ = nullptr;
    face_ = body_ = nullptr;
    hero_ = heroPrefabsArchive_.instantiate(prefabId, node());
    if (!hero_) return;
    hero_->transform().position = {0, 0};
    std::vector<engine::Animator*> skeletons;
    hero_->getComponentsInChildren(skeletons);
    if (skeletons.size() < 2) {
        engine::Log::error("Character figure " + prefabId + " needs a face and a body skeleton");
        return;
    }
    // Search order decides the roles: the first skeleton found is the face, the second the body,
    // and further ones are ignored.
    face_ = skeletons[0];
    body_ = skeletons[1];
}

const char* CharacterCursorController::getMoveAnimation(Direction d) {
    switch (d) {
    case SwipeControl::SD_UP: return "MoveN";
    case SwipeControl::SD_DOWN: return "MoveS";
    case SwipeControl::SD_LEFT: return "MoveW";
    case SwipeControl::SD_RIGHT: return "MoveE";
    default: return "MoveS";
    }
}

const char* CharacterCursorController::getScaredAnimation(Direction d) {
    switch (d) {
    case SwipeControl::SD_UP: return "ScaredN";
    case SwipeControl::SD_DOWN: return "ScaredS";
    case SwipeControl::SD_LEFT: return "ScaredW";
    case SwipeControl::SD_RIGHT: return "ScaredE";
    default: return "ScaredS";
    }
}

void CharacterCursorController::updateAnimation(CursorAnimState animState, Direction moveDir) {
    if (!face_ || !body_) return;
    const char* faceState = "Idle";
    const char* bodyState = "Idle";
    switch (animState) {
    case CursorAnimState::Idle: break;
    case CursorAnimState::Moving: bodyState = getMoveAnimation(moveDir); break;
    case CursorAnimState::Scared:
        // Fear shows on the face while the body keeps walking: SD_LEFT gives "ScaredW" on the face
        // and "MoveW" on the body.
        faceState = getScaredAnimation(moveDir);
        bodyState = getMoveAnimation(moveDir);
        break;
    case CursorAnimState::Hurt: faceState = bodyState = "Hurt"; break;
    }
    // Called every frame: the players restart a state only when its name changes.
    for (auto [animator, state] : {std::pair{face_, faceState}, std::pair{body_, bodyState}}) {
        if (engine::AnimationPlayer* p = animator->player()) {
            p->setLoop(true);
            p->setAnimationName(state);
        }
    }
}

} // namespace plonk
