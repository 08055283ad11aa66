// Basic drawable components: an image from content, a CPU texture, a filled rectangle and a line
// of text. The node's world position is where the pivot of the drawn quad lands.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture;

/// Shared settings of everything drawn as a quad.
class QuadDrawable : public Component {
public:
    Vec2 size{100, 100};         // canvas units before the node's scale
    Vec2 pivot{0.5f, 0.5f};      // 0..1 from the quad's top-left
    Color color{1, 1, 1, 1};     // tint and alpha
    bool flipX = false;
    bool flipY = false;
    int order = 0;

    bool isDrawable() const override { return true; }
    int sortingOrder() const override { return order; }

protected:
    struct Placed {
        Vec2 position;
        Vec2 size;
        float rotation;
    };
    Placed place(const WorldTransform& w) const;
    Color tinted(const WorldTransform& w) const {
        Color c = w.muted ? mutedColour(color) : color;
        return {c.r, c.g, c.b, c.a * w.alpha};
    }
};

class ImageRenderer : public QuadDrawable {
public:
    /// Content path of an SVG, PNG or JPG file; empty draws nothing.
    std::string image;
    void draw(Renderer& r, const WorldTransform& w) override;
};

class TextureRenderer : public QuadDrawable {
public:
    std::shared_ptr<Texture> texture;
    void draw(Renderer& r, const WorldTransform& w) override;
};

class RectRenderer : public QuadDrawable {
public:
    void draw(Renderer& r, const WorldTransform& w) override;
};

class TextRenderer : public Component {
public:
    enum class Align { Left, Centre, Right };

    std::string text;
    std::string language = "default";
    int fontSize = 48;           // canvas pixels
    Color32 color{255, 255, 255, 255};
    Align align = Align::Centre;
    int order = 0;
    /// Widest the line may be drawn, canvas units before the node's scale; a longer line (a long
    /// translation) is drawn at a smaller size that fits. 0: no limit.
    float maxWidth = 0.0f;

    bool isDrawable() const override { return true; }
    int sortingOrder() const override { return order; }
    void draw(Renderer& r, const WorldTransform& w) override;
};

/// Registers the basic drawables with the template registry ("Image", "Rect", "Text").
void registerDrawableTypes();

} // namespace engine
