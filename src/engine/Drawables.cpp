/*
 * Turns a node's world transform into renderer calls for images, textures, rectangles and text,
 * and registers template readers that build three of those components from fields. The quad types
 * share one path: place() scales the size, tinted() works out the colour, and draw() passes both
 * on. Text takes its size from the rasterised line instead, so it works out scale, colour and
 * pivot itself.
 */
#include "engine/Drawables.h"

#include <cmath>

#include "engine/Renderer.h"
#include "engine/Templates.h"
#include "engine/Texture.h"

namespace engine {

// Only the size takes the scale: 100 by 100 under scale (2, 0.5) becomes 200 by 50.
QuadDrawable::Placed QuadDrawable::place(const WorldTransform& w) const {
    return {w.position, {size.x * w.scale.x, size.y * w.scale.y}, w.rotation};
}

void ImageRenderer::draw(Renderer& r, const WorldTransform& w) {
    Placed p = place(w);
    r.drawImage(image, {p.position, p.size, pivot, p.rotation, flipX, flipY}, tinted(w));
}

void TextureRenderer::draw(Renderer& r, const WorldTransform& w) {
    if (!texture) return;
    Placed p = place(w);
    r.drawTexture(*texture, {p.position, p.size, pivot, p.rotation, flipX, flipY}, tinted(w));
}

void RectRenderer::draw(Renderer& r, const WorldTransform& w) {
    Placed p = place(w);
    // fillRect takes a top-left corner, so the pivot is subtracted here: a 100-wide box at x 300
    // with pivot 0.5 starts at 250. Rotation is not passed on.
    r.fillRect({p.position.x - pivot.x * p.size.x, p.position.y - pivot.y * p.size.y}, p.size, tinted(w));
}

void TextRenderer::draw(Renderer& r, const WorldTransform& w) {
    // Rasterise at the on-screen size so text stays sharp; the cache keys on that size.
    float scale = std::fabs(w.scale.y);
    int pixelSize = static_cast<int>(std::lround(fontSize * scale * r.canvasScale()));
    Color32 c = w.muted ? mutedColour(Color::fromColor32(color)).toColor32() : color;
    // The clamp keeps the product within a byte: alpha 200 on a node at 0.5 becomes 100.
    c.a = static_cast<uint8_t>(std::lround(c.a * clampValue(w.alpha, 0.0f, 1.0f)));
    // Rasterised opaque, because c.a is applied later, in drawText.
    TextImage img = r.text(text, language, std::max(1, pixelSize), {c.r, c.g, c.b, 255});
    if (!img.texture) return;
    float toCanvas = 1.0f / std::max(0.0001f, r.canvasScale());
    float widest = maxWidth * scale;
    if (widest > 0.0f && img.width * toCanvas > widest) {
        int fitted = static_cast<int>(static_cast<float>(pixelSize) * widest / (img.width * toCanvas));
        img = r.text(text, language, std::max(1, fitted), {c.r, c.g, c.b, 255});
        if (!img.texture) return;
    }
    Vec2 size{img.width * toCanvas, img.height * toCanvas};
    float px = align == Align::Left ? 0.0f : align == Align::Centre ? 0.5f : 1.0f;
    // The node sits at the line's left end, middle or right end, depending on align.
    r.drawText(img, {w.position, size, {px, 0.5f}, w.rotation, false, false}, c.a / 255.0f);
}

void registerDrawableTypes() {
    ComponentRegistry& reg = ComponentRegistry::shared();
    // Size, pivot and colour fall back to the component's own initial values.
    auto readQuad = [](QuadDrawable& q, FieldReader& f) {
        q.size = f.getVec2("size", q.size);
        q.pivot = f.getVec2("pivot", q.pivot);
        q.color = f.getColor("color", q.color);
        q.flipX = f.getBool("flipX", false);
        q.flipY = f.getBool("flipY", false);
        q.order = f.getInt("order", 0);
    };
    reg.add("Image", [readQuad](FieldReader& f) {
        auto c = std::make_unique<ImageRenderer>();
        readQuad(*c, f);
        c->image = f.getReference(ReferenceKind::Art, "image");
        return c;
    });
    reg.add("Rect", [readQuad](FieldReader& f) {
        auto c = std::make_unique<RectRenderer>();
        readQuad(*c, f);
        return c;
    });
    reg.add("Text", [](FieldReader& f) {
        auto c = std::make_unique<TextRenderer>();
        c->text = f.getString("text");
        c->language = f.getString("language", "default");
        c->fontSize = f.getInt("fontSize", c->fontSize);
        c->color = f.getColor("color", {1, 1, 1, 1}).toColor32();
        std::string align = f.getString("align", "centre");
        if (align == "left") c->align = TextRenderer::Align::Left;
        else if (align == "right") c->align = TextRenderer::Align::Right;
        else if (align != "centre") f.error("\"align\" should be left, centre or right");
        c->order = f.getInt("order", 0);
        return c;
    });
}

} // namespace engine
