// Trees: the take that counts a tree destroyed, the swing's share of health and leaves, the crown that
// comes off at the end of the swing that reaches 0, the thrown trunk's impacts.

#include <gtest/gtest.h>

#include "KindsFixture.h"
#include "engine/core/Scene.h"
#include "engine/fx/Audio.h"
#include "engine/fx/Haptics.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "world/WorldLayers.h"
#include "world/trees/Tree.h"
#include "world/trees/TreeHittingBehaviour.h"
#include "world/trees/TreeParts.h"
#include "world/trees/TreeThrowingBehaviour.h"
#include "world/trees/TreesController.h"

namespace {

using namespace engine;
using namespace game;
using world_testing::KindsTest;

// Places trees from JSON templates, some generated for a case and some loaded by path, and calls
// their hitting and throwing behaviours directly in place of a player. A swing has two halves: Hit
// spends health, strips leaves and sends an area hit, then HitFinished removes the crown if the
// health is gone. Results are read from the tree, its child objects and the journals of hits,
// shakes, sounds and haptics. Each placed tree is stepped once before a test acts on it.
constexpr const char* kTree = "templates/trees/Tree.json";

class TreesTest : public KindsTest {
protected:
    // A tree of `leaves` leaf clusters under a crown; `hittingFirst` lists the swing's behaviour before the
    // tree itself.
    Tree* MakeTree(int leaves, int step, int health = 100, float mass = 20, bool hittingFirst = false) {
        std::string leafList;
        // The comma goes before each leaf but the first, so 0 leaves give an empty list and the
        // crown's children are still valid JSON.
        for (int i = 0; i < leaves; ++i)
            leafList += std::string(i ? "," : "") + R"({"name": "Leaf)" + std::to_string(i) +
                        R"(", "components": [{"class": "Leaf"}]})";
        const std::string tree = R"({"class": "Tree", "fields": {"_damageStepPercent": )" +
                                 std::to_string(step) + R"(, "_health": )" + std::to_string(health) +
                                 R"(, "_mass": )" + std::to_string(mass) + "}}";
        const std::string hitting = R"({"class": "TreeHittingBehaviour"})";
        // A path of its own each time: a template once read is kept.
        const std::string path = "templates/test/Tree" + std::to_string(++_made) + ".json";
        // The child names matter: the tests look up "Root" for its collider and "Crown" for its
        // active state by path. The order of the first two components is the one thing
        // `hittingFirst` changes.
        library->AddFile(
            path,
            R"({"name": "Tree", "components": [)" +
                (hittingFirst ? hitting + "," + tree : tree + "," + hitting) +
                R"(, {"class": "TreeThrowingBehaviour"}, {"class": "Rigidbody", "fields": {"isKinematic": true}}],
                 "children": [{"name": "Root", "components": [{"class": "BoxCollider"}]},
                              {"name": "Crown", "components": [{"class": "Crown"}], "children": [)" +
                leafList + "]}]}");
        Tree* t = Place<Tree>(path, {0, 0, 0});
        Step();
        return t;
    }
    static TreeHittingBehaviour* Hitting(Tree* tree) { return tree->GetComponent<TreeHittingBehaviour>(); }
    static TreeThrowingBehaviour* Throwing(Tree* tree) { return tree->GetComponent<TreeThrowingBehaviour>(); }
    // One whole swing. Tests that need the state between landing and ending call Hit and
    // HitFinished themselves.
    static void Swing(Tree* tree) {
        Hitting(tree)->Hit(tree, nullptr, {1, 0, 2});
        Hitting(tree)->HitFinished();
    }

private:
    int _made = 0;
};

TEST_F(TreesTest, EachSwingStripsARealShareOfTheLeaves) {
    struct Case {
        int leaves, step;
        // Its length also sets how many swings the case makes.
        std::vector<int> leftAfterEachSwing;
    };
    const std::vector<Case> cases = {
        {7, 50, {3, 0}},        // ceil(3.5) = 4, then the last 3
        {7, 30, {4, 1, 0, 0}},  // ceil(2.1) = 3 each swing, never more than are left
        {4, 100, {0}},
        {0, 50, {0, 0}},  // a tree without leaves strips nothing
    };
    for (const Case& c : cases) {
        Tree* tree = MakeTree(c.leaves, c.step);
        for (size_t i = 0; i < c.leftAfterEachSwing.size(); ++i) {
            // HitFinished is left out on purpose: the leaves must already be gone when the swing
            // lands, not when it ends.
            Hitting(tree)->Hit(tree, nullptr, {0, 0, 0});
            EXPECT_EQ(tree->ActiveLeavesCount(), c.leftAfterEachSwing[i])
                << c.leaves << " leaves at " << c.step << "%, swing " << i + 1;
        }
        // The next case places its tree at the same origin, so this one is destroyed and a step is
        // run first.
        Destroy(tree->Object());
        Step();
    }
}

TEST_F(TreesTest, TheSwingThatReachesZeroTakesTheCrownOffWhenItEnds) {
    Tree* tree = MakeTree(7, 50);
    tree->OnTakenHandler();
    EXPECT_TRUE(Hitting(tree)->IsActionAvailable());
    EXPECT_FALSE(Throwing(tree)->IsActionAvailable());

    Swing(tree);
    // One step of 50 off the starting 100.
    EXPECT_EQ(tree->Health(), 50);
    EXPECT_TRUE(Hitting(tree)->IsActionAvailable());

    // The second swing lands: health is spent, but the crown stays until the swing is over.
    Hitting(tree)->Hit(tree, nullptr, {1, 0, 2});
    EXPECT_EQ(tree->Health(), 0);
    SceneObject* crown = tree->Object()->FindPath("Crown");
    EXPECT_TRUE(crown->ActiveSelf());
    // Spent health alone does not switch the action: until HitFinished runs, the tree can still be
    // hit and cannot be thrown.
    EXPECT_TRUE(Hitting(tree)->IsActionAvailable());
    EXPECT_FALSE(Throwing(tree)->IsActionAvailable());
    Hitting(tree)->HitFinished();
    EXPECT_FALSE(crown->ActiveSelf());
    // The root's collider goes off along with the crown, leaving a trunk that can be thrown.
    EXPECT_FALSE(tree->Object()->FindPath("Root")->GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(Hitting(tree)->IsActionAvailable());
    EXPECT_TRUE(Throwing(tree)->IsActionAvailable());

    // Every swing is one wide area hit where it landed.
    ASSERT_EQ(titan.areaHits.size(), 2u);
    const ExplosionDamageInfo& hit = titan.areaHits[1];
    EXPECT_EQ(hit.CenterPos, Vec3(1, 0, 2));
    EXPECT_FLOAT_EQ(hit.Radius, 8);
    EXPECT_FLOAT_EQ(hit.BaseDamage, 10);
    // The force scales with the tree's mass: a quarter of MakeTree's default 20, so 5.
    EXPECT_FLOAT_EQ(hit.Force, 20 * 0.25f);
    EXPECT_EQ(hit.Direction, Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(hit.GroundBreakParam, 10);
    // One sound for each swing that shed leaves: 4 on the first, 3 on the second.
    EXPECT_EQ(Audio::CountPlayed("leaves"), 2u);
}

TEST_F(TreesTest, TheSwingReadsTheTreesHealthWhateverTheComponentOrder) {
    Tree* tree = MakeTree(2, 50, 60, 20, true);
    // The hitting behaviour is listed before the tree here, so it must not pick up a health the
    // tree has yet to set; 60 differs from the usual 100 to expose that.
    EXPECT_EQ(Hitting(tree)->StartHealth(), 60);
    Hitting(tree)->Hit(tree, nullptr, {0, 0, 0});
    // The step is taken in points of a full 100, not as a share of the starting health: 60 - 50 =
    // 10, where half of 60 would leave 30.
    EXPECT_EQ(tree->Health(), 10);
    Swing(tree);
    // 10 - 50 stops at 0 and does not go negative.
    EXPECT_EQ(tree->Health(), 0);
    EXPECT_TRUE(Throwing(tree)->IsActionAvailable());
}

TEST_F(TreesTest, ABareTrunkStartsWithoutItsCrownAndIsThrownOnceTaken) {
    Tree* trunk = Place<Tree>("templates/trees/Trunk.json", {0, 0, 0});
    Step();
    EXPECT_EQ(trunk->Health(), 0);
    EXPECT_FALSE(trunk->Object()->FindPath("Crown")->ActiveSelf());
    EXPECT_FALSE(trunk->Object()->FindPath("Root")->GetComponent<Collider>()->Enabled());
    trunk->OnTakenHandler();
    EXPECT_FALSE(Hitting(trunk)->IsActionAvailable());
    EXPECT_TRUE(Throwing(trunk)->IsActionAvailable());
}

TEST_F(TreesTest, TakingATreeCountsItDestroyedOnceAndTapsPassThroughItMeanwhile) {
    SceneObject* controllers = Make("Controllers");
    auto* trees = controllers->AddComponent<TreesController>();
    Tree* first = Place<Tree>(kTree, {-3, 0, 0});
    Place<Tree>(kTree, {3, 0, 0});
    Step();
    EXPECT_EQ(trees->StartTreesCount(), 2);

    EXPECT_TRUE(first->TryGet());
    // The layer is checked on a leaf nested two levels down, because the change has to reach the
    // children as well as the root.
    EXPECT_TRUE(WorldLayers::IsOn(*first->Object()->FindPath("Crown/Leaf1"), WorldLayers::IgnoreRaycast));
    // TryGet only begins the take; the count moves when OnTakenHandler runs.
    EXPECT_EQ(trees->GetTreesDestroyedCount(), 0);
    first->OnTakenHandler();
    EXPECT_EQ(trees->GetTreesDestroyedCount(), 1);
    EXPECT_TRUE(WorldLayers::IsOn(*first->Object(), WorldLayers::Interactable));
    // A repeated call must not count the same tree twice.
    first->OnTakenHandler();
    EXPECT_EQ(trees->GetTreesDestroyedCount(), 1);
}

TEST_F(TreesTest, OnlyATreeHeavierThanTheThresholdShakesTheCamera) {
    // The threshold itself is excluded: 100 gives no shake, 101 does.
    for (float mass : {100.0f, 101.0f}) {
        // Both journals carry over between passes of the loop, so they are emptied before each
        // mass.
        titan.cameraShakes.clear();
        Haptics::ClearJournal();
        Tree* tree = MakeTree(3, 50, 100, mass);
        Swing(tree);
        Swing(tree);
        // Two swings, each with one shake and one haptic pulse, or none at all.
        const size_t expected = mass > 100 ? 2 : 0;
        EXPECT_EQ(titan.cameraShakes.size(), expected) << mass;
        EXPECT_EQ(Haptics::Journal().size(), expected) << mass;
        Destroy(tree->Object());
        Step();
    }
}

TEST_F(TreesTest, AThrownTrunkHitsOnHardLandingsOnlyAndCarvesWhereItLies) {
    // Lying on its side just above the ground.
    Tree* trunk = Place<Tree>("templates/trees/Trunk.json", {0, 0.5f, 0});
    // A quarter turn about z lays the trunk's upright axis level.
    trunk->Object()->SetRotation(math::FromEuler({0, 0, 90}));
    Step();
    trunk->OnTakenHandler();
    auto* obstacle = trunk->Object()->FindPath("Kernel")->GetComponent<NavMeshObstacle>();
    EXPECT_FALSE(obstacle->Enabled());
    // Let go from low: it lands softly.
    Throwing(trunk)->Throw({0, 0, 0});
    // The obstacle is enabled by the throw itself, before the trunk has come to rest.
    EXPECT_TRUE(obstacle->Enabled());
    StepSeconds(2);
    EXPECT_TRUE(titan.areaHits.empty());

    // Dropped from high it lands hard and keeps reacting: it never goes to "Static".
    trunk->Object()->SetPosition({0, 12, 0});
    // Clears any motion left from the first landing, so the second fall starts from rest.
    trunk->Rigidbody()->SetVelocity({0, 0, 0});
    StepSeconds(3);
    // A bounce may add further impacts, so only the first is checked in detail and the sounds are
    // matched to the total.
    ASSERT_GE(titan.areaHits.size(), 1u);
    EXPECT_FLOAT_EQ(titan.areaHits[0].Force, 20 * 10);
    EXPECT_FLOAT_EQ(titan.areaHits[0].Radius, 4);
    EXPECT_NEAR(titan.areaHits[0].CenterPos.y, 0, 0.5);
    EXPECT_TRUE(WorldLayers::IsOn(*trunk->Object(), WorldLayers::Interactable));
    EXPECT_EQ(Audio::CountPlayed("impact_wood"), titan.areaHits.size());
}

TEST_F(TreesTest, ATrunkThrownOffTheFieldIsRemovedBelowTheKillHeight) {
    Tree* trunk = Place<Tree>("templates/trees/Trunk.json", {80, 2, 0});
    Step();
    // The handle tests false once the object is removed, while the raw `trunk` pointer could not
    // be checked after that.
    Handle<SceneObject> handle(trunk->Object());
    trunk->OnTakenHandler();
    Throwing(trunk)->Throw({0, 0, 0});
    StepSeconds(4);
    EXPECT_FALSE(handle);
}

}  // namespace
