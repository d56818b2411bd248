// The camera rig: shake, reset, trauma from an inducer, ground cracks, sound.

#include <gtest/gtest.h>

#include "TitanFixture.h"
#include "engine/fx/AudioListener.h"
#include "engine/fx/Decal.h"
#include "flow/PlayerController.h"
#include "titan/CameraController.h"
#include "titan/GroundBreakController.h"
#include "titan/GroundBreakProjector.h"
#include "titan/StressReceiver.h"
#include "titan/TraumaInducer.h"

namespace {

using namespace engine;
using namespace game;
using titan_testing::TitanTest;

// 0.6 + 0.6 would be 1.2; the sum is held at 1. No frame runs between the calls, so there is no
// decay to blur the result.
TEST_F(TitanTest, TwoStressesInOneFrameSaturateAtOne) {
    auto* receiver = Make("Camera")->AddComponent<StressReceiver>();
    receiver->InduceStress(0.6f);
    receiver->InduceStress(0.6f);
    EXPECT_FLOAT_EQ(receiver->Trauma(), 1);
}

// The camera starts from a pose that is neither zero nor level, so a shake that ended at the
// origin instead of the starting pose would fail.
TEST_F(TitanTest, AShakeEndsWithTheCameraExactlyWhereItWas) {
    SceneObject* camera = Make("Camera");
    camera->SetLocalPosition({0.25f, 1.5f, -2});
    camera->SetLocalEulerAngles({10, 20, 0});
    const Vec3 position = camera->LocalPosition();
    const Quat rotation = camera->LocalRotation();
    auto* receiver = camera->AddComponent<StressReceiver>();
    Step();
    receiver->InduceStress(0.5f);
    // Halfway through the shake, when trauma is above 0 and the camera must be displaced.
    StepSeconds(0.25);
    EXPECT_GT(receiver->Trauma(), 0);
    EXPECT_NE(camera->LocalPosition(), position);
    StepSeconds(0.3);  // trauma 0.5 lasts half a second
    EXPECT_FLOAT_EQ(receiver->Trauma(), 0);
    // One more frame after trauma has reached 0, so the pose is compared once the shake has fully
    // let go of it.
    Step();
    EXPECT_EQ(camera->LocalPosition(), position);
    EXPECT_EQ(camera->LocalRotation(), rotation);
}

// A reset in mid-shake finds the camera displaced. If that displaced pose were taken as the new
// rest pose, the camera would stay shifted for good. The looks come 0.4, 0.7 and 1.2 s after the
// stress: two during the shake, the last after it.
TEST_F(TitanTest, AResetDuringAShakeLeavesNoDrift) {
    BuildTitan();
    CameraController* cameraController = CameraController::Instance();
    // The controller comes with the Titan's rig, so there is an instance only after the build.
    ASSERT_NE(cameraController, nullptr);
    SceneObject* camera = cameraController->GetCameraTransform();
    cameraController->InduceStressToCamera({5, 5, 5}, 1, Vec3(0.75f));
    StepSeconds(0.4);
    EXPECT_NE(camera->LocalPosition(), Vec3(0));
    cameraController->ResetTitanTransform();
    StepSeconds(0.3);
    EXPECT_NE(camera->LocalPosition(), Vec3(0));  // still shaking, around the reset pose
    StepSeconds(0.5);
    EXPECT_EQ(camera->LocalPosition(), Vec3(0));
    EXPECT_EQ(camera->LocalRotation(), math::Identity());
    EXPECT_EQ(cameraController->GetRootCameraTransform()->LocalPosition(), Vec3(0));
}

// The pose is recorded in the frame that BuildTitan steps. Nothing moves the camera afterwards, so
// the live transform can serve as the reference.
TEST_F(TitanTest, TheCameraControllerRemembersTheRigsStartingPose) {
    BuildTitan();
    CameraController* cameraController = CameraController::Instance();
    SceneObject* camera = cameraController->GetCameraTransform();
    EXPECT_EQ(cameraController->InitialCameraPosition(), camera->Position());
    EXPECT_NEAR(glm::length(cameraController->InitialCameraTransformFwd() - camera->Forward()), 0, 1e-5f);
    EXPECT_NE(cameraController->GetSpearTargetTransform(), nullptr);
}

// Stress is 0.6 * (1 - (d / 45)^2). At 22.5 that is 0.6 * 0.75 = 0.45, and at 45 it is 0. At 90
// the formula would go negative, so it is held at 0; a receiver's trauma is never lowered by a
// distant blast.
TEST_F(TitanTest, TraumaFallsOffWithTheSquareOfTheDistance) {
    auto* inducer = Make("Blast")->AddComponent<TraumaInducer>();
    EXPECT_FLOAT_EQ(inducer->StressAt(0), 0.6f);
    EXPECT_FLOAT_EQ(inducer->StressAt(22.5f), 0.45f);
    EXPECT_FLOAT_EQ(inducer->StressAt(45), 0);
    EXPECT_FLOAT_EQ(inducer->StressAt(90), 0);
}

// At distance 10 the stress is 0.6 * (1 - 0.049), about 0.57; at 100 it is beyond the range of 45
// and so 0.
TEST_F(TitanTest, AnInducerStressesNearReceiversAfterItsDelay) {
    SceneObject* nearCamera = Make("Near");
    nearCamera->SetPosition({0, 0, 10});
    auto* nearReceiver = nearCamera->AddComponent<StressReceiver>();
    SceneObject* farCamera = Make("Far");
    farCamera->SetPosition({0, 0, 100});
    auto* farReceiver = farCamera->AddComponent<StressReceiver>();
    Make("Blast")->AddComponent<TraumaInducer>();
    StepSeconds(0.9);
    EXPECT_FLOAT_EQ(nearReceiver->Trauma(), 0);
    // Reaches the delay of 1 s and goes one frame past it, so rounding in the summed frame times
    // cannot leave the blast just short. The bound of 0.5 leaves room for a frame or so of decay
    // from 0.57.
    StepSeconds(0.1 + 1.0 / 60);
    EXPECT_GT(nearReceiver->Trauma(), 0.5f);
    EXPECT_FLOAT_EQ(farReceiver->Trauma(), 0);
}

TEST_F(TitanTest, AGroundCrackHoldsThenFadesAndIsRemoved) {
    auto* cracks = Make("Cracks")->AddComponent<GroundBreakController>();
    TemplateRef ref;
    ref.path = "templates/titan/GroundBreak.json";
    // The reference is built in code here, so its template has to be loaded and filled in by hand
    // before it counts as set.
    ref.resolved = library->LoadTemplate(ref.path);
    ASSERT_TRUE(ref);
    cracks->SetTemplate(ref);
    Step();
    // The second argument is the height the projector hangs at; the decal itself lands on the
    // fixture's ground, at y = 0.
    cracks->CreateGroundBreak({2, 0, 3}, 18);
    ASSERT_EQ(cracks->AliveCount(), 1u);
    auto* projector = Eng().FindObjectOfType<GroundBreakProjector>();
    ASSERT_NE(projector, nullptr);
    EXPECT_FLOAT_EQ(projector->Object()->Position().y, 18);
    EXPECT_NEAR(projector->Projector()->Object()->Position().y, 0, 0.05f);  // drawn on the ground
    EXPECT_FLOAT_EQ(projector->Projector()->Alpha(), 0.6f);
    // The crack holds for 2 s and then fades in a straight line over 3 s, so 1.5 s into the fade
    // the alpha is half of 0.6.
    StepSeconds(2.0 + 1.5);
    EXPECT_NEAR(projector->Projector()->Alpha(), 0.3f, 0.02f);
    // Now 5.1 s in, just past the 5 s of hold and fade. Both the controller's count and the scene
    // object must be gone.
    StepSeconds(1.6);
    EXPECT_EQ(cracks->AliveCount(), 0u);
    EXPECT_EQ(Eng().FindObjectOfType<GroundBreakProjector>(), nullptr);
}

// Muting and unmuting are both checked, as a volume that merely starts at 1 would pass the second
// check alone.
TEST_F(TitanTest, TheSoundSettingSetsTheMasterVolume) {
    auto* player = Make("Player")->AddComponent<PlayerController>();
    BuildTitan();
    player->SwitchSoundOn(false);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0);
    player->SwitchSoundOn(true);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
}

}  // namespace
