/*
 * Turns skills into names and back through one shared table, so a pair added there works both
 * ways.
 */
#include "app/bot/BotSkill.h"

namespace bot {

namespace {

constexpr std::pair<BotSkill, std::string_view> kNames[] = {
    {BotSkill::None, "none"}, {BotSkill::Best, "best"}, {BotSkill::Noisy, "noisy"}};

}  // namespace

std::string_view SkillName(BotSkill skill) {
    for (const auto& [value, name] : kNames) {
        if (value == skill) {
            return name;
        }
    }
    return "best";
}

std::optional<BotSkill> ParseSkill(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    // Matching is exact, so "Best" with a capital gives nullopt.
    return std::nullopt;
}

}  // namespace bot
