/*
 * Fills a scene with a camera, a light, coloured primitives, three small houses, a row of trees, a
 * decal and a particle system, all from constants. Two helpers do the repeated work: Primitive()
 * makes one object with a mesh, and House() hangs two of them under a turned parent. Everything is
 * made within one creation batch, and the final Commit() has to stay after the last field is set.
 */
#include "engine/render/DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/AudioListener.h"
#include "engine/fx/Decal.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine::render {

namespace {

// position and scale are local to parent; without a parent they act as world values. The scene is
// handed on only for such a root object.
SceneObject* Primitive(Engine& engine, Scene& scene, const char* name, PrimitiveType type, Vec3 position,
                       Vec3 scale, Color color, SceneObject* parent = nullptr) {
    SceneObject* o = engine.CreateObject(name, parent, parent ? nullptr : &scene);
    o->SetLocalPosition(position);
    o->SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->_primitive = type;
    r->_color = color;
    return o;
}

void House(Engine& engine, Scene& scene, Vec3 at, float yaw, Color walls, Color roof) {
    SceneObject* house = engine.CreateObject("House", nullptr, &scene);
    house->SetPosition(at);
    house->SetEulerAngles(Vec3(0, yaw, 0));
    // The walls, 1.2 tall and centred at 0.6, stand on the ground and end at 1.2; the cone, 0.9
    // tall and centred at 1.65, starts right there. Its radius of 1.15 passes the walls' half
    // diagonal of about 1.06, so the roof covers the corners.
    Primitive(engine, scene, "Walls", PrimitiveType::Box, Vec3(0, 0.6f, 0), Vec3(1.6f, 1.2f, 1.4f), walls,
              house);
    Primitive(engine, scene, "Roof", PrimitiveType::Cone, Vec3(0, 1.65f, 0), Vec3(2.3f, 0.9f, 2.3f), roof,
              house);
}

}  // namespace

void BuildDemoScene(Engine& engine, Scene& scene) {
    // One creation batch, as a loaded scene file would be: every field is set before OnCreate/OnEnable.
    Engine::CreationBatch batch(engine);
    SceneObject* cameraObject = engine.CreateObject("Main Camera", nullptr, &scene);
    cameraObject->SetPosition(Vec3(0, 7, -9));
    cameraObject->LookAt(Vec3(0, 0.5f, 4));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->_fieldOfView = 60;
    camera->_backgroundColor = Color{0.53f, 0.72f, 0.90f, 1};
    cameraObject->AddComponent<AudioListener>();

    SceneObject* sun = engine.CreateObject("Sun", nullptr, &scene);
    sun->SetEulerAngles(Vec3(55, -35, 0));
    sun->AddComponent<Light>();

    // The plane mesh is 10 x 10, so scale 3 gives 30 x 30: x from -15 to 15 and z from -10 to 20,
    // beyond the trees at z 17.
    Primitive(engine, scene, "Ground", PrimitiveType::Plane, Vec3(0, 0, 5), Vec3(3, 1, 3),
              Color{0.42f, 0.62f, 0.30f, 1});
    // 0.02 thick, so its top lies just above the ground and the two surfaces do not flicker
    // against each other.
    Primitive(engine, scene, "Path", PrimitiveType::Box, Vec3(0, 0.01f, 5), Vec3(1.6f, 0.02f, 24),
              Color{0.72f, 0.62f, 0.45f, 1});

    // +X is to the right of the picture: the red box on the right, the blue sphere on the left.
    Primitive(engine, scene, "Red Box", PrimitiveType::Box, Vec3(2.6f, 0.6f, 1.5f), Vec3(1.2f),
              Color{0.86f, 0.18f, 0.15f, 1});
    Primitive(engine, scene, "Blue Sphere", PrimitiveType::Sphere, Vec3(-2.4f, 0.8f, 1.8f), Vec3(1.6f),
              Color{0.2f, 0.38f, 0.9f, 1});
    Primitive(engine, scene, "Yellow Cylinder", PrimitiveType::Cylinder, Vec3(-1.6f, 0.75f, 5.5f),
              Vec3(0.9f, 0.75f, 0.9f), Color{0.95f, 0.8f, 0.2f, 1});
    Primitive(engine, scene, "Purple Capsule", PrimitiveType::Capsule, Vec3(1.8f, 1.0f, 6.0f),
              Vec3(0.9f, 1.0f, 0.9f), Color{0.62f, 0.32f, 0.78f, 1});
    Primitive(engine, scene, "Orange Cone", PrimitiveType::Cone, Vec3(0.0f, 0.6f, 8.5f),
              Vec3(1.4f, 1.2f, 1.4f), Color{0.95f, 0.5f, 0.15f, 1});

    House(engine, scene, Vec3(-4.0f, 0, 10), 15, Color{0.9f, 0.86f, 0.76f, 1}, Color{0.66f, 0.25f, 0.2f, 1});
    House(engine, scene, Vec3(4.2f, 0, 11), -20, Color{0.85f, 0.8f, 0.7f, 1}, Color{0.45f, 0.3f, 0.22f, 1});
    House(engine, scene, Vec3(-1.2f, 0, 14), 5, Color{0.92f, 0.9f, 0.82f, 1}, Color{0.3f, 0.35f, 0.5f, 1});
    // Trees stand at x = -6, -3, 0, 3 and 6. The trunk reaches 0.8 (a cylinder is 2 tall, scaled
    // by 0.4) and the crown starts at 0.6, so they overlap without a gap.
    for (int i = 0; i < 5; ++i) {
        const float x = -6.0f + 3.0f * static_cast<float>(i);
        Primitive(engine, scene, "Tree", PrimitiveType::Sphere, Vec3(x, 1.6f, 17), Vec3(1.6f, 2.0f, 1.6f),
                  Color{0.2f, 0.45f, 0.2f, 1});
        Primitive(engine, scene, "Trunk", PrimitiveType::Cylinder, Vec3(x, 0.4f, 17), Vec3(0.3f, 0.4f, 0.3f),
                  Color{0.45f, 0.3f, 0.18f, 1});
    }

    SceneObject* crack = engine.CreateObject("Ground Crack", nullptr, &scene);
    // A height of 0.03 keeps the decal above the path, whose top is at 0.02.
    crack->SetPosition(Vec3(0.2f, 0.03f, 3.4f));
    auto* decal = crack->AddComponent<Decal>();
    decal->_size = Vec2(3.2f, 3.2f);
    decal->_alpha = 0.8f;

    SceneObject* sparks = engine.CreateObject("Dust Burst", nullptr, &scene);
    sparks->SetPosition(Vec3(0.2f, 0.2f, 3.4f));
    auto* particles = sparks->AddComponent<ParticleSystem>();
    particles->_loop = true;
    particles->_duration = 1.2f;
    particles->_burstCount = 40;
    particles->_emissionRate = 10;
    particles->_startLifetime = 1.1f;
    particles->_startSpeed = 3.2f;
    particles->_startSize = 0.35f;
    particles->_endSizeFactor = 0.4f;
    particles->_gravityModifier = 0.5f;
    particles->_coneAngle = 45;
    particles->_shapeRadius = 0.4f;
    particles->_startColor = Color{1.0f, 0.78f, 0.35f, 0.95f};
    particles->_randomSeed = 7;
    batch.Commit();
}

}  // namespace engine::render
