#pragma once

#include <vector>

#include "game/core/GunData.h"

namespace engine {
class Object;
}

// The game's stored progress, read from and written to the engine's preference store.
// Every getter reads the store again; nothing is cached. Each value has a getter and a setter
// of the same name; composite keys take the id as an argument.
class Prefs {
public:
    // Stored power sits on the damage of the current gun, which the level's game manager keeps
    // in its catalogue. That manager sits above Prefs, so it lends its list here in its
    // creation step; `owner` is the manager, and the loan ends with its object.
    static void LendGunList(engine::Object& owner, const std::vector<GunData>& guns);

    static int SAVELEVEL();
    static void SAVELEVEL(int value);
    // The setter publishes "Money" after every write, also when the value did not change.
    static float SAVEMONEY();
    static void SAVEMONEY(float value);
    // The setter publishes "Ticket" with the new count after every write.
    static int SAVETICKET();
    static void SAVETICKET(int value);
    // Stored as a bonus over the current gun's damage, so the bonus survives a gun change.
    // Needs the game manager's gun list.
    static float SAVEPOWER();
    static void SAVEPOWER(float value);
    static float SAVECAPACITY();
    static void SAVECAPACITY(float value);
    static float SAVEFIRERATE();
    static void SAVEFIRERATE(float value);
    static float SAVEINCOME();
    static void SAVEINCOME(float value);

    static int SAVEPOWERPROCESS();
    static void SAVEPOWERPROCESS(int value);
    static int SAVECAPACITYPROCESS();
    static void SAVECAPACITYPROCESS(int value);
    static int SAVEFIRERATEPROCESS();
    static void SAVEFIRERATEPROCESS(int value);
    static int SAVEINCOMEPROCESS();
    static void SAVEINCOMEPROCESS(int value);
    static int SAVEUPGRADEPROCESS();
    static void SAVEUPGRADEPROCESS(int value);

    // The setter starts the new gun afresh: the four step counters go to 0, the buyable levels
    // to id + 3, and only then is "Upgrade.Gun" published with the id.
    static int SAVEGUNID();
    static void SAVEGUNID(int value);
    static int SAVEGLOVEID();
    static void SAVEGLOVEID(int value);
    static int SAVETATTOOID();
    static void SAVETATTOOID(int value);
    static int SAVECLOCKID();
    static void SAVECLOCKID(int value);

    static int GET_SKIN(int id);
    static void SET_SKIN_(int id, int value);
    static int GET_WEAPON_OWNED(int id);
    static void SET_WEAPON_OWNED(int id, int value);

    static int SAVE_REWARD_TYPE();
    static void SAVE_REWARD_TYPE(int value);
    static int SAVE_REWARD_ID();
    static void SAVE_REWARD_ID(int value);
    static float SAVE_REWARD_PROCESS();
    static void SAVE_REWARD_PROCESS(float value);
    static int SAVEHAVEDOUBLEGUNBUTTON();
    static void SAVEHAVEDOUBLEGUNBUTTON(int value);
    static int SAVE_INTERNET();
    static void SAVE_INTERNET(int value);
    static int SAVEPLAYLEVELTIME();
    static void SAVEPLAYLEVELTIME(int value);
};
