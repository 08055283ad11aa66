// Shows, in free-style drawing, whether the touch starts at a point where a line may begin: one
// sprite for a valid start and another for an invalid one, at a game-area position of the field.
#pragma once

#include <string>

#include "engine/Drawables.h"
#include "playfield/FieldView.h"

namespace plonk {

class TouchStatusMarker : public engine::Component {
public:
    explicit TouchStatusMarker(FieldLayout layout = {}) : layout_(layout) {}

    std::string correctSprite = "Art/Field/TouchValid.svg";
    std::string incorrectSprite = "Art/Field/TouchInvalid.svg";
    /// Canvas units.
    engine::Vec2 size{96, 96};
    int order = 40;
    bool currentlyCorrect = false;

    void awake() override;
    /// `rectPos` is a game-area position.
    void show(bool isCorrect, engine::Vec2 rectPos);
    void hide();
    bool isShown() const { return image_ && image_->enabled(); }
    const engine::ImageRenderer* image() const { return image_; }

private:
    engine::ImageRenderer& ensureImage();
    FieldLayout layout_;
    engine::ImageRenderer* image_ = nullptr;
};

} // namespace plonk
