// A scene holding the two data managers, driven frame by frame with its own HTTP client.
#pragma once

#include "data/DataManagers.h"
#include "data/DataTestSupport.h"
#include "data/EpisodesManager.h"
#include "data/SystemDataManager.h"

namespace data_test {

struct TestGame {
    engine::Scene scene{"Test"};
    engine::HttpClient http;
    FrameDriver driver{scene, http};
    plonk::SystemDataManager* systemData = nullptr;
    plonk::EpisodesManager* episodes = nullptr;

    TestGame() {
        engine::Node& node = scene.root().createChild("Managers");
        episodes = &node.addComponent<plonk::EpisodesManager>(&http);
        systemData = &node.addComponent<plonk::SystemDataManager>(plonk::SystemDataServices{&http, nullptr});
    }
    ~TestGame() {
        http.cancelAll();
        scene.destroyAll();
    }
};

} // namespace data_test
