// A small play field for enemy tests: a scene with the level controller and the play field, a
// free 900 x 1350 mask with 10-texel cells, an enemies container and a fixed frame clock.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/LevelLoadingInfoCache.h"
#include "enemies/EntitiesFactory.h"
#include "enemies/EnemyKinds.h"
#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "level/GameController.h"
#include "playfield/GameAreaManager.h"
#include "playfield/MaskImage.h"

namespace plonk::testing {

class EnemyField : public ::testing::Test {
protected:
    static constexpr float DT = 1.0f / 60.0f;

    void SetUp() override {
        LevelLoadingInfoCache::resetToInitialValues();
        registerEnemyKinds();
        engine::FrameClock::install(&clock);
        clock.advance(DT);
        mask.init(10);
        engine::Node& game = scene.root().createChild("game");
        controller = &game.addComponent<GameController>();
        field = &game.addComponent<GameAreaManager>();
        controller->gameAreaManager = field;
        field->world.flow = controller;
        field->world.spawner = &EntitiesFactory::spawner();
        field->world.mask = &mask;
        container = &game.createChild("enemies");
        field->enemiesContainer = container;
    }
    void TearDown() override {
        scene.destroyAll();
        engine::FrameClock::install(nullptr);
    }

    /// An enemy of class T on the field at `pos`, with the keys applied and initialised.
    template <typename T>
    T& make(engine::Vec2 pos, const nlohmann::json& keys = nlohmann::json::object()) {
        T& e = container->createChild("enemy").addComponent<T>();
        e.playField = field;
        e.setRectPosition(pos);
        e.populateFromJSON(keys);
        e.init();
        field->enemies.push_back(&e);
        return e;
    }

    /// Adds a template to the shared library once per test run.
    static void defineTemplate(const std::string& name, const std::string& text) {
        if (!engine::TemplateLibrary::shared().has(name))
            for (const std::string& e : engine::TemplateLibrary::shared().addFromText(text, name + ".json")) ADD_FAILURE() << e;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(DT);
            field->moveEnemies();
        }
    }

    engine::FrameClock clock;
    MaskImage mask;
    engine::Scene scene{"EnemyField"};
    GameController* controller = nullptr;
    GameAreaManager* field = nullptr;
    engine::Node* container = nullptr;
};

} // namespace plonk::testing
