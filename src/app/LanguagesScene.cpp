/*
 * Draws one row per language, with its flag, its name and code, and a sample sentence, each text
 * in the font for that language rather than the current one. The strings come from an existing
 * LocalisationManager if there is one, else from the one created here with the packaged table. The
 * rows share a fixed height, so they shrink as languages are added.
 */
#include "app/LanguagesScene.h"

#include <algorithm>
#include <string>

#include "engine/Drawables.h"
#include "engine/Scene.h"
#include "localisation/LocalisationManager.h"

namespace app {
namespace {

// A line with a number in it, so digits inside right-to-left text show their order.
constexpr const char* SAMPLE_KEY = "get_ready";
constexpr const char* SAMPLE_VALUE = "75";

// Replaces the first placeholder, which is 3 characters long: "Fill {0}%" becomes "Fill 75%". Text
// without one is returned unchanged.
std::string formatted(const std::string& text) {
    auto at = text.find("{0}");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + SAMPLE_VALUE + text.substr(at + 3);
}

} // namespace

void buildLanguagesScene(engine::Scene& scene) {
    engine::Node& holder = scene.root().createChild("localisation");
    auto& manager = holder.addComponent<plonk::LocalisationManager>(plonk::LocalisationManager::loadPackagedTable());
    plonk::LocalisationManager& m = plonk::LocalisationManager::instance ? *plonk::LocalisationManager::instance : manager;

    // The lower bound of 1 avoids dividing by zero when no languages are loaded. With 12 languages
    // a row is 150 high and the first is centred at 60 + 75 = 135.
    const float rowHeight = 1800.0f / static_cast<float>(std::max<size_t>(1, m.languages.size()));
    float y = 60.0f + rowHeight * 0.5f;
    for (const std::string& code : m.languages) {
        const plonk::LanguageStrings& strings = m.localisationsDict[code];
        // A missing key gives an empty string, so a gap in the table leaves a blank line and does
        // not stop the page.
        auto text = [&](const char* key) {
            auto it = strings.find(key);
            return it == strings.end() ? std::string() : it->second;
        };
        engine::Node& row = scene.root().createChild("row_" + code);
        row.transform().position = {540.0f, y};

        engine::Node& name = row.createChild("name");
        name.transform().position = {0.0f, -rowHeight * 0.28f};
        auto& nameText = name.addComponent<engine::TextRenderer>();
        nameText.text = text("language_ui") + " (" + code + ")";
        nameText.language = m.getFontPerLanguage(code);
        nameText.fontSize = 26;
        nameText.color = {170, 170, 190, 255};

        for (const plonk::FlagEntry& flag : m.flagEntries) {
            // The first matching flag is used. A language without one keeps its row and simply has
            // no picture.
            if (flag.language != code) continue;
            engine::Node& picture = row.createChild("flag");
            picture.transform().position = {-470.0f, 0.0f};
            auto& image = picture.addComponent<engine::ImageRenderer>();
            image.image = flag.flag;
            // The flag is three quarters of the row high and half as wide again: 168.75 by 112.5
            // in a row of 150.
            image.size = {rowHeight * 0.75f * 1.5f, rowHeight * 0.75f};
            break;
        }

        engine::Node& sample = row.createChild("sample");
        sample.transform().position = {0.0f, rowHeight * 0.14f};
        auto& sampleText = sample.addComponent<engine::TextRenderer>();
        sampleText.text = formatted(text(SAMPLE_KEY));
        sampleText.language = m.getFontPerLanguage(code);
        sampleText.fontSize = 44;
        y += rowHeight;
    }
}

} // namespace app
