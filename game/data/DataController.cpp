/*
 * Hands out the data tables by reference and builds each one on the first request for it. Later
 * requests return the same object.
 */
#include "game/data/DataController.h"

#include "game/data/EffectVO.h"
#include "game/data/ItemVO.h"
#include "game/data/LevelVO.h"
#include "game/data/ShopVO.h"
#include "game/data/SkillsVO.h"
#include "game/data/SoldiersVO.h"
#include "game/data/UserDataVO.h"

namespace {

// Reading a table loads its whole folder, so it waits until someone asks for it.
template <class Table>
Table& OnFirstUse(std::unique_ptr<Table>& table) {
    // The table's constructor does the loading. Were it to throw, the pointer would stay empty and
    // the next request would try again.
    if (!table) {
        table = std::make_unique<Table>();
    }
    return *table;
}

}  // namespace

// Defined here because deleting through a unique_ptr needs the complete table types, which the
// header only declares.
DataController::DataController() = default;
DataController::~DataController() = default;

::SoldiersVO& DataController::soldiersVO() {
    return OnFirstUse(soldiers_VO);
}
::ShopVO& DataController::ShopVO() {
    return OnFirstUse(shop_VO);
}
::SkillsVO& DataController::SkillsVO() {
    return OnFirstUse(skillsVO);
}
::UserDataVO& DataController::UserDataVo() {
    return OnFirstUse(userData_VO);
}
::EffectVO& DataController::effectVO() {
    return OnFirstUse(_effect_VO);
}
::ItemVO& DataController::itemVO() {
    return OnFirstUse(_item_VO);
}
::LevelVO& DataController::levelVO() {
    return OnFirstUse(_level_VO);
}
