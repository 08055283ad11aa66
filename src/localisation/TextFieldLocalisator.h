// The one way text reaches the screen in the game: a text element with a TextFieldLocalisator
// beside it shows its translation key, the text its source makes, or a fixed text (a number, a
// score), always in the current language's font, and follows every language change while enabled.
// The renderer then shapes and orders the line for that font (right to left for Arabic).
#pragma once

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Node.h"

namespace engine {
class TextRenderer;
}

namespace plonk {

class TextFieldLocalisator : public engine::Component {
public:
    /// Makes the text from the current language's texts (a translation with a number put in, say);
    /// called again on every refresh.
    using TextSource = std::function<std::string()>;

    /// The key to show; empty leaves the text as designed (or as the game sets it).
    std::string textKey;
    /// Takes the place of textKey when set.
    TextSource textSource;
    /// A font that overrides the language's font; empty for none.
    std::string customFont;
    /// The text element; when none is given, the one on the same node.
    engine::TextRenderer* textField = nullptr;

    TextFieldLocalisator() = default;
    explicit TextFieldLocalisator(std::string key) : textKey(std::move(key)) {}

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    /// Shows the source's text, or the key's text, in the language's font (customFont when set).
    /// A key that is missing or has an empty text leaves the element's text and font unchanged,
    /// except that an element with no text at all shows the key. With neither key nor source the
    /// text stays and only the font follows the language.
    void refreshText();
    /// Replaces the source (dropping the key) and shows its text at once.
    void setTextSource(TextSource source);
    /// Keeps the current language's font from now on (as customFont): for words put in once that
    /// are not made again, which would show boxes in another language's font.
    void holdFont();

private:
    engine::EventHandle subscription_ = 0;
};

/// Puts a text element on that path: its localisator, added when it has none yet.
TextFieldLocalisator& localise(engine::TextRenderer& text);

/// Registers "TextFieldLocalisator" (fields "textKey", "customFont") with the template registry.
void registerLocalisationTypes();

} // namespace plonk
