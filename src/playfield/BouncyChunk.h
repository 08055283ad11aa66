// The capture animation: the captured polygon's cells are drawn into a chunk texture that bounces
// (regular levels: it shows the picture through its cells) or flashes in the boss colour (boss
// levels). The chunk's animation clips call the entry points below; the captured area becomes
// visible in the mask only when the clip reaches cutChunkFromGameArea.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/PixelBuffer.h"
#include "geometry/MoveResult.h"
#include "data/FieldColourBuffers.h"

namespace plonk {

enum class FillAnimationType { GradualFill = 0, Bouncy = 1, Shine = 2 };

/// What the chunk needs from the scene around it. Every hook may be left empty.
class MaskImage;

struct BouncyChunkHooks {
    /// Plays the named state once, stopping every other state of the chunk's animation player.
    std::function<void(const std::string& state)> playAnimation;
    std::function<void()> stopAnimation;
    /// Plays a sound effect at a volume in [0, 1].
    std::function<void(const std::string& name, float volume)> playSound;
    /// The effects volume of the settings, in [0, 1].
    std::function<float()> effectsVolume;
    /// Raises the level's "move fill ended" event.
    std::function<void()> raiseMoveFillEnded;
};

class BouncyChunk {
public:
    /// The animation set whose clips drive the capture.
    static constexpr const char* ANIMATION_SET = "BouncyChunk";
    static constexpr const char* BOUNCY_ANIMATION = "BouncyChunkAnimation";
    static constexpr const char* BOSS_ANIMATION = "BossChunkAnimation";
    static constexpr const char* BOUNCE_SOUND = "ChunkBounce";

    using OnComplete = std::function<void(const VertexList&)>;

    BouncyChunkHooks hooks;
    /// Colour of the chunk's cells in boss levels (a scene setting).
    engine::Color32 bossColor{255, 255, 255, 255};
    /// Prepared cell arrays (their cell size is the level's); must be set before setup.
    const FieldColourBuffers* colourBuffers = nullptr;
    /// The episode picture the regular-level chunk shows through its cells; may be null. Set
    /// before setup, or later through setBackgroundPicture.
    const engine::PixelBuffer* backgroundPicture = nullptr;

    /// The field mask the chunk is cut from (its texture changes are applied when the cut shows).
    MaskImage* mask = nullptr;

    /// Once per level, after the mask's init. Texture memory of the same size is kept, so a
    /// chunk set up ahead (while the scene is built) costs little here.
    void setup(int w, int h, bool isBossStage);
    /// Shows `picture` through the cells from now on (a set-up regular level copies it at once).
    void setBackgroundPicture(const engine::PixelBuffer* picture);
    /// Starts the animation of a captured polygon. A chunk still animating is first cut and
    /// completed (its callback runs, but the fill-ended event is left to animations that end).
    void generateFromVertices(const VertexList& vertices, OnComplete onComplete = {});
    /// Makes the chunk texture transparent again; uploads.
    void Clear();

    // Entry points raised by the clips.
    void onChunkBounce(float volume);
    void cutChunkFromGameArea();
    void onChunkBounceEnded();
    void onChunkShineEnded();

    FillAnimationType animationType() const { return animationType_; }
    bool bouncing() const { return bouncing_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const VertexList& lastChunkCut() const { return lastChunkCut_; }
    /// Regular levels: the picture copy is shown and the chunk only masks it (its own texels are
    /// not drawn). Boss levels: the picture copy is hidden and the chunk is drawn itself.
    bool bgImageVisible() const { return animationType_ != FillAnimationType::Shine; }
    bool chunkIsStencil() const { return animationType_ != FillAnimationType::Shine; }
    /// The renderer uploads each texture's dirty rectangle and clears it (every write is an upload).
    engine::PixelBuffer& chunkTexture() { return chunkTexture_; }
    engine::PixelBuffer& bgTexture() { return bgTexture_; }
    const engine::PixelBuffer& chunkTexture() const { return chunkTexture_; }
    const engine::PixelBuffer& bgTexture() const { return bgTexture_; }

private:
    /// Sizes the picture texels to the chunk and fills them from the picture (regular levels).
    void copyBackgroundPicture();
    void endAnimation();
    void finishPending();

    FillAnimationType animationType_ = FillAnimationType::Bouncy;
    engine::PixelBuffer chunkTexture_;
    engine::PixelBuffer bgTexture_;
    int width_ = 0;
    int height_ = 0;
    bool bouncing_ = false;
    VertexList lastChunkCut_;
    OnComplete lastOnComplete_;
    ColourBlock cachedBossFloodFillColorArray_;
    ColourBlock fallbackBlack_;
    /// Texels of the chunk texture that are not transparent; Clear only rewrites these.
    engine::IntRect chunkDrawn_;
};

} // namespace plonk
