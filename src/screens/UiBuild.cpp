/*
 * Builds the panels, labels, pictures and buttons that code-made screens are put together from.
 * panel() adds to the node it is given, while the other builders create a named child first. The
 * source and key variants make their text through the plain label(), and button() stacks a panel,
 * an engine button and a key label. Later text changes go through the localisator that localise()
 * returns for a label, which is what setText() and refresh() use.
 */
#include "screens/UiBuild.h"

#include "localisation/LocalisationManager.h"

namespace plonk::ui {

engine::Color Palette::labelFor(engine::Color face) {
    // Styles match by exact colour, so a face even slightly off a style falls through to the
    // contrast comparison, where a tie gives the dark label.
    for (const ButtonStyle& s : BUTTON_STYLES)
        if (s.face == face) return s.label;
    return engine::contrastRatio(BUTTON_LABEL, face) >= engine::contrastRatio(BUTTON_QUIET_LABEL, face) ? BUTTON_LABEL : BUTTON_QUIET_LABEL;
}

engine::Color boosterAccent(BoosterType type) {
    switch (type) {
    case BoosterType::SlowdownEnemies: return {0.45f, 0.84f, 1.0f, 1.0f};
    case BoosterType::Invulnerability: return {1.0f, 0.80f, 0.26f, 1.0f};
    case BoosterType::FreeStyleSwipe: break;
    }
    // Free-style swiping leaves the switch for this colour, which also covers a value outside the
    // listed boosters.
    return {0.97f, 0.45f, 0.74f, 1.0f};
}

std::string tr(const std::string& key) {
    std::string text = LocalisationManager::instance ? LocalisationManager::instance->getStringForKey(key) : std::string();
    // A missing table and a missing text both arrive here as an empty string.
    return text.empty() ? key : text;
}

engine::PanelRenderer& panel(engine::Node& n, engine::Vec2 size, engine::Color colour, float radius, int order) {
    auto& p = n.addComponent<engine::PanelRenderer>();
    p.size = size;
    p.color = colour;
    p.radius = radius;
    p.order = order;
    return p;
}

engine::TextRenderer& label(engine::Node& parent, const std::string& name, engine::Vec2 pos, const std::string& text,
                            int size, engine::Color32 colour, engine::TextRenderer::Align align, int order) {
    engine::Node& n = parent.createChild(name);
    n.transform().position = pos;
    auto& t = n.addComponent<engine::TextRenderer>();
    t.text = text;
    t.fontSize = size;
    t.color = colour;
    t.align = align;
    t.order = order;
    localise(t);
    return t;
}

engine::TextRenderer& label(engine::Node& parent, const std::string& name, engine::Vec2 pos,
                            TextFieldLocalisator::TextSource source, int size, engine::Color32 colour,
                            engine::TextRenderer::Align align, int order) {
    // The label starts empty because setText() fills it from the source straight away.
    engine::TextRenderer& t = label(parent, name, pos, std::string(), size, colour, align, order);
    setText(t, std::move(source));
    return t;
}

engine::TextRenderer& localisedLabel(engine::Node& parent, const std::string& name, engine::Vec2 pos, const std::string& key,
                                     int size, engine::Color32 colour, int order) {
    engine::TextRenderer& t = label(parent, name, pos, tr(key), size, colour, engine::TextRenderer::Align::Centre, order);
    // tr(key) has already filled the text; storing the key lets the localisator make it again in
    // another language.
    TextFieldLocalisator& l = localise(t);
    l.textKey = key;
    l.refreshText();
    return t;
}

void setText(engine::TextRenderer& label, TextFieldLocalisator::TextSource source) { localise(label).setTextSource(std::move(source)); }

void refresh(engine::TextRenderer& label) { localise(label).refreshText(); }

engine::ImageRenderer& image(engine::Node& parent, const std::string& name, engine::Vec2 pos, const std::string& art,
                             engine::Vec2 size, int order) {
    engine::Node& n = parent.createChild(name);
    n.transform().position = pos;
    auto& i = n.addComponent<engine::ImageRenderer>();
    i.image = art;
    i.size = size;
    i.order = order;
    return i;
}

engine::Button& button(engine::Node& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                       const std::string& key, engine::Color colour, int textSize) {
    engine::Node& n = parent.createChild(name);
    n.transform().position = pos;
    panel(n, size, colour, 40.0f, 3);
    auto& b = n.addComponent<engine::Button>();
    b.size = size;
    b.order = 3;
    // The label is a child at the button's origin, so it moves with the button, and order 4 puts
    // it above the back at 3.
    if (!key.empty()) localisedLabel(n, "label", {0, 0}, key, textSize, Palette::labelFor(colour).toColor32(), 4);
    return b;
}

} // namespace plonk::ui
