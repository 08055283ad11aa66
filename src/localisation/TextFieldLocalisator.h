// Shows the translation of a key on the text element beside it, in the current language's font,
// and follows every language change while it is enabled.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Node.h"

namespace engine {
class TextRenderer;
}

namespace plonk {

class TextFieldLocalisator : public engine::Component {
public:
    /// The key to show; empty leaves the text as designed.
    std::string textKey;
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

    /// Shows the key's text and font; a missing key or an empty text leaves the element unchanged,
    /// except that an element with no text at all shows the key.
    void refreshText();

private:
    engine::EventHandle subscription_ = 0;
};

/// Registers "TextFieldLocalisator" (fields "textKey", "customFont") with the template registry.
void registerLocalisationTypes();

} // namespace plonk
