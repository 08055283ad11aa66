// The look the main menu's screens share: their colours and the builders of their recurring
// pieces (screen titles, icon buttons with a caption, badges, the back button).
#pragma once

#include <string>

#include "engine/Drawables.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Widgets.h"

namespace plonk::menu_look {

/// Body text and figures.
inline constexpr engine::Color32 INK{255, 250, 240, 255};
/// Captions and secondary text.
inline constexpr engine::Color32 MUTED{196, 188, 228, 255};
/// Titles.
inline constexpr engine::Color32 GOLD{255, 201, 60, 255};
/// A price the player cannot pay.
inline constexpr engine::Color32 RED{255, 0, 0, 255};
/// The plates under counters and rows.
inline constexpr engine::Color PLATE{0.12f, 0.10f, 0.21f, 0.92f};
/// The menus' card panels.
inline constexpr engine::Color CARD{0.17f, 0.14f, 0.28f, 0.97f};
/// The veil over a picture behind a screen, so text over it keeps its contrast.
inline constexpr engine::Color VEIL{0.06f, 0.05f, 0.11f, 0.62f};

/// A canvas point (1080 x 1920, top-left origin) as a position on a screen's content, which is
/// centred on the canvas.
inline engine::Vec2 at(float x, float y) { return {x - 540.0f, y - 960.0f}; }

/// The screen's title, at the top.
engine::TextRenderer& screenTitle(engine::Node& content, const std::string& key);
/// The round back button at the top left; its click is the caller's.
engine::Button& backButton(engine::Node& content);
/// A square button with an icon and, below it, a caption (empty for none).
engine::Button& iconButton(engine::Node& parent, const std::string& name, engine::Vec2 pos, float side, const std::string& icon,
                           const std::string& captionKey, engine::Color face);
/// The dialog panel of the quit and rating screens, centred on the canvas.
void dialogPanel(engine::Node& content, float height);
/// The red badge at a button's top-right corner; hidden until the menu shows it.
engine::Node& badge(engine::Button& button);

/// Shows the game's version on its text ("Version 1.0.0", in the player's language).
class VersionTextController : public engine::Component {
public:
    explicit VersionTextController(engine::TextRenderer& text) : text_(&text) {}
    void start() override;

private:
    engine::TextRenderer* text_;
};

} // namespace plonk::menu_look
