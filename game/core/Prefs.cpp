/*
 * Keeps the game's progress in the engine's preference store, one key per value: a getter supplies
 * the default for a key not yet written, a setter hands the value on. Setting money, tickets or
 * the gun id also notifies the event hub, after the write. Power is the one value not stored as it
 * is read: it is split into a stored bonus and the current gun's damage, so LendGunList has to run
 * before power is read or written. The gun id setter also drives the setters of the step counters.
 */
#include "game/core/Prefs.h"

#include <algorithm>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/DefaultValue.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/StoredRanges.h"
#include "game/core/StringConst.h"

using namespace engine;

namespace {

// Asks for the current world at each call, so no reference to the store of an ended world is kept.
PreferenceStore& Store() {
    return World::Current().Prefs();
}

int GetInt(const std::string& key, int defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
}

void SetInt(const std::string& key, int value) {
    Store().SetInt(key, value);
}

float GetFloat(const std::string& key, float defaultValue = 0.f) {
    return Store().GetFloat(key, defaultValue);
}

void SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}

// `guns` is a bare pointer and may be followed only while `owner` still reads as live.
struct GunListLoan {
    engine::Ref<engine::Object> owner;
    const std::vector<GunData>* guns = nullptr;
};

// One loan for the whole process, made on first use; a later lend replaces the earlier one.
GunListLoan& LentGunList() {
    static GunListLoan loan;
    return loan;
}

// The damage that the stored power bonus sits on: the current gun's, where an id past the end
// of the catalogue takes its last gun.
float CurrentGunDame() {
    const GunListLoan& loan = LentGunList();
    static const std::vector<GunData> none;
    // Both branches name an existing vector, so the reference binds without copying the catalogue.
    const std::vector<GunData>& guns = loan.owner && loan.guns ? *loan.guns : none;
    // Has to come before the clamp: without guns `last` would be -1, and std::clamp needs a lower
    // bound that is not above the upper one.
    if (guns.empty()) {
        Log::Error("Prefs: the game manager has no guns; power is taken over a damage of 0");
        return 0.f;
    }
    const int last = static_cast<int>(guns.size()) - 1;
    // The id is used as a position in the list. With three guns `last` is 2, so id 5 takes gun 2
    // and id -1 takes gun 0.
    return guns[std::clamp(Prefs::SAVEGUNID(), 0, last)].dame;
}

}  // namespace

// Keeps the address of the vector, not of its elements, so the list may grow later but must itself
// live as long as `owner`.
void Prefs::LendGunList(engine::Object& owner, const std::vector<GunData>& guns) {
    LentGunList() = {&owner, &guns};
}

int Prefs::SAVELEVEL() {
    return GetInt(StringConst::SAVELEVEL, 1);
}
void Prefs::SAVELEVEL(int value) {
    // The level end raises the level by one; past the last level the load would bring it back.
    SetInt(StringConst::SAVELEVEL, std::min(value, StoredRanges::kMaxLevel));
}

float Prefs::SAVEMONEY() {
    return GetFloat(StringConst::SAVEMONEY);
}
void Prefs::SAVEMONEY(float value) {
    SetFloat(StringConst::SAVEMONEY, value);
    // The topic carries no amount, so subscribers read it back; the write therefore comes first.
    Observer::Instance().Notify(ObserverKey::Money);
}

int Prefs::SAVETICKET() {
    return GetInt(StringConst::SAVETICKET);
}
void Prefs::SAVETICKET(int value) {
    SetInt(StringConst::SAVETICKET, value);
    Observer::Instance().Notify(ObserverKey::Ticket, value);
}

// A stored bonus of 2 reads as 7 with a gun of damage 5, and as 10 after a change to one of damage
// 8.
float Prefs::SAVEPOWER() {
    return GetFloat(StringConst::SAVEPOWER) + CurrentGunDame();
}
// Takes the total, not the bonus: 9 with a gun of damage 5 stores 4. A total read under one gun
// must not be written under another, since 7 read at damage 5 and written at damage 8 would store
// -1.
void Prefs::SAVEPOWER(float value) {
    SetFloat(StringConst::SAVEPOWER, value - CurrentGunDame());
}

float Prefs::SAVECAPACITY() {
    return GetFloat(StringConst::SAVECAPACITY, static_cast<float>(DefaultValue::capacity));
}
void Prefs::SAVECAPACITY(float value) {
    SetFloat(StringConst::SAVECAPACITY, value);
}

float Prefs::SAVEFIRERATE() {
    return GetFloat(StringConst::SAVEFIRERATE);
}
void Prefs::SAVEFIRERATE(float value) {
    SetFloat(StringConst::SAVEFIRERATE, value);
}

float Prefs::SAVEINCOME() {
    return GetFloat(StringConst::SAVEINCOME);
}
void Prefs::SAVEINCOME(float value) {
    SetFloat(StringConst::SAVEINCOME, value);
}

int Prefs::SAVEPOWERPROCESS() {
    return GetInt(StringConst::SAVEPOWERPROCESS);
}
void Prefs::SAVEPOWERPROCESS(int value) {
    SetInt(StringConst::SAVEPOWERPROCESS, value);
}

int Prefs::SAVECAPACITYPROCESS() {
    return GetInt(StringConst::SAVECAPACITYPROCESS);
}
void Prefs::SAVECAPACITYPROCESS(int value) {
    SetInt(StringConst::SAVECAPACITYPROCESS, value);
}

int Prefs::SAVEFIRERATEPROCESS() {
    return GetInt(StringConst::SAVEFIRERATEPROCESS);
}
void Prefs::SAVEFIRERATEPROCESS(int value) {
    SetInt(StringConst::SAVEFIRERATEPROCESS, value);
}

int Prefs::SAVEINCOMEPROCESS() {
    return GetInt(StringConst::SAVEINCOMEPROCESS);
}
void Prefs::SAVEINCOMEPROCESS(int value) {
    SetInt(StringConst::SAVEINCOMEPROCESS, value);
}

// The default of 3 agrees with what the gun id setter stores for gun 0, so a fresh save starts
// like one set to that gun.
int Prefs::SAVEUPGRADEPROCESS() {
    return GetInt(StringConst::SAVEUPGRADEPROCESS, 3);
}
void Prefs::SAVEUPGRADEPROCESS(int value) {
    SetInt(StringConst::SAVEUPGRADEPROCESS, value);
}

int Prefs::SAVEGUNID() {
    return GetInt(StringConst::SAVEGUNID);
}
// Id 2 sets the upgrade counter to 5. Nothing compares old and new id, so setting the current gun
// again also resets the counters. The power bonus, capacity, fire rate and income stay as they
// are.
void Prefs::SAVEGUNID(int value) {
    SetInt(StringConst::SAVEGUNID, value);
    SAVEPOWERPROCESS(0);
    SAVECAPACITYPROCESS(0);
    SAVEFIRERATEPROCESS(0);
    SAVEINCOMEPROCESS(0);
    SAVEUPGRADEPROCESS(value + 3);
    // Last, so that every subscriber already sees the new gun with fresh counters.
    Observer::Instance().Notify(ObserverKey::UpgradeGun, value);
}

// The default of -1 keeps a value never set apart from id 0; the tattoo and clock ids do the same.
int Prefs::SAVEGLOVEID() {
    return GetInt(StringConst::SAVEGLOVEID, -1);
}
void Prefs::SAVEGLOVEID(int value) {
    SetInt(StringConst::SAVEGLOVEID, value);
}

int Prefs::SAVETATTOOID() {
    return GetInt(StringConst::SAVETATTOOID, -1);
}
void Prefs::SAVETATTOOID(int value) {
    SetInt(StringConst::SAVETATTOOID, value);
}

int Prefs::SAVECLOCKID() {
    return GetInt(StringConst::SAVECLOCKID, -1);
}
void Prefs::SAVECLOCKID(int value) {
    SetInt(StringConst::SAVECLOCKID, value);
}

// Each id has an entry of its own, the prefix followed by the decimal id, and an id never written
// reads as 0.
int Prefs::GET_SKIN(int id) {
    return GetInt(StringConst::SAVE_SKIN_ID_ + std::to_string(id));
}
void Prefs::SET_SKIN_(int id, int value) {
    SetInt(StringConst::SAVE_SKIN_ID_ + std::to_string(id), value);
}

int Prefs::GET_WEAPON_OWNED(int id) {
    return GetInt(StringConst::SAVE_OWNED_GUN_ + std::to_string(id));
}
void Prefs::SET_WEAPON_OWNED(int id, int value) {
    SetInt(StringConst::SAVE_OWNED_GUN_ + std::to_string(id), value);
}

int Prefs::SAVE_REWARD_TYPE() {
    return GetInt(StringConst::SAVEREWARDTYPE);
}
void Prefs::SAVE_REWARD_TYPE(int value) {
    SetInt(StringConst::SAVEREWARDTYPE, value);
}

int Prefs::SAVE_REWARD_ID() {
    return GetInt(StringConst::SAVEREWARDID, 1);
}
void Prefs::SAVE_REWARD_ID(int value) {
    SetInt(StringConst::SAVEREWARDID, value);
}

float Prefs::SAVE_REWARD_PROCESS() {
    return GetFloat(StringConst::SAVEREWARDPROCESS);
}
// Does not clamp: the caller keeps the value within 0 to 100, the range StoredRanges lists for
// this key.
void Prefs::SAVE_REWARD_PROCESS(float value) {
    SetFloat(StringConst::SAVEREWARDPROCESS, value);
}

int Prefs::SAVEHAVEDOUBLEGUNBUTTON() {
    return GetInt(StringConst::SAVEHAVEBUTTONDOUBLEGUN);
}
void Prefs::SAVEHAVEDOUBLEGUNBUTTON(int value) {
    SetInt(StringConst::SAVEHAVEBUTTONDOUBLEGUN, value);
}

int Prefs::SAVE_INTERNET() {
    return GetInt(StringConst::SAVEINTERNET);
}
void Prefs::SAVE_INTERNET(int value) {
    SetInt(StringConst::SAVEINTERNET, value);
}

int Prefs::SAVEPLAYLEVELTIME() {
    return GetInt(StringConst::SAVEPLAYLEVELTIME);
}
void Prefs::SAVEPLAYLEVELTIME(int value) {
    SetInt(StringConst::SAVEPLAYLEVELTIME, value);
}
