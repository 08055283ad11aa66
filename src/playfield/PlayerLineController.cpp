/*
 * Turns a list of field points into a polyline, a cursor and a start marker, and shortens that
 * list step by step when the line is lost. The child nodes are built once, on whichever of awake,
 * init or setPoints comes first, and the other methods rely on them existing. setPoints is the
 * single place where the point list changes. update then either pins the cursor to the last point
 * or, while isRollingBack is set, removes points as frame time accumulates.
 */
#include "playfield/PlayerLineController.h"

#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Drawables.h"
#include "engine/FrameClock.h"
#include "engine/Renderer.h"

namespace plonk {

void LineRenderer::draw(engine::Renderer& r, const engine::WorldTransform& w) {
    // Cells along a straight run add nothing to the shape; keeping only the corners keeps the
    // geometry small for long lines.
    std::vector<engine::Vec2> canvas;
    canvas.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // The first and last points stay. An inner point is dropped when the cross product of its
        // two neighbouring steps is zero: (0,0), (10,0), (20,0) compares 0 with 0 and drops the
        // middle, while (0,0), (10,0), (10,10) compares 100 with 0 and keeps the corner.
        if (i > 0 && i + 1 < points.size()) {
            engine::Vec2 a = points[i - 1], b = points[i], c = points[i + 1];
            if ((b.x - a.x) * (c.y - b.y) == (b.y - a.y) * (c.x - b.x)) continue;
        }
        canvas.push_back(w.apply(layout_.toCanvas(points[i])));
    }
    float s = layout_.scale * w.scale.y;
    engine::Color outline = outlineColour, core = coreColour;
    outline.a *= w.alpha;
    core.a *= w.alpha;
    // The wider outline goes first so that the core covers its middle and leaves a rim on both
    // sides.
    r.drawPolyline(canvas, outlineWidth * s, outline);
    r.drawPolyline(canvas, coreWidth * s, core);
}

PlayerLineController::PlayerLineController(const engine::TemplateLibrary& heroPrefabs, FieldLayout layout,
                                           std::shared_ptr<const engine::AnimationSet> shieldSet)
    : heroPrefabs_(heroPrefabs), layout_(layout), shieldSet_(std::move(shieldSet)) {}

void PlayerLineController::awake() { build(); }

void PlayerLineController::build() {
    // gameLine_ doubles as the "already built" flag, so repeated calls add no second set of nodes.
    if (gameLine_) return;
    engine::Node& line = node().createChild("line");
    line.transform().depth = LINE_DEPTH;
    gameLine_ = &line.addComponent<LineRenderer>(layout_);

    startMarker_ = &node().createChild("startMarker");
    startMarker_->transform().depth = START_MARKER_DEPTH;
    auto& marker = startMarker_->addComponent<engine::ImageRenderer>();
    marker.image = START_MARKER_SPRITE;
    marker.size = {56, 56};
    startMarker_->setActive(false);

    cursorNode_ = &node().createChild("cursor");
    cursorNode_->transform().depth = CURSOR_DEPTH;
    gameCharacterCursor = &cursorNode_->addComponent<CharacterCursorController>(heroPrefabs_);

    // Behind the figure (further away) but still nearer than the enemies.
    invulnerabilityVFX_ = &cursorNode_->createChild("shield");
    invulnerabilityVFX_->transform().depth = 0.5f;
    // With neither a given set nor a running app the set stays null; the shield methods check
    // player() before using it.
    if (!shieldSet_) {
        if (engine::App* app = engine::App::current()) shieldSet_ = app->animations().find(SHIELD_SET);
    }
    shieldAnimator_ = &invulnerabilityVFX_->addComponent<engine::Animator>(shieldSet_);
    // deltaTime is looked up on each call, so a function assigned after the build still takes
    // effect.
    shieldAnimator_->deltaTime = [this] { return deltaTime ? deltaTime() : engine::FrameClock::current().deltaTime(); };
    invulnerabilityVFX_->setActive(false);
}

void PlayerLineController::init(ControlsSchemeType s, const std::string& prefabId, float gridCellSize, engine::Vec2 initialPosition) {
    build();
    setCursorShown(true);
    hideStartMarker();
    setPoints({});
    startMarker_->setActive(false);
    isRollingBack = false;
    timer = 0.0f;
    // Delay per point scales with cell size: at 25 it is 0.02 * 25 / 50 = 0.01 s, so points half
    // as far apart vanish twice as fast.
    rollbackDelay_ = rollbackDelayPerSegment * (gridCellSize / 50.0f);
    currentPosition = initialPosition;
    placeCursor(initialPosition);
    controlScheme_ = s;
    updateInvulnerabilityToggle();
    gameCharacterCursor->init(prefabId);
}

void PlayerLineController::switchToControl(ControlsSchemeType s) {
    controlScheme_ = s;
    hideStartMarker();
    // Crossy shows the character at the stored start position; under other schemes it stays hidden
    // until startLine or init shows it.
    if (s == ControlsSchemeType::Crossy) {
        placeCursor(currentPosition);
        setCursorShown(true);
    } else {
        setCursorShown(false);
    }
    updateInvulnerabilityToggle();
}

void PlayerLineController::updateInvulnerabilityToggle() {
    bool on = isInvulnerable && isInvulnerable();
    invulnerabilityVFX_->setActive(on);
    if (on && shieldAnimator_->player()) shieldAnimator_->player()->setAnimation(0, "ShieldAnimation", true);
}

void PlayerLineController::setInvulnerabilityRunningOut() {
    // Blinks until the booster ends and the toggle hides the shield.
    if (shieldAnimator_->player()) shieldAnimator_->player()->setAnimation(0, "ShieldAnimationDisappear", true);
}

void PlayerLineController::startLine() {
    setCursorShown(true);
    showStartMarker();
    isRollingBack = false;
}

void PlayerLineController::showStartMarker() {
    // Below two points the marker is left as it is, neither moved nor hidden.
    if (pointsCache.size() <= 1) return;
    startMarker_->transform().position = layout_.toCanvas(pointsCache.front());
    startMarker_->setActive(true);
}

void PlayerLineController::hideStartMarker() { startMarker_->setActive(false); }

void PlayerLineController::clearLine() {
    setPoints({});
    setCursorShown(false);
    hideStartMarker();
}

void PlayerLineController::setPoints(const std::vector<engine::Vec2>& points) {
    build();
    // The cache drives rollback and cursor placement, the renderer's copy the drawing, so both
    // must change together.
    pointsCache = points;
    gameLine_->points = points;
    if (!points.empty()) startMarker_->transform().position = layout_.toCanvas(points.front());
    startMarker_->setActive(!points.empty());
}

void PlayerLineController::rollback() {
    if (pointsCache.empty()) {
        isRollingBack = false;
        return;
    }
    isRollingBack = true;
    // A repeated call restarts the wait for the next point but restores none already removed.
    timer = 0.0f;
}

void PlayerLineController::setStartPointPos(engine::Vec2 p, bool showMarker) {
    // Following the line or rolling it back does not alter currentPosition. While a line exists,
    // the next update moves the cursor to its tip again.
    currentPosition = p;
    placeCursor(p);
    startMarker_->setActive(showMarker);
}

engine::Vec2 PlayerLineController::getCursorPosition() const { return layout_.toGameArea(cursorNode_->transform().position); }

void PlayerLineController::updateCursorAnimation(CursorAnimState animState, CharacterCursorController::Direction moveDir, float) {
    // Hurt overrides the requested state for as long as the rollback runs.
    gameCharacterCursor->updateAnimation(isRollingBack ? CursorAnimState::Hurt : animState, moveDir);
}

void PlayerLineController::placeAtLine() {
    // An empty line leaves the cursor where it was, so after a rollback it rests on the line's
    // first point.
    if (pointsCache.empty()) return;
    placeCursor(pointsCache.back());
    startMarker_->transform().position = layout_.toCanvas(pointsCache.front());
}

void PlayerLineController::placeCursor(engine::Vec2 gameAreaPos) { cursorNode_->transform().position = layout_.toCanvas(gameAreaPos); }

void PlayerLineController::setCursorShown(bool shown) { cursorNode_->setActive(shown); }

void PlayerLineController::update() {
    if (!isRollingBack) {
        placeAtLine();
        return;
    }
    timer += deltaTime ? deltaTime() : engine::FrameClock::current().deltaTime();
    // One long frame can remove several points: with a delay of 0.02 and a timer of 0.05, two go
    // and 0.01 carries over. A delay of zero or less clears the whole line in this update.
    while (isRollingBack && (timer > rollbackDelay_ || rollbackDelay_ <= 0.0f)) {
        timer -= rollbackDelay_;
        if (!pointsCache.empty()) {
            std::vector<engine::Vec2> shorter(pointsCache.begin(), pointsCache.end() - 1);
            setPoints(shorter);
            placeAtLine();
        }
        // Checked after the removal, so the rollback ends in the same pass as the last point, and
        // also ends if the line was emptied from elsewhere meanwhile.
        if (pointsCache.empty()) {
            isRollingBack = false;
            timer = 0.0f;
            hideStartMarker();
        }
    }
}

} // namespace plonk
