/*
 * Ties a chunk to its animation player and draws the captured piece with the pose the player
 * gives. The chunk starts and stops clips through hooks set here, and clip events travel back to
 * the chunk's entry points. For a stencil chunk the cells and the picture are merged on the CPU
 * into a composite texture; otherwise the chunk texture is drawn directly.
 */
#include "playfield/BouncyChunkView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/FrameClock.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "playfield/BouncyChunk.h"

namespace plonk {

BouncyChunkView::BouncyChunkView(BouncyChunk& chunk, std::shared_ptr<const engine::AnimationSet> clips, FieldLayout layout)
    : chunk_(chunk), layout_(layout), composite_(chunk.width(), chunk.height()), chunkTexture_(chunk.chunkTexture()) {
    if (!clips) {
        engine::Log::error("The capture animation has no clips; captures show without it");
        return;
    }
    player_ = std::make_unique<engine::AnimationPlayer>(std::move(clips));
    // The hooks keep this plain pointer, so they may be called only while the player exists.
    engine::AnimationPlayer* player = player_.get();
    chunk_.hooks.playAnimation = [player](const std::string& state) { player->setAnimation(0, state, false); };
    chunk_.hooks.stopAnimation = [player] { player->clearTrack(0); };
    player_->addEventHandler([this](const std::string& name, const std::string& text) {
        // The event's text carries the volume: "0.5" gives half, and no text gives full volume.
        if (name == "onChunkBounce") chunk_.onChunkBounce(text.empty() ? 1.0f : std::strtof(text.c_str(), nullptr));
        else if (name == "cutChunkFromGameArea") chunk_.cutChunkFromGameArea();
        else if (name == "onChunkBounceEnded") chunk_.onChunkBounceEnded();
        else if (name == "onChunkShineEnded") chunk_.onChunkShineEnded();
    });
}

void BouncyChunkView::update() {
    if (!player_) return;
    player_->update(deltaTime ? deltaTime() : engine::FrameClock::current().deltaTime());
}

void BouncyChunkView::refreshComposite() {
    engine::PixelBuffer& cells = chunk_.chunkTexture();
    engine::IntRect r = cells.dirtyRect();
    if (r.empty()) return;
    engine::PixelBuffer& out = composite_.pixels();
    if (out.width() != cells.width() || out.height() != cells.height()) {
        out = engine::PixelBuffer(cells.width(), cells.height());
        // A new buffer holds none of the earlier texels, so the whole area is composed, not just
        // the dirty part.
        r = {0, 0, cells.width(), cells.height()};
    }
    const engine::PixelBuffer& picture = chunk_.bgTexture();
    bool hasPicture = picture.width() == cells.width() && picture.height() == cells.height();
    for (int y = r.y; y < r.y + r.h; ++y) {
        const engine::Color32* c = cells.row(y);
        engine::Color32* o = out.row(y);
        const engine::Color32* p = hasPicture ? picture.row(y) : nullptr;
        // The cell's alpha only switches the texel on or off; its colour is ignored. Without a
        // picture of matching size, black stands in.
        for (int x = r.x; x < r.x + r.w; ++x) o[x] = c[x].a ? (p ? p[x] : engine::Color32{0, 0, 0, 255}) : engine::Color32{};
    }
    out.markDirty(r);
    // Marks these cells as handled, so the next call returns early unless something was written in
    // between.
    cells.clearDirty();
}

void BouncyChunkView::draw(engine::Renderer& r, const engine::WorldTransform& w) {
    const VertexList& cut = chunk_.lastChunkCut();
    if (chunk_.width() <= 0 || !chunk_.bouncing() || cut.empty()) {
        // Keep the texels in step so the next piece starts from a clean texture.
        if (chunk_.chunkIsStencil()) refreshComposite();
        return;
    }
    float scale = 1.0f, alpha = 1.0f;
    // Without a player or rig parts, the piece is drawn at normal size and fully opaque.
    if (player_ && player_->rig().partCount() > 0) {
        engine::WorldPose pose = player_->rig().worldPose(0);
        scale = pose.scale.x;
        alpha = pose.alpha;
    }
    // Only the piece's bounding box is drawn; it swells about its own centre, so it bounces in place.
    engine::Vec2 lo = cut.front(), hi = cut.front();
    for (engine::Vec2 v : cut) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    // Clamping to the field keeps the source rectangle inside the texture when a vertex lies
    // outside.
    lo = {std::max(0.0f, lo.x), std::max(0.0f, lo.y)};
    hi = {std::min(static_cast<float>(chunk_.width()), hi.x), std::min(static_cast<float>(chunk_.height()), hi.y)};
    engine::IntRect source{static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x), static_cast<int>(hi.y - lo.y)};
    if (source.empty()) return;
    float s = layout_.scale * scale;
    engine::Vec2 centre = (lo + hi) * 0.5f;
    // With bounds 100 to 200, a layout scale of 2 and a pose scale of 1.1, the quad is 100 * 2.2 =
    // 220 wide, still centred on 150 in field units.
    engine::Quad quad{layout_.toCanvas(centre) + w.position, {source.w * s, source.h * s}, {0.5f, 0.5f}, 0.0f, false, false};
    if (chunk_.chunkIsStencil()) {
        refreshComposite();
        r.drawTextureRegion(composite_, source, quad, {1, 1, 1, alpha});
    } else {
        engine::PixelBuffer& cells = chunk_.chunkTexture();
        // The composite path does not run for this chunk, so its dirty rectangle is passed on and
        // cleared here; left set, it would be uploaded again on every draw.
        if (!cells.dirtyRect().empty()) {
            chunkTexture_.requestUpload(cells.dirtyRect());
            cells.clearDirty();
        }
        r.drawTextureRegion(chunkTexture_, source, quad, {1, 1, 1, alpha});
    }
}

} // namespace plonk
