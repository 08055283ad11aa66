// The tutorial boxes of the first episode: the hero box (tap to pass), the swipe box and the boss
// box (a swipe up passes them), and the three booster boxes (using that booster passes them).
// Each is shown once per player, which the save data remembers; showing and closing a box is
// written to the trace.
#pragma once

#include <functional>

#include "data/GameTypes.h"

namespace engine {
class Node;
}

namespace plonk {

class FieldTutorials {
public:
    /// The boxes (any may be missing: a scene without the booster bar has no booster boxes).
    engine::Node* tutorialOverlay = nullptr;
    engine::Node* tutorialOverlayHero = nullptr;
    engine::Node* tutorialOverlayBoss = nullptr;
    engine::Node* tutorialBooster1 = nullptr;
    engine::Node* tutorialBooster2 = nullptr;
    engine::Node* tutorialBooster3 = nullptr;
    bool isShowingInitialTutorial = false;
    bool isShowingBoosterTutorial = false;
    bool isShowingHeroTutorial = false;
    bool isShowingBossTutorial = false;

    /// Shows the box this level calls for, when the player has not seen it: the hero box on the
    /// first level, the booster boxes on levels 4, 6 and 8 (only to a player holding that
    /// booster), the boss box on the boss level; in episode 1 of the regular tier only.
    void check(TierLevel tier, int episode, int levelIndex, bool bossLevel, const std::function<int(BoosterType)>& boostersOwned);
    /// The hero box passes on a tap or the activate key; the swipe box follows it.
    void passHeroBox();
    /// A swipe up passes the swipe and the boss boxes.
    void passSwipeBoxes();
    /// Using a booster passes its box.
    void passBoosterBoxes();
    /// The hero and booster boxes hold the character still until they are passed.
    bool holdsCharacter() const { return isShowingBoosterTutorial || isShowingHeroTutorial; }
    /// The swipe and boss boxes let only a swipe up through.
    bool waitsForSwipeUp() const { return isShowingInitialTutorial || isShowingBossTutorial; }
    /// Shows or hides a box, tracing it as the "Tutorial" screen.
    static void show(engine::Node* box, bool shown);
};

} // namespace plonk
