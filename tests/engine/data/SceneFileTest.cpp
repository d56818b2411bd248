/*
 * Checks that scene and template files become live objects with the right transforms, layers,
 * component values and references, and that faulty files build nothing. The fixture enters the
 * source folder, registers the test classes, loads the project settings and only then lets a test
 * build scenes, since scenes name classes, layers and other scenes. Values come from three levels:
 * class defaults, then the template, then overrides, with outer overrides winning. Hook order is
 * read from the journal shared by the probes. The last test damages good files systematically to
 * look for crashes and leftovers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/AssetLibrary.h"
#include "engine/data/DataTestClasses.h"
#include "engine/data/FieldJson.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ProjectFile.h"
#include "engine/data/SceneFile.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using namespace datatest;

// A headless engine with the fixture project's layers and a library over a fixture folder.
class SceneFileTest : public testing_support::EngineTest {
protected:
    SceneFileTest() : SceneFileTest("tests/fixtures/data/good") {}
    // The comma operator enters the source folder before any path is used. The member root_ must
    // stay declared before library_, because members are initialised in declaration order and the
    // library is built from it.
    explicit SceneFileTest(const std::string& root) : root_((EnterSourceDir(), root)), library_(root_) {
        RegisterDataTestClasses();
        DataErrors errors;
        // The layers and the scene list go straight into the engine's own project, where later
        // builds look up names such as "Static" or "Game".
        EXPECT_TRUE(LoadProjectSettings(root_ + "/project.json", Eng().MutableProject(), errors))
            << errors.ToString();
        // The journal is static and may still hold entries from an earlier test.
        TestHookProbe::Journal().clear();
    }

    // Uses the relative path as the scene's name too. A failed build is recorded but does not stop
    // the test, and the scene is returned anyway, so callers check the objects they look up.
    Scene& Load(const std::string& relative) {
        Scene& scene = Eng().CreateScene(relative);
        DataErrors errors;
        EXPECT_TRUE(BuildSceneFromFile(Eng(), library_, relative, scene, errors)) << errors.ToString();
        return scene;
    }

    std::string root_;
    AssetLibrary library_;
};

TEST_F(SceneFileTest, ObjectsTransformsAndLayers) {
    Scene& scene = Load("scenes/Level1.json");
    SceneObject* ground = scene.FindPath("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->Layer(), 10);  // "Static"
    EXPECT_EQ(ground->LocalScale(), Vec3(40, 1, 40));
    SceneObject* squad = scene.FindPath("Squad");
    ASSERT_NE(squad, nullptr);
    EXPECT_NEAR(squad->EulerAngles().y, 90, 1e-3);
    // A child of the rotated squad: (2, 0, 0) locally turns to (0, 0, -2) in the world.
    SceneObject* second = scene.FindPath("Squad/Second");
    ASSERT_NE(second, nullptr);
    const Vec3 p = second->Position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    // The squad stands at z 10, and the offset of -2 brings Second to 8.
    EXPECT_NEAR(p.z, 8, 1e-4);
}

TEST_F(SceneFileTest, ReferencesAcrossATemplateInstanceAndItsOverrides) {
    Scene& scene = Load("scenes/Refs.json");
    SceneObject* guard = scene.FindPath("Arena/Guard");
    SceneObject* body = scene.FindPath("Arena/Guard/Body");
    SceneObject* post = scene.FindPath("Arena/Post");
    // Later lines dereference these pointers, so a missing object must end the test here.
    ASSERT_TRUE(guard && body && post);
    EXPECT_EQ(guard->Layer(), 8);  // the template's "Interactable"
    EXPECT_EQ(post->Layer(), 4);
    auto* health = guard->GetComponent<TestHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->_health, 7);          // the scene's override
    EXPECT_EQ(health->_label, "human");     // the template's value
    EXPECT_FLOAT_EQ(health->_armor, 0.5f);  // in neither file: the class default
    auto* target = body->GetComponent<TestTarget>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->_object.Get(), post);           // the override, resolved in the scene
    EXPECT_EQ(target->_health.Get(), health);         // "" inside the template: its own root
    EXPECT_EQ(target->_kind, TestKind::HumanShield);  // by number in the template
    ASSERT_TRUE(target->_settings);
    EXPECT_FLOAT_EQ(target->_settings->speed, 5);
    EXPECT_FALSE(scene.FindPath("Arena/Guard/Body/Hand")->ActiveSelf());

    auto* watcher = scene.FindPath("Watcher")->GetComponent<TestTarget>();
    EXPECT_EQ(watcher->_object.Get(), body);  // a path into the instance
    EXPECT_EQ(watcher->_health.Get(), health);
    // TestHealth has the interface as its second base, so the interface pointer can differ in
    // address from the component pointer. The handle must give the converted one.
    EXPECT_EQ(watcher->_damageable.Get(), static_cast<ITestDamageable*>(health));
    EXPECT_EQ(watcher->_kind, TestKind::HumanBow);
    EXPECT_EQ(watcher->_scene, "Game");
    ASSERT_TRUE(watcher->_spawn);
    EXPECT_EQ(watcher->_spawn.path, "templates/Human.json");
}

TEST_F(SceneFileTest, WritingAComponentGivesPathsBackAndReadsToTheSameTargets) {
    Scene& scene = Load("scenes/Refs.json");
    auto* watcher = scene.FindPath("Watcher")->GetComponent<TestTarget>();
    // An object reference is written as its path, and a component reference as the path plus the
    // concrete class, even when the field's type is an interface. An unset asset is null, and the
    // enum goes out by name. The order follows TestTarget::Fields, so _scene comes first.
    const std::string written = WriteFieldsJson(FieldsOf(*watcher), -1);
    EXPECT_EQ(
        written,
        R"({"_scene":"Game","_object":"Arena/Guard/Body","_health":{"object":"Arena/Guard","component":)"
        R"("TestHealth"},"_damageable":{"object":"Arena/Guard","component":"TestHealth"},"_settings":null,)"
        R"("_spawn":"templates/Human.json","_kind":"HumanBow"})");
    // This component belongs to no scene and serves only as storage for the fields.
    TestTarget copy;
    DataErrors errors;
    SceneScope scope(scene);
    FieldReadOptions options;
    // Paths mean something only relative to a set of objects, which the scope provides, while the
    // library answers for the template path. The options hold pointers, so both must live through
    // the read.
    options.objects = &scope;
    options.assets = &library_;
    ASSERT_TRUE(ReadFieldsJson(written, FieldsOf(copy), errors, options)) << errors.ToString();
    EXPECT_EQ(copy._object, watcher->_object);
    EXPECT_EQ(copy._health, watcher->_health);
    EXPECT_EQ(copy._damageable, watcher->_damageable);

    TestTarget copied;
    // Copying takes no scope or library, yet the handles must still reach the same targets, and
    // the template reference must keep its resolved part as well as its path.
    CopyFields(FieldsOf(*watcher), FieldsOf(copied));
    EXPECT_EQ(copied._health, watcher->_health);
    EXPECT_EQ(copied._spawn.resolved, watcher->_spawn.resolved);
    EXPECT_EQ(copied._scene, "Game");
}

TEST_F(SceneFileTest, NestedTemplatesVariantsAndOuterOverrides) {
    Scene& scene = Load("scenes/Level1.json");
    SceneObject* squad = scene.FindPath("Squad");
    auto* squadTarget = squad->GetComponent<TestTarget>();
    EXPECT_EQ(squadTarget->_object.Get(), scene.FindPath("Squad/Leader/Body/Hand"));
    EXPECT_EQ(squadTarget->_health.Get(), scene.FindPath("Squad/Second")->GetComponent<TestHealth>());
    EXPECT_EQ(scene.FindPath("Squad/Leader")->GetComponent<TestHealth>()->_health, 50);
    // Two levels of overrides meet on one component: the scene sets _health, the variant sets
    // _label, and applying the outer one must not wipe out the inner.
    auto* second = scene.FindPath("Squad/Second")->GetComponent<TestHealth>();
    EXPECT_EQ(second->_health, 9);        // the scene's override reaches into the nested instance
    EXPECT_EQ(second->_label, "archer");  // the variant's override
    EXPECT_EQ(scene.FindPath("Squad/Second/Body")->GetComponent<TestTarget>()->_kind, TestKind::HumanBow);
}

TEST_F(SceneFileTest, InstantiateRunsCreateThenEnableInsideTheCall) {
    SceneObject* parent = Make("Parent");
    const Vec3 position(3, 0, 1);
    const Quat rotation = math::FromEuler(Vec3(0, 180, 0));
    TemplateRef ref;
    ref.path = "templates/Probe.json";
    SceneObject* root = Instantiate(ref, position, rotation, parent);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_EQ(root->Position(), position);
    // Hooks run in two passes, parent before child: the whole tree is created before anything is
    // enabled, so an OnEnable can rely on every object of the instance having had OnCreate.
    EXPECT_EQ(TestHookProbe::Journal(), (std::vector<std::string>{"root.OnCreate", "child.OnCreate",
                                                                  "root.OnEnable", "child.OnEnable"}));
    Step();
    // Index 4 is the first entry after those four: OnStart waits for the next frame instead of
    // running inside Instantiate.
    EXPECT_EQ(TestHookProbe::Journal()[4], "root.OnStart");
}

TEST_F(SceneFileTest, InstancesAreIndependent) {
    SceneObject* a = Instantiate("templates/Human.json");
    SceneObject* b = Instantiate("templates/Human.json");
    ASSERT_TRUE(a && b);
    // The template gives _health 30. Changing one instance must not reach the other through shared
    // component data.
    a->GetComponent<TestHealth>()->_health = 1;
    EXPECT_EQ(b->GetComponent<TestHealth>()->_health, 30);
    // The reference inside the template must lead to this instance's own root, not to the first
    // instance or the template.
    EXPECT_EQ(b->FindPath("Body")->GetComponent<TestTarget>()->_health.Get(), b->GetComponent<TestHealth>());
}

TEST_F(SceneFileTest, AMissingTemplateInstantiatesNothing) {
    const size_t before = Eng().LiveObjectCount();
    EXPECT_EQ(Instantiate("templates/Nope.json"), nullptr);
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "templates/Nope.json"));
    // Comparing the engine's total count also catches a stray object that belongs to no visible
    // parent.
    EXPECT_EQ(Eng().LiveObjectCount(), before);
}

// ---------------------------------------------------------------- broken files

class BrokenFileTest : public SceneFileTest {
protected:
    // The broken folder needs a valid project.json of its own, because the base constructor loads
    // one from whichever root it gets.
    BrokenFileTest() : SceneFileTest("tests/fixtures/data/broken") {}
};

// The message starts with the file at fault, which may not be the scene being loaded: for
// Loop.json it is the template that contains itself.
struct BrokenCase {
    const char* file;
    const char* error;
};

TEST_F(BrokenFileTest, EachBrokenFileGetsItsErrorAndLoadsNothing) {
    // Messages carry the library's root in front of the relative path, so it is added once when
    // comparing.
    const std::string b = "tests/fixtures/data/broken/";
    const BrokenCase cases[] = {
        {"scenes/Syntax.json",
         "scenes/Syntax.json: syntax error at line 2, column 16: syntax error while "
         "parsing object key - unexpected ','; expected string literal"},
        {"scenes/WrongType.json",
         "scenes/WrongType.json: /objects/0/components/0/fields/_health: expected an integer, got \"abc\""},
        {"scenes/UnknownClass.json",
         "scenes/UnknownClass.json: /objects/0/components/1/class: unknown class "
         "\"NoSuchThing\""},
        {"scenes/UnknownEnum.json",
         "scenes/UnknownEnum.json: /objects/0/components/0/fields/_kind: expected a "
         "TestKind (Human, HumanBow, HumanShield), got \"Giant\""},
        {"scenes/Dangling.json",
         "scenes/Dangling.json: /objects/0/components/0/fields/_object: no object at path \"Nowhere/Child\""},
        {"scenes/WrongClassRef.json",
         "scenes/WrongClassRef.json: /objects/0/components/0/fields/_health: "
         "expected a reference to a TestHealth, object \"Plain\" has none"},
        {"scenes/MissingTemplate.json",
         "scenes/MissingTemplate.json: /objects/1/template: no template file \"templates/Nope.json\""},
        {"scenes/UnknownField.json",
         "scenes/UnknownField.json: /objects/0/components/0/fields/_helth: unknown "
         "field \"_helth\" of TestHealth"},
        {"scenes/WrongAsset.json",
         "scenes/WrongAsset.json: /objects/0/components/0/fields/_settings: expected "
         "a TestSettings asset, \"Other\" is a TestOtherSettings"},
        {"scenes/UnknownLayer.json", "scenes/UnknownLayer.json: /objects/0/layer: unknown layer \"Lava\""},
        {"scenes/BadOverride.json",
         "scenes/BadOverride.json: /objects/1/overrides/0/field: unknown field \"_hp\" of TestHealth"},
        {"scenes/UnknownScene.json",
         "scenes/UnknownScene.json: /objects/0/components/0/fields/_scene: no scene "
         "\"Level9\" in the project's scene list"},
        // Named against the component whose reference is ambiguous, not the first one of the file.
        {"scenes/Ambiguous.json",
         "scenes/Ambiguous.json: /objects/1/components/0/fields: the path \"Twin\" names more than one "
         "object "
         "(give them different names)"},
        {"scenes/Loop.json",
         "templates/Loop.json: /children/0/template: template \"templates/Loop.json\" "
         "contains an instance of itself"},
    };
    for (const auto& c : cases) {
        Scene& scene = Eng().CreateScene(c.file);
        DataErrors errors;
        EXPECT_FALSE(BuildSceneFromFile(Eng(), library_, c.file, scene, errors)) << c.file;
        // Demanding a single error keeps follow-up complaints out: one wrong reference, for
        // instance, must not also be reported as a missing value.
        ASSERT_EQ(errors.Size(), 1u) << c.file << "\n" << errors.ToString();
        EXPECT_EQ(errors[0].ToString(), b + c.error);
        // Nothing half-built stays behind and no hook ran.
        EXPECT_EQ(scene.ObjectCount(), 0u) << c.file;
        EXPECT_TRUE(TestHookProbe::Journal().empty()) << c.file;
    }
    // Two more frames show that no hook was merely postponed by a failed build.
    Step(2);
    EXPECT_TRUE(TestHookProbe::Journal().empty());
}

}  // namespace

namespace {

// Every value of good files swapped for values of other kinds: each build either succeeds or leaves
// nothing behind, and never crashes.
TEST_F(SceneFileTest, MutatedFilesNeverCrashNorLeaveHalfScenes) {
    using Json = nlohmann::ordered_json;
    // Null, a fraction, a text, an empty list, an empty object and a negative integer: for nearly
    // any field, several of these have the wrong type or range.
    const Json replacements[] = {Json(), Json(1.5), Json("x"), Json::array(), Json::object(), Json(-1)};
    int builds = 0;
    int failures = 0;
    for (const char* relative : {"scenes/Refs.json", "scenes/Level1.json"}) {
        std::string text;
        ASSERT_TRUE(library_.ReadText(relative, text));
        const Json original = Json::parse(text);
        // Flattening maps the JSON pointer of every leaf to its value. Cutting the pointer at its
        // last slash then climbs towards the root: /objects/0/name, /objects/0, /objects, and the
        // empty pointer ends the loop. Containers are tried again for each leaf below them.
        const Json flat = original.flatten();
        for (const auto& [pointer, leaf] : flat.items()) {
            // Each leaf and each of its containers.
            for (std::string p = pointer; !p.empty(); p = p.substr(0, p.rfind('/'))) {
                for (const Json& replacement : replacements) {
                    // A fresh copy per build means that only one place differs from the good file
                    // at a time.
                    Json doc = original;
                    doc[Json::json_pointer(p)] = replacement;
                    Scene& scene = Eng().CreateScene("mutant");
                    DataErrors errors;
                    const bool ok =
                        BuildSceneFromText(Eng(), library_, doc.dump(), "mutant.json", scene, errors);
                    ++builds;
                    if (!ok) {
                        ++failures;
                        // Some replacements are legitimate, such as null for an optional
                        // reference, so success is accepted. A failure, however, must give a
                        // reason and leave the scene empty.
                        EXPECT_FALSE(errors.Empty());
                        EXPECT_EQ(scene.ObjectCount(), 0u) << p;
                    }
                    // Unloading after every build, successful or not, keeps the many mutants from
                    // piling up in the engine.
                    Eng().UnloadScene(scene);
                }
            }
            // Running a frame after each leaf lets work that building or unloading put off happen
            // inside the test too.
            Step();
        }
    }
    // Without these totals the test would also pass if the loops hardly ran, or if the loader
    // accepted almost anything.
    EXPECT_GT(builds, 500);
    EXPECT_GT(failures, builds / 2);
}

}  // namespace
