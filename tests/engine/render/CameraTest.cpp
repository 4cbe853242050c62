#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() : savedWidth(Screen::Width()), savedHeight(Screen::Height()) {}
    ~CameraTest() override { Screen::SetSize(savedWidth, savedHeight); }

    Camera& MakeCamera(const char* name, const glm::vec3& position = {},
                       const glm::vec3& euler = {}) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }

    World world;
    int savedWidth;
    int savedHeight;
};

struct ScreenPointCase {
    const char* what;
    int width, height;
    glm::vec3 cameraEuler;
    glm::vec3 point;
    glm::vec3 expected;
};

// Camera at (0, 2, -10), vertical field of view 60 degrees: at 10 units ahead, the top edge of
// the screen is tan(30) * 10 = 5.7735 above the centre line, and the right edge of a 540 x 960
// screen 5.7735 * 0.5625 to the side.
constexpr float kUp = 5.7735027f;
constexpr float kSide = kUp * 0.5625f;
constexpr float kOneUnitAt10 = 270.f / kSide;

const ScreenPointCase kScreenPoints[] = {
    {"centre of view", 540, 960, {}, {0, 2, 0}, {270, 480, 10}},
    {"right edge", 540, 960, {}, {kSide, 2, 0}, {540, 480, 10}},
    {"top edge", 540, 960, {}, {0, 2 + kUp, 0}, {270, 960, 10}},
    {"bottom-left corner", 540, 960, {}, {-kSide, 2 - kUp, 0}, {0, 0, 10}},
    {"landscape right edge", 960, 540, {}, {kUp * 960.f / 540.f, 2, 0}, {960, 270, 10}},
    {"ten times farther, a tenth of the offset",
     540,
     960,
     {},
     {1, 2, 90},
     {270 + kOneUnitAt10 / 10, 480, 100}},
    {"behind the camera", 540, 960, {}, {0, 2, -20}, {270, 480, -10}},
    // Turned 90 degrees to the right the camera looks along +X, and -Z is on its right.
    {"turned right, ahead", 540, 960, {0, 90, 0}, {10, 2, -10}, {270, 480, 10}},
    {"turned right, -Z is right",
     540,
     960,
     {0, 90, 0},
     {10, 2, -11},
     {270 + kOneUnitAt10, 480, 10}},
    // Pitched 90 degrees down it looks along -Y, with +Z at the top of the screen.
    {"looking down, +Z is up", 540, 960, {90, 0, 0}, {0, -8, -9}, {270, 480 + kOneUnitAt10, 10}},
};

TEST_F(CameraTest, WorldToScreenPointTable) {
    for (const ScreenPointCase& c : kScreenPoints) {
        SCOPED_TRACE(c.what);
        Screen::SetSize(c.width, c.height);
        Camera& camera = MakeCamera(c.what, {0, 2, -10}, c.cameraEuler);
        const glm::vec3 screen = camera.WorldToScreenPoint(c.point);
        EXPECT_NEAR(screen.x, c.expected.x, 0.05f);
        EXPECT_NEAR(screen.y, c.expected.y, 0.05f);
        EXPECT_NEAR(screen.z, c.expected.z, 1e-3f);
    }
}

// A ray through a point's screen position passes through the point: the two mappings agree,
// which is what tapping on a world object relies on.
TEST_F(CameraTest, ScreenPointToRayGoesBackThroughThePoint) {
    Camera& camera = MakeCamera("Tilted", {1, 5, -8}, {25, -15, 0});
    camera.fieldOfView = 50.f;
    for (const glm::vec3 point : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 4), glm::vec3(-2, 6, 20)}) {
        const glm::vec2 pixel = glm::vec2(camera.WorldToScreenPoint(point));
        const Camera::Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        const glm::vec3 toPoint = point - ray.origin;
        const float miss = glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction));
        EXPECT_LT(miss, 1e-3f) << point.x << "," << point.y << "," << point.z;
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.f);
    }
}

// Fitted to the width of 9:16, a taller screen keeps what spans its width and shows more above
// and below; a wider one keeps the vertical view. Rays still go back through their points.
TEST_F(CameraTest, FittedToAWidthTallerScreensKeepTheViewsWidth) {
    const struct {
        int width, height;
        glm::vec3 point;
        glm::vec2 expected;
    } cases[] = {
        {540, 960, {kSide, 2, 0}, {540, 480}},
        {390, 844, {kSide, 2, 0}, {390, 422}},
        {400, 960, {-kSide, 2, 0}, {0, 480}},
        {390, 844, {0, 2 + kUp, 0}, {195, 422 + 422 * 390.f / 844 / 0.5625f}},
        {960, 540, {0, 2 + kUp, 0}, {480, 540}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        Camera& camera = MakeCamera("Fitted", {0, 2, -10});
        camera.fitWidthAspect = 0.5625f;
        const glm::vec3 screen = camera.WorldToScreenPoint(c.point);
        EXPECT_NEAR(screen.x, c.expected.x, 0.05f);
        EXPECT_NEAR(screen.y, c.expected.y, 0.05f);
        const Camera::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
        const glm::vec3 toPoint = c.point - ray.origin;
        EXPECT_LT(glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction)), 1e-3f);
    }
}

TEST_F(CameraTest, MainIsTheFirstMarkedActiveCameraElseTheFirstActive) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera("First");
    Camera& marked = MakeCamera("Marked");
    EXPECT_EQ(Camera::Main(), &first);
    marked.isMain = true;
    EXPECT_EQ(Camera::Main(), &marked);
    marked.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &first);
    marked.SetEnabled(true);
    marked.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    marked.GetGameObject().SetActive(true);
    Object::Destroy(marked.GetGameObject());
    world.Step(1 / 60.);
    EXPECT_EQ(Camera::Main(), &first);
}

}  // namespace
}  // namespace engine
