#pragma once

#include "game/data/BaseMutilVO.h"

// The table of "Data/Skills".
class SkillsVO : public BaseMutilVO {
public:
    SkillsVO() { LoadData<BaseVO>("Skills"); }
};
