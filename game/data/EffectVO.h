#pragma once

#include "game/data/BaseMutilVO.h"

// The table of "Data/Effect".
class EffectVO : public BaseMutilVO {
public:
    EffectVO() { LoadData<BaseVO>("Effect"); }
};
