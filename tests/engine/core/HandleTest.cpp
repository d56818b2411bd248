/*
 * Destroys objects, components and whole scenes and checks what handles to them report afterwards.
 * A handle then tests as null, but it still shares ownership of the target, so its data can be
 * read through the arrow operator. The last tests make sure that this ownership neither leaks a
 * destroyed tree nor depends on the scene.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct IDamageable {
    TITAN_INTERFACE(IDamageable)
    virtual ~IDamageable() = default;
    virtual float Health() const = 0;
};

struct Unit : Behaviour, IDamageable {
    TITAN_CLASS(Unit)
    float health = 42;
    float Health() const override { return health; }
};

using HandleTest = EngineTest;

TEST_F(HandleTest, ReadsNullOnceDestroyedButKeepsTheDataReadable) {
    SceneObject* o = Make("Unit");
    o->SetPosition({1, 2, 3});
    Handle<Unit> unit(o->AddComponent<Unit>());
    // IDamageable has no engine base class of its own, so this shows that a handle notices
    // destruction through an interface pointer too.
    Handle<IDamageable> asInterface(unit.Peek());
    Handle<SceneObject> object(o);

    Eng().Destroy(o);
    Step();
    EXPECT_FALSE(unit);
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(object);
    EXPECT_TRUE(unit == nullptr);
    EXPECT_EQ(unit.Get(), nullptr);
    // Get and the null tests answer for the live object, while the arrow operator and Peek reach
    // the data regardless.
    EXPECT_FLOAT_EQ(unit->health, 42);
    EXPECT_FLOAT_EQ(asInterface->Health(), 42);
    ASSERT_NE(unit->Object(), nullptr) << "a component handle keeps its object's data too";
    EXPECT_EQ(unit->Object()->Position(), Vec3(1, 2, 3));
}

TEST_F(HandleTest, HandlesCompareByIdentityAndEmptyOnesAreNull) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    Handle<SceneObject> ha(a), ha2(a), hb(b), empty;
    EXPECT_TRUE(ha == ha2);
    EXPECT_FALSE(ha == hb);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(empty);
    Eng().Destroy(a);
    Step();
    EXPECT_TRUE(ha == ha2) << "still the same target after destruction, so lists can remove it";
}

// Holds handles to its own object and to the root above it, which would be an ownership cycle if
// they counted as owners within the tree.
struct SelfWatcher : Behaviour {
    TITAN_CLASS(SelfWatcher)
    Handle<SceneObject> self;
    Handle<SceneObject> root;
};

TEST_F(HandleTest, HandlesInsideADestroyedTreeDoNotKeepItAlive) {
    // Weak pointers observe the lifetime without prolonging it; a Handle here would keep the data
    // alive and defeat the test.
    std::weak_ptr<EngineObject> object, component;
    {
        SceneObject* o = Make("Loop");
        auto* w = Make("Child", o)->AddComponent<SelfWatcher>();
        w->self = Handle<SceneObject>(w->Object());
        w->root = Handle<SceneObject>(o);
        object = o->weak_from_this();
        component = w->weak_from_this();
        Eng().Destroy(o);
    }
    Step();
    EXPECT_TRUE(object.expired()) << "handles to its own object and its root are no cycle after destruction";
    EXPECT_TRUE(component.expired());
}

TEST_F(HandleTest, DataOutlivesTheSceneThatHeldIt) {
    Handle<Unit> unit(Make("U")->AddComponent<Unit>());
    Eng().UnloadScene(MainScene());
    Step();
    EXPECT_FALSE(unit);
    EXPECT_FLOAT_EQ(unit->health, 42);
}

}  // namespace
