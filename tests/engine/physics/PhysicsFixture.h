/*
 * Gives physics tests a scene to work with. A test derives from the fixture, builds static boxes
 * or bodies with its helpers, calls Step, and then queries the world or reads positions back. The
 * shape helpers all place their object through At before adding a body or collider, and they
 * return the component the test is likely to need next. A log attached to an object stores each
 * contact first and then calls the test's hook, so a hook can run queries of its own from inside
 * the contact handler.
 */
#pragma once
// A headless engine whose frames are exactly one fixed step long, with helpers to build bodies and
// colliders, and a component that records the contacts its object is told about.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace physics_test {

using namespace engine;

inline EngineOptions OneStepPerFrame() {
    EngineOptions options;
    // At 0.02 s a frame, Step(100) covers 2 s of simulated time.
    options.headlessFrameTime = 0.02;
    return options;
}

// Records what its object is told, by the other side's object name.
class ContactLog : public Behaviour {
    TITAN_CLASS(ContactLog)
public:
    std::vector<std::string> contacts;
    std::vector<std::string> triggers;
    std::vector<Contact> details;
    std::function<void(const Contact&)> onContact;
    std::function<void(Collider&)> onTrigger;

    // Stores the name and a copy of the contact before the hook runs, so a hook that looks at the
    // lists already finds this contact in them.
    void OnContact(const Contact& c) override {
        contacts.push_back(c.object->Name());
        details.push_back(c);
        if (onContact)
            onContact(c);
    }
    void OnTriggerContact(Collider& other) override {
        triggers.push_back(other.Object()->Name());
        if (onTrigger)
            onTrigger(other);
    }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    PhysicsTest() : EngineTest(OneStepPerFrame()) {}

    float Dt() { return Eng().GetTime().fixedDeltaTime; }

    // With a parent the position is local, so {0, 0, 0} puts a child exactly on its parent;
    // without one it is a world position.
    SceneObject* At(const std::string& name, const Vec3& position, SceneObject* parent = nullptr) {
        SceneObject* o = Make(name, parent);
        if (parent) {
            o->SetLocalPosition(position);
        } else {
            o->SetPosition(position);
        }
        return o;
    }
    // A static box: a collider with no body.
    BoxCollider* StaticBox(const std::string& name, const Vec3& position, const Vec3& size) {
        SceneObject* o = At(name, position);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0 and a ball of
    // radius 0.5 comes to rest with its centre at y = 0.5.
    SceneObject* Ground(int layer = 0) {
        BoxCollider* g = StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
        g->Object()->SetLayer(layer);
        return g->Object();
    }
    Rigidbody* Ball(const std::string& name, const Vec3& position, float radius = 0.5f, float mass = 1) {
        SceneObject* o = At(name, position);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(mass);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        return body;
    }
    Rigidbody* Crate(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1),
                     float mass = 1) {
        SceneObject* o = At(name, position);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetMass(mass);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return body;
    }
    ContactLog* Log(SceneObject* o) { return o->AddComponent<ContactLog>(); }
};

}  // namespace physics_test
