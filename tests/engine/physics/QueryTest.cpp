// Ray casts and sphere overlaps: nearest hit, every hit in order, masks, triggers, stable overlap order,
// compound children, meshes, and queries from inside a contact handler.

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class QueryTest : public PhysicsTest {};

// Starts at the origin and looks along +z, so it enters a unit box centred at z = 5 through the
// face at z = 4.5.
const math::Ray kAlongZ{{0, 0, 0}, {0, 0, 1}};

TEST_F(QueryTest, RayHitsTheNearestColliderWithPointNormalAndDistance) {
    BoxCollider* near = StaticBox("Near", {0, 0, 5}, Vec3(1));
    StaticBox("Far", {0, 0, 10}, Vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.Object(), near->Object());
    // StaticBox adds no Rigidbody, so the hit has a collider but no body.
    EXPECT_EQ(hit.body, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    // The normal points back towards the ray's origin, out of the face that was entered.
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // The near face is 4.5 away, so a limit of 4.0 ends the ray half a unit short of it. The
    // second ray runs at y = 3, well above boxes that reach only from -0.5 to 0.5.
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, 4.0f)) << "beyond the maximum distance";
    EXPECT_FALSE(Physics::Raycast({{0, 3, 0}, {0, 0, 1}}, hit));
}

TEST_F(QueryTest, RayThroughATriggerHitsItUnlessTriggersAreIgnored) {
    BoxCollider* zone = StaticBox("Zone", {0, 0, 5}, Vec3(1));
    zone->SetTrigger(true);
    BoxCollider* wall = StaticBox("Wall", {0, 0, 10}, Vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, zone);
    // The trigger choice is the last argument, so the default distance and mask are spelled out to
    // reach it. With triggers ignored the ray passes through the zone and reaches the wall behind
    // it.
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                 QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, wall);
}

TEST_F(QueryTest, DefaultMaskSkipsIgnoreRaycast) {
    BoxCollider* tree = StaticBox("Tree", {0, 0, 5}, Vec3(1));
    // The tree stands in front of the house, so a hit on the house proves that the default mask
    // filtered the tree out and not that the tree was farther away.
    tree->Object()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    BoxCollider* house = StaticBox("House", {0, 0, 10}, Vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, house);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit, Physics::kInfinity, LayerMask::kEverything));
    EXPECT_EQ(hit.collider, tree);
    // The ray crosses both boxes, but neither is on the Water layer, so a mask of that layer alone
    // finds nothing.
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit, Physics::kInfinity, LayerMask::GetMask({"Water"})));
}

TEST_F(QueryTest, RaycastAllReturnsEveryHitNearestFirst) {
    // Made in the order C, A, B, which is not the order of distance, so the expected A, B, C can't
    // come from creation order.
    BoxCollider* c = StaticBox("C", {0, 0, 15}, Vec3(1));
    BoxCollider* a = StaticBox("A", {0, 0, 5}, Vec3(1));
    BoxCollider* b = StaticBox("B", {0, 0, 10}, Vec3(1));
    b->SetTrigger(true);
    auto hits = Physics::RaycastAll(kAlongZ);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, a);
    EXPECT_EQ(hits[1].collider, b);
    EXPECT_EQ(hits[2].collider, c);
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // The boxes are entered at 4.5, 9.5 and 14.5, so a limit of 12 keeps the first two. The next
    // call reaches all three but leaves out the trigger B.
    EXPECT_EQ(Physics::RaycastAll(kAlongZ, 12).size(), 2u);
    EXPECT_EQ(Physics::RaycastAll(kAlongZ, 100, Physics::kDefaultRaycastLayers, QueryTriggers::Ignore).size(),
              2u);
}

// A collider belongs to the nearest body at or above it in the hierarchy, while the hit's object
// stays the one that carries the collider.
TEST_F(QueryTest, ColliderOnAGrandchildMapsToTheAncestorsBody) {
    SceneObject* human = At("Human", {0, 0, 5});
    auto* body = human->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    SceneObject* arm = At("Arm", {0, 0, 0}, human);
    SceneObject* hand = At("Hand", {0, 0, 0}, arm);
    auto* handCollider = hand->AddComponent<SphereCollider>();
    auto* torso = human->AddComponent<BoxCollider>();
    // Lifts the torso to (0, 3, 5) in the world and leaves the hand at (0, 0, 5), so a ray or a
    // small sphere at either height touches just one of the two.
    torso->SetCenter({0, 3, 0});
    EXPECT_EQ(handCollider->AttachedRigidbody(), body);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.collider, handCollider);
    EXPECT_EQ(hit.body, body);
    EXPECT_EQ(hit.Object(), hand);
    ASSERT_TRUE(Physics::Raycast({{0, 3, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, torso);
    EXPECT_EQ(hit.body, body);
    EXPECT_EQ(Physics::OverlapSphere({0, 3, 5}, 0.1f), std::vector<Collider*>{torso});
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f), std::vector<Collider*>{handCollider});
    // Moving the grandchild under a body of its own takes it over.
    SceneObject* bone = At("Bone", {0, 0, 0}, arm);
    auto* boneBody = bone->AddComponent<Rigidbody>();
    boneBody->SetKinematic(true);
    // The chain upwards is now hand, bone, arm, human, so the bone's body is met before the
    // human's. No frame runs in between: the attached body and the ray must both reflect the new
    // parent at once.
    hand->SetParent(bone);
    EXPECT_EQ(handCollider->AttachedRigidbody(), boneBody);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_EQ(hit.body, boneBody);
}

TEST_F(QueryTest, OverlapSphereReturnsEveryColliderInTheOrderTheyWereMade) {
    BoxCollider* first = StaticBox("First", {2, 0, 0}, Vec3(1));
    BoxCollider* second = StaticBox("Second", {-2, 0, 0}, Vec3(1));
    second->SetTrigger(true);
    StaticBox("Far", {20, 0, 0}, Vec3(1));
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    ball->SetUseGravity(false);
    Collider* third = ball->Object()->GetComponent<Collider>();
    // The boxes begin 1.5 from the centre along x and the ball begins 1.5 above it, so all three
    // reach into the sphere of radius 2. The far box begins at 19.5. The trigger is included by
    // default.
    auto found = Physics::OverlapSphere({0, 0, 0}, 2);
    EXPECT_EQ(found, (std::vector<Collider*>{first, second, third}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2), found) << "stable";
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2, LayerMask::kEverything, QueryTriggers::Ignore),
              (std::vector<Collider*>{first, third}));
    ball->Object()->SetLayer(4);
    // The mask has every bit set except bit 4, so the ball, just moved to layer 4, drops out and
    // the two boxes remain in their old order.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 2, ~(1u << 4)), (std::vector<Collider*>{first, second}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 10, 0}, 1).empty());
}

// The stone falls on the ground at about the origin. The hut spans x from 1 to 2, so it is within
// 2 of the contact point yet out of the way of a stone of radius 0.5.
TEST_F(QueryTest, QueriesWorkFromInsideAContactHandler) {
    Ground();
    StaticBox("Hut", {1.5f, 0.5f, 0}, Vec3(1));
    Rigidbody* stone = Ball("Stone", {0, 3, 0});
    ContactLog* log = Log(stone->Object());
    std::vector<std::string> around;
    bool rayHit = false;
    log->onContact = [&](const Contact& c) {
        for (Collider* col : Physics::OverlapSphere(c.GetContact(0).point, 2))
            around.push_back(col->Object()->Name());
        RaycastHit hit;
        // The ray comes down from y = 5, above the stone, so it must meet the stone before the
        // ground.
        rayHit = Physics::Raycast({{0, 5, 0}, {0, -1, 0}}, hit) && hit.Object() == stone->Object();
    };
    Step(100);
    // The handler appends on every call, so exactly three names also means that the stone reported
    // a single contact during the 100 frames.
    EXPECT_EQ(around, (std::vector<std::string>{"Ground", "Hut", "Stone"}));
    EXPECT_TRUE(rayHit);
}

TEST_F(QueryTest, MeshColliderIsStaticGroundForRaysAndBodies) {
    SceneObject* floor = At("Floor", {0, 0, 0});
    // Two triangles share the diagonal from corner 0 to corner 2 and form a 10 by 10 square at y =
    // 0.
    floor->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                                 {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{1, 3, 1}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
    // The absolute value accepts a normal on either side of the surface, so the test does not
    // depend on the winding of the triangles.
    EXPECT_NEAR(std::abs(hit.normal.y), 1, 1e-3f);
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    Step(100);
    EXPECT_NEAR(ball->Object()->Position().y, 0.5f, 0.05f);
}

TEST_F(QueryTest, BrokenMeshIsReportedAndLeftOut) {
    SceneObject* floor = At("Floor", {0, 0, 0});
    // Index 7 points past the two vertices given. Such a mesh must yield an error in the log and
    // no collision shape, so the ray finds nothing.
    floor->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({{0.2f, 3, 0.1f}, {0, -1, 0}}, hit));
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "MeshCollider"));
}

TEST_F(QueryTest, QueriesFollowObjectsMovedByHand) {
    BoxCollider* wall = StaticBox("Wall", {0, 0, 5}, Vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    wall->Object()->SetPosition({0, 0, 8});
    // The moved box is looked for after one frame: its near face goes from 4.5 to 7.5. Disabling
    // the collider below is expected to count at once, with no frame between.
    Step(1);
    ASSERT_TRUE(Physics::Raycast(kAlongZ, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    wall->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(kAlongZ, hit));
}

}  // namespace
}  // namespace physics_test
