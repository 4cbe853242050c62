/*
 * Tests the gates that pay the runner money, from the amount on the sign to the balance in Prefs
 * and the counter on screen, and the money pack that adds to the game manager's reward.
 * MoneyTargetTest builds a wired gate and a bare counter, and CoinScreenTest adds the canvas, coin
 * layer and camera that a coin burst needs. The usual order is to make the objects, step a frame
 * so that start steps run, and then call the gate's hooks directly. Payments take time, so tests
 * step the world to chosen moments and read the stored balance there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrackTest.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/level/GameManager.h"
#include "game/screens/UIManager.h"
#include "game/track/MoneyPackTarget.h"
#include "game/track/MoneyTarget.h"
#include "game/upgrades/PopMoneyEffect.h"
#include "game/upgrades/PopMoneyItem.h"
#include "game/weapons/Bullet.h"

using namespace engine;

namespace {

class MoneyTargetTest : public TrackTest {
protected:
    // The callback sets the fields before the gate wakes, so after the next frame the sign and the
    // block already show them. With the default block count of 0 the gate is open and bullets
    // reach its amount.
    MoneyTarget& Gate(float amount, float blockCount = 0.f, BlockType blockType = BlockType::WOOD) {
        return Make<MoneyTarget>("MoneyGate", [&](MoneyTarget& gate) {
            gate.GetGameObject().SetLayer(Layers::Target);
            gate.GetGameObject().AddComponent<BoxCollider>().isTrigger = true;
            gate.moneyCountText = Label("Amount");
            WireSign(gate);
            WireBlock(gate);
            gate.moneyCount = amount;
            gate.blockCount = blockCount;
            gate.blockType = blockType;
        });
    }

    // The main screen with only its money counter; switched off, so it runs none of its own
    // start-up.
    Text& MoneyCounter() {
        Text& counter = Label("MoneyText");
        Make<UIManager>("UIManager", [&](UIManager& ui) {
            ui.moneyText = counter;
            ui.SetEnabled(false);
        });
        return counter;
    }
};

// The main screen's money counter with its coin burst, and a camera that sees the track.
class CoinScreenTest : public MoneyTargetTest {
protected:
    // The effect keeps a plain pointer to coinTemplate, so the template is a member, built before
    // this body runs and kept for the whole test.
    CoinScreenTest()
        : coinTemplate("Coin", [](Transform* parent) -> GameObject& {
              GameObject& coin = GameObject::CreateWith<RectTransform>("Coin", parent);
              coin.AddComponent<PopMoneyItem>();
              return coin;
          }) {
        GameObject& canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        Transform* root = &canvas.GetTransform();
        auto& rect = static_cast<RectTransform&>(
            GameObject::CreateWith<RectTransform>("MoneyRect", root).GetTransform());
        rect.SetAnchoredPosition({-100.f, 800.f});
        GameObject& layer = GameObject::CreateWith<RectTransform>("PopMoneyEffect", root);
        RectTransform& layerRect = *RectTransform::Of(layer);
        // Anchors from 0 to 1 stretch the layer over its parent, and fitting the safe area then
        // moves its lower-left corner, the origin for coin positions, above any bottom inset.
        layerRect.SetAnchorMin({0.f, 0.f});
        layerRect.SetAnchorMax({1.f, 1.f});
        layerRect.SetFitsSafeArea(true);
        auto& coins = layer.AddComponent<PopMoneyEffect>();
        coins.popMoneyPrefab = &coinTemplate;
        // Has to come before UIManager::Instance(), because this call creates the manager that the
        // next lines wire.
        Text& counter = MoneyCounter();
        UIManager& ui = UIManager::Instance();
        ui.MoneyRect = rect;
        ui.PopMoneyEffect = coins;
        moneyText = counter;
        GameObject& eye = GameObject::Create("Camera");
        eye.GetTransform().SetPosition({0.f, 3.f, -6.f});
        eye.AddComponent<Camera>().isMain = true;
    }

    Template coinTemplate;
    Ref<Text> moneyText;
};

// The amount is read when the coins land, not at the contact. The gate holds 12 when touched and
// is raised to 15 while the coins fly, so the balance goes from 10 to 25; an amount taken at the
// contact would give 22.
TEST_F(CoinScreenTest, CoinsPayTheAmountTheGateHasWhenTheyLand) {
    MoneyTarget& gate = Gate(12.f, 3.f);
    gate.GetTransform().SetPosition({0.f, 1.f, 10.f});
    Prefs::SAVEMONEY(10.f);
    Frames();
    // A blocked gate pays all the same.
    gate.OnCollidePlayer(Runner());
    // The collider goes off within the call itself, with no frame in between, so the runner cannot
    // set off the same gate twice.
    EXPECT_FALSE(gate.boxCollider()->Enabled());
    world.RunFor(0.6);
    EXPECT_FALSE(gate.GetGameObject().ActiveSelf());
    // The gate is already inactive here, yet its amount still counts, so the payment must not
    // depend on the gate staying active.
    gate.moneyCount = 15.f;
    // Brings the time since contact to 1.0 s, just short of the last landing, so the balance must
    // still be the old one.
    world.RunFor(0.4);
    EXPECT_FLOAT_EQ(Prefs::SAVEMONEY(), 10.f);
    // The last coin lands at 1.05 s; the counter then takes 0.75 s.
    world.RunFor(0.9);
    // 1.9 s have passed by now, and landing plus counting takes 1.05 + 0.75 = 1.80 s.
    EXPECT_FLOAT_EQ(Prefs::SAVEMONEY(), 25.f);
    EXPECT_EQ(moneyText->text, "25");
    // The counter was anchored to its parent's lower-left corner for the coins.
    EXPECT_EQ(UIManager::Instance().MoneyRect->AnchorMin(), glm::vec2(0.f));
}

// Measured as the coins fly: canvas units from the lower-left corner of their layer, which
// keeps clear of a notch and a home bar.
TEST_F(CoinScreenTest, TheBurstStartsAtTheGateOnScreenInCanvasUnits) {
    // No frame runs in this test, so ScreenPointWithAnchor has to work from the screen size and
    // insets as they stand at the call.
    MoneyTarget& gate = Gate(1.f);
    gate.GetTransform().SetPosition({0.5f, 1.f, 10.f});
    const struct {
        int width, height;
        float bottomInset;
        // Both canvases come out 1080 units wide: 540 pixels times 2, and 1170 pixels times
        // 1080/1170.
        float unitsPerPixel;
    } cases[] = {{540, 960, 0.f, 2.f}, {1170, 2532, 102.f, 1080.f / 1170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Screen::SetSize(c.width, c.height);
        // The fourth inset, 141, appears in neither expectation: with the origin at the lower
        // left, just the bottom inset shifts the result.
        Screen::SetSafeInsets(0.f, c.bottomInset, 0.f, 141.f);
        const glm::vec3 onScreen = Camera::Main()->WorldToScreenPoint({0.5f, 1.f, 10.f});
        const glm::vec2 start = gate.ScreenPointWithAnchor();
        EXPECT_NEAR(start.x, onScreen.x * c.unitsPerPixel, 1e-3f);
        EXPECT_NEAR(start.y, (onScreen.y - c.bottomInset) * c.unitsPerPixel, 1e-3f);
    }
    // Screen is set through static calls and not through this test's world, so the insets are
    // cleared and the size set to 540 by 960 before leaving. The checks above are EXPECTs, which
    // do not end the test early, so these lines run even after a failed check.
    Screen::SetSafeInsets(0.f, 0.f, 0.f, 0.f);
    Screen::SetSize(540, 960);
}

// One amount with the sign text and the look it must give. Zero belongs to the positive side, with
// a plus and the positive materials.
struct Shown {
    float amount;
    const char* text;
    bool positive;
};

TEST_F(MoneyTargetTest, AmountShowsSignedWithOneDecimal) {
    for (const Shown& shown :
         {Shown{12.f, "+12.0", true}, Shown{-0.5f, "-0.5", false}, Shown{0.f, "+0.0", true}}) {
        MoneyTarget& gate = Gate(shown.amount);
        Frames();
        EXPECT_EQ(gate.moneyCountText->text, shown.text);
        EXPECT_EQ(gate.propRenderer->material, shown.positive ? positiveMat : negativeMat);
        EXPECT_EQ(gate.tambien->material, shown.positive ? tambienXanh : tambienDo);
    }
}

// A hit of 25 adds 25 / 10 = 2.5, and the sign shows it at once, without a frame in between.
TEST_F(MoneyTargetTest, BulletsRaiseTheAmountByATenthOfTheirDamage) {
    MoneyTarget& gate = Gate(0.f);
    Frames();
    // Drops whatever has sounded so far, so the later call reports just the two hits.
    TakeSounds();
    Bullet& bullet = Shoot(25.f);
    gate.OnCollideBullet(bullet);
    EXPECT_FLOAT_EQ(gate.moneyCount, 2.5f);
    EXPECT_EQ(gate.moneyCountText->text, "+2.5");
    EXPECT_FALSE(bullet.isMoving);
    // The one entry is the work the hit left for later: giving its bullet hole back when the gate
    // is passed or broken.
    EXPECT_EQ(gate.onDisable.size(), 1u);
    // A child bullet is heard and punches the gate, but pays nothing.
    gate.OnCollideBullet(Shoot(0.f));
    EXPECT_FLOAT_EQ(gate.moneyCount, 2.5f);
    EXPECT_EQ(TakeSounds(), std::vector<std::string>(2, StringConst::SOUND_HIT_TARGET));
    world.RunFor(0.2);
    EXPECT_GT(gate.GetTransform().LocalScale().x, 1.f);
}

// One hit takes the count from 2 to 1 whatever its damage. Had the 30 reached the amount, it would
// read 8 and not 5.
TEST_F(MoneyTargetTest, ABlockedGateWearsItsBlockAndKeepsItsAmount) {
    const std::pair<BlockType, const std::string*> blocks[] = {
        {BlockType::WOOD, &StringConst::SOUND_HIT_WOOD},
        {BlockType::CHAIN, &StringConst::SOUND_HIT_CHAIN}};
    for (const auto& [type, sound] : blocks) {
        MoneyTarget& gate = Gate(5.f, 2.f, type);
        Text& count = type == BlockType::CHAIN ? *gate.lockCountText : *gate.woodCountText;
        Frames();
        TakeSounds();
        gate.OnCollideBullet(Shoot(30.f));
        EXPECT_EQ(count.text, "1");
        EXPECT_FLOAT_EQ(gate.moneyCount, 5.f);
        // Unlike the other gates, a money gate's block shows no vanishing bullet.
        EXPECT_FALSE(disappearEffect->IsPlaying());
        EXPECT_TRUE(gate.onDisable.empty());
        EXPECT_EQ(TakeSounds(), std::vector<std::string>{*sound});
    }
}

// A negative payment counts down from 100 to 70. At 0.4 s the text lies strictly between the two
// while the store still holds 100; the store changes when the 0.75 s count ends, before the second
// reading at 0.8 s.
TEST_F(MoneyTargetTest, CounterCountsToTheNewMoneyAndStoresIt) {
    Text& counter = MoneyCounter();
    MoneyTarget& gate = Gate(0.f);
    Prefs::SAVEMONEY(100.f);
    Frames();
    gate.AddMoney(-30.f);
    world.RunFor(0.4);
    const float shown = std::stof(counter.text);
    EXPECT_GT(shown, 70.f);
    EXPECT_LT(shown, 100.f);
    // The counter shows whole numbers even halfway through a count, unlike the gate's sign with
    // its one decimal.
    EXPECT_EQ(counter.text.find('.'), std::string::npos) << counter.text;
    EXPECT_FLOAT_EQ(Prefs::SAVEMONEY(), 100.f);
    world.RunFor(0.4);
    EXPECT_EQ(counter.text, "70");
    EXPECT_FLOAT_EQ(Prefs::SAVEMONEY(), 70.f);
}

// The store keeps the old balance until a count ends, so a payment worked out from the store alone
// would lose those still running: the last would end at 120. The right total is 100 + 10 - 5 + 20
// = 125. These gates pay before their own start step has run.
TEST_F(MoneyTargetTest, PaymentsThatOverlapAreAllPaid) {
    Text& counter = MoneyCounter();
    Prefs::SAVEMONEY(100.f);
    Frames();
    // Two gates side by side pay at once; a third while they are still counting.
    Gate(0.f).AddMoney(10.f);
    Gate(0.f).AddMoney(-5.f);
    world.RunFor(0.4);
    Gate(0.f).AddMoney(20.f);
    world.RunFor(1.0);
    EXPECT_FLOAT_EQ(Prefs::SAVEMONEY(), 125.f);
    EXPECT_EQ(counter.text, "125");
}

TEST_F(MoneyTargetTest, WithoutTheCoinEffectABlockedGateStillPaysAndSinks) {
    Text& counter = MoneyCounter();
    MoneyTarget& gate = Gate(12.f, 3.f);
    Prefs::SAVEMONEY(10.f);
    Frames();
    // Must exist before the contact, as the warning is logged during that call.
    LogCapture log;
    gate.OnCollidePlayer(Runner());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "paying at once"));
    EXPECT_FALSE(gate.boxCollider()->Enabled());
    world.RunFor(0.8);
    // 10 + 12 = 22, reached within 0.8 s because there is no coin flight ahead of the 0.75 s
    // count.
    EXPECT_FLOAT_EQ(Prefs::SAVEMONEY(), 22.f);
    EXPECT_EQ(counter.text, "22");
    EXPECT_FALSE(gate.GetGameObject().ActiveSelf());
}

TEST_F(MoneyTargetTest, AMoneyPackAddsItsSumAndTheIncomeToTheReward) {
    GameManager& manager =
        Make<GameManager>("GameManager", [](GameManager& m) { m.SetEnabled(false); });
    manager.Reward = 1.f;
    Prefs::SAVEINCOME(4.f);
    auto& pack = Make<MoneyPackTarget>("MoneyPack");
    pack.GetTransform().SetPosition({1.f, 0.f, 30.f});
    Frames();
    pack.OnCollidePlayer(Runner());
    // The reward rises from 1 to 20. With 4 of that from the stored income, 15 is the pack's own
    // sum.
    EXPECT_FLOAT_EQ(manager.Reward, 20.f);
    EXPECT_TRUE(moneyPackEffect->IsPlaying());
    // The burst is shared and belongs to the effect manager, so it has to be moved to the pack
    // before it plays.
    EXPECT_EQ(moneyPackEffect->GetTransform().Position(), glm::vec3(1.f, 0.f, 30.f));
    EXPECT_FALSE(pack.GetGameObject().ActiveSelf());
}

}  // namespace
