#pragma once

#include "game/data/BaseMutilVO.h"

// The table of "Data/Shop".
class ShopVO : public BaseMutilVO {
public:
    ShopVO() { LoadData<BaseVO>("Shop"); }
};
