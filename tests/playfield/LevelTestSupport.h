// A level scene without an app: the play-field controller over a real mask and border, the drawn
// line with the shipped hero figures, the level controller, and small enemies on the real enemy
// base. Frames run on an installed clock with a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "enemies/EntitiesFactory.h"
#include "data/LevelLoadingInfoCache.h"
#include "playfield/EnemyControllerBase.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "level/GameController.h"
#include "playfield/GlobalGameEvents.h"
#include "playfield/EdgeController.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"
#include "playfield/PlayerLineController.h"
#include "playfield/ScoreFloater.h"
#include "progress/UserSaveData.h"

namespace plonk::testing {

/// An enemy that stays where it is put and counts what the play field tells it.
class ProbeEnemy : public EnemyControllerBase {
public:
    int hits = 0;
    int gridChanges = 0;
    int moves = 0;
    void move() override { ++moves; }
    void handleEnemyHit() override { ++hits; }
    void handleGridChange() override { ++gridChanges; }
};

class LevelFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content = new ShippedContent();
        // Pop-ups come from the shared library; a bare text stands in for the animated one.
        engine::TemplateLibrary& shared = engine::TemplateLibrary::shared();
        if (!shared.has(ScoreFloater::TEMPLATE))
            for (const std::string& e : shared.addFromText(
                     R"({"name": "FloatingScore", "children": [{"name": "label", "components": [{"type": "Text", "text": "0"}]}]})",
                     "pop-up stand-in"))
                ADD_FAILURE() << e;
    }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }

    void SetUp() override {
        LevelLoadingInfoCache::resetToInitialValues();
        UserSaveData::androidData.clear();
        GlobalGameEvents::clearAllGameEvents();
        engine::FrameClock::install(&clock);
        mask.edge = &edge;

        // The enemies come first, as in the level scene: they leave before the controllers do.
        engine::Node& root = scene.root();
        enemiesNode = &root.createChild("enemies");
        popUps = &root.createChild("pop-ups");
        line = &root.createChild("line").addComponent<PlayerLineController>(*content->templates, FieldLayout{},
                                                                               content->animations.find("Shield"));
        engine::Node& gameNode = root.createChild("game");
        area = &gameNode.addComponent<GameAreaManager>();
        area->world.mask = &mask;
        area->playerLine = line;
        area->enemiesContainer = enemiesNode;
        game = &gameNode.addComponent<GameController>();
        game->gameAreaManager = area;
        area->world.flow = game;
        area->world.spawner = &EntitiesFactory::spawner();
        game->modalTopOfGame = popUps;
        game->currentLevel.goalFillRate = 80;
        // Start index 6: the middle of the bottom edge, (450, 0).
        area->init(6);
    }

    void TearDown() override {
        scene.destroyAll();
        engine::FrameClock::install(nullptr);
        GlobalGameEvents::clearAllGameEvents();
    }

    /// The level loaded again on the same play field, the character standing at (450, 0).
    void freshLevel() {
        area->init(6);
        area->playerUpdateTimer = 0.0f;
        area->isMoving = area->hasStartedDrawing = false;
        area->currentSwipeDir = SwipeControl::SD_TOUCH;
    }

    /// One frame of the play field lasting `dt` seconds.
    void frame(float dt) {
        clock.setFixedDeltaTime(dt);
        clock.advance(dt);
        area->update();
    }
    /// `n` frames of exactly one step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) frame(area->playerUpdateTick);
    }

    ProbeEnemy& addEnemy(engine::Vec2 at, float radius = 20.0f, const std::string& id = "Probe") {
        auto& e = enemiesNode->createChild(id).addComponent<ProbeEnemy>();
        e.playField = area;
        e.enemyID = id;
        e.colliderRadius = radius;
        e.setRectPosition(at);
        area->enemies.push_back(&e);
        return e;
    }

    /// A line being drawn, the character standing still at its tip.
    void drawing(const std::vector<engine::Vec2>& points) {
        area->linePoints = points;
        area->lineTip = points.back();
        area->hasStartedDrawing = area->isMoving = true;
        area->currentSwipeDir = SwipeControl::SD_TOUCH;
        line->setPoints(points);
    }

    void capture(const std::vector<engine::Vec2>& points) {
        area->linePoints = points;
        area->finaliseDrawing();
    }

    std::vector<std::string> popUpTexts() const {
        std::vector<ScoreFloater*> floaters;
        popUps->getComponentsInChildren(floaters);
        std::vector<std::string> texts;
        for (const ScoreFloater* f : floaters) texts.push_back(f->text());
        return texts;
    }

    static inline ShippedContent* content = nullptr;
    engine::FrameClock clock;
    EdgeController edge;
    MaskImage mask;
    engine::Scene scene{"level"};
    engine::Node* enemiesNode = nullptr;
    engine::Node* popUps = nullptr;
    PlayerLineController* line = nullptr;
    GameAreaManager* area = nullptr;
    GameController* game = nullptr;
};

} // namespace plonk::testing
