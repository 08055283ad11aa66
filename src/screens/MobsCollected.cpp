// The caught-enemies row of the summaries: an icon and a count per kind caught (up to six, centred),
// or a dash when none were caught.
#include "screens/MobsCollected.h"

#include "enemies/Archives.h"
#include "screens/ModalScreenColours.h"
#include "screens/UiBuild.h"

namespace plonk {

using namespace modal_colours;

// Reactivates the node because an earlier, shorter list may have hidden this slot.
void MobsCollected::Entry::setEntry(int amount, const std::string& icon) {
    if (mobIcon) mobIcon->image = icon;
    if (amountText) amountText->text = "x" + std::to_string(amount);
    if (node) node->setActive(true);
}

// Meant to run once per row: it appends to mobsGridEntries, so a second call would leave twelve
// entries, six of them pointing at the first set of nodes.
void MobsCollected::build(engine::Node& parent, float y) {
    noMobsCollectedGroup = &parent.createChild("no mobs");
    noMobsCollectedGroup->transform().position = {0, y};
    ui::label(*noMobsCollectedGroup, "dash", {0, 0}, "-", 60, MUTED);
    mobsCollectedGroup = &parent.createChild("mobs");
    mobsCollectedGroup->transform().position = {0, y};
    for (int i = 0; i < 6; ++i) {
        engine::Node& n = mobsCollectedGroup->createChild("entry" + std::to_string(i));
        // Six slots 120 apart run from -300 to 300; setMobsCollected moves the filled ones
        // whenever it shows a row.
        n.transform().position = {-300.0f + 120.0f * static_cast<float>(i), 0};
        Entry e;
        e.node = &n;
        e.mobIcon = &ui::image(n, "icon", {0, -20}, "", {96, 96}, 3);
        e.amountText = &ui::label(n, "amount", {0, 60}, "", 40, INK);
        mobsGridEntries.push_back(e);
    }
}

// The map is walked in key order, so when more kinds have icons than there are slots, the first
// six by name are shown and the rest are left out.
void MobsCollected::setMobsCollected(const std::map<std::string, int>& tracker) {
    if (tracker.empty()) {
        if (mobsCollectedGroup) mobsCollectedGroup->setActive(false);
        if (noMobsCollectedGroup) noMobsCollectedGroup->setActive(true);
        return;
    }
    if (mobsCollectedGroup) mobsCollectedGroup->setActive(true);
    if (noMobsCollectedGroup) noMobsCollectedGroup->setActive(false);
    // Counts filled slots, not kinds visited. It also sets the centring below: two entries land at
    // -60 and 60, three at -120, 0 and 120.
    size_t i = 0;
    for (const auto& [kind, count] : tracker) {
        if (i >= mobsGridEntries.size()) break;
        std::string icon = Archives::enemiesIcons.iconFor(kind);
        // A kind without an icon uses up no slot, so the row has no gaps.
        if (icon.empty()) continue;
        mobsGridEntries[i++].setEntry(count, icon);
    }
    // The shown entries sit centred in the row.
    for (size_t k = 0; k < i; ++k)
        mobsGridEntries[k].node->transform().position = {(static_cast<float>(k) - static_cast<float>(i - 1) * 0.5f) * 120.0f, 0};
    // Continues from the first unfilled slot, hiding entries left over from an earlier call.
    for (; i < mobsGridEntries.size(); ++i)
        if (mobsGridEntries[i].node) mobsGridEntries[i].node->setActive(false);
}

} // namespace plonk
