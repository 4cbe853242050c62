/*
 * Shows how much capacity the run has gained since the last checkpoint and hands it to the runner
 * on contact. Capacity notices raise the count and redraw the icons and label through
 * SetBulletDisplay; passing a checkpoint sends a notice that clears the count of every subscribed
 * checkpoint. Start subscribes to both notices and OnDestroy must undo both.
 */
#include "game/track/CheckPoint.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "game/core/DefaultValue.h"
#include "game/core/NumberFormat.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/level/Character.h"

using namespace engine;

void CheckPoint::Start() {
    Target::Start();
    // The remainder is what the partly filled cylinder shows: with five chambers, a saved capacity
    // of 7 lights two icons.
    currentCapacity = static_cast<int>(Prefs::SAVECAPACITY()) % DefaultValue::capacity;
    SetBulletDisplay();
    Observer& hub = Singleton<Observer>::Instance();
    hub.AddObserver(ObserverKey::CapacityInGame,
                    Observer::CallBackObserver(this, &CheckPoint::OnCapacity));
    hub.AddObserver(ObserverKey::CheckPoint,
                    Observer::CallBackObserver(this, &CheckPoint::OnCheckPoint));
}

// The callbacks are built again from the same object and methods, so a change to a subscription in
// Start has to be repeated here.
void CheckPoint::OnDestroy() {
    Observer& hub = Singleton<Observer>::Instance();
    hub.RemoveObserver(ObserverKey::CapacityInGame,
                       Observer::CallBackObserver(this, &CheckPoint::OnCapacity));
    hub.RemoveObserver(ObserverKey::CheckPoint,
                       Observer::CallBackObserver(this, &CheckPoint::OnCheckPoint));
    Target::OnDestroy();
}

void CheckPoint::OnCapacity(ObserverData data) {
    const auto* reached = data ? std::get_if<std::int32_t>(&*data) : nullptr;
    if (!reached) {
        Log::Warning("CheckPoint: \"Capacity.In.Game\" came without the capacity reached");
        return;
    }
    // One notice counts as one capacity gained, whatever number it carries; that number just sets
    // the icons.
    capacity += 1;
    currentCapacity = *reached % DefaultValue::capacity;
    SetBulletDisplay();
}

// Clears the count without redrawing, so the label keeps its text until the next SetBulletDisplay.
void CheckPoint::OnCheckPoint(ObserverData) {
    capacity = 0;
}

void CheckPoint::SetBulletDisplay() {
    const bool plainCylinder =
        Prefs::SAVECAPACITY() == static_cast<float>(DefaultValue::capacity) && currentCapacity == 0;
    if (image5) {
        image5->SetActive(plainCylinder);
    }
    if (image10) {
        image10->SetActive(!plainCylinder);
    }
    if (!plainCylinder) {
        const int count = static_cast<int>(listBullet.size());
        if (currentCapacity > count) {
            Log::Warning("CheckPoint '" + GetGameObject().Name() + "' has " +
                         std::to_string(count) + " bullet icons for a count of " +
                         std::to_string(currentCapacity));
        }
        for (int i = 0; i < count; ++i) {
            if (GameObject* icon = listBullet[static_cast<std::size_t>(i)].Get()) {
                icon->SetActive(i < currentCapacity);
            }
        }
    }
    if (capacityAddText && capacity != shownCapacity) {
        capacityAddText->text = NumberFormat::Format("+{0} ", capacity) + StringConst::SAVECAPACITY;
        shownCapacity = capacity;
    }
}

void CheckPoint::OnCollidePlayer(Character& character) {
    // The gain is handed over before the notice goes out, because this object's own OnCheckPoint
    // listens to the same key and sets capacity to 0.
    character.AddCapacity(capacity);
    Singleton<Observer>::Instance().Notify(ObserverKey::CheckPoint,
                                           ObserverData(std::int32_t{currentCapacity}));
    Target::OnCollidePlayer(character);
}
