/*
 * Declares the single owner of the data tables, with one accessor and one owning pointer for each
 * table.
 */
#pragma once

#include <memory>

#include "game/core/Singleton.h"

class EffectVO;
class ItemVO;
class LevelVO;
class ShopVO;
class SkillsVO;
class SoldiersVO;
class UserDataVO;

// The data tables, each read from its folder on first use.
class DataController : public Singleton<DataController> {
public:
    DataController();
    ~DataController();

    ::SoldiersVO& soldiersVO();
    ::ShopVO& ShopVO();
    ::SkillsVO& SkillsVO();
    ::UserDataVO& UserDataVo();
    ::EffectVO& effectVO();
    ::ItemVO& itemVO();
    ::LevelVO& levelVO();

private:
    // Each pointer is empty until its accessor first runs. The leading `::` is needed because
    // ShopVO and SkillsVO also name methods inside this class.
    std::unique_ptr<::SoldiersVO> soldiers_VO;
    std::unique_ptr<::ShopVO> shop_VO;
    std::unique_ptr<::SkillsVO> skillsVO;
    std::unique_ptr<::UserDataVO> userData_VO;
    std::unique_ptr<::EffectVO> _effect_VO;
    std::unique_ptr<::ItemVO> _item_VO;
    std::unique_ptr<::LevelVO> _level_VO;
};
