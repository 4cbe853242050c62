#pragma once

#include <optional>
#include <string_view>

namespace bot {

// How well the bot steers. The rest of its play (popups, upgrades, the start tap) is the same
// at every skill, so a level's difficulty is measured on the steering alone.
enum class BotSkill {
    // Never touches the drag surface: the runner goes straight down the middle.
    None,
    // Reads the track ahead and steers at once and exactly.
    Best,
    // Steers like a person: it sees late, aims a little off and drags too far or too short.
    Noisy,
};

// "none", "best", "noisy".
std::string_view SkillName(BotSkill skill);
std::optional<BotSkill> ParseSkill(std::string_view name);

}  // namespace bot
