#pragma once

#include "game/data/BaseMutilVO.h"

// The table of "Data/Level".
class LevelVO : public BaseMutilVO {
public:
    LevelVO() { LoadData<BaseVO>("Level"); }
};
