#pragma once

#include <string>

// The topic names of the event hub. The comment of each names its payload.
class ObserverKey {
public:
    static inline const std::string StartGame = "Start.Game";             // none
    static inline const std::string CompleteGame = "Complete.Game";       // bool: won at the reward
    static inline const std::string Money = "Money";                      // none
    static inline const std::string Ticket = "Ticket";                    // int: the new count
    static inline const std::string Upgrade = "Upgrade";                  // none
    static inline const std::string Capacity = "Capacity";                // none
    static inline const std::string CapacityInGame = "Capacity.In.Game";  // int: capacity reached
    static inline const std::string Power = "Power";                      // none
    static inline const std::string UpgradeGun = "Upgrade.Gun";           // int gun id, or none
    static inline const std::string DoubleGun = "Double.Gun";             // none
    static inline const std::string CheckPoint = "CheckPoint";    // int: the checkpoint capacity
    static inline const std::string GrantReward = "GrantReward";  // none
};
