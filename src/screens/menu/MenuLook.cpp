/*
 * Builds the pieces the menu screens repeat, under a node the caller passes in. Where a reference
 * comes back, the caller finishes the piece itself: it adds the click, limits the width or turns
 * the badge on. Pieces placed through at() need a parent centred on the canvas.
 */
#include "screens/menu/MenuLook.h"

#include "engine/DeviceInfo.h"
#include "screens/UiBuild.h"

namespace plonk::menu_look {

engine::TextRenderer& screenTitle(engine::Node& content, const std::string& key) {
    return ui::localisedLabel(content, "title", at(540, 110), key, 76, GOLD);
}

engine::Button& backButton(engine::Node& content) {
    engine::Button& b = ui::button(content, "back", at(100, 110), {124, 124}, "", ui::Palette::BUTTON_QUIET);
    ui::image(b.node(), "icon", {0, 0}, "Art/Menu/Back.svg", {72, 72}, 5);
    return b;
}

engine::Button& iconButton(engine::Node& parent, const std::string& name, engine::Vec2 pos, float side, const std::string& icon,
                           const std::string& captionKey, engine::Color face) {
    engine::Button& b = ui::button(parent, name, pos, {side, side}, "", face);
    ui::image(b.node(), "icon", {0, 0}, icon, {side * 0.62f, side * 0.62f}, 5);
    if (!captionKey.empty()) ui::localisedLabel(b.node(), "caption", {0, side * 0.5f + 34.0f}, captionKey, 34, MUTED, 4);
    return b;
}

void dialogPanel(engine::Node& content, float height) {
    engine::Node& panel = content.createChild("panel");
    panel.transform().position = at(540, 960);
    ui::panel(panel, {900, height}, CARD, 60.0f, 0);
}

engine::Node& badge(engine::Button& button) {
    float half = button.size.x * 0.5f;
    // Offsets run from the button's centre with y downwards: a 170 wide button gives half = 85 and
    // a badge at (71, -71). The height is not read, so this suits square buttons.
    engine::ImageRenderer& i = ui::image(button.node(), "badge", {half - 14.0f, -half + 14.0f}, "Art/Menu/Badge.svg", {58, 58}, 6);
    i.node().setActive(false);
    return i.node();
}

void VersionTextController::start() {
    ui::setText(*text_, [] { return ui::tr("version") + " " + engine::APP_VERSION; });
}

} // namespace plonk::menu_look
