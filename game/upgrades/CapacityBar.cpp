/*
 * Shows the bullet capacity as two rows of icons, with the end row one icon ahead of the start
 * row. Start splits the stored capacity into a whole count for the run and a fraction for the bar,
 * then subscribes to capacity and checkpoint events. During play, On100PercentProcessBar raises
 * the count, redraws both rows and announces the new number.
 */
#include "game/upgrades/CapacityBar.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "game/core/DefaultValue.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"

using namespace engine;

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* shown = object.Get()) {
        shown->SetActive(active);
    }
}

}  // namespace

void CapacityBar::Start() {
    const float capacity = Prefs::SAVECAPACITY();
    capacityInGame = static_cast<int>(capacity);
    ShowCount();
    // A stored capacity of 7.25 gives a count of 7 and a fill of 0.25.
    UpdateProcessBar(capacity - static_cast<float>(capacityInGame));
    Observer& hub = Observer::Instance();
    hub.AddObserver(ObserverKey::Capacity, {this, &CapacityBar::OnCapacity});
    hub.AddObserver(ObserverKey::CheckPoint, {this, &CapacityBar::OnCheckPoint});
}

void CapacityBar::OnDestroy() {
    // The pairs must match those added in Start, or the hub would be left holding a destroyed bar.
    Observer& hub = Observer::Instance();
    hub.RemoveObserver(ObserverKey::Capacity, {this, &CapacityBar::OnCapacity});
    hub.RemoveObserver(ObserverKey::CheckPoint, {this, &CapacityBar::OnCheckPoint});
}

void CapacityBar::ShowCount() {
    // The icons start over at each multiple of the base capacity. If the base were 5, a count of
    // 12 would light 2 icons at the start and 3 at the end, and a count of 10 would light 0 and 1.
    const int shown = capacityInGame % DefaultValue::capacity;
    SetBulletDisplayStart(shown);
    SetBulletDisplayEnd(shown + 1);
}

void CapacityBar::SetBulletDisplayStart(int bullet) {
    // The base capacity has its own picture and no extra bullet to count.
    if (Prefs::SAVECAPACITY() == static_cast<float>(DefaultValue::capacity) && bullet == 0) {
        SetActive(bulletStart5, true);
        SetActive(bulletStart10, false);
        return;
    }
    SetActive(bulletStart5, false);
    SetActive(bulletStart10, true);
    ShowFirst(listBulletStart, bullet, "start");
}

void CapacityBar::SetBulletDisplayEnd(int bullet) {
    ShowFirst(listBulletEnd, bullet, "end");
}

void CapacityBar::SetBulletDisplay(int bullet) {
    SetBulletDisplayStart(bullet);
    SetBulletDisplayEnd(bullet + 1);
}

void CapacityBar::ShowFirst(const std::vector<Ref<GameObject>>& icons, int count, const char* row) {
    const int size = static_cast<int>(icons.size());
    if (count > size) {
        Log::Warning("CapacityBar: " + std::to_string(count) + " " + row +
                     " icons asked for, but the row has " + std::to_string(size));
    }
    // Every icon goes off first, so that a count smaller than the previous one leaves no old icons
    // lit.
    for (const Ref<GameObject>& icon : icons) {
        SetActive(icon, false);
    }
    // Stops at the end of the row when too many icons are asked for, and lights none for a zero or
    // negative count.
    for (int i = 0; i < std::min(count, size); ++i) {
        SetActive(icons[i], true);
    }
}

void CapacityBar::OnCapacity(ObserverData) {
    const float capacity = Prefs::SAVECAPACITY();
    UpdateProcessBar(capacity - static_cast<float>(static_cast<int>(capacity)));
}

void CapacityBar::OnCheckPoint(ObserverData data) {
    if (!data || !std::holds_alternative<std::int32_t>(*data)) {
        Log::Warning("CapacityBar: \"CheckPoint\" came without a capacity count; icons unchanged");
        return;
    }
    // The number is used as it arrives, without the wrap ShowCount applies, and the end row is not
    // touched.
    SetBulletDisplayStart(std::get<std::int32_t>(*data));
}

void CapacityBar::On100PercentProcessBar() {
    // On the home screen a bought Capacity level fills the bar too; only a run counts bullets.
    if (!GameManager::Instance().IsPlaying) {
        return;
    }
    ++capacityInGame;
    ShowCount();
    // The raised count is kept in capacityInGame and sent out from here; the stored capacity is
    // not written.
    Observer::Instance().Notify(ObserverKey::CapacityInGame, ObserverData{capacityInGame});
}
