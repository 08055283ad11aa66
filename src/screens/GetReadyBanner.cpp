// The get-ready banner: the goal text or the boss warning, and its own clip.
#include "screens/GetReadyBanner.h"

#include <sstream>
#include <string>

#include "screens/ModalScreenColours.h"
#include "screens/UiBuild.h"

namespace plonk {

using namespace modal_colours;

namespace {
// Stream output uses at most six significant digits and drops trailing zeros, so 80.0f becomes
// "80" and 72.5f "72.5", where std::to_string would give "80.000000".
std::string shortest(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Replaces the first "{0}" only; a translation without one comes back unchanged.
std::string replacePlaceholder(std::string text, const std::string& value) {
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
} // namespace

void GetReadyBanner::build() {
    ui::panel(*content_, {900, 260}, {0.99f, 0.72f, 0.22f, 1.0f}, 60.0f, 1);
    engine::Node& inner = content_->createChild("inner");
    ui::panel(inner, {870, 230}, ui::Palette::PANEL, 50.0f, 2);
    getReadyText = &ui::label(*content_, "text", {0, 0}, "", 72, INK);
    getReadyText->order = 3;
}

void GetReadyBanner::setGoalFillRate(float rate) {
    // The rate is captured by value because the label holds a function rather than a finished
    // string, and that function can run again after this call has returned.
    if (getReadyText) ui::setText(*getReadyText, [rate] { return replacePlaceholder(ui::tr("get_ready"), shortest(rate)); });
}

void GetReadyBanner::setBossText() {
    if (getReadyText) ui::setText(*getReadyText, [] { return ui::tr("get_ready_boss"); });
}

void GetReadyBanner::onShow() {
    if (player()) player()->setAnimation(0, "GetReadyBanner", false);
}

// Deactivation reaches onDisable in the base, which traces the closing.
void GetReadyBanner::onAnimationComplete() { node().setActive(false); }

} // namespace plonk
