/*
 * Checks the label that rises from a currency counter when something is spent. The fixture lays
 * out a panel with a corner counter and the effect's text and icon. Each test plays the effect,
 * and the timed ones run the world forward. The effect re-anchors the counter, starts on it,
 * rises, then hides and calls back; playing it again midway replaces the earlier run.
 */
#include "game/upgrades/DecreaseEffect.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/upgrades/UpgradesTestScene.h"

using namespace engine;

namespace {

class DecreaseEffectTest : public UpgradesTest {
protected:
    DecreaseEffectTest() {
        RectTransform& panel = MakeRect("Panel", nullptr);
        panel.SetSizeDelta({1080.f, 1920.f});
        // A counter in the top-left corner, measured from that corner as a layout would.
        counter = &MakeRect("MoneyCounter", &panel);
        // Both anchors sit in the panel's top-left corner, so the position below means 150 to the
        // right and 80 down.
        counter->SetAnchorMin({0.f, 1.f});
        counter->SetAnchorMax({0.f, 1.f});
        counter->SetAnchoredPosition({150.f, -80.f});
        RectTransform& rect = MakeRect("DecreaseEffect", &panel);
        effect = &rect.GetGameObject().AddComponent<DecreaseEffect>();
        // The order matters: the icon is expected at the index given by the numeric value of
        // ValueType.
        for (const char* name : {"MoneyIcon", "TicketIcon"}) {
            effect->sprites.push_back(std::make_shared<Sprite>(name, glm::vec2(32.f)));
        }
        effect->decreaseAmountText =
            &MakeRect("Amount", &rect).GetGameObject().AddComponent<Text>();
        effect->decreaseImage = &MakeRect("Icon", &rect).GetGameObject().AddComponent<Image>();
    }

    static RectTransform& MakeRect(const std::string& name, Transform* parent) {
        return *RectTransform::Of(GameObject::CreateWith<RectTransform>(name, parent));
    }

    void Play(ValueType type, float amount, std::function<void()> callback = nullptr) {
        // A finished effect has switched its own object off, so it is switched on again before
        // each play.
        effect->GetGameObject().SetActive(true);
        effect->PlayDecreaseEffect(type, amount, *counter, std::move(callback));
    }

    glm::vec2 EffectPosition() const { return effect->rectTransform()->AnchoredPosition(); }

    RectTransform* counter = nullptr;
    DecreaseEffect* effect = nullptr;
};

TEST_F(DecreaseEffectTest, ShowsTheRoundedAmountAndTheCurrencyIcon) {
    struct Case {
        ValueType type;
        float amount;
        const char* label;
    };
    // Halves round to the even neighbour: 2.5 shows as -2 but 3.5 as -4. Other amounts go to the
    // nearest whole number.
    const Case cases[] = {
        {ValueType::MONEY, 24.f, "-24"}, {ValueType::MONEY, 2.5f, "-2"},
        {ValueType::MONEY, 3.5f, "-4"},  {ValueType::MONEY, 40.56f, "-41"},
        {ValueType::TICKET, 1.f, "-1"},
    };
    for (const Case& c : cases) {
        Play(c.type, c.amount);
        EXPECT_EQ(effect->decreaseAmountText->text, c.label) << c.amount;
        EXPECT_EQ(effect->decreaseImage->sprite, effect->sprites[static_cast<int>(c.type)]);
    }
}

TEST_F(DecreaseEffectTest, RisesFromTheCounterThenHidesBackOnIt) {
    // Taken before playing, since the effect changes the counter's anchors and only the world
    // position can be compared across that.
    const glm::vec3 counterPlace = counter->Position();
    int calls = 0;
    Play(ValueType::MONEY, 24.f, [&] { ++calls; });

    // The counter is now measured from the centre, without having moved.
    EXPECT_EQ(counter->AnchorMin(), glm::vec2(0.5f));
    EXPECT_EQ(counter->Position(), counterPlace);
    const glm::vec2 origin = counter->AnchoredPosition();
    EXPECT_EQ(EffectPosition(), origin);

    world.RunFor(0.25);
    EXPECT_GT(EffectPosition().y, origin.y + 20.f);
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(calls, 0);

    // By 0.55 s the rise is over: the callback has run once and the effect is hidden, back at its
    // origin.
    world.RunFor(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(EffectPosition(), origin);
}

TEST_F(DecreaseEffectTest, SpendingAgainRestartsTheRise) {
    int firstCalls = 0;
    int secondCalls = 0;
    Play(ValueType::MONEY, 24.f, [&] { ++firstCalls; });
    world.RunFor(0.3);

    Play(ValueType::TICKET, 1.f, [&] { ++secondCalls; });
    EXPECT_EQ(EffectPosition(), counter->AnchoredPosition());

    // This is 0.7 s after the first play, when that one would already have hidden the effect, but
    // only 0.4 s into the second. Still being visible shows that the rise began anew.
    world.RunFor(0.4);
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    world.RunFor(0.15);
    // The replaced run's callback is dropped, neither called early nor at the end.
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf());
}

}  // namespace
