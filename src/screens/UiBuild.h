// Small builders for the screens made in code: rounded panels, labels, buttons with a label, and
// pictures, in the look the whole game shares. Every label is localised text (TextFieldLocalisator):
// a fixed text, a translation key or a text made from translations, always drawn in the current
// language's font and made again when the language changes.
#pragma once

#include <string>

#include "data/GameTypes.h"
#include "engine/Widgets.h"
#include "localisation/TextFieldLocalisator.h"

namespace plonk::ui {

/// The shared palette of screens and HUD.
struct Palette {
    static constexpr engine::Color PANEL{0.17f, 0.14f, 0.28f, 0.97f};
    static constexpr engine::Color PANEL_EDGE{0.36f, 0.30f, 0.58f, 1.0f};
    /// The primary button (Resume, Next, Yes) and its dark label.
    static constexpr engine::Color BUTTON{0.99f, 0.72f, 0.22f, 1.0f};
    static constexpr engine::Color BUTTON_LABEL{43 / 255.0f, 29 / 255.0f, 58 / 255.0f, 1.0f};
    /// The quieter buttons beside it (No, Restart, Quit) and their light label.
    static constexpr engine::Color BUTTON_QUIET{0.36f, 0.32f, 0.52f, 1.0f};
    static constexpr engine::Color BUTTON_QUIET_LABEL{1.0f, 250 / 255.0f, 240 / 255.0f, 1.0f};
    static constexpr engine::Color TRACK{0.10f, 0.08f, 0.17f, 1.0f};
    static constexpr engine::Color FILL{0.45f, 0.85f, 0.48f, 1.0f};
    static constexpr engine::Color BOSS_FILL{0.93f, 0.30f, 0.36f, 1.0f};
    static constexpr engine::Color GOAL{1.0f, 0.95f, 0.80f, 1.0f};

    struct ButtonStyle {
        engine::Color face;
        engine::Color label;
    };
    /// Every button face with the label drawn on it; each pair keeps at least 4.5:1 contrast.
    static constexpr ButtonStyle BUTTON_STYLES[] = {{BUTTON, BUTTON_LABEL}, {BUTTON_QUIET, BUTTON_QUIET_LABEL}};
    /// The label colour for a button face: its style's, or for a face outside the styles whichever
    /// of the two labels contrasts more with it.
    static engine::Color labelFor(engine::Color face);
};

/// Each booster's accent (its HUD button while it runs, its intro's rim): free-style drawing
/// pink, the shield gold, slow enemies ice blue. The icons differ by shape as well.
engine::Color boosterAccent(BoosterType type);

/// The translation of a key; the key itself when the table has no text for it (or there is no
/// table), so a label never shows empty.
std::string tr(const std::string& key);

engine::PanelRenderer& panel(engine::Node& n, engine::Vec2 size, engine::Color colour, float radius = 36.0f, int order = 0);
/// A label showing `text` as it stands (a number, a name) until the game sets another.
engine::TextRenderer& label(engine::Node& parent, const std::string& name, engine::Vec2 pos, const std::string& text,
                            int size, engine::Color32 colour = {255, 255, 255, 255},
                            engine::TextRenderer::Align align = engine::TextRenderer::Align::Centre, int order = 2);
/// A label whose text `source` makes from translations (with tr), made again on every language
/// change and by refresh().
engine::TextRenderer& label(engine::Node& parent, const std::string& name, engine::Vec2 pos,
                            TextFieldLocalisator::TextSource source, int size, engine::Color32 colour = {255, 255, 255, 255},
                            engine::TextRenderer::Align align = engine::TextRenderer::Align::Centre, int order = 2);
/// A label showing the translation of `key`.
engine::TextRenderer& localisedLabel(engine::Node& parent, const std::string& name, engine::Vec2 pos, const std::string& key,
                                      int size, engine::Color32 colour = {255, 255, 255, 255}, int order = 2);
/// Gives a label a new source (see the second label()) and shows its text at once.
void setText(engine::TextRenderer& label, TextFieldLocalisator::TextSource source);
/// Makes a label's text again from its source, after the values the source reads have changed.
void refresh(engine::TextRenderer& label);
engine::ImageRenderer& image(engine::Node& parent, const std::string& name, engine::Vec2 pos, const std::string& art,
                             engine::Vec2 size, int order = 1);
/// A button with a rounded back and a localised label (`key` may be empty for an icon button).
engine::Button& button(engine::Node& parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                       const std::string& key, engine::Color colour = Palette::BUTTON, int textSize = 60);

} // namespace plonk::ui
