/*
 * Runs a boss made of a head that steers and a chain of body pieces that trail it. The head's
 * move() turns, steps and bounces the head, then drags each piece after the one in front, and
 * drops poo on a timer. Hits put head and pieces into their hurt states, and completion handlers
 * bring the crawl back. Defeat leads through killEnemy and a timed routine that kills the pieces
 * from last to first, then the head, and finally spawns the moth and hands the fight to it.
 */
#include "enemies/MaggotEnemyController.h"

#include "data/JsonRead.h"
#include "enemies/MothEnemyController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Rig.h"
#include "engine/Scene.h"
#include "playfield/LevelFlow.h"
#include "playfield/GameAreaManager.h"

namespace plonk {

using engine::Vec2;

// ---------------------------------------------------------------------------------------------
// Body pieces

void MaggotBodyEnemyController::init() {
    EnemyControllerBase::init();
    orientation = "S";
    isPlayingHurtAnimation = false;
}

void MaggotBodyEnemyController::playHurtAnimation() {
    engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr;
    // A hit during a running hurt clip is ignored, so at most one completion handler is registered
    // at a time and hurtHandle_ stays the one to remove.
    if (isPlayingHurtAnimation || !player || !player->hasAnimation("Hurt" + orientation)) return;
    hurtHandle_ = player->addCompletionHandler([this, player](const engine::TrackEntry&) {
        // The handler serves one clip only: left registered, it would also answer the end of later
        // clips and put the piece back to crawling.
        player->removeCompletionHandler(hurtHandle_);
        hurtHandle_ = 0;
        player->setAnimation(0, "Move" + orientation, true);
        isPlayingHurtAnimation = false;
    });
    player->setAnimation(0, "Hurt" + orientation, false);
    isPlayingHurtAnimation = true;
}

void MaggotBodyEnemyController::handleDeath() {
    // A pending hurt handler would take the end of the death clip for its own and start the crawl
    // again, so it goes first.
    if (hurtHandle_ && animator_ && animator_->player()) animator_->player()->removeCompletionHandler(hurtHandle_);
    hurtHandle_ = 0;
    deathAnimationName = "Die" + orientation;
    EnemyControllerBase::handleDeath();
}

void MaggotBodyEnemyController::follow(Vec2 target, float dt) {
    engine::AnchorFollow f;
    f.distance = followDistance;
    f.lag = followLag;
    setRectPosition(f.step(rectPosition_, target, dt));
}

// ---------------------------------------------------------------------------------------------
// Head

void MaggotEnemyController::populateFromJSON(const nlohmann::json& json) {
    BossEnemyController::populateFromJSON(json);
    if (auto v = jsonMemberFloat(json, "speed")) {
        speed = *v;
        // The maggot sets off to the right; without this key it never moves.
        speedX = speed;
        speedY = 0.0f;
    }
    if (auto v = jsonMemberFloat(json, "changeDirectionInterval")) changeDirectionInterval = *v;
    if (auto v = jsonMemberFloat(json, "pooAmountCap")) pooAmountCap = truncateToInt(*v);
    if (auto v = jsonMemberFloat(json, "pooSpawnInterval")) pooSpawnInterval = *v;
}

void MaggotEnemyController::init() {
    BossEnemyController::init();
    bodyPieces.clear();
    engine::Node* holder = node().findChild(bodyContainer);
    engine::Node* container = node().parent();
    if (holder) holder->getComponentsInChildren(bodyPieces);
    for (MaggotBodyEnemyController* piece : bodyPieces) {
        // A piece's template position is its canvas offset from the head (y down).
        Vec2 offset = piece->node().transform().position;
        if (container) piece->node().setParent(*container);
        piece->layout = layout;
        // Canvas y is flipped and the offset divided by the layout's scale: at scale 0.5 a piece
        // at (0, 30) starts at (0, -60) from the head.
        piece->setRectPosition(rectPosition_ + Vec2{offset.x, -offset.y} * (1.0f / layout.scale));
        piece->init();
    }
    isPlayingDamageAnimation = false;
    registerBossHandlers(true);
    poosAmount = 0;
    pooSpawnTimer = 0.0f;
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr) {
        // The hurt state plays once; its completion (or the next one) brings the crawl back.
        headCompletion_ = player->addCompletionHandler([this, player](const engine::TrackEntry&) {
            if (!isPlayingDamageAnimation) return;
            isPlayingDamageAnimation = false;
            player->setLoop(true);
        });
    }
    updateAnimation();
}

void MaggotEnemyController::move() {
    float dt = enemyDeltaTime();
    moveTimeCounter += dt;
    if (moveTimeCounter > changeDirectionInterval) {
        float vx = speedX, vy = speedY;
        // One component is zero on a four-axis walk, so both branches are quarter turns: (100, 0)
        // becomes (0, 100) by the swap or (0, -100) by the negated swap.
        if (random().range(0, 2) == 0) {
            speedX = vy;
            speedY = vx;
        } else {
            speedX = -vy;
            speedY = -vx;
        }
        moveTimeCounter = 0.0f;
    }
    Vec2 p = rectPosition_ + Vec2{speedX, speedY} * dt;
    // The step is already in p, so taking off two steps leaves the head one step behind where it
    // began: from x 200 at speed 100 and dt 0.1, p goes from 210 to 190.
    if (!isInsideAreaWithPadding(p)) {
        Vec2 old{speedX, speedY};
        speedX = -speedX;
        speedY = -speedY;
        moveTimeCounter -= 1.0f; // the next turn comes a second later
        p = p - old * (2.0f * dt);
    }
    setRectPosition(p);
    updateAnimation();
    zSort(0.0f);
    // Each piece follows the position the one in front has just reached, so the loop must run from
    // the head backwards and after the head has moved.
    Vec2 ahead = rectPosition_;
    for (size_t k = 0; k < bodyPieces.size(); ++k) {
        MaggotBodyEnemyController* piece = bodyPieces[k];
        piece->layout = layout;
        piece->follow(ahead, dt);
        piece->zSort(20.0f * static_cast<float>(k + 1));
        ahead = piece->getRectPosition();
    }
    pooSpawnTimer += dt;
    if (pooSpawnTimer > pooSpawnInterval) {
        // The timer restarts even when the cap blocks the drop, so a freed place is filled at the
        // next interval and not at once.
        pooSpawnTimer = 0.0f;
        spawnPoo();
    }
}

void MaggotEnemyController::spawnPoo() {
    if (poosAmount >= pooAmountCap) return;
    GameAreaManager* f = field();
    if (!f) return;
    Vec2 at = bodyPieces.empty() ? rectPosition_ : bodyPieces.front()->getRectPosition();
    // Only a poo that is really on the field counts toward the cap.
    if (!f->spawnEnemy(pooPrefab, at)) return;
    ++poosAmount;
    playSound(POO_SFX_ID);
}

void MaggotEnemyController::updateAnimation() {
    // The x direction is checked first; a maggot that does not move at all faces "S".
    if (speedX > 0.0f) orientation = "E";
    else if (speedX < 0.0f) orientation = "W";
    else if (speedY > 0.0f) orientation = "N";
    else orientation = "S";
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr) {
        std::string name = (isPlayingDamageAnimation ? "Hurt" : "Move") + orientation;
        if (player->hasAnimation(name)) player->setAnimationName(name);
    }
}

void MaggotEnemyController::onEnemyKilled(const std::string& killedEnemyId) {
    // Gives the place under the cap back; the id compared is the constant, not pooPrefab, so a
    // different poo template must still report this id.
    if (killedEnemyId == POO_ENEMY_ID) --poosAmount;
}

bool MaggotEnemyController::checkCollisionPlayer(const std::vector<Vec2>& mGridEdges) {
    // The pieces are not in the roster, so a line crossing the body is noticed only through this
    // loop.
    if (EnemyControllerBase::checkCollisionPlayer(mGridEdges)) return true;
    for (MaggotBodyEnemyController* piece : bodyPieces)
        if (piece->checkCollisionPlayer(mGridEdges)) return true;
    return false;
}

void MaggotEnemyController::onHit(float damage, float hpLeft) {
    // Looping is switched off so that the hurt clip can complete, and the flag is set before
    // updateAnimation(), which picks "Hurt" or "Move" by it.
    if (engine::AnimationPlayer* player = animator_ ? animator_->player() : nullptr) player->setLoop(false);
    isPlayingDamageAnimation = true;
    updateAnimation();
    for (MaggotBodyEnemyController* piece : bodyPieces) piece->playHurtAnimation();
    BossEnemyController::onHit(damage, hpLeft);
}

void MaggotEnemyController::onDefeated() {
    unregisterBossHandlers();
    if (GameAreaManager* f = field()) f->killEnemy(this);
}

void MaggotEnemyController::handleDeath() {
    unregisterBossHandlers();
    if (LevelFlow* level = levelFlow()) level->increaseScore(scoreValue);
    // The head counts as dead at once while the routine plays out the fall; the score is added
    // here, and finishDeath() only shows it.
    alive = false;
    node().scene().routines().start(killSequence(), lifetime());
}

engine::Routine MaggotEnemyController::killSequence() {
    // Counts down without letting the unsigned index wrap. The wait also follows the last piece
    // killed, so three pieces delay the head's own death clip by three seconds.
    for (size_t i = bodyPieces.size(); i-- > 0;) {
        bodyPieces[i]->handleDeath();
        co_await engine::WaitSeconds{1.0f};
    }
    // If the last hit's hurt clip is still pending, this handler would set the death clip looping.
    if (headCompletion_ && animator_ && animator_->player()) animator_->player()->removeCompletionHandler(headCompletion_);
    headCompletion_ = 0;
    deathAnimationName = "Die" + orientation;
    playOnce(deathAnimationName, [this] { finishDeath(); });
}

void MaggotEnemyController::finishDeath() {
    GameAreaManager* f = field();
    if (f && scoreValue > 0) f->spawnScore(rectPosition_, scoreValue);
    if (!deathEffectPrefab.empty()) playDeathEffect();
    unregisterAnimationHandlers();
    // Hidden before the moth hatches, so that the second phase finds the moth as the boss even
    // when its birth ends at once.
    setVisible(false);
    if (!f) return;
    // The cast gives null both when nothing was spawned and when the template is some other enemy,
    // and both end in the fallback below.
    auto* moth = mothPrefab.empty() ? nullptr : dynamic_cast<MothEnemyController*>(f->spawnEnemy(mothPrefab, rectPosition_));
    if (moth) {
        moth->playBirthAnimation();
        return;
    }
    // Without its second form the fight could never end: the beaten maggot wins the level.
    engine::Log::error("The maggot's second form \"" + mothPrefab + "\" is not a moth template; the boss fight ends here");
    if (LevelFlow* level = levelFlow()) level->bossTriggerLevelComplete();
}

} // namespace plonk
