/*
 * Reads one chest drop rule from JSON into a condition, its whole-number parameter and a chest
 * probability. Both numbers are read into locals and checked before the first field is written,
 * which is what keeps a refused rule from changing the object.
 */
#include "data/CollectibleData.h"

#include "data/JsonRead.h"

namespace plonk {
namespace {

// Never gives None, so a rule that was read always has a dropping condition; even the text "none"
// ends up as CaptureMobs.
CollectibleDropCondition conditionFromText(const nlohmann::json* value) {
    if (!value || !value->is_string()) return CollectibleDropCondition::CaptureMobs;
    const std::string& text = value->get_ref<const std::string&>();
    if (text == "totalFill") return CollectibleDropCondition::TotalFill;
    if (text == "singleMoveFill") return CollectibleDropCondition::SingleMoveFill;
    if (text == "levelPlayTime") return CollectibleDropCondition::LevelPlayTime;
    return CollectibleDropCondition::CaptureMobs;
}

} // namespace

bool CollectibleData::populateFromJson(const nlohmann::json& rule, std::string& problem) {
    if (!rule.is_object()) {
        problem = "a drop rule that is not an object";
        return false;
    }
    auto parameter = jsonMemberFloat(rule, "conditionParameter");
    auto probability = jsonMemberFloat(rule, "chestDropProbability");
    if (!parameter || !probability) {
        // When both numbers are missing, the message names conditionParameter.
        problem = std::string("a drop rule without a number ") +
                  quotedName(parameter ? "chestDropProbability" : "conditionParameter");
        return false;
    }
    dropCondition = conditionFromText(jsonMember(rule, "condition"));
    conditionParameter = truncateToInt(*parameter);
    chestDropProbability = *probability;
    return true;
}

} // namespace plonk
