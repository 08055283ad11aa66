// What the movement logic has decided, drawn: the player's line through the field, a marker at its
// start, the character on the border or at the line's tip, and the shield while the player cannot
// be hurt. Also plays out the rollback of a lost line, one point at a time from the tip back to
// the start. Positions given and returned are game-area positions (y up); the child nodes it
// builds are placed in canvas units through the field layout, under this node.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Node.h"
#include "playfield/CharacterCursorController.h"
#include "playfield/ControlsSchemeType.h"
#include "playfield/FieldView.h"

namespace engine {
class Animator;
class ImageRenderer;
class TemplateLibrary;
}

namespace plonk {

/// Draws a line of game-area points as a light core inside a dark outline, so it reads on any
/// free-area colour.
class LineRenderer : public engine::Component {
public:
    explicit LineRenderer(FieldLayout layout = {}) : layout_(layout) {}

    std::vector<engine::Vec2> points;
    /// Canvas units.
    float coreWidth = 12.0f;
    float outlineWidth = 22.0f;
    engine::Color coreColour{1.0f, 0.98f, 0.92f, 1.0f};
    engine::Color outlineColour{0.11f, 0.08f, 0.17f, 1.0f};
    int order = 0;

    bool isDrawable() const override { return !points.empty(); }
    int sortingOrder() const override { return order; }
    void draw(engine::Renderer& r, const engine::WorldTransform& w) override;

private:
    FieldLayout layout_;
};

class PlayerLineController : public engine::Component {
public:
    /// Depths of the line's parts; nearer than anything the field and its enemies use (depth 0
    /// and above), so the line, its start and the character always show above enemies.
    static constexpr float LINE_DEPTH = -20.0f;
    static constexpr float START_MARKER_DEPTH = -21.0f;
    static constexpr float CURSOR_DEPTH = -22.0f;
    static constexpr const char* SHIELD_SET = "Shield";
    static constexpr const char* START_MARKER_SPRITE = "Art/Field/StartMarker.svg";

    /// `shieldSet` null: the running app's "Shield" set.
    PlayerLineController(const engine::TemplateLibrary& heroPrefabs, FieldLayout layout,
                         std::shared_ptr<const engine::AnimationSet> shieldSet = nullptr);

    /// Seconds per removed point at a grid cell size of 50.
    float rollbackDelayPerSegment = 0.02f;
    /// Frame time of the rollback; the scaled frame time when empty.
    std::function<float()> deltaTime;
    /// Whether the Invulnerability booster runs; never when empty.
    std::function<bool()> isInvulnerable;

    /// Level start: the figure `prefabId` at `initialPosition`, rollback pace for the level's cell size.
    void init(ControlsSchemeType s, const std::string& prefabId, float gridCellSize, engine::Vec2 initialPosition);
    void switchToControl(ControlsSchemeType s);
    void updateInvulnerabilityToggle();
    void setInvulnerabilityRunningOut();
    void startLine();
    void showStartMarker();
    void hideStartMarker();
    void clearLine();
    void setPoints(const std::vector<engine::Vec2>& points);
    void onEnemyHit() { rollback(); }
    void onTouchReleased() { rollback(); }
    void rollback();
    void disappearImmediate() { setPoints({}); }
    void setStartPointPos(engine::Vec2 p, bool showStartMarker = true);
    engine::Vec2 getStartPointPos() const { return currentPosition; }
    engine::Vec2 getCursorPosition() const;
    void updateCursorAnimation(CursorAnimState animState, CharacterCursorController::Direction moveDir, float scaredAngleDeg = 0);

    void awake() override;
    void update() override;

    bool isRollingBack = false;
    const std::vector<engine::Vec2>& points() const { return pointsCache; }
    float rollbackDelay() const { return rollbackDelay_; }
    ControlsSchemeType controlScheme() const { return controlScheme_; }

    CharacterCursorController* cursor() const { return gameCharacterCursor; }
    engine::Node* cursorNode() const { return cursorNode_; }
    engine::Node* startMarker() const { return startMarker_; }
    engine::Node* invulnerabilityVFX() const { return invulnerabilityVFX_; }
    engine::Animator* shield() const { return shieldAnimator_; }
    LineRenderer* gameLine() const { return gameLine_; }

private:
    void build();
    void placeAtLine();
    void placeCursor(engine::Vec2 gameAreaPos);
    void setCursorShown(bool shown);

    const engine::TemplateLibrary& heroPrefabs_;
    FieldLayout layout_;
    std::shared_ptr<const engine::AnimationSet> shieldSet_;

    LineRenderer* gameLine_ = nullptr;
    engine::Node* invulnerabilityVFX_ = nullptr;
    engine::Animator* shieldAnimator_ = nullptr;
    std::vector<engine::Vec2> pointsCache;
    float rollbackDelay_ = 0.02f;
    CharacterCursorController* gameCharacterCursor = nullptr;
    engine::Node* cursorNode_ = nullptr;
    engine::Node* startMarker_ = nullptr;
    engine::Vec2 currentPosition;
    ControlsSchemeType controlScheme_ = ControlsSchemeType::Crossy;
    float timer = 0.0f;
};

} // namespace plonk
