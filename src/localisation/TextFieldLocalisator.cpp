/*
 * Resolves what a text element should say and in which font, then writes both into its renderer.
 * Enabling, starting, setting a source and holding a font all end in the same refresh, and a
 * language change triggers it again until the component is disabled. The refresh also copes with a
 * manager that does not exist yet.
 */
#include "localisation/TextFieldLocalisator.h"

#include "engine/Drawables.h"
#include "engine/Templates.h"
#include "localisation/LanguageEvents.h"
#include "localisation/LocalisationManager.h"

namespace plonk {

void TextFieldLocalisator::awake() {
    if (!textField) textField = node().getComponent<engine::TextRenderer>();
}

void TextFieldLocalisator::onEnable() {
    // Zero means not subscribed. A second add would overwrite the first handle, and that handler,
    // which captures this, could no longer be removed.
    if (subscription_ == 0) subscription_ = LanguageEvents::onLanguageChangedEvent.add([this] { refreshText(); });
    refreshText();
}

// A field built in the same frame as the manager may have been enabled before the table was read.
void TextFieldLocalisator::start() { refreshText(); }

void TextFieldLocalisator::onDisable() {
    if (subscription_ != 0) LanguageEvents::onLanguageChangedEvent.remove(subscription_);
    subscription_ = 0;
}

void TextFieldLocalisator::refreshText() {
    if (!textField) return;
    LocalisationManager* manager = LocalisationManager::instance;
    if (textSource) {
        textField->text = textSource();
    } else if (!textKey.empty()) {
        std::string text = manager ? manager->getStringForKey(textKey) : std::string();
        if (text.empty()) {
            // The designed wording stays, in its own font; a field designed without one shows its
            // key, never nothing.
            if (textField->text.empty()) textField->text = textKey;
            // Returning here skips the font as well, since the text was not replaced by a
            // translation.
            return;
        }
        textField->text = std::move(text);
    }
    if (!customFont.empty()) textField->language = customFont;
    else if (manager) textField->language = manager->getFontPerLanguage(manager->getCurrentLanguage());
}

void TextFieldLocalisator::setTextSource(TextSource source) {
    textKey.clear();
    textSource = std::move(source);
    refreshText();
}

void TextFieldLocalisator::holdFont() {
    // The first hold wins. Without a manager nothing is held, and the font keeps following the
    // language.
    if (LocalisationManager* manager = LocalisationManager::instance)
        if (customFont.empty()) customFont = manager->getFontPerLanguage(manager->getCurrentLanguage());
    refreshText();
}

TextFieldLocalisator& localise(engine::TextRenderer& text) {
    // A localisator already bound to another renderer is not taken over; this text gets its own.
    if (auto* l = text.node().getComponent<TextFieldLocalisator>(); l && (!l->textField || l->textField == &text)) {
        l->textField = &text;
        return *l;
    }
    auto& l = text.node().addComponent<TextFieldLocalisator>();
    l.textField = &text;
    l.refreshText();
    return l;
}

void registerLocalisationTypes() {
    engine::ComponentRegistry::shared().add("TextFieldLocalisator", [](engine::FieldReader& f) {
        auto c = std::make_unique<TextFieldLocalisator>();
        c->textKey = f.getString("textKey");
        c->customFont = f.getString("customFont");
        return c;
    });
}

} // namespace plonk
