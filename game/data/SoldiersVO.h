#pragma once

#include "game/data/BaseMutilVO.h"

// The table of "Data/Tower".
class SoldiersVO : public BaseMutilVO {
public:
    SoldiersVO() { LoadData<BaseVO>("Tower"); }
};
