/*
 * Checks the coins that burst out of one point and fly to another, and the action that runs once
 * per burst when they land. The fixture supplies a coin template, and the tests play bursts
 * between points or rectangles, then step the world through the flight. Coins are made once and
 * reused, while each burst keeps its own action. The action also runs when there are no coins to
 * fly.
 */
#include "game/upgrades/PopMoneyEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Template.h"
#include "game/upgrades/PopMoneyItem.h"
#include "tests/game/upgrades/UpgradesTestScene.h"

using namespace engine;

namespace {

constexpr glm::vec2 kStart{300.f, 500.f};
constexpr glm::vec2 kTarget{900.f, 1800.f};

class PopMoneyEffectTest : public UpgradesTest {
protected:
    PopMoneyEffectTest()
        : coinTemplate("Coin", [](Transform* parent) -> GameObject& {
              GameObject& coin = GameObject::CreateWith<RectTransform>("Coin", parent);
              coin.AddComponent<PopMoneyItem>();
              return coin;
          }) {
        GameObject& object = GameObject::CreateWith<RectTransform>("PopMoneyEffect");
        effect = &object.AddComponent<PopMoneyEffect>();
        effect->popMoneyPrefab = &coinTemplate;
    }

    // Counts calls in the fixture, so bursts played with separate copies add to the same total.
    std::function<void()> Counting() {
        return [this] { ++arrivals; };
    }

    static glm::vec2 PositionOf(const Ref<PopMoneyItem>& coin) {
        return coin->rect()->AnchoredPosition();
    }

    Template coinTemplate;
    PopMoneyEffect* effect = nullptr;
    int arrivals = 0;
};

TEST_F(PopMoneyEffectTest, RotateTurnsCounterClockwiseByRadians) {
    struct Case {
        glm::vec2 v;
        float delta;
        glm::vec2 expected;
    };
    // The arc cosine of -1 is pi, so this is a quarter turn in radians.
    const float quarter = std::acos(-1.f) / 2.f;
    const Case cases[] = {
        {{0.f, 1.f}, 0.f, {0.f, 1.f}},
        {{0.f, 1.f}, quarter, {-1.f, 0.f}},
        {{1.f, 0.f}, quarter, {0.f, 1.f}},
        {{2.f, 0.f}, 2.f * quarter, {-2.f, 0.f}},
        // 60 radians, about 197.7 degrees.
        {{0.f, 1.f}, 60.f, {-std::sin(60.f), std::cos(60.f)}},
    };
    for (const Case& c : cases) {
        const glm::vec2 turned = PopMoneyEffect::rotate(c.v, c.delta);
        EXPECT_NEAR(turned.x, c.expected.x, 1e-5f) << c.delta;
        EXPECT_NEAR(turned.y, c.expected.y, 1e-5f) << c.delta;
    }
}

TEST_F(PopMoneyEffectTest, CoinsBurstOutThenLandAndOnlyTheLastPays) {
    effect->PlayPopMoneyEffect(kStart, kTarget, Counting());
    ASSERT_EQ(effect->listPopMoneyEffect.size(), 6u);

    // Each coin heads straight for its own burst point, 150 away at i × 60 radians from up.
    world.RunFor(0.15);
    for (int i = 0; i < 6; ++i) {
        const glm::vec2 travelled = PositionOf(effect->listPopMoneyEffect[i]) - kStart;
        const glm::vec2 expected = PopMoneyEffect::rotate({0.f, 1.f}, 60.f * static_cast<float>(i));
        // The dot product of two unit vectors is 1 only when they point the same way, so this
        // tests the heading without fixing how fast the coin moves.
        EXPECT_NEAR(glm::dot(glm::normalize(travelled), expected), 1.f, 1e-4f) << i;
        // Shorter than 150 means that the coin is still on its way out.
        EXPECT_LT(glm::length(travelled), 150.f) << i;
    }

    world.RunFor(0.85);  // 1.0 s in
    EXPECT_EQ(arrivals, 0);
    world.RunFor(0.1);
    // Six coins have landed between 1.0 s and 1.1 s, yet the action has run once.
    EXPECT_EQ(arrivals, 1);
    for (const Ref<PopMoneyItem>& coin : effect->listPopMoneyEffect) {
        EXPECT_EQ(PositionOf(coin), kTarget);
        EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
    }
}

TEST_F(PopMoneyEffectTest, BurstsSentBeforeTheLastOneLandedEachPayOnceInOrder) {
    std::vector<int> paid;
    // Two gates side by side, then a third while their coins are still out.
    effect->PlayPopMoneyEffect(kStart, kTarget, [&paid] { paid.push_back(1); });
    effect->PlayPopMoneyEffect(kStart, kTarget, [&paid] { paid.push_back(2); });
    world.RunFor(0.5);
    effect->PlayPopMoneyEffect(kStart, kTarget, [&paid] { paid.push_back(3); });
    // The first two bursts are now 1.2 s old and have paid, while the third is 0.7 s old and still
    // flying.
    world.RunFor(0.7);
    EXPECT_EQ(paid, (std::vector<int>{1, 2}));
    world.RunFor(1.0);
    EXPECT_EQ(paid, (std::vector<int>{1, 2, 3}));
}

TEST_F(PopMoneyEffectTest, TheFirstBurstMakesTheCoinsAndLaterOnesReuseThem) {
    effect->PlayPopMoneyEffect(kStart, kTarget, Counting());
    world.RunFor(1.2);
    // A copy of the references, to show later that the second burst uses the same coins and not
    // just as many.
    const std::vector<Ref<PopMoneyItem>> firstCoins = effect->listPopMoneyEffect;

    effect->PlayPopMoneyEffect(kStart + glm::vec2(10.f), kTarget, Counting());

    EXPECT_EQ(effect->listPopMoneyEffect, firstCoins);
    // Still six children, so the second burst added no coins.
    EXPECT_EQ(effect->GetTransform().ChildCount(), 6);
    for (const Ref<PopMoneyItem>& coin : firstCoins) {
        EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
        EXPECT_EQ(coin->rect()->AnchorMin(), glm::vec2(0.f));
        EXPECT_EQ(&coin->GetTransform().Parent()->GetGameObject(), &effect->GetGameObject());
    }
    world.RunFor(1.2);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(PopMoneyEffectTest, RectanglesAreMeasuredFromTheLowerLeftWithoutMoving) {
    RectTransform& panel = *RectTransform::Of(GameObject::CreateWith<RectTransform>("Panel"));
    panel.SetSizeDelta({1080.f, 1920.f});
    RectTransform& from = *RectTransform::Of(GameObject::CreateWith<RectTransform>("From", &panel));
    RectTransform& to = *RectTransform::Of(GameObject::CreateWith<RectTransform>("To", &panel));
    from.SetAnchoredPosition({-100.f, 40.f});
    to.SetAnchorMin({1.f, 1.f});
    to.SetAnchorMax({1.f, 1.f});
    to.SetAnchoredPosition({-60.f, -90.f});
    // World positions are noted first, because playing the burst moves the anchors of both
    // rectangles.
    const glm::vec3 fromPlace = from.Position();
    const glm::vec3 toPlace = to.Position();

    effect->PlayPopMoneyEffect(from, to, Counting());

    EXPECT_EQ(from.AnchorMin(), glm::vec2(0.f));
    EXPECT_EQ(to.AnchorMax(), glm::vec2(0.f));
    EXPECT_EQ(from.Position(), fromPlace);
    EXPECT_EQ(to.Position(), toPlace);
    // From the panel's centre at (540, 960), the offset (-100, 40) gives (440, 1000) measured from
    // the lower-left corner.
    EXPECT_EQ(from.AnchoredPosition(), glm::vec2(440.f, 1000.f));
    world.RunFor(1.2);
    // From the top-right corner at (1080, 1920), the offset (-60, -90) gives (1020, 1830), where
    // the last coin lands.
    EXPECT_EQ(PositionOf(effect->listPopMoneyEffect.back()), glm::vec2(1020.f, 1830.f));
    EXPECT_EQ(arrivals, 1);
}

// The money gate pays in the burst's action, so a burst that cannot fly still pays.
TEST_F(PopMoneyEffectTest, ABurstWithoutCoinsPaysAtOnce) {
    struct Case {
        const char* name;
        bool withTemplate;
        int numberCoin;
    };
    // Two ways to end up without coins: no template to make them from, or a coin count of zero.
    const Case cases[] = {{"no template", false, 6}, {"no coins", true, 0}};
    for (const Case& c : cases) {
        arrivals = 0;
        effect->popMoneyPrefab = c.withTemplate ? &coinTemplate : nullptr;
        effect->numberCoin = c.numberCoin;
        effect->PlayPopMoneyEffect(kStart, kTarget, Counting());
        // Checked without running the world, so the action must have run inside the call.
        EXPECT_EQ(arrivals, 1) << c.name;
        EXPECT_TRUE(effect->listPopMoneyEffect.empty()) << c.name;
    }
}

}  // namespace
