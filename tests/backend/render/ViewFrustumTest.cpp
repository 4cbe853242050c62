#include "backend/render/ViewFrustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace backend {
namespace {

// A camera at the origin looking down -Z (GL's eye space), 90 degrees wide, near 1, far 100;
// unit boxes placed, scaled and turned by their model matrices.
TEST(ViewFrustumTest, LeavesOutOnlyBoxesWhollyOutsideTheView) {
    const ViewFrustum view(glm::perspective(glm::radians(90.f), 1.f, 1.f, 100.f));
    const glm::vec3 half(0.5f);
    struct Case {
        const char* name;
        glm::mat4 model;
        bool shows;
    };
    const glm::mat4 one(1.f);
    const Case cases[] = {
        {"ahead", glm::translate(one, {0, 0, -10}), true},
        {"behind", glm::translate(one, {0, 0, 10}), false},
        {"across the near plane", glm::translate(one, {0, 0, -1}), true},
        {"beyond the far plane", glm::translate(one, {0, 0, -101}), false},
        {"just past the far plane, reaching back in", glm::translate(one, {0, 0, -100.4f}), true},
        {"wholly left of the view", glm::translate(one, {-12, 0, -10}), false},
        {"its corner inside the left edge", glm::translate(one, {-10.4f, 0, -10}), true},
        {"a long box behind, reaching ahead",
         glm::scale(glm::translate(one, {0, 0, 20}), {1, 1, 50}), true},
        {"a long box turned a quarter, out on the right but reaching in",
         glm::rotate(glm::translate(one, {30, 0, -10}), glm::radians(90.f), {0, 1, 0}) *
             glm::scale(one, {1, 1, 45}),
         true},
        {"the same box short", glm::translate(one, {30, 0, -10}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view.MayShow(glm::vec3(0.f), half, c.model), c.shows);
    }
    // An off-centre mesh: its bounds' centre, not its origin, is what is tested.
    EXPECT_TRUE(view.MayShow({0, 0, -20}, half, glm::translate(one, {0, 0, 10})));
}

}  // namespace
}  // namespace backend
