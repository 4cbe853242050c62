/*
 * Turns each finished record into one JSON object on a line of its own and flushes it at once, so
 * the levels already played stay readable while a long run goes on.
 */
#include "app/bot/LevelReport.h"

#include <nlohmann/json.hpp>

namespace bot {

LevelReport::LevelReport(const std::string& path) : out(path, std::ios::trunc) {}

void LevelReport::Write(const Record& record) {
    using Json = nlohmann::json;
    Json touches = Json::array();
    for (const LevelWatch::Touch& touch : record.touches) {
        // Touches carry the bot's running clock; taking off startClock makes them seconds into the
        // level, so 42.5 with a start of 40 is written as 2.5.
        touches.push_back(
            {{"type", touch.type}, {"z", touch.z}, {"seconds", touch.clock - record.startClock}});
    }
    Json line = {{"level", record.level},
                 {"skill", record.skill},
                 {"seed", record.seed},
                 {"outcome", record.outcome},
                 {"seconds", record.seconds},
                 {"moneyStart", record.moneyStart},
                 {"moneyEnd", record.moneyEnd},
                 {"gun", record.gun},
                 {"upgrades",
                  {{"power", record.upgrades[0]},
                   {"capacity", record.upgrades[1]},
                   {"fireRate", record.upgrades[2]},
                   {"income", record.upgrades[3]}}},
                 {"touches", touches},
                 {"blocker", nullptr}};
    // The key stays in the line as null when there is no blocker, so every line has the same keys.
    if (const auto& blocker = record.blocker) {
        line["blocker"] = {{"row", blocker->row},
                           {"rows", blocker->rows},
                           {"x", blocker->x},
                           {"count", blocker->count},
                           {"left", blocker->left}};
    }
    out << line.dump() << '\n';
    out.flush();
}

}  // namespace bot
