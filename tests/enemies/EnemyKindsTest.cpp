// The table of enemy kinds against the shipped templates: every row builds its own class from the
// templates that name it, through the shared readers, and the bosses' movement padding is read
// from a template only by the bosses that take it from there.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "playfield/EnemyControllerBase.h"
#include "enemies/EnemyKinds.h"
#include "playfield/ContentTestSupport.h"

namespace plonk {
namespace {

class EnemyKinds : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = new testing::ShippedContent(); }
    static void TearDownTestSuite() {
        delete content;
        content = nullptr;
    }

    /// The component objects of every shipped template that uses `type`, with where they are.
    static std::vector<std::pair<std::string, const nlohmann::json*>> shippedUses(const std::string& type) {
        std::vector<std::pair<std::string, const nlohmann::json*>> uses;
        for (const std::string& name : content->templates->names())
            for (const engine::TemplateComponentOutline& c : content->templates->outline(name)->components)
                if (c.type == type) uses.emplace_back(c.node, c.data);
        return uses;
    }

    /// Builds a component from `object` as template loading does; the reader's errors land in `errors`.
    static std::unique_ptr<engine::Component> build(const EnemyKind& kind, const nlohmann::json& object, std::vector<std::string>& errors) {
        engine::FieldReader f(object, "test", errors);
        f.getString("type");
        auto built = kind.build(f);
        f.finish();
        return built;
    }

    static testing::ShippedContent* content;
};

testing::ShippedContent* EnemyKinds::content = nullptr;

/// The class's name as written in the code, "plonk::SlimeEnemyController".
std::string className(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 ? name : type.name();
    std::free(name);
    return result;
}

TEST_F(EnemyKinds, OneRowPerComponentTypeEachRegistered) {
    engine::ComponentRegistry registry;
    registerEnemyKinds(registry);
    std::set<std::string> seen;
    for (const EnemyKind& kind : enemyKinds()) {
        EXPECT_TRUE(seen.insert(kind.componentType).second) << kind.componentType << " has two rows";
        EXPECT_NE(registry.find(kind.componentType), nullptr) << kind.componentType;
    }
}

TEST_F(EnemyKinds, EveryKindBuildsItsClassFromItsShippedTemplatesThroughTheSharedReaders) {
    for (const EnemyKind& kind : enemyKinds()) {
        auto uses = shippedUses(kind.componentType);
        EXPECT_FALSE(uses.empty()) << kind.componentType << ": no shipped template uses it";
        for (const auto& [where, data] : uses) {
            // Common fields set to values no shipped template uses, to see that the row reads them.
            nlohmann::json object = *data;
            object["scoreValue"] = 4321;
            object["goalIconSprite"] = "Art/Probe.svg";
            std::vector<std::string> errors;
            auto built = build(kind, object, errors);
            ASSERT_NE(built, nullptr) << where;
            // Component types are the class names, so a row that builds the wrong class shows here.
            const engine::Component& component = *built;
            const std::type_info& builtType = typeid(component);
            EXPECT_EQ(className(builtType), std::string("plonk::") + kind.componentType) << where;
            EXPECT_EQ(std::type_index(builtType), kind.type) << where;
            auto* enemy = dynamic_cast<EnemyControllerBase*>(built.get());
            auto* boss = dynamic_cast<BossEnemyController*>(built.get());
            // Keys nobody reads are reported in the object's (alphabetical) order.
            std::vector<std::string> expected;
            if (!boss) expected.push_back("test: unknown key \"goalIconSprite\"");
            if (!enemy) expected.push_back("test: unknown key \"scoreValue\"");
            EXPECT_EQ(errors, expected) << where;
            if (enemy) {
                EXPECT_EQ(enemy->scoreValue, 4321) << where;
            }
            if (boss) {
                EXPECT_EQ(boss->goalIconSprite, "Art/Probe.svg") << where;
            }
        }
    }
}

TEST_F(EnemyKinds, MovementPaddingComesFromTheTemplateOnlyForTheBossesThatReadIt) {
    const std::set<std::string> fromTemplate = {"MaggotEnemyController", "MothEnemyController", "NinjaBearEnemyController",
                                                "RoyalSlimeEnemyController"};
    std::set<std::string> bosses;
    for (const EnemyKind& kind : enemyKinds()) {
        for (const auto& [where, data] : shippedUses(kind.componentType)) {
            nlohmann::json object = *data;
            object["gameAreaMovementPadding"] = 350;
            std::vector<std::string> errors;
            auto built = build(kind, object, errors);
            auto* boss = dynamic_cast<BossEnemyController*>(built.get());
            if (!boss) continue;
            bosses.insert(kind.componentType);
            if (fromTemplate.count(kind.componentType)) {
                EXPECT_EQ(errors, std::vector<std::string>{}) << where;
                EXPECT_EQ(boss->gameAreaMovementPadding, BossEnemyController::MAX_PADDING) << where << " (350 is capped)";
            } else {
                EXPECT_EQ(errors, std::vector<std::string>{"test: unknown key \"gameAreaMovementPadding\""}) << where;
            }
        }
    }
    for (const std::string& type : fromTemplate) EXPECT_TRUE(bosses.count(type)) << type << " was not tried";
    EXPECT_GT(bosses.size(), fromTemplate.size()) << "no boss that refuses the key was tried";
}

} // namespace
} // namespace plonk
