/*
 * Builds the list of content names used by code, which checkContentReferences compares with the
 * loaded content at start. Sound and music names come from constants of the classes that own them,
 * so a changed constant changes the list with it. Many clip names are literals here and have to be
 * kept in step with the controllers by hand. Names that depend on a direction are gathered by
 * calling the functions that choose them, once for each input of interest. The finished table is
 * built on first use and shared from then on.
 */
#include "app/CodeContentNames.h"

#include "playfield/BlockObstacleController.h"
#include "enemies/BossAttackProjectile.h"
#include "enemies/BossMinions.h"
#include "enemies/EyeballEnemyController.h"
#include "enemies/MaggotEnemyController.h"
#include "enemies/MorpherEnemyController.h"
#include "enemies/NinjaBearEnemyController.h"
#include "enemies/RoyalSlimeEnemyController.h"
#include "enemies/SkullEnemyController.h"
#include "enemies/SpiderEnemyController.h"
#include "enemies/SpikeObstacleController.h"
#include "level/GameController.h"
#include "playfield/BouncyChunk.h"
#include "playfield/CharacterCursorController.h"
#include "playfield/GameAreaManager.h"
#include "playfield/HurtOverlay.h"
#include "playfield/PlayerLineController.h"
#include "playfield/ScoreFloater.h"
#include "progress/BoostersManager.h"
#include "screens/BoosterIntro.h"
#include "screens/ModalScreen.h"
#include "screens/menu/IntroHandler.h"

namespace app {
namespace {

using plonk::ClipOwner;
using plonk::CodeClips;

// Idle and Hurt, then one clip for each of the four swipe directions, as byDirection names it.
// Passing the naming function in lets one list serve both the face (getScaredAnimation) and the
// body (getMoveAnimation). Repeats are kept: if two directions shared a clip, it would be listed
// twice.
std::vector<std::string> characterClips(const char* (*byDirection)(plonk::CharacterCursorController::Direction)) {
    std::vector<std::string> clips{"Idle", "Hurt"};
    for (auto d : {plonk::SwipeControl::SD_UP, plonk::SwipeControl::SD_DOWN, plonk::SwipeControl::SD_LEFT, plonk::SwipeControl::SD_RIGHT})
        clips.push_back(byDirection(d));
    return clips;
}

// Asks rollStateFor about the eight directions around a point: three signs of vx times three of vy
// make nine pairs, and (0, 0) is skipped because it is no movement. Only these unit steps are
// tried, so a state returned solely for some other velocity would be missing from the list.
std::vector<std::string> eyeballRolls() {
    std::vector<std::string> clips;
    for (float vx : {-1.0f, 0.0f, 1.0f})
        for (float vy : {-1.0f, 0.0f, 1.0f})
            if (vx != 0.0f || vy != 0.0f) clips.push_back(plonk::EyeballEnemyController::rollStateFor(vx, vy));
    return clips;
}

// The numbered clips start at 0 and stop one short of SCORE_ANIMATIONS. If that were 3, the list
// would be TextFloater, ScoreFloater0, ScoreFloater1 and ScoreFloater2. Raising the constant
// therefore asks the content for a clip with the next number.
std::vector<std::string> scoreFloaterClips() {
    std::vector<std::string> clips{"TextFloater"};
    for (int i = 0; i < plonk::ScoreFloater::SCORE_ANIMATIONS; ++i) clips.push_back("ScoreFloater" + std::to_string(i));
    return clips;
}

// Fills the table row by row. A clip row gives the kind of owner, the owner's name and its clips;
// the Character rows leave the name empty. Where a row also has a number, it picks one Animator of
// the owner, as with 0 for a figure's face and 1 for its body.
plonk::CodeContentNames build() {
    using namespace plonk;
    CodeContentNames names;
    // A sound constant added to a class does not reach this list by itself. Until it is added
    // here, the check cannot report that its sound is missing.
    names.soundEffects = {
        GameAreaManager::START_MOVE_SFX_ID,
        GameAreaManager::CHANGE_DIRECTION_SFX_ID,
        GameAreaManager::DRAW_LINE_SFX_ID,
        GameAreaManager::ABORT_LINE_SFX_ID,
        GameAreaManager::COMPLETE_LINE_SFX_ID,
        GameAreaManager::TAKE_DAMAGE_SFX_ID,
        BouncyChunk::BOUNCE_SOUND,
        GameController::FINISH_LEVEL_SFX_ID,
        BossAttackProjectile::SHOT_SFX_ID,
        BossAttackProjectile::IMPACT_SFX_ID,
        EyeballEnemyController::BOUNCE_SFX_ID,
        ShurikenController::BOUNCE_SFX_ID,
        BlockObstacleController::DESTROY_SFX_ID,
        SpikeObstacleController::DESTROY_SFX_ID,
        SpiderEnemyController::SHOOT_WEB_SFX_ID,
        MorpherEnemyController::TELEPORT_SFX_ID,
        MaggotEnemyController::POO_SFX_ID,
        NinjaBearEnemyController::DISAPPEAR_SFX_ID,
        RoyalSlimeEnemyController::JUMP_SFX_ID,
        RoyalSlimeEnemyController::LAND_SFX_ID,
        SkullEnemyController::RELEASE_EYES_SFX_ID,
        BoostersManager::RUNNING_OUT_SFX_ID,
        BoostersManager::END_SFX_ID,
        BoosterIntro::FREE_STYLE_SFX_ID,
        BoosterIntro::SHIELD_SFX_ID,
        BoosterIntro::SLOWDOWN_SFX_ID,
    };
    // The constants of two classes: three level tunes from GameController and two from
    // IntroHandler. A further track needs its own entry, as with the sounds.
    names.musicTracks = {GameController::LEVEL_MUSIC_1, GameController::LEVEL_MUSIC_2, GameController::BOSS_MUSIC,
                         IntroHandler::MENU_TUNE, IntroHandler::INTRO_TUNE};
    // "DemoBadge" is a literal because buildDemoScene asks for it by the same literal; rename both
    // together.
    names.templates = {
        ScoreFloater::TEMPLATE,
        GameAreaManager::BOSS_PROJECTILE_TEMPLATE,
        CharacterCursorController::DEFAULT_PREFAB_ID,
        "DemoBadge",  // the Demo scene's
    };

    // Clips an enemy plays only when its visual has them (the common "Appear", "Move" and
    // "Death" of EnemyControllerBase) are optional and not listed.
    names.clips = {
        {ClipOwner::Set, ModalScreen::ANIMATION_SET,
         {"Appear", "GetReadyBanner", "Disappear", "DisappearDark", "LevelCompleteModalDisappear", "EpisodeCompleteModalDisappear"}},
        {ClipOwner::Set, BoosterIntro::ANIMATION_SET, {BoosterIntro::APPEAR}},
        {ClipOwner::Set, IntroHandler::ANIMATION_SET, {IntroHandler::INTRO_STATE, IntroHandler::IDLE_STATE}},
        {ClipOwner::Set, "Splash", {"Splash"}},
        {ClipOwner::Set, PlayerLineController::SHIELD_SET, {"ShieldAnimation", "ShieldAnimationDisappear"}},
        {ClipOwner::Set, HurtOverlay::SET, {HurtOverlay::CLIP}},
        {ClipOwner::Set, BouncyChunk::ANIMATION_SET, {BouncyChunk::BOUNCY_ANIMATION, BouncyChunk::BOSS_ANIMATION}},
        {ClipOwner::Set, "GalleryBlob", {"Hop"}},  // the GalleryMotion scene's
        {ClipOwner::Template, ScoreFloater::TEMPLATE, scoreFloaterClips(), 0},
        // A figure's first Animator is its face, the second its body.
        {ClipOwner::Character, "", characterClips(&CharacterCursorController::getScaredAnimation), 0},
        {ClipOwner::Character, "", characterClips(&CharacterCursorController::getMoveAnimation), 1},
        {ClipOwner::Component, "EyeballEnemyController", eyeballRolls(), 0, "shouldLookAtMovementDirection"},
        {ClipOwner::Component, "MaggotEnemyController",
         {"MoveE", "MoveN", "MoveS", "MoveW", "HurtE", "HurtN", "HurtS", "HurtW", "DieE", "DieN", "DieS", "DieW"}},
        // A body piece always faces south.
        {ClipOwner::Component, "MaggotBodyEnemyController", {"MoveS", "HurtS", "DieS"}},
        {ClipOwner::Component, "MothEnemyController", {"Birth", "Idle", "Hurt"}},
        {ClipOwner::Component, "MorpherEnemyController", {"PreMorph", "Morph", "Idle"}},
        {ClipOwner::Component, "NinjaBearEnemyController", {"Idle", "Attack", "Disappear", "Appear", "Hurt"}},
        {ClipOwner::Component, "PinkSlimeEnemyController", {"Idle", "Angry"}},
        {ClipOwner::Component, "RoyalSlimeEnemyController", {"Idle", "Jump", "Land", "Hurt"}},
        {ClipOwner::Component, "SkullEnemyController",
         {"IdleBothEyes", "IdleLeftEye", "IdleNoEyes", "FireBothEyes", "RespawnLeftEye", "RespawnRightEye", "TakeDamageBothEyes",
          "TakeDamageLeftEye", "TakeDamageNoEyes", "DieBothEyes", "DieLeftEye", "DieNoEyes"}},
        {ClipOwner::Component, "SkullEyeController", {"Move"}},
        {ClipOwner::Component, "SnakeEnemyController", {"Move"}},
        {ClipOwner::Component, "SnakeBodyEnemyController", {"Move"}},
        {ClipOwner::Component, "SparkEnemyController", {"Move", "Attack"}},
        {ClipOwner::Component, "SpiderQueenEnemyController", {"Idle", "Move", "LayEgg", "Hurt"}},
        {ClipOwner::Component, "SpiderEggController", {"Idle", "Hatch"}},
    };
    return names;
}

} // namespace

const plonk::CodeContentNames& codeContentNames() {
    // A function-local static is built on the first call, once even if threads race for it, and
    // lives until the process ends, so callers may keep the reference. Waiting for that call also
    // avoids depending on the order in which other source files set up their constants.
    static const plonk::CodeContentNames names = build();
    return names;
}

} // namespace app
