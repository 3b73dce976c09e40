// The run camera: presets, the follow, the extra-jump view and its return, the shake.

#include <gtest/gtest.h>

#include <map>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "tests/support/test_world.h"
#include "world/camera_behavior.h"
#include "world/run_host.h"

using namespace engine;

namespace {

// Replaces the run with a small host whose flags, herd and grounded state the tests set by hand,
// and checks where the camera goes. The camera reads this host on each step, so a test changes the
// host or the leader, steps, and compares the position. CameraSpeed is set high enough to reach
// the target in one frame, which lets exact offsets be checked; the smoothing test lowers it.
class CameraHost : public RunHost {
public:
    // The current host is saved in the initialiser list, before Install replaces it.
    CameraHost() : previous_(&RunHost::Get()) { RunHost::Install(this); }
    // The host installed before (the run library's own, once linked) is put back.
    ~CameraHost() override { RunHost::Install(previous_); }
    // A flag that was never set reads as false. The lookup uses find because operator[] would
    // insert an entry and can't be used in a const method.
    bool Flag(RunFlag flag) const override {
        auto it = flags.find(flag);
        return it != flags.end() && it->second;
    }
    void SetFlag(RunFlag flag, bool value) override { flags[flag] = value; }
    std::optional<Vector3> StartingPosition() const override { return Vector3(0, 1, 0); }
    std::vector<GameObject*> Herd() override { return herd; }
    bool LeaderGrounded() override { return grounded; }
    std::map<RunFlag, bool> flags;
    std::vector<GameObject*> herd;
    bool grounded = true;

private:
    RunHost* previous_;
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        leader = tw.Make("Leader");
        leader->transform()->SetPosition(Vector3(0, 1, 0));
        // Leader and herd are in place before the camera's first step, so each test starts from a
        // settled menu view.
        host.herd = {leader};
        GameObject* g = tw.Make("Main Camera");
        g->AddComponent<Camera>();
        cam = g->AddComponent<CameraBehavior>();
        cam->CameraSpeed = 1000;  // snaps: the target is reached every frame
        tw.Step();
    }
    Vector3 Position() const { return cam->transform()->position(); }

    // Declared before host and so destroyed after it: the earlier host is installed again before
    // the world goes.
    engine::testing::TestWorld tw;
    CameraHost host;
    GameObject* leader = nullptr;
    CameraBehavior* cam = nullptr;
};

TEST_F(CameraTest, MenuAndRunPresetsFixXAndTurn) {
    EXPECT_FLOAT_EQ(Position().x, 4);
    EXPECT_NEAR(cam->transform()->eulerAngles().y, 0, 1e-3);
    EXPECT_NEAR(Position().z, 0 - 8.5f, 1e-4);
    EXPECT_NEAR(Position().y, 1 + 3 + 0, 1e-4);  // no height offset before the first power-up
    host.flags[RunFlag::StartGame] = true;
    tw.Step();
    EXPECT_FLOAT_EQ(Position().x, -2);
    EXPECT_NEAR(cam->transform()->eulerAngles().y, 32.74f, 1e-2);
    EXPECT_NEAR(Position().z, -11, 1e-4);
    // The tutorial flag of the camera also selects the run preset.
    host.flags[RunFlag::StartGame] = false;
    cam->isTutorial = true;
    tw.Step();
    EXPECT_FLOAT_EQ(Position().x, -2);
}

TEST_F(CameraTest, FollowsTheLeaderSmoothlyAndKeepsTheLastPointWithAnEmptyHerd) {
    cam->CameraSpeed = 6;
    leader->transform()->SetPosition(Vector3(5, 7, 2));
    tw.Step(1.0 / 60);
    const float firstY = Position().y;
    // The target height is 7 + 3 = 10 and the camera starts at 4. One frame must land strictly
    // between them.
    EXPECT_GT(firstY, 4);
    EXPECT_LT(firstY, 10);
    host.herd.clear();
    tw.RunFor(3);
    EXPECT_NEAR(Position().y, 7 + 3, 1e-2);  // still approached the last followed point
    EXPECT_NEAR(Position().z, 2 - 8.5f, 1e-2);
    EXPECT_FLOAT_EQ(Position().x, 4);  // x never follows
}

TEST_F(CameraTest, SwarmModeFollowsTheHerdsCentre) {
    GameObject* other = tw.Make("Other");
    other->transform()->SetPosition(Vector3(0, 5, 4));
    // The null entry must be left out of the average: (1 + 5) / 2 = 3 for y, where counting it
    // would give 2.
    host.herd = {leader, nullptr, other};
    cam->centerCameraOnSwarm = true;
    tw.Step();
    EXPECT_NEAR(Position().y, 3 + 3, 1e-4);
    EXPECT_NEAR(Position().z, 2 - 8.5f, 1e-4);
}

TEST_F(CameraTest, ExtraJumpViewAboveTheThresholdAndBackOnlyOnceTheLeaderLands) {
    host.flags[RunFlag::StartGame] = true;
    host.flags[RunFlag::jumpPOW] = true;
    // Height 10 still keeps the run view; at 10.5 the depth changes from -11 to 2 and the extra
    // height from -0.06 to +2.
    leader->transform()->SetPosition(Vector3(0, 10, 0));
    tw.Step();
    EXPECT_NEAR(Position().z, -11, 1e-4);
    EXPECT_NEAR(Position().y, 10 + 3 - 0.06f, 1e-4);
    leader->transform()->SetPosition(Vector3(0, 10.5f, 0));
    tw.Step();
    EXPECT_NEAR(Position().z, 2, 1e-4);
    EXPECT_NEAR(Position().y, 10.5f + 3 + 2, 1e-4);
    // The power-up ends in the air: the height offset stays until the leader is grounded.
    host.flags[RunFlag::jumpPOW] = false;
    host.flags[RunFlag::comeFromExtraJump] = true;
    host.grounded = false;
    tw.Step();
    EXPECT_NEAR(Position().y, 10.5f + 3 + 2, 1e-4);
    host.grounded = true;
    tw.Step();
    EXPECT_NEAR(Position().y, 10.5f + 3 - 0.06f, 1e-4);
    // The camera clears the flag through the host once the leader lands.
    EXPECT_FALSE(host.flags[RunFlag::comeFromExtraJump]);
}

TEST_F(CameraTest, GravityFlipUsesItsOwnHeightOffset) {
    cam->y = -4;
    host.flags[RunFlag::changeGravity] = true;
    tw.Step();
    EXPECT_NEAR(Position().y, 1 - 4, 1e-4);
}

TEST_F(CameraTest, ShakeFadesAndEndsAfterDurationOverDecay) {
    cam->Shake(Vector3(1, 1, 2));
    // The settled menu view: x 4, height 1 + 3, depth 0 - 8.5.
    const Vector3 rest(4, 4, -8.5f);
    bool moved = false;
    // The shake lasts 1 / 2 = 0.5 s, or 30 frames. These 29 fall inside it and the two further
    // ones pass its end. One displaced frame is enough for moved.
    for (int i = 0; i < 29; ++i) {
        tw.Step(1.0 / 60);
        moved |= (Position() - rest).Magnitude() > 1e-4f;
    }
    EXPECT_TRUE(moved);
    tw.StepFrames(2, 1.0 / 60);
    EXPECT_LE(cam->_shakeDuration, 0);
    tw.Step(1.0 / 60);
    EXPECT_LT((Position() - rest).Magnitude(), 1e-4f);
}

}  // namespace
