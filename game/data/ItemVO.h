#pragma once

#include "game/data/BaseMutilVO.h"

// The table of "Data/Items".
class ItemVO : public BaseMutilVO {
public:
    ItemVO() { LoadData<BaseVO>("Items"); }
};
