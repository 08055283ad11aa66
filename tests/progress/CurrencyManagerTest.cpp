/*
 * Checks that each change of coins goes through the save data, the analytics log, the save request
 * and the trace together, or through none of them when a payment is refused. A rig sets the
 * starting amount, creates a CurrencyManager with recording services and collects everything it
 * sends out. The tests then compare those records with the amount read back. No frames are ticked,
 * since the manager does its work directly in the calls.
 */
#include "progress/CurrencyManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Trace.h"
#include "progress/ProgressTestSupport.h"

using plonk::CoinFlow;
using plonk::CurrencyManager;
using plonk::CurrencyServices;
using plonk::UserSaveData;

namespace {

/// A currency manager in a scene of its own, recording its analytics events, saves and traces.
struct CurrencyRig {
    struct Event {
        CoinFlow flow;
        std::string name, amount, misc1, misc2, misc3;
    };
    // Comes before the scene so that it is destroyed after it, and the save data outlives the
    // manager.
    progress_test::StoreFixture store;
    engine::Scene scene{"Test"};
    CurrencyManager* coins = nullptr;
    std::vector<Event> events;
    std::vector<std::string> saves;
    std::vector<nlohmann::json> traces;

    // The starting amount is written after loading, as loading first would otherwise be able to
    // replace it, and before the manager is created.
    explicit CurrencyRig(int held) {
        UserSaveData::loadFromDisk();
        UserSaveData::setCoinsAmount(held);
        CurrencyServices services;
        services.logEconomyEvent = [this](CoinFlow f, const std::string& n, const std::string& a, const std::string& m1,
                                          const std::string& m2, const std::string& m3) { events.push_back({f, n, a, m1, m2, m3}); };
        services.saveProgress = [this](std::string_view reason) {
            saves.emplace_back(reason);
            return true;
        };
        coins = &scene.root().createChild("managers").addComponent<CurrencyManager>(services);
        engine::Trace::setObserver([this](const nlohmann::json& e) {
            // Other traces pass through the same process-wide observer, so only coin changes are
            // kept.
            if (e.value("event", "") == "coins_changed") traces.push_back(e);
        });
    }
    ~CurrencyRig() {
        // The observer holds a pointer to this rig and has to go before the rig does.
        engine::Trace::setObserver({});
        scene.destroyAll();
    }
};

} // namespace

TEST(CurrencyManager, SpendingNeedsEnoughCoins) {
    struct Case {
        int held, spend;
        bool paid;
        int after;
    };
    // The amounts lie just below, at and just above the price. Spending 0 from 0 counts as a
    // payment like any other and is logged, saved and traced with a delta of 0.
    for (Case c : {Case{49, 50, false, 49}, Case{50, 50, true, 0}, Case{51, 50, true, 1}, Case{0, 0, true, 0}}) {
        CurrencyRig rig(c.held);
        // The instance is already set without a tick, so this manager takes it on creation and not
        // on its first frame.
        EXPECT_EQ(CurrencyManager::instance, rig.coins);
        EXPECT_EQ(rig.coins->hasEnoughSoftCurrency(c.spend), c.paid) << c.held;
        EXPECT_EQ(rig.coins->trySpendingSoftCurrency(c.spend, "Continue", "1"), c.paid) << c.held;
        EXPECT_EQ(rig.coins->getSoftCurrencyAmount(), c.after);
        EXPECT_EQ(UserSaveData::getCointAmount(), c.after) << "the save data is the store";
        if (!c.paid) {
            EXPECT_TRUE(rig.events.empty()) << "nothing logged";
            EXPECT_TRUE(rig.saves.empty()) << "nothing saved";
            EXPECT_TRUE(rig.traces.empty());
            continue;
        }
        ASSERT_EQ(rig.events.size(), 1u);
        EXPECT_EQ(rig.events[0].flow, CoinFlow::Sink);
        EXPECT_EQ(rig.events[0].name, "Continue");
        // Analytics gets the amount as positive text with the flow telling its direction, while
        // the trace below carries a signed delta: spending 50 gives "50" here and -50 there.
        EXPECT_EQ(rig.events[0].amount, std::to_string(c.spend));
        EXPECT_EQ(rig.events[0].misc1, "1");
        EXPECT_EQ(rig.saves, std::vector<std::string>{"coins"});
        ASSERT_EQ(rig.traces.size(), 1u);
        EXPECT_EQ(rig.traces[0]["amount"], c.after);
        EXPECT_EQ(rig.traces[0]["delta"], -c.spend);
        EXPECT_EQ(rig.traces[0]["reason"], "Continue");
    }
}

// The source name decides about the analytics event alone; the save request is made either way.
TEST(CurrencyManager, AddingLogsItsSourceOnlyWhenNamedAndAlwaysSaves) {
    CurrencyRig rig(100);
    rig.coins->addSoftCurrencyAmount(100);
    EXPECT_EQ(rig.coins->getSoftCurrencyAmount(), 200);
    EXPECT_TRUE(rig.events.empty()) << "the default empty source logs no analytics event";
    EXPECT_EQ(rig.saves.size(), 1u) << "but progress is still saved";
    rig.coins->addSoftCurrencyAmount(20, "Chest");
    ASSERT_EQ(rig.events.size(), 1u);
    EXPECT_EQ(rig.events[0].flow, CoinFlow::Source);
    EXPECT_EQ(rig.events[0].name, "Chest");
    EXPECT_EQ(rig.events[0].amount, "20");
    EXPECT_EQ(rig.saves.size(), 2u);
    EXPECT_EQ(rig.coins->getSoftCurrencyAmount(), 220);
}

TEST(CurrencyManager, CoinsStayWithinTheIntegerRange) {
    CurrencyRig rig(INT_MAX - 5);
    rig.coins->addSoftCurrencyAmount(100, "BuyCoin");
    EXPECT_EQ(rig.coins->getSoftCurrencyAmount(), INT_MAX);
    // The trace reports what was really added: from INT_MAX - 5, a gift of 100 is cut to 5.
    EXPECT_EQ(rig.traces.back()["delta"], 5);
    EXPECT_TRUE(rig.coins->trySpendingSoftCurrency(INT_MAX, "Upgrade"));
    EXPECT_EQ(rig.coins->getSoftCurrencyAmount(), 0);
    // A negative amount is accepted and may take the coins below zero. From 0 this lands exactly
    // on INT_MIN, and the next -1 must stop there, where plain int arithmetic would overflow.
    rig.coins->addSoftCurrencyAmount(INT_MIN);
    EXPECT_EQ(rig.coins->getSoftCurrencyAmount(), INT_MIN);
    rig.coins->addSoftCurrencyAmount(-1);
    EXPECT_EQ(rig.coins->getSoftCurrencyAmount(), INT_MIN) << "no wrap-around";
}

TEST(CurrencyManager, TheStoredCoinsAreWhatIsRead) {
    CurrencyRig rig(10);
    // Changes the store without telling the manager. A copy kept since creation would still answer
    // 10.
    UserSaveData::setCoinsAmount(70);
    EXPECT_EQ(rig.coins->getSoftCurrencyAmount(), 70);
    // The manager's own field must agree with the store once the amount has been read.
    EXPECT_EQ(rig.coins->softCurrencyAmount, 70);
}

TEST(CurrencyManager, ALaterCopyGivesWay) {
    CurrencyRig rig(10);
    auto& second = rig.scene.root().createChild("again").addComponent<CurrencyManager>();
    // Checked straight after creation: the second manager must not take over the instance even for
    // a moment.
    EXPECT_NE(CurrencyManager::instance, &second);
    EXPECT_EQ(CurrencyManager::instance, rig.coins);
}
