#include "game/track/MoneyTarget.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/BlockType.h"
#include "game/core/NumberFormat.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/level/MainScreen.h"
#include "game/track/GateParts.h"
#include "game/upgrades/EffectManager.h"
#include "game/upgrades/PopMoneyEffect.h"
#include "game/weapons/Bullet.h"

using namespace engine;

namespace {

constexpr float kCountSeconds = 0.75f;
// A bullet raises the amount by this share of its damage.
constexpr float kDamageToMoney = 0.1f;

}  // namespace

void MoneyTarget::Start() {
    GateParts::CheckWiring(*this, {{"moneyCountText", bool(moneyCountText)}});
    GateParts::CheckSignWiring(*this);
    if (blockCount > 0.f) {
        GateParts::CheckBlockWiring(*this);
    }
    SetCount();
    SetBlockObject();
    SetBlockCount(blockCount);
    Target::Start();
}

BoxCollider* MoneyTarget::boxCollider() {
    if (!_boxCollider) {
        _boxCollider = GetComponent<BoxCollider>();
    }
    return _boxCollider.Get();
}

void MoneyTarget::SetCount() {
    const bool positive = moneyCount >= 0.f;
    std::string text = NumberFormat::OneDecimal(moneyCount);
    if (positive) {
        text.insert(text.begin(), '+');
    }
    GateParts::ShowSign(*this, positive);
    GateParts::Write(moneyCountText.Get(), text);
}

void MoneyTarget::SetBlockObject() {
    GateParts::SetBlockObject(*this);
}

void MoneyTarget::SetBlockCount(float value) {
    GateParts::SetBlockCount(*this, value);
}

void MoneyTarget::OnCollideBullet(Bullet& bullet) {
    if (isBlock) {
        GateParts::HitBlock(*this);
    } else {
        DoScale();
        KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_HIT_TARGET, false);
        EffectManager::Instance().SpawnBulletDecal(
            GetSurfacePosition(bullet.GetTransform().Position()), *this);
        moneyCount += bullet.GetDame() * kDamageToMoney;
        SetCount();
    }
    Target::OnCollideBullet(bullet);
}

void MoneyTarget::OnCollidePlayer(Character&) {
    const MainScreen* screen = MainScreen::Current();
    ::PopMoneyEffect* coins = screen ? screen->PopMoneyEffect.Get() : nullptr;
    RectTransform* counter = screen ? screen->MoneyRect.Get() : nullptr;
    if (coins && counter) {
        coins->ChangeAnchor(*counter);
        const Ref<MoneyTarget> self(this);
        // The amount is read when the coins land; the gate's collider is off by then.
        coins->PlayPopMoneyEffect(ScreenPointWithAnchor(), counter->AnchoredPosition(), [self] {
            if (MoneyTarget* gate = self.Get()) {
                gate->AddMoney(gate->moneyCount);
            }
        });
    } else {
        Log::Warning("MoneyTarget '" + GetGameObject().Name() +
                     "': the main screen has no coin effect or money counter; paying at once");
        AddMoney(moneyCount);
    }
    DiveTarget();
}

glm::vec2 MoneyTarget::ScreenPointWithAnchor() const {
    const Camera* camera = Camera::Main();
    if (!camera) {
        Log::Warning("MoneyTarget: no main camera; the coins start at the screen's corner");
        return glm::vec2(0.f);
    }
    const glm::vec2 screen(camera->WorldToScreenPoint(GetTransform().Position()));
    // The coins fly in their layer's units from its lower-left corner, which need not be the
    // screen's (a layer kept clear of a notch).
    const MainScreen* mainScreen = MainScreen::Current();
    const ::PopMoneyEffect* coins = mainScreen ? mainScreen->PopMoneyEffect.Get() : nullptr;
    const RectTransform* layer = coins ? RectTransform::Of(coins->GetGameObject()) : nullptr;
    if (!layer) {
        return screen / Canvas::ScreenScale();
    }
    return layer->ScreenPointToLocal(screen) - layer->GetRect().Min();
}

void MoneyTarget::AddMoney(float add) {
    const float from = Prefs::SAVEMONEY();
    const float nextMoney = from + add;
    const MainScreen* screen = MainScreen::Current();
    const Ref<Text> moneyText = screen ? screen->moneyText : Ref<Text>();
    // Nobody owns the count: the payment must land even if the gate goes away meanwhile.
    Tween::Float(nullptr, from, nextMoney, kCountSeconds, [moneyText](float value) {
        GateParts::Write(moneyText.Get(), NumberFormat::RoundedWhole(value));
    }).OnComplete([moneyText, add] {
        // Added to the money stored by then, not to what it was at the start: two gates paying
        // within the count (side by side, or one after the other) must both be paid.
        const float total = Prefs::SAVEMONEY() + add;
        GateParts::Write(moneyText.Get(), NumberFormat::General(total));
        Prefs::SAVEMONEY(total);
    });
}

void MoneyTarget::DiveTarget() {
    GateParts::DiveTarget(*this);
}
