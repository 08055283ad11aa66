/*
 * Decides which tutorial box a level opens and moves the player on from one box to the next. A
 * check reads the saved preferences, marks the tutorial as seen and sets a flag beside the box;
 * the pass methods close the boxes and clear the flags. The flags, not the boxes' visibility, are
 * what the character hold and the swipe filter read, so box and flag have to change together.
 */
#include "playfield/FieldTutorials.h"

#include "engine/Node.h"
#include "engine/Trace.h"
#include "progress/UserSaveData.h"

namespace plonk {

void FieldTutorials::show(engine::Node* box, bool shown) {
    // A missing box or one already in the wanted state ends here, so the pass methods can close
    // boxes blindly and the trace gets a line only for a real change.
    if (!box || box->activeSelf() == shown) return;
    box->setActive(shown);
    engine::Trace::emit(shown ? "screen_shown" : "screen_closed", {{"screen", "Tutorial"}, {"box", box->name()}});
}

void FieldTutorials::check(TierLevel tier, int episode, int levelIndex, bool bossLevel,
                           const std::function<int(BoosterType)>& boostersOwned) {
    if (tier != TierLevel::Regular || episode != 1) return;
    auto seen = [](const char* key) { return UserSaveData::getPref(key) == 1; };
    // The caller's count wins when one is given; otherwise the save data is asked.
    auto owned = [&](BoosterType b) { return boostersOwned ? boostersOwned(b) : UserSaveData::getAmountForBooster(b); };
    auto boosterTutorial = [&](const char* key, BoosterType b, engine::Node* box) {
        // A booster tutorial holds play until that booster is used; without its box (and the
        // booster bar it points at) nothing could end it, so it waits for a scene that has one.
        if (!box || seen(key)) return;
        UserSaveData::setPref(key, 1);
        if (owned(b) > 0) {
            show(box, true);
            isShowingBoosterTutorial = true;
        }
    };
    // The index counts from 0, so case 3 is the fourth level. The box numbers run the other way:
    // box 3 comes first, box 1 last.
    switch (levelIndex) {
    case 0:
        if (!seen(SaveDataIDs::SEEN_TUTORIAL)) {
            UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL, 1);
            show(tutorialOverlayHero, true);
            // Set even when the box is missing, since passHeroBox clears the flag without needing
            // one.
            isShowingHeroTutorial = true;
        }
        break;
    case 3: boosterTutorial(SaveDataIDs::SEEN_TUTORIAL_BOOSTER_3, BoosterType::SlowdownEnemies, tutorialBooster3); break;
    case 5: boosterTutorial(SaveDataIDs::SEEN_TUTORIAL_BOOSTER_2, BoosterType::Invulnerability, tutorialBooster2); break;
    case 7: boosterTutorial(SaveDataIDs::SEEN_TUTORIAL_BOOSTER_1, BoosterType::FreeStyleSwipe, tutorialBooster1); break;
    default:
        // Reached only for the indices not listed above, so a boss level at 0, 3, 5 or 7 would
        // open no boss box.
        if (bossLevel && !seen(SaveDataIDs::SEEN_TUTORIAL_BOSS)) {
            UserSaveData::setPref(SaveDataIDs::SEEN_TUTORIAL_BOSS, 1);
            show(tutorialOverlayBoss, true);
            isShowingBossTutorial = true;
        }
        break;
    }
}

void FieldTutorials::passHeroBox() {
    show(tutorialOverlayHero, false);
    show(tutorialOverlay, true);
    isShowingHeroTutorial = false;
    // From here only a swipe up is let through, until passSwipeBoxes clears the flag.
    isShowingInitialTutorial = true;
}

void FieldTutorials::passSwipeBoxes() {
    show(tutorialOverlay, false);
    show(tutorialOverlayBoss, false);
    isShowingInitialTutorial = isShowingBossTutorial = false;
}

void FieldTutorials::passBoosterBoxes() {
    for (engine::Node* box : {tutorialBooster1, tutorialBooster2, tutorialBooster3}) show(box, false);
    isShowingBoosterTutorial = false;
}

} // namespace plonk
