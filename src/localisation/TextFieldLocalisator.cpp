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
    LocalisationManager* manager = LocalisationManager::instance;
    if (!manager || !textField || textKey.empty()) return;
    std::string text = manager->getStringForKey(textKey);
    if (text.empty()) {
        // The designed wording stays; a field designed without one shows its key, never nothing.
        if (textField->text.empty()) textField->text = textKey;
        return;
    }
    textField->text = std::move(text);
    textField->language = customFont.empty() ? manager->getFontPerLanguage(manager->getCurrentLanguage()) : customFont;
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
