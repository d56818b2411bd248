/*
 * Looks up components through the object hierarchy and classes through the registry. The scene
 * searches match by C++ type, so a Stone is also found as a Tag and as its interface, and they
 * skip inactive objects unless asked not to. The registry works with class names instead and knows
 * only the bases that were declared at registration.
 */
#include <gtest/gtest.h>

#include "engine/core/ClassRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct IInteractable {
    TITAN_INTERFACE(IInteractable)
    virtual ~IInteractable() = default;
};
struct Tag : Behaviour {
    TITAN_CLASS(Tag)
    int id = 0;
};
struct Stone : Tag, IInteractable {
    TITAN_CLASS(Stone)
};

using LookupTest = EngineTest;

TEST_F(LookupTest, InParentInChildrenAndInterfaces) {
    SceneObject* root = Make("Root");
    root->AddComponent<Tag>()->id = 1;
    SceneObject* a = Make("A", root);
    SceneObject* a1 = Make("A1", a);
    a1->AddComponent<Tag>()->id = 3;
    SceneObject* b = Make("B", root);
    b->AddComponent<Stone>()->id = 4;
    // Added last although A is visited second, so the expected order 1, 2, 3, 4 can come only from
    // the hierarchy and not from the order of creation.
    a->AddComponent<Tag>()->id = 2;

    EXPECT_EQ(a1->GetComponentInParent<Tag>()->id, 3) << "the object itself first";
    // Leaf has no component itself, so the search climbs to B and accepts its Stone as a Tag.
    EXPECT_EQ(Make("Leaf", b)->GetComponentInParent<Tag>()->id, 4);
    EXPECT_EQ(root->GetComponentInChildren<Stone>(), b->GetComponent<Stone>());
    EXPECT_NE(root->GetComponentInChildren<IInteractable>(), nullptr);

    std::vector<int> order;
    for (Tag* t : root->GetComponentsInChildren<Tag>())
        order.push_back(t->id);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4})) << "object first, then depth first in order";

    b->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Stone>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Stone>(true), nullptr);
    // With B inactive its Stone drops out of the four tags; passing true brings it back.
    EXPECT_EQ(Eng().FindObjectsOfType<Tag>().size(), 3u);
    EXPECT_EQ(Eng().FindObjectsOfType<Tag>(true).size(), 4u);
}

TEST(ClassRegistryTest, CreatesByNameAndAnswersIsAThroughDeclaredBases) {
    ClassRegistry registry;
    RegisterCoreClasses(registry);
    registry.Abstract("IInteractable", ClassKind::Interface);
    registry.RegisterComponent<Tag>({"Behaviour"});
    // The bases are given by name and followed step by step, so Stone reaches Component by way of
    // Tag and Behaviour.
    registry.RegisterComponent<Stone>({"Tag", "IInteractable"});

    auto made = registry.CreateComponent("Stone");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "Stone");
    EXPECT_TRUE(registry.IsA("Stone", "Component"));
    EXPECT_TRUE(registry.IsA("Stone", "IInteractable"));
    EXPECT_FALSE(registry.IsA("Tag", "Stone"));
    // An interface is known to the registry but cannot be instantiated, and it gives null just as
    // an unknown name does.
    EXPECT_EQ(registry.CreateComponent("IInteractable"), nullptr);
    EXPECT_EQ(registry.CreateComponent("Nope"), nullptr);
}

}  // namespace
