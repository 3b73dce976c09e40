// Quaternions from Euler angles: z applied first, then x, then y.
#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace engine {
namespace {

TEST(Quaternion, EulerMatchesTheProductOfItsAxisRotations) {
    const float angles[][3] = {{0, 0, 0},    {90, 0, 0},      {0, 90, 0},         {0, 0, 90},
                               {30, 45, 60}, {-170, 200, 15}, {89.9f, -0.1f, 720}};
    // The components are compared directly, although q and -q are the same rotation, so the sign
    // must match too. For 200 degrees the half angle is 100, with a negative cosine; wrapping the
    // angle to -160 first would flip the sign and fail.
    for (const auto& e : angles) {
        Quaternion expected = Quaternion::AngleAxis(e[1], Vector3::up()) *
                              Quaternion::AngleAxis(e[0], Vector3::right()) *
                              Quaternion::AngleAxis(e[2], Vector3::forward());
        Quaternion q = Quaternion::Euler(e[0], e[1], e[2]);
        EXPECT_NEAR(q.x, expected.x, 1e-6f) << e[0] << " " << e[1] << " " << e[2];
        EXPECT_NEAR(q.y, expected.y, 1e-6f);
        EXPECT_NEAR(q.z, expected.z, 1e-6f);
        EXPECT_NEAR(q.w, expected.w, 1e-6f);
    }
}

}  // namespace
}  // namespace engine
