/*
 * Fires bullets at a damage gate and follows what they do to its fill bar, its damage value, its
 * labels and icons, and the block that may cover it. Gates come from Gate(), which wires up the
 * bars, labels and icons, and each test runs Frames() before it touches them. The fill a hit gives
 * depends on the damage of the hit before it, so the order of hits matters and each table row gets
 * a gate of its own. Sounds and effects are observed through the TrackTest base.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TrackTest.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StringConst.h"
#include "game/level/GameManager.h"
#include "game/track/BulletDameTarget.h"
#include "game/weapons/Bullet.h"

using namespace engine;

namespace {

constexpr int kIcons = 4;

class BulletDameTargetTest : public TrackTest {
protected:
    BulletDameTargetTest() {
        Make<GameManager>("GameManager", [this](GameManager& manager) {
            // Switched off because the gates need its material list, not its updates.
            manager.SetEnabled(false);
            // The material goes by damage, starting at 1: a gate of 2 wears colours[1] and a gate
            // of 3 wears colours[2].
            for (const char* name : {"Dame1", "Dame2", "Dame3", "Dame4", "Dame5"}) {
                colours.push_back(std::make_shared<Material>(name));
            }
            manager.listBulletMaterial = colours;
        });
    }

    // The defaults make an unblocked gate of damage 2 that shows two cartridges. A blockCount
    // above zero puts the block in front, and that many hits remove it.
    BulletDameTarget& Gate(float dameAdd = 2.f, int numberBulletAdd = 2, float blockCount = 0.f) {
        return Make<BulletDameTarget>("DameGate", [&](BulletDameTarget& gate) {
            gate.bar = Bar("Bar");
            gate.processBar = Bar("Fill");
            gate.bulletDameText = Label("Dame");
            gate.nextBulletDameText = Label("NextDame");
            WireBlock(gate);
            // The three lists grow together, so index i means the same cartridge in each. Icons
            // start hidden, so one found active was switched on by the gate.
            for (int i = 0; i < kIcons; ++i) {
                GameObject& icon = GameObject::Create("Icon", &gate.GetTransform());
                icon.SetActive(false);
                gate.listBullet.emplace_back(icon.GetTransform());
                gate.listBulletMesh.emplace_back(icon.AddComponent<MeshRenderer>());
                gate.inBulletText.emplace_back(Label("IconDame"));
            }
            gate.dameAdd = dameAdd;
            gate.numberBulletAdd = numberBulletAdd;
            gate.blockCount = blockCount;
        });
    }

    // Shoots a new bullet for each hit and hands it straight to the handler, so it need not fly or
    // overlap the gate.
    void Hit(BulletDameTarget& gate, float dame) { gate.OnCollideBullet(Shoot(dame)); }

    RectTransform& Bar(const char* name) {
        // The cast holds because CreateWith<RectTransform> gives the object a RectTransform as its
        // transform.
        auto& bar =
            static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name).GetTransform());
        bar.SetSizeDelta({100.f, 10.f});
        return bar;
    }

    std::vector<std::shared_ptr<Material>> colours;
};

// The test indexes fills by the position in dames, so both lists need the same length.
struct Volley {
    const char* what;
    std::vector<float> dames;
    // The fill each hit gives.
    std::vector<float> fills;
};

// Against a gate of 2, equal damage gives 0.07 and a weaker bullet a flat 0.05. A stronger one
// starts at 0.15 and gains 0.05 with each repeat of the same damage, or 0.15 with each repeat once
// it is at least twice the gate. A change of damage starts again at 0.15.
TEST_F(BulletDameTargetTest, EachHitFillsByHowTheBulletComparesWithTheGate) {
    // No row sums to more than 0.9, so the bar never fills up and the gate is still at 2
    // afterwards. The damages 2.001 and 1.9995 miss the gate's value by a hair on either side and
    // give 0.01, less than an equal, stronger or weaker bullet does.
    const Volley volleys[] = {
        {"equal", {2.f}, {0.07f}},
        {"stronger, repeated", {3.f, 3.f, 3.f}, {0.15f, 0.2f, 0.25f}},
        {"stronger, changing", {3.f, 3.5f, 3.f}, {0.15f, 0.15f, 0.15f}},
        {"twice, repeated", {4.f, 4.f, 4.f}, {0.15f, 0.3f, 0.45f}},
        {"weak and child", {1.f, 0.f, 1.f}, {0.05f, 0.05f, 0.05f}},
        {"just above equal", {2.001f}, {0.01f}},
        {"just below equal", {1.9995f}, {0.01f}},
        {"twice, then another", {4.f, 4.f, 5.f, 5.f}, {0.15f, 0.3f, 0.15f, 0.3f}},
    };
    for (const Volley& volley : volleys) {
        // A new gate for each row, since a damage remembered from the previous row could turn a
        // first hit into a repeat.
        BulletDameTarget& gate = Gate();
        Frames();
        float fill = 0.f;
        for (std::size_t i = 0; i < volley.dames.size(); ++i) {
            Hit(gate, volley.dames[i]);
            fill += volley.fills[i];
            EXPECT_NEAR(gate.lastPercent, volley.fills[i], 1e-5f) << volley.what << " #" << i;
            EXPECT_NEAR(gate.currentProcessBarPercent, fill, 1e-5f) << volley.what << " #" << i;
            EXPECT_FLOAT_EQ(gate.lastDame, volley.dames[i]) << volley.what << " #" << i;
        }
        EXPECT_FLOAT_EQ(gate.dameAdd, 2.f) << volley.what;
    }
}

TEST_F(BulletDameTargetTest, AFullBarRaisesTheGateAndTheNextStrongHitFillsItAtOnce) {
    BulletDameTarget& gate = Gate();
    Frames();
    EXPECT_EQ(gate.bulletDameText->text, "2");
    EXPECT_EQ(gate.nextBulletDameText->text, "3");
    EXPECT_EQ(gate.listBulletMesh[0]->material, colours[1]);
    // The first three hits give 0.15 + 0.3 + 0.45 = 0.9. The fourth gives 0.45 again, not 0.6, and
    // the total of 1.35 lifts the gate from 2 to 3 and carries 0.35 over.
    for (int i = 0; i < 4; ++i) {
        Hit(gate, 4.f);
    }
    EXPECT_NEAR(gate.lastPercent, 0.45f, 1e-5f);
    EXPECT_FLOAT_EQ(gate.dameAdd, 3.f);
    EXPECT_NEAR(gate.currentProcessBarPercent, 0.35f, 1e-5f);
    EXPECT_TRUE(gate.lastBulletUpgradeDame);
    EXPECT_EQ(gate.bulletDameText->text, "3");
    EXPECT_EQ(gate.nextBulletDameText->text, "4");
    for (int i = 0; i < kIcons; ++i) {
        EXPECT_EQ(gate.inBulletText[i]->text, "3") << i;
        EXPECT_EQ(gate.listBulletMesh[i]->material, colours[2]) << i;
    }
    // 6 is twice the new value of 3 and comes right after the upgrade, so it gives a whole bar
    // instead of the 0.15 of a new damage. 0.35 + 1 raises the gate to 4 and leaves 0.35 once
    // more.
    Hit(gate, 6.f);
    EXPECT_FLOAT_EQ(gate.lastPercent, 1.f);
    EXPECT_FLOAT_EQ(gate.dameAdd, 4.f);
    EXPECT_NEAR(gate.currentProcessBarPercent, 0.35f, 1e-5f);
    EXPECT_EQ(gate.bulletDameText->text, "4");
}

TEST_F(BulletDameTargetTest, HitsSoundVanishAndEndTheBullet) {
    BulletDameTarget& gate = Gate();
    gate.GetTransform().SetPosition({0.f, 1.f, 20.f});
    Frames();
    TakeSounds();
    Bullet& bullet = Shoot(2.f, {0.3f, 1.2f, 19.f});
    gate.OnCollideBullet(bullet);
    EXPECT_FALSE(bullet.isMoving);
    EXPECT_TRUE(disappearEffect->IsPlaying());
    // The effect takes x and y from the bullet, not from the gate, and its z of 19.5 lies between
    // the bullet at 19 and the gate at 20.
    EXPECT_EQ(disappearEffect->GetTransform().Position(), glm::vec3(0.3f, 1.2f, 19.5f));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{StringConst::SOUND_HIT_TARGET});
}

struct Layout {
    int numberBulletAdd;
    std::vector<float> xs;
};

TEST_F(BulletDameTargetTest, IconsAreLaidOutForTheNumberOfCartridges) {
    // The row is centred on x 0 and closes up as it grows: the icons stand 0.4 apart for two, 0.3
    // for three and 0.24 for four.
    const Layout layouts[] = {
        {1, {0.f}},
        {2, {-0.2f, 0.2f}},
        {3, {-0.3f, 0.f, 0.3f}},
        {4, {-0.36f, -0.12f, 0.12f, 0.36f}},
        {0, {}},
        {5, {}},
    };
    for (const Layout& layout : layouts) {
        BulletDameTarget& gate = Gate(2.f, layout.numberBulletAdd);
        Frames();
        for (std::size_t i = 0; i < kIcons; ++i) {
            Transform& icon = *gate.listBullet[i];
            // For 0 and 5 cartridges xs is empty, so each of the four icons is expected to stay
            // hidden.
            const bool shown = i < layout.xs.size();
            EXPECT_EQ(icon.GetGameObject().ActiveSelf(), shown)
                << layout.numberBulletAdd << " #" << i;
            if (shown) {
                EXPECT_EQ(icon.LocalPosition(), glm::vec3(layout.xs[i], 0.f, 0.f))
                    << layout.numberBulletAdd << " #" << i;
            }
        }
    }
}

TEST_F(BulletDameTargetTest, ABlockedGateOnlyWearsItsBlock) {
    BulletDameTarget& gate = Gate(2.f, 2, 2.f);
    Frames();
    TakeSounds();
    Hit(gate, 4.f);
    EXPECT_TRUE(disappearEffect->IsPlaying());
    EXPECT_EQ(gate.woodCountText->text, "1");
    EXPECT_FLOAT_EQ(gate.currentProcessBarPercent, 0.f);
    EXPECT_FLOAT_EQ(gate.lastDame, 0.f);
    Hit(gate, 4.f);
    EXPECT_FALSE(gate.isBlock);
    EXPECT_FALSE(gate.woodObject->ActiveSelf());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>(2, StringConst::SOUND_HIT_WOOD));
    // The hits on the block left lastDame at 0, so this one counts as the first of its damage and
    // gives 0.15. Had they been remembered, it would be a repeat and give 0.3.
    Hit(gate, 4.f);
    EXPECT_NEAR(gate.currentProcessBarPercent, 0.15f, 1e-5f);
}

TEST_F(BulletDameTargetTest, PassingTheOpenGateUsesItUpAndABlockedOneStays) {
    BulletDameTarget& open = Gate(5.f, 3);
    BulletDameTarget& blocked = Gate(5.f, 3, 1.f);
    Frames();
    TakeSounds();
    // The blocked gate goes first, while no dirt has been thrown up yet; after the open one the
    // effect would already be playing.
    blocked.OnCollidePlayer(Runner());
    EXPECT_TRUE(blocked.GetGameObject().ActiveSelf());
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_FALSE(greyDirtEffect->IsPlaying());
    // Moved only after Frames(), so the effect must use the place where the gate is when the
    // player passes it.
    open.GetTransform().SetPosition({0.f, 0.f, 40.f});
    open.OnCollidePlayer(Runner());
    EXPECT_FALSE(open.GetGameObject().ActiveSelf());
    EXPECT_TRUE(greyDirtEffect->IsPlaying());
    EXPECT_EQ(greyDirtEffect->GetTransform().Position(), glm::vec3(0.f, 0.f, 40.f));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{StringConst::SOUND_GUN_DAME});
}

}  // namespace
