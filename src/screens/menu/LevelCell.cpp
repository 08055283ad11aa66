/*
 * Builds and fills the episode cards of the menu: the level select card with its weekly ranking,
 * the resume card with its row of level markers, and the pattern behind each portrait. A card is
 * built once with buildCard(), then filled by setEpisodeData() or setUnavailable(), which can be
 * called again to show another episode. Scores reach the level select card through
 * onGotNewScores(), from the cache or a later answer, and go on to the ranking rows, which look up
 * the player names themselves. Each call that changes the episode must therefore also undo what
 * the previous one showed.
 */
#include "screens/menu/LevelCell.h"

#include "data/JsonRead.h"
#include "engine/FrameClock.h"
#include "enemies/Archives.h"
#include "screens/UiBuild.h"
#include "screens/menu/MenuLook.h"

namespace plonk {

using namespace menu_look;

namespace {

/// The episode's name: "#3 Forest".
std::string episodeTitle(int visualIndex) {
    // When the name has no translation, tr() returns the key, so the title still shows the number
    // followed by that key.
    return "#" + std::to_string(visualIndex) + " " + ui::tr(LevelCell::LEVEL_DESC_TRANSLATION_PREFIX + std::to_string(visualIndex));
}

/// The portrait, the pattern panel behind it and the lock over it, centred `y` below the node.
struct PortraitParts {
    engine::ImageRenderer* portrait;
    LevelSelectPattern* pattern;
};

// Draw orders stack the parts: coloured panel 1, pattern 2, dark border 3, picture 4. The border
// is 16 larger than the picture in both directions, so a 400 by 600 picture gets a 416 by 616
// border with 8 showing on each side. The pattern and portrait images start empty and are set with
// the episode.
PortraitParts buildPortrait(engine::Node& card, float y, engine::Vec2 frame, engine::Vec2 picture) {
    engine::Node& patternNode = card.createChild("pattern");
    patternNode.transform().position = {0, y};
    auto& pattern = patternNode.addComponent<LevelSelectPattern>();
    pattern.colorBgImage = &ui::panel(patternNode, frame, {0.45f, 0.36f, 0.75f, 1.0f}, 40.0f, 1);
    pattern.patternImage = &ui::image(patternNode, "pattern image", {0, 0}, "", frame, 2);
    engine::Node& border = card.createChild("portrait border");
    border.transform().position = {0, y};
    ui::panel(border, picture + engine::Vec2{16, 16}, {0.08f, 0.06f, 0.14f, 1.0f}, 22.0f, 3);
    engine::ImageRenderer& portrait = ui::image(card, "portrait", {0, y}, "", picture, 4);
    return {&portrait, &pattern};
}

} // namespace

// Makes one still entry per grid pattern name, with no animation name, and builds the lookup so
// the result can be searched at once.
PatternsArchive PatternsArchive::fromGridPatterns() {
    PatternsArchive a;
    for (const std::string& name : Archives::gridPatterns) a.entries.push_back({name, PatternsArchiveEntry{"Art/Patterns/" + name + ".svg", "", 1.0f}});
    a.build();
    return a;
}

// Must run again after entries changes, since lookups read only the dictionary. For a name listed
// twice the later entry wins. Clearing the dictionary also ends the pointers getSpriteByName()
// gave out earlier.
void PatternsArchive::build() {
    patternsDict.clear();
    for (const auto& [name, entry] : entries) patternsDict[name] = entry;
}

const PatternsArchiveEntry* PatternsArchive::getSpriteByName(const std::string& name) const {
    auto it = patternsDict.find(name);
    return it == patternsDict.end() ? nullptr : &it->second;
}

// An empty field in the entry leaves the matching part as it was, so a pattern without an
// animation keeps the earlier animation name and speed.
void LevelSelectPattern::setPattern(const PatternsArchiveEntry& entry) {
    if (!entry.patternImage.empty() && patternImage) patternImage->image = entry.patternImage;
    if (!entry.patternAnimationName.empty()) {
        playingAnimation = entry.patternAnimationName;
        animationSpeed = entry.animationSpeed;
    }
}

void LevelSelectPattern::setLevelColorGradient(const nlohmann::json& gradientData) {
    if (!gradientData.is_array() || gradientData.empty() || !colorBgImage) return;
    // The first entry of the gradient alone gives the panel its flat colour. A channel that is
    // absent counts as 0, and alpha is fixed at 1.
    const nlohmann::json& first = gradientData.front();
    float r = jsonMemberFloat(first, "r").value_or(0.0f);
    float g = jsonMemberFloat(first, "g").value_or(0.0f);
    float b = jsonMemberFloat(first, "b").value_or(0.0f);
    colorBgImage->color = {r, g, b, 1.0f};
}

void LeaderboardUIEntry::setScore(std::optional<LeaderboardScore> score) {
    currentScore = std::move(score);
    // Starting with the interval already elapsed lets the next refresh ask for an unknown name at
    // once instead of waiting a full interval.
    counterChecker = USER_REFRESH_INTERVAL;
}

void LeaderboardUIEntry::update() {
    // Unscaled time keeps the wait between name requests the same when game time is slowed or
    // stopped.
    counterChecker += engine::FrameClock::current().unscaledDeltaTime();
    refreshScore(currentScore);
}

// Rewrites the row from the score on every update, so a name appears as soon as the play services
// know it. Until then the user id stands in: rank 3 shows as "3. " followed by the id. No score,
// or one without a user id, blanks the row.
void LeaderboardUIEntry::refreshScore(const std::optional<LeaderboardScore>& score) {
    if (!userNameText || !scoreText) return;
    if (!score || score->userId.empty()) {
        userNameText->text.clear();
        scoreText->text.clear();
        return;
    }
    PlayServices* services = PlayServices::current();
    std::optional<std::string> name = services ? services->getUserFromId(score->userId) : std::nullopt;
    userNameText->text = std::to_string(score->rank) + ". " + (name ? *name : score->userId);
    scoreText->text = score->formattedValue;
    // While the name is unknown it is requested again once per interval, not on each frame.
    if (!name && counterChecker >= USER_REFRESH_INTERVAL) {
        if (services) services->loadUsers({score->userId});
        counterChecker = 0.0f;
    }
}

void LevelCell::buildCard(const PatternsArchive* patterns) {
    patterns_ = patterns;
    engine::Node& card = node();
    ui::panel(card, {820, 1140}, CARD, 56.0f, 0);
    levelTitleText = &ui::label(card, "title", {0, -505}, "", 62, GOLD);
    levelTitleText->maxWidth = 760;
    PortraitParts parts = buildPortrait(card, -110, {720, 640}, {400, 600});
    portrait = parts.portrait;
    levelPattern = parts.pattern;
    // Order 5 draws the lock above the portrait, which has order 4.
    lockIcon = &ui::image(card, "lock", {0, -110}, "Art/Menu/Lock.svg", {190, 220}, 5).node();

    unlockedInfo = &card.createChild("ranking");
    ui::localisedLabel(*unlockedInfo, "caption", {0, 262}, "weekly_top", 40, MUTED);
    for (int i = 0; i < RANKING_ROWS; ++i) {
        engine::Node& row = unlockedInfo->createChild("row" + std::to_string(i));
        // Rows are 50 apart and 42 high, leaving 8 between them: row 0 is at 320, row 1 at 370,
        // row 2 at 420.
        row.transform().position = {0, 320.0f + 50.0f * static_cast<float>(i)};
        ui::panel(row, {700, 42}, {0.10f, 0.08f, 0.18f, 0.9f}, 21.0f, 1);
        auto& entry = row.addComponent<LeaderboardUIEntry>();
        entry.userNameText = &ui::label(row, "name", {-330, 0}, "", 32, INK, engine::TextRenderer::Align::Left);
        entry.userNameText->maxWidth = 460;
        entry.scoreText = &ui::label(row, "score", {330, 0}, "", 32, GOLD, engine::TextRenderer::Align::Right);
        rankingEntries.push_back(&entry);
    }
    lockedInfo = &card.createChild("locked");
    levelDescText = &ui::localisedLabel(*lockedInfo, "description", {0, 300}, "episode_desc_locked", 42, INK);
    levelDescText->maxWidth = 740;
    unavailableInfo = &card.createChild("unavailable");
    ui::localisedLabel(*unavailableInfo, "description", {0, 300}, "episode_unavailable", 42, INK).maxWidth = 740;
    // The ranking, locked and unavailable groups share the lower part of the card, so just one of
    // them may be active at a time.
    lockedInfo->setActive(false);
    unavailableInfo->setActive(false);
}

void LevelCell::setEpisodeData(EpisodesManager::Episode data, const std::string& levelPortrait, bool unlocked, TierLevel tier) {
    currentActiveData = std::move(data);
    currentTier = tier;
    // A null episode leaves the card looking as it did, but the cleared data makes
    // onGotNewScores() drop any late answer.
    if (!currentActiveData) return;
    // Answers to earlier ranking requests are for another episode now.
    lifetime_.reset();
    shownEpisode = currentActiveData->episodeVisualIndex;
    if (portrait) portrait->image = levelPortrait;
    // The old rows are emptied before the cached scores go in, so another episode's players are
    // not left showing if there is no cache.
    clearScores();
    if (unavailableInfo) unavailableInfo->setActive(false);
    if (lockIcon) lockIcon->setActive(!unlocked);
    int visual = currentActiveData->episodeVisualIndex;
    if (unlocked) {
        // The card may have been locked or unavailable before, and both turn the portrait black,
        // so white has to be set again.
        if (portrait) portrait->color = {1, 1, 1, 1};
        if (lockedInfo) lockedInfo->setActive(false);
        if (unlockedInfo) unlockedInfo->setActive(true);
        // The number is captured by value, so the title can be made again after a language change
        // without reading the cell.
        if (levelTitleText) ui::setText(*levelTitleText, [visual] { return episodeTitle(visual); });
        if (PlayServices* services = PlayServices::current()) {
            std::optional<Ranking> cached = services->getRankingForEpisode(visual, tier);
            // Cached scores fill the rows right away, and the refresh below replaces them when its
            // answer arrives.
            if (cached && !cached->empty()) onGotNewScores(visual, tier, cached);
            // Taken after the reset above, so it belongs to this episode's request. The callback
            // tests it before touching the cell, because the answer may come after the cell has
            // moved on.
            engine::LifetimeToken alive = lifetime_.token();
            services->refreshRanking(visual, tier, [this, alive](int e, TierLevel t, const std::optional<Ranking>& r) {
                if (alive.alive()) onGotNewScores(e, t, r);
            });
        }
    } else {
        if (portrait) portrait->color = {0, 0, 0, 1};
        if (lockedInfo) lockedInfo->setActive(true);
        if (unlockedInfo) unlockedInfo->setActive(false);
        if (levelTitleText) ui::setText(*levelTitleText, [visual] { return "#" + std::to_string(visual) + " " + ui::tr("question_marks"); });
        if (levelDescText) ui::setText(*levelDescText, [] { return ui::tr("episode_desc_locked"); });
    }
    // Locked episodes get their pattern and colour too; only the portrait and the name are hidden.
    applyPattern(*currentActiveData);
}

// Shows an episode for which there is no data. Resetting the lifetime and the data stops earlier
// ranking answers from filling the rows, and the lock is hidden because the unavailable text takes
// its place. The pattern stays as it was, since there is no level to take one from.
void LevelCell::setUnavailable(int episodeVisualIndex, const std::string& levelPortrait, TierLevel tier) {
    lifetime_.reset();
    currentActiveData.reset();
    currentTier = tier;
    shownEpisode = episodeVisualIndex;
    clearScores();
    if (portrait) {
        portrait->image = levelPortrait;
        portrait->color = {0, 0, 0, 1};
    }
    if (lockIcon) lockIcon->setActive(false);
    if (lockedInfo) lockedInfo->setActive(false);
    if (unlockedInfo) unlockedInfo->setActive(false);
    if (unavailableInfo) unavailableInfo->setActive(true);
    if (levelTitleText) ui::setText(*levelTitleText, [episodeVisualIndex] { return episodeTitle(episodeVisualIndex); });
}

// The episode's first level stands for the whole episode. If its pattern name is not in the
// archive the earlier image stays, but the colour is still applied.
void LevelCell::applyPattern(const EpisodeDataEntry& data) {
    if (!levelPattern || data.levelsData.empty()) return;
    const LevelDataEntry& first = data.levelsData.front();
    if (patterns_)
        if (const PatternsArchiveEntry* entry = patterns_->getSpriteByName(first.gridPatternName)) levelPattern->setPattern(*entry);
    levelPattern->setLevelColorGradient(first.colorGradientData);
}

void LevelCell::clearScores() {
    for (LeaderboardUIEntry* e : rankingEntries) {
        e->setScore(std::nullopt);
        // Refreshing here blanks the texts at once rather than on the row's next update.
        e->refreshScore(std::nullopt);
    }
}

// Takes scores from the cache or from a refresh and drops those for another episode or tier, or
// for a cell that is inactive. A missing ranking leaves the rows as they are, while an empty one
// clears them.
void LevelCell::onGotNewScores(int episodeVisualIndex, TierLevel tier, const std::optional<Ranking>& ranking) {
    if (node().isDestroyed() || !node().activeInHierarchy() || !currentActiveData) return;
    if (currentActiveData->episodeVisualIndex != episodeVisualIndex || currentTier != tier || !ranking) return;
    std::vector<std::string> ids;
    for (size_t i = 0; i < rankingEntries.size(); ++i) {
        if (i < ranking->size()) {
            rankingEntries[i]->setScore((*ranking)[i]);
            if (!(*ranking)[i].userId.empty()) ids.push_back((*ranking)[i].userId);
        } else {
            // Rows past the end of the ranking are cleared, so a shorter ranking leaves no old
            // scores below it; scores beyond the last row are not shown.
            rankingEntries[i]->setScore(std::nullopt);
        }
    }
    // The names of all listed players are asked for in one request.
    if (!ids.empty())
        if (PlayServices* services = PlayServices::current()) services->loadUsers(ids);
}

// The first level uses the same markers as the middle ones; only the last level has the boss
// markers.
LevelMarkerController::LevelMarkerController() {
    middleGroup = {"Art/Menu/MarkerDone.svg", "Art/Menu/MarkerCurrent.svg", "Art/Menu/MarkerAhead.svg"};
    leftGroup = middleGroup;
    rightGroup = {"Art/Menu/MarkerBossDone.svg", "Art/Menu/MarkerBossCurrent.svg", "Art/Menu/MarkerBossAhead.svg"};
}

// Centres n markers on 0. The integer division counts the whole gaps left of the middle, and an
// even n shifts by another half gap. With a gap of 10, five markers run from -20 to 20, and four
// sit at -15, -5, 5 and 15.
float LevelMarkerController::markerOffset(int i, int n, int gap) {
    float first = -static_cast<float>((n - 1) / 2) * static_cast<float>(gap);
    if (n % 2 == 0) first -= static_cast<float>(gap) * 0.5f;
    return first + static_cast<float>(i * gap);
}

void LevelMarkerController::setup(int n, int c) {
    // The old marker nodes are destroyed before their pointers are dropped, so setup() can be
    // called again for another episode.
    for (engine::ImageRenderer* m : markers) m->node().destroy();
    markers.clear();
    // Both numbers must be stored before the loop, because updateMarkerImage() reads them to pick
    // each picture.
    numLevels = n;
    currentLevel = c;
    width = static_cast<float>(n) * 50.0f + 50.0f;
    for (int i = 0; i < n; ++i) {
        engine::ImageRenderer& m = ui::image(node(), "marker" + std::to_string(i), {markerOffset(i, n, gap), 0}, "", {markerSize, markerSize}, 3);
        m.node().transform().scale = {1, 1};
        updateMarkerImage(m, i);
        markers.push_back(&m);
    }
}

void LevelMarkerController::updateMarkerImage(engine::ImageRenderer& marker, int index) {
    // Index 0 is tested first, so an episode with a single level gets the left group, not the boss
    // markers.
    const LevelMarkerImageGroup& g = index == 0 ? leftGroup : index == numLevels - 1 ? rightGroup : middleGroup;
    // currentLevel counts from 1 and index from 0: with currentLevel 3, indices 0 and 1 are
    // completed, 2 is current and 3 onwards are ahead.
    marker.image = index < currentLevel - 1 ? g.completedLevelImage : index == currentLevel - 1 ? g.currentLevelImage : g.unreachedLevelImage;
}

void ResumeLevelCell::buildCard(const PatternsArchive* patterns) {
    patterns_ = patterns;
    engine::Node& card = node();
    ui::panel(card, {820, 1010}, CARD, 56.0f, 0);
    levelTitleText = &ui::label(card, "title", {0, -440}, "", 62, GOLD);
    levelTitleText->maxWidth = 760;
    PortraitParts parts = buildPortrait(card, -60, {720, 640}, {400, 600});
    portrait = parts.portrait;
    levelPattern = parts.pattern;
    // This text and the marker row share the same place at 330, so one must be hidden whenever the
    // other shows. The card starts with the markers.
    levelDescText = &ui::localisedLabel(card, "unavailable", {0, 330}, "episode_unavailable", 42, INK);
    levelDescText->maxWidth = 740;
    levelDescText->node().setActive(false);
    engine::Node& row = card.createChild("markers");
    row.transform().position = {0, 330};
    markers = &row.addComponent<LevelMarkerController>();
}

void ResumeLevelCell::setEpisodeData(EpisodesManager::Episode data, const std::string& levelPortrait) {
    if (portrait) {
        portrait->image = levelPortrait;
        portrait->color = {1, 1, 1, 1};
    }
    // Without data the new portrait is still shown, but the title, pattern and markers keep their
    // earlier state.
    if (!data) return;
    int visual = data->episodeVisualIndex;
    if (levelTitleText) ui::setText(*levelTitleText, [visual] { return episodeTitle(visual); });
    // Undoes an earlier setUnavailable(). The number of markers and the current level come from
    // LevelMarkerController::setup(), not from here.
    if (levelDescText) levelDescText->node().setActive(false);
    if (markers) markers->node().setActive(true);
    if (levelPattern && !data->levelsData.empty()) {
        const LevelDataEntry& first = data->levelsData.front();
        if (patterns_)
            if (const PatternsArchiveEntry* entry = patterns_->getSpriteByName(first.gridPatternName)) levelPattern->setPattern(*entry);
        levelPattern->setLevelColorGradient(first.colorGradientData);
    }
}

// Blackens the portrait and swaps the markers for the unavailable text, while the title still
// names the episode from its number alone.
void ResumeLevelCell::setUnavailable(int episodeVisualIndex, const std::string& levelPortrait) {
    if (portrait) {
        portrait->image = levelPortrait;
        portrait->color = {0, 0, 0, 1};
    }
    if (levelTitleText) ui::setText(*levelTitleText, [episodeVisualIndex] { return episodeTitle(episodeVisualIndex); });
    if (levelDescText) levelDescText->node().setActive(true);
    if (markers) markers->node().setActive(false);
}

} // namespace plonk
