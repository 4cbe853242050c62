/*
 * Runs UI tweens on one image rectangle and compares the eased values with numbers worked out by
 * hand. Tweens move only when Frames steps the world, so the results do not depend on real time.
 * Eight frames cover a 0.5 second tween, and four bring it halfway. Fixture and cases share the
 * same rectangle and image, so each value carries over from one tween to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "tests/engine/tween/TweenFrame.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

class UiTweensTest : public uitest::UiTestScene {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(test::tweenFrame);
        }
    }

    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeBox("Bar", canvas.GetTransform(), {100, 200}, {40, 20});
    Image& image = rect.GetGameObject().AddComponent<Image>();
};

TEST_F(UiTweensTest, EachTweenEasesItsOwnValueFromWhereItIs) {
    image.color = {0.2f, 0.4f, 0.6f, 1.f};
    image.SetFillAmount(0.2f);
    struct Case {
        const char* name;
        std::function<Tween()> start;
        std::function<std::string()> read;
        std::string halfway, end;
    };
    auto vec2 = [](const glm::vec2& v) {
        // The cast cuts off the fraction, so an eased value just short of a whole number would
        // fail the comparison.
        return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
    };
    // The order matters, as each tween starts where the last one left its value: anchored x goes
    // from 300 to 500 and is at 400 halfway. The clamped fill runs from 0.2 towards 1.8 and
    // already reads 1 halfway, since the limit applies to the value written and not to the target,
    // which would give 0.6. The next fill then starts from 1.
    const Case cases[] = {
        {"anchored position",
         [&] {
             return UiTweens::AnchoredPosition(rect, {300, 0}, 0.5f);
         },
         [&] { return vec2(rect.AnchoredPosition()); }, "200,100", "300,0"},
        {"anchored x", [&] { return UiTweens::AnchoredPositionX(rect, 500, 0.5f); },
         [&] { return vec2(rect.AnchoredPosition()); }, "400,0", "500,0"},
        {"size delta",
         [&] {
             return UiTweens::SizeDelta(rect, {60, 120}, 0.5f);
         },
         [&] { return vec2(rect.SizeDelta()); }, "50,70", "60,120"},
        {"fill amount, clamped", [&] { return UiTweens::FillAmount(image, 1.8f, 0.5f); },
         [&] { return std::to_string(image.FillAmount()); }, "1.000000", "1.000000"},
        {"fill amount", [&] { return UiTweens::FillAmount(image, 0.f, 0.5f); },
         [&] { return std::to_string(image.FillAmount()); }, "0.500000", "0.000000"},
        {"alpha only", [&] { return UiTweens::Fade(image, 0.f, 0.5f); },
         [&] { return std::to_string(image.color.r) + " " + std::to_string(image.color.a); },
         "0.200000 0.500000", "0.200000 0.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.start().SetEase(Ease::Linear);
        Frames(4);
        EXPECT_EQ(c.read(), c.halfway);
        Frames(4);
        EXPECT_EQ(c.read(), c.end);
    }
}

TEST_F(UiTweensTest, SweepRunsOnUnscaledTimeLeavesTheOtherAxisAndStopsWhenKilled) {
    rect.SetAnchoredPosition({0, 7});
    int arrivals = 0;
    UiTweens::AnchoredPositionX(rect, 100, 0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([&] { ++arrivals; });
    Time::timeScale = 0.f;
    Frames(2);
    // Changes y in the middle of the sweep. A tween that wrote the whole position would put back
    // the old 7.
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, 30});
    Frames(2);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, 30);

    EXPECT_EQ(Tween::Kill(&rect), 1);
    // Enough frames for the sweep to have finished, had it not been killed. Killing it must not
    // count as completion either.
    Frames(8);
    EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 50);
    EXPECT_EQ(arrivals, 0);

    UiTweens::FillAmount(image, 0.f, 0.5f).OnComplete([&] { ++arrivals; });
    Time::timeScale = 1.f;
    Frames(2);
    // Destroyed two frames in, with enough frames after it for the tween to have reached its end
    // and called back.
    Object::Destroy(image);
    Frames(8);
    EXPECT_EQ(arrivals, 0) << "a destroyed image ends its tween quietly";
}

}  // namespace
}  // namespace engine
