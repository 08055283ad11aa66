/*
 * Builds the credits page, whose scrolling rows come from a fixed table. ScrollContent fills them
 * through a callback that turns a row index into a table entry, and an empty role or name decides
 * how that row is laid out. Going back asks the menu for the main screen.
 */
#include "screens/menu/CreditsScreenController.h"

#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "screens/UiBuild.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/MenuLook.h"
#include "screens/menu/ScrollContent.h"

namespace plonk {

using namespace menu_look;

namespace {
struct CreditLine {
    /// Translation key of the role; empty for a line that only names.
    const char* roleKey;
    // Empty for a line that shows only its role.
    const char* names;
};

const std::vector<CreditLine>& creditLines() {
    static const std::vector<CreditLine> lines{
        {"credits_design", "Trevonk"},
        {"credits_code", "Trevonk"},
        {"credits_art", "Trevonk"},
        {"credits_music", "Trevonk"},
        {"credits_made_with", "SDL2, SDL2_ttf, SDL2_image, SDL2_mixer"},
        {"", "SQLite, libcurl, nlohmann::json, tweeny"},
        {"", "HarfBuzz, FreeType, FriBidi, PCRE2"},
        {"credits_fonts", "Noto Sans (SIL Open Font License)"},
        {"credits_thanks", ""},
    };
    return lines;
}
} // namespace

void CreditsScreenController::build() {
    backdropImage_->image = "Art/Menu/Backdrop0.svg";
    backButton(*content_).onClick.add([this] { onBack(); });
    screenTitle(*content_, "credits").maxWidth = 700;
    ui::image(*content_, "logo", at(540, 380), "Art/Menu/Logo.svg", {720, 196}, 2);

    engine::Node& viewportNode = content_->createChild("viewport");
    viewportNode.transform().position = at(540, 1220);
    auto& viewport = viewportNode.addComponent<engine::ScrollList>();
    viewport.size = {900, 1180};
    viewport.background = CARD;
    viewport.radius = 48.0f;
    list = &viewportNode.addComponent<ScrollContent>();
    list->viewport = &viewport;
    // The row count comes from the same table the callback indexes, so the two stay in step when
    // lines are added or removed.
    list->Populate(
        [](engine::Node& row, int i) {
            const CreditLine& line = creditLines()[static_cast<size_t>(i)];
            bool roleOnly = line.names[0] == '\0';
            // With both parts, the role sits at -24 and the names at 26, below it. A role alone
            // moves to 0 in larger gold text, and names without a role move up to -30, closer to
            // the row they continue.
            if (line.roleKey[0] != '\0')
                ui::localisedLabel(row, "role", {0, roleOnly ? 0.0f : -24.0f}, line.roleKey, roleOnly ? 50 : 38, roleOnly ? GOLD : MUTED, 3)
                    .maxWidth = 840;
            if (!roleOnly) ui::label(row, "names", {0, line.roleKey[0] != '\0' ? 26.0f : -30.0f}, line.names, 40, INK).maxWidth = 840;
        },
        100.0f, static_cast<int>(creditLines().size()), 16.0f);
}

void CreditsScreenController::onBack() {
    if (MainMenuController* m = menu()) m->goToMainScreen();
}

} // namespace plonk
