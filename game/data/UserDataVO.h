#pragma once

#include "game/data/BaseMutilVO.h"

// The table of "Data/UserDatas".
class UserDataVO : public BaseMutilVO {
public:
    UserDataVO() { LoadData<BaseVO>("UserDatas"); }
};
