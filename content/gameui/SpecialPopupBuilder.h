#pragma once

#include <array>

namespace engine {
class Transform;
}

class PopUpSpecial;
class UpgradeItem;

namespace content {

// The offer after a lost level. Its two pages are built hidden and the panel shows the one it
// draws: the incremental page (the upgrade now, an arrow, the upgrade after) or the permanent
// page (one big icon). The light burst behind both and the video claim also wait for it.
class SpecialPopupBuilder {
public:
    // `upgradeItems` by UpgradeType: the incremental offer buys through them.
    static PopUpSpecial& Build(engine::Transform& popups,
                               const std::array<UpgradeItem*, 4>& upgradeItems);

private:
    static void BuildUpgradePage(engine::Transform& card, PopUpSpecial& panel);
    static void BuildPermanentPage(engine::Transform& card, PopUpSpecial& panel);
};

}  // namespace content
