/*
 * Sets up a line already drawn on a plain field, so the line, character and shield can be seen
 * without a level's logic. A fixed path is given to the line controller, and a small component
 * then feeds it an eastward step on each update in place of the movement logic. The rest is placed
 * around it: an enemy beneath the line, a score pop-up and a row of six figures.
 */
#include "app/LineDemoScene.h"

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Drawables.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "playfield/CharacterCursorController.h"
#include "playfield/PlayerLineController.h"
#include "playfield/ScoreFloater.h"

namespace app {
namespace {

constexpr float CELL = 10.0f;

/// Keeps the character stepping east, as the movement logic does while a line is drawn.
class StepEast : public engine::Component {
public:
    // The component is added to the node that holds the line controller, so the reference stays
    // good while that node lives.
    explicit StepEast(plonk::PlayerLineController& line) : line_(line) {}
    void update() override { line_.updateCursorAnimation(plonk::CursorAnimState::Moving, plonk::SwipeControl::SD_RIGHT); }

private:
    plonk::PlayerLineController& line_;
};

// The path starts at (150, 500), climbs 15 cells to (150, 650) and runs 25 cells right to (400,
// 650), which makes 41 points with the start.
std::vector<engine::Vec2> demoLine() {
    std::vector<engine::Vec2> points;
    engine::Vec2 p{150, 500};
    points.push_back(p);
    for (int i = 0; i < 15; ++i) points.push_back(p += engine::Vec2{0, CELL});
    for (int i = 0; i < 25; ++i) points.push_back(p += engine::Vec2{CELL, 0});
    return points;
}

} // namespace

void buildLineDemoScene(engine::Scene& scene) {
    engine::Node& root = scene.root();
    plonk::FieldLayout layout;

    engine::Node& field = root.createChild("field");
    field.transform().position = {540, 975};
    field.transform().depth = 10;
    auto& frame = field.addComponent<engine::RectRenderer>();
    // The frame is 12 larger than the area drawn over it in both directions, which leaves a rim 6
    // wide on each side.
    frame.size = {912, 1362};
    frame.color = {1.0f, 0.96f, 0.84f, 1};
    auto& freeArea = field.addComponent<engine::RectRenderer>();
    freeArea.size = {900, 1350};
    freeArea.color = {0.44f, 0.29f, 0.59f, 1};
    freeArea.order = 1;

    // An enemy under the line: the line and the character draw over it.
    engine::Node& enemy = root.createChild("enemy");
    // Field position (330, 650) is on the horizontal part of the path, so the line is sure to
    // cross the enemy.
    enemy.transform().position = layout.toCanvas({330, 650});
    auto& blob = enemy.addComponent<engine::ImageRenderer>();
    blob.image = "Art/Demo/plonk.svg";
    blob.size = {140, 140};

    engine::Node& lineNode = root.createChild("playerLine");
    auto& line = lineNode.addComponent<plonk::PlayerLineController>(engine::TemplateLibrary::shared(), layout);
    // Constant invulnerability keeps the shield on show.
    line.isInvulnerable = [] { return true; };
    std::vector<engine::Vec2> points = demoLine();
    // The controller is set up with the scheme, figure, cell size and first point before it
    // receives the path and starts the line.
    line.init(plonk::ControlsSchemeType::Crossy, plonk::CharacterCursorController::DEFAULT_PREFAB_ID, CELL, points.front());
    line.setPoints(points);
    line.startLine();
    lineNode.addComponent<StepEast>(line);

    // Spawning may return null, and the scene then goes without the pop-up.
    if (auto* pop = plonk::ScoreFloater::spawn(engine::TemplateLibrary::shared(), root, layout.toCanvas({620, 900})))
        pop->initScore(12500, true);

    // Every player level's figure, each in another state.
    const char* states[][2] = {{"Idle", "Idle"}, {"Idle", "MoveE"}, {"ScaredW", "MoveW"}, {"Hurt", "Hurt"}, {"Idle", "MoveS"}, {"Idle", "Idle"}};
    // The bound matches the rows of the table above, whose columns are face and body animation.
    // The slots run from x 100 to 980 in steps of 176.
    for (int i = 0; i < 6; ++i) {
        engine::Node& slot = root.createChild("figure" + std::to_string(i));
        slot.transform().position = {100.0f + 176.0f * static_cast<float>(i), 1790};
        auto& cursor = slot.addComponent<plonk::CharacterCursorController>(engine::TemplateLibrary::shared());
        cursor.init("Hero_" + std::to_string(i));
        // A figure whose face or body was not created is left as it is, since there is nothing to
        // animate.
        if (cursor.face() && cursor.body()) {
            cursor.face()->player()->setAnimation(0, states[i][0], true);
            cursor.body()->player()->setAnimation(0, states[i][1], true);
        }
    }

    engine::Node& title = root.createChild("title");
    title.transform().position = {540, 150};
    auto& t = title.addComponent<engine::TextRenderer>();
    t.text = "Line, character, shield";
    t.fontSize = 64;
}

} // namespace app
