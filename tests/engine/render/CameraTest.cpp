// The camera's screen ray and its projection agree, in the bottom-left pixel convention of pointer
// events, and follow the game's axes (+X right, +Y up, +Z forward).
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

// Checks that projecting a world point to a pixel and casting a ray back through that pixel agree,
// for several poses, fields of view and picture shapes. Expected values come from the camera
// object's own transform, so the projection is measured against independent numbers. The
// parameterised tests build their camera from a Pose, while the later ones cover the choice of
// main camera and a screen resized after the camera exists. Distance to a ray is what remains of
// the offset once its part along the ray is removed, which holds only for a unit direction.
float DistanceToRay(const engine::math::Ray& ray, const Vec3& p) {
    const Vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

// Angles are in degrees. fov spans the picture from bottom to top, as the top edge test relies on,
// and width and height are in pixels.
struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    float fov;
    int width, height;
};

class CameraTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Pose> {
protected:
    Camera* MakeCamera(const Pose& pose) {
        Eng().GetScreen().width = pose.width;
        Eng().GetScreen().height = pose.height;
        engine::SceneObject* o = Make("Camera");
        o->SetPosition(pose.position);
        o->SetEulerAngles(pose.euler);
        auto* c = o->AddComponent<Camera>();
        c->_fieldOfView = pose.fov;
        return c;
    }
};

TEST_P(CameraTest, APointsPixelRayPassesThroughThePoint) {
    const Pose& pose = GetParam();
    Camera* camera = MakeCamera(pose);
    const engine::SceneObject* o = camera->Object();
    // Offsets in the camera's own space, with z in front of it. They need not fall inside the
    // picture: at 60 degrees and 720x1280 the half width at depth 3 is 3 * tan(30) * 0.5625, about
    // 0.97, so (-2, 1, 3) lands left of pixel 0 and must still map back.
    const Vec3 points[] = {{0, 0, 5}, {1.5f, -0.5f, 8}, {-2, 1, 3}, {0.3f, 2.2f, 20}, {-4, -3, 12}};
    for (const Vec3& local : points) {
        const Vec3 world = o->TransformPoint(local);
        const Vec3 pixel = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(pixel.z, local.z, 1e-3f) << "depth is the distance along the forward axis";
        const auto ray = camera->ScreenPointToRay(Vec2(pixel));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The allowance grows with distance, because a tiny error in direction moves the ray
        // further off the further out it is measured.
        EXPECT_LT(DistanceToRay(ray, world), 1e-3f * glm::length(local)) << pose.name;
        // DistanceToRay measures to the endless line, so a ray pointing backwards would pass the
        // check above; the sign of this product rules that out.
        EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0) << "the ray points toward the point";
    }
}

TEST_P(CameraTest, CentrePixelLooksForwardAndAxesFollowThePicture) {
    const Pose& pose = GetParam();
    Camera* camera = MakeCamera(pose);
    const engine::SceneObject* o = camera->Object();
    const auto ray = camera->ScreenPointToRay(Vec2(pose.width * 0.5f, pose.height * 0.5f));
    EXPECT_LT(glm::length(ray.direction - o->Forward()), 1e-5f);
    EXPECT_LT(glm::length(ray.origin - o->Position()), 1e-5f);

    const Vec3 ahead = o->Position() + o->Forward() * 10.0f;
    const Vec3 centre = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, pose.width * 0.5f, 1e-2f);
    EXPECT_NEAR(centre.y, pose.height * 0.5f, 1e-2f);
    EXPECT_GT(camera->WorldToScreenPoint(ahead + o->Right()).x, centre.x) << "+X is to the right";
    EXPECT_GT(camera->WorldToScreenPoint(ahead + o->Up()).y, centre.y) << "+Y is up, pixels from the bottom";
    EXPECT_LT(camera->WorldToScreenPoint(o->Position() - o->Forward()).z, 0) << "behind the camera";
}

TEST_P(CameraTest, TopEdgeRayMakesHalfTheFieldOfViewWithForward) {
    const Pose& pose = GetParam();
    Camera* camera = MakeCamera(pose);
    const auto ray = camera->ScreenPointToRay(Vec2(pose.width * 0.5f, static_cast<float>(pose.height)));
    // Both vectors have unit length, so their dot product is the cosine of the angle between them.
    // For a fov of 60 the ray through the middle of the top edge must lie 30 degrees from forward.
    const float angle =
        std::acos(glm::dot(ray.direction, camera->Object()->Forward())) * engine::math::kRad2Deg;
    EXPECT_NEAR(angle, pose.fov * 0.5f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraTest,
                         ::testing::Values(Pose{"identity", {0, 0, 0}, {0, 0, 0}, 60, 720, 1280},
                                           Pose{"looking down", {0, 7, -9}, {30, 0, 0}, 60, 720, 1280},
                                           Pose{
                                               "turned and rolled", {3, 1, -2}, {10, 135, 20}, 45, 720, 1280},
                                           Pose{"landscape", {-1, 2, 4}, {-15, -60, 0}, 75, 1920, 1080}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "looking down" becomes "looking_down".
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

class MainCameraTest : public testing_support::EngineTest {};

TEST_F(MainCameraTest, LowestDepthAmongEnabledCamerasOnActiveObjects) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* a = Make("A")->AddComponent<Camera>();
    auto* b = Make("B")->AddComponent<Camera>();
    b->_depth = -1;
    auto* c = Make("C")->AddComponent<Camera>();
    c->_depth = -5;
    EXPECT_EQ(Camera::Main(), c);
    // The two ways of dropping out are tried in turn: c goes because its object is inactive, then
    // b because the component itself is disabled, which leaves a at its default depth.
    c->Object()->SetActive(false);
    EXPECT_EQ(Camera::Main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), a);
}

TEST_F(MainCameraTest, ProjectionFollowsTheScreenSize) {
    auto* camera = Make("Camera")->AddComponent<Camera>();
    // The size is set after the camera is made, so an aspect fixed at creation would fail. 400 /
    // 800 gives 0.5, and a point straight ahead lands at the centre, (200, 400).
    Eng().GetScreen().width = 400;
    Eng().GetScreen().height = 800;
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    const Vec3 p = camera->WorldToScreenPoint(Vec3(0, 0, 10));
    EXPECT_NEAR(p.x, 200, 1e-3f);
    EXPECT_NEAR(p.y, 400, 1e-3f);
}

}  // namespace
