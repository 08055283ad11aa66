// Plays and draws the capture animation of a BouncyChunk: runs the chunk's clips on an animation
// player, turns the clips' events into the chunk's entry points, and draws the chunk scaled and
// faded by the clip about the field's centre. In regular levels what is drawn is the episode
// picture seen through the chunk's cells; in boss levels the chunk's own cells.
#pragma once

#include <functional>
#include <memory>

#include "engine/AnimationPlayer.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "playfield/FieldView.h"

namespace plonk {

class BouncyChunk;

class BouncyChunkView : public engine::Component {
public:
    /// Wires the chunk's animation hooks to this view's player (the set holds the chunk clips).
    BouncyChunkView(BouncyChunk& chunk, std::shared_ptr<const engine::AnimationSet> clips, FieldLayout layout);

    /// Frame time of the animation; the scaled frame time by default.
    std::function<float()> deltaTime;
    int order = 0;

    engine::AnimationPlayer* player() { return player_.get(); }
    void update() override;
    bool isDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(engine::Renderer& r, const engine::WorldTransform& w) override;

private:
    void refreshComposite();

    BouncyChunk& chunk_;
    std::unique_ptr<engine::AnimationPlayer> player_;
    FieldLayout layout_;
    /// Regular levels: the picture where the chunk has cells, transparent elsewhere.
    engine::Texture composite_;
    engine::Texture chunkTexture_;
};

} // namespace plonk
