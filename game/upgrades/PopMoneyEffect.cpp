/*
 * Throws a burst of coins from a start point towards a target and passes the caller's action to
 * one coin, or runs it at once when no coin can take it. While listPopMoneyEffect is empty a call
 * instantiates coins; later calls reuse the ones kept there. Start, target and coins must share
 * one anchor, which the RectTransform overload arranges before it reads the positions.
 */
#include "game/upgrades/PopMoneyEffect.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/upgrades/PopMoneyItem.h"
#include "game/upgrades/RectAnchor.h"

using namespace engine;

namespace {

constexpr float kBurstRadius = 150.f;
// Radians, not degrees: the coins scatter around the start instead of circling it in order.
constexpr float kBurstAngleStep = 60.f;

}  // namespace

void PopMoneyEffect::PlayPopMoneyEffect(RectTransform& start, RectTransform& target,
                                        Callback<void()> action) {
    // Both anchors change before either position is read, since the other overload expects
    // coordinates measured from the (0, 0) anchor that the coins also use.
    ChangeAnchor(start);
    ChangeAnchor(target);
    PlayPopMoneyEffect(start.AnchoredPosition(), target.AnchoredPosition(), std::move(action));
}

void PopMoneyEffect::PlayPopMoneyEffect(const glm::vec2& start, const glm::vec2& target,
                                        Callback<void()> action) {
    if (listPopMoneyEffect.empty()) {
        MakeCoins(start, target, std::move(action));
        return;
    }
    // The action belongs to the last coin still there, so a lost coin never loses the payment.
    int last = -1;
    // With five entries and the one at index 4 lost, last ends as 3 and that coin carries the
    // action. Entries after last are all gone, so the launch loop can stop there.
    for (int i = 0; i < static_cast<int>(listPopMoneyEffect.size()); ++i) {
        if (listPopMoneyEffect[i]) {
            last = i;
        }
    }
    if (last < 0) {
        Log::Warning("PopMoneyEffect '" + GetGameObject().Name() +
                     "': every coin is gone; the burst lands at once");
        if (action) {
            action();
        }
        return;
    }
    for (int i = 0; i <= last; ++i) {
        PopMoneyItem* coin = listPopMoneyEffect[i].Get();
        if (!coin) {
            continue;
        }
        coin->GetGameObject().SetActive(true);
        if (RectTransform* rect = coin->rect()) {
            rect->SetAnchoredPosition(start);
        }
        // The conditional moves the action out only when i equals last, so it stays intact through
        // the earlier rounds. Using i keeps each coin's burst point the same when others are lost.
        coin->FlyToTarget(BurstPoint(start, i), target,
                          i == last ? std::move(action) : Callback<void()>());
    }
}

void PopMoneyEffect::MakeCoins(const glm::vec2& start, const glm::vec2& target,
                               Callback<void()> action) {
    const Template* prefab = popMoneyPrefab.Get();
    if (!prefab) {
        Log::Warning("PopMoneyEffect '" + GetGameObject().Name() +
                     "' has no coin template; the burst lands at once");
    }
    // Becomes true only when the coin at numberCoin - 1 is launched. A missing template, a count
    // of zero or a failed coin leaves it false, and the action then runs directly below.
    bool handedOver = false;
    for (int i = 0; prefab && i < numberCoin; ++i) {
        GameObject& object = Object::Instantiate(*prefab, &GetTransform());
        PopMoneyItem* coin = object.GetComponent<PopMoneyItem>();
        RectTransform* rect = coin ? coin->rect() : nullptr;
        if (!rect) {
            Log::Error("PopMoneyEffect '" + GetGameObject().Name() + "': coin template '" +
                       prefab->Name() + "' makes no UI element with a PopMoneyItem");
            Object::Destroy(object);
            // Coins made before the failure stay in the list, so the next burst reuses them and
            // does not try to make the rest.
            break;
        }
        ChangeAnchor(*rect);
        rect->SetAnchoredPosition(start);
        const bool isLast = i == numberCoin - 1;
        coin->FlyToTarget(BurstPoint(start, i), target,
                          isLast ? std::move(action) : Callback<void()>());
        handedOver = isLast;
        listPopMoneyEffect.emplace_back(coin);
    }
    // Whatever kept the coins from being made, the caller's payment still arrives.
    if (!handedOver && action) {
        action();
    }
}

void PopMoneyEffect::ChangeAnchor(RectTransform& rect) {
    RectAnchor::KeepingLocalPosition(rect, glm::vec2(0.f));
}

// Takes radians; a positive delta turns from the x axis towards the y axis.
glm::vec2 PopMoneyEffect::rotate(const glm::vec2& v, float delta) {
    const float cos = std::cos(delta);
    const float sin = std::sin(delta);
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

// Index 0 lies 150 straight above start. Index 1 turns by 60 radians, about 198 degrees after nine
// full turns, and lands near (46, -143) from start.
glm::vec2 PopMoneyEffect::BurstPoint(const glm::vec2& start, int index) {
    return start +
           kBurstRadius * rotate(glm::vec2(0.f, 1.f), static_cast<float>(index) * kBurstAngleStep);
}
