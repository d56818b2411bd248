// A human of the real templates in the Titan's hand: taken by a tap, dangling by its head, thrown at the
// tapped ground and killed by its own landing; a shield bearer is never taken.

#include <gtest/gtest.h>

#include "TitanFixture.h"
#include "engine/core/ClassRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/nav/Registration.h"
#include "engine/physics/Rigidbody.h"
#include "humans/Human.h"
#include "humans/HumanBullet.h"
#include "humans/Registration.h"
#include "world/TransformExtensions.h"
#include "world/WorldLayers.h"
#include "world/buildings/Registration.h"
#include "world/stones/Registration.h"

namespace {

using namespace engine;
using namespace game;

// Spawns humans from their JSON templates in front of the titan, taps them and checks what the
// hand holds. The constructor registers the component classes, Spawn instantiates and initialises
// one human, and each test builds the titan, steps two frames, taps the human's hips and gives the
// grab 1.2 s. A second tap on the ground is the throw, so the held state is checked before it and
// the released state after it.
class TitanTakesHumanTest : public titan_testing::TitanTest {
protected:
    TitanTakesHumanTest() {
        RegisterNavClasses(ClassRegistry::Global());
        RegisterBuildingsClasses(ClassRegistry::Global());
        RegisterHumansClasses(ClassRegistry::Global());
        RegisterStonesClasses(ClassRegistry::Global());
    }
    Human* Spawn(const std::string& templatePath, const Vec3& position) {
        SceneObject* o = Instantiate(templatePath);
        // A non-fatal check, because ASSERT cannot be used in a function that returns a value; the
        // null returned below lets the caller's own ASSERT_NE end the test.
        EXPECT_NE(o, nullptr);
        if (!o)
            return nullptr;
        o->SetPosition(position);
        auto* human = o->GetComponent<Human>();
        human->Initialize();
        return human;
    }
};

TEST_F(TitanTakesHumanTest, ATakenHumanDanglesByItsHeadAndDiesFromItsThrow) {
    BuildTitan();
    Human* human = Spawn("templates/humans/ForestHuman.json", {0, 0, 4});
    ASSERT_NE(human, nullptr);
    Step(2);
    TapAt(human->HipsTransform()->Position());
    StepSeconds(1.2);
    ASSERT_EQ(titan->TakenObject(), human);
    EXPECT_TRUE(WorldLayers::IsOn(*human->Object(), WorldLayers::Interactable));
    SceneObject* head = TransformExtensions::FindChildByRecursion(human->Object(), "Head");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->GetComponent<Rigidbody>()->IsKinematic()) << "held by the hand";
    EXPECT_FALSE(human->HipsTransform()->GetComponent<Rigidbody>()->IsKinematic()) << "the body hangs";
    EXPECT_TRUE(human->GetHumanBullet()->Object()->ActiveInHierarchy());

    // Ground 8 units beyond the spawn point at z = 4. With a human already in the hand, the same
    // kind of tap throws instead of taking.
    TapAt({0, 0, 12});
    StepSeconds(4);
    EXPECT_EQ(titan->TakenObject(), nullptr);
    EXPECT_FALSE(head->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(human->GetHumanBullet()->Landed());
    EXPECT_FALSE(human->IsAlive()) << "a first-location human dies of its landing";
}

TEST_F(TitanTakesHumanTest, AShieldBearerIsNeverTaken) {
    BuildTitan();
    Human* shield = Spawn("templates/humans/ForestHumanShield.json", {0, 0, 4});
    ASSERT_NE(shield, nullptr);
    Step(2);
    TapAt(shield->HipsTransform()->Position());
    StepSeconds(1.2);
    // Compared with this human and not with null, so the test fails only if the bearer itself is
    // held.
    EXPECT_NE(titan->TakenObject(), shield);
}

}  // namespace
