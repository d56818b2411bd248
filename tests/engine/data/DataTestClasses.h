/*
 * Supplies the enum, records, assets and components that the data and scene tests read, write and
 * copy. Each serialisable type passes its members by reference to a FieldVisitor under fixed
 * names, and that one description serves reading, writing and copying alike. The classes must be
 * registered before a file names them, which the fixtures do in their constructors. The hook
 * probes share a single static journal, so a test that reads it has to start from an empty one.
 */
#pragma once
// Small components and assets declaring every kind of field, for the data and scene tests.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "support/EngineFixture.h"

namespace datatest {

// The values skip 2, so an entry's number differs from its position in the list: HumanShield is 3
// but stands third, at index 2.
enum class TestKind { Human = 0, HumanBow = 1, HumanShield = 3 };

}  // namespace datatest

// The specialisation belongs to a template of namespace engine, so it stands outside datatest, and
// it must come before the first use of the enum as a field. The entries repeat the enumerators by
// hand; keep both in step. Their order is also the order in which error messages list the accepted
// names.
template <>
struct engine::EnumInfo<datatest::TestKind> {
    static constexpr std::string_view kName = "TestKind";
    static constexpr EnumEntry kEntries[] = {{"Human", 0}, {"HumanBow", 1}, {"HumanShield", 3}};
};

namespace datatest {

using namespace engine;

struct SpawnEntry {
    int count = 1;
    TestKind kind = TestKind::Human;
    void Fields(FieldVisitor& f) {
        f.Field("count", count);
        f.Field("kind", kind);
    }
};

class TestSettings : public Asset {
    TITAN_CLASS(TestSettings)
public:
    float speed = 1;
    // A handle to the same class lets two assets name each other in a cycle.
    Handle<TestSettings> next;
    void Fields(FieldVisitor& f) override {
        f.Field("speed", speed);
        f.Field("next", next);
    }
};

// A second asset class, so that asking for a TestSettings by name can meet an asset of the wrong
// type.
class TestOtherSettings : public Asset {
    TITAN_CLASS(TestOtherSettings)
public:
    int x = 0;
    void Fields(FieldVisitor& f) override { f.Field("x", x); }
};

// Lets a field refer to a component by interface rather than by its concrete class.
class ITestDamageable {
    TITAN_INTERFACE(ITestDamageable)
public:
    virtual ~ITestDamageable() = default;
    virtual int Health() const = 0;
};

class TestHealth : public Behaviour, public ITestDamageable {
    TITAN_CLASS(TestHealth)
public:
    int _health = 100;
    float _armor = 0.5f;
    std::string _label = "none";
    int Health() const override { return _health; }
    void Fields(FieldVisitor& f) override {
        f.Field("_health", _health);
        f.Field("_armor", _armor);
        f.Field("_label", _label);
    }
};

class TestTarget : public Behaviour {
    TITAN_CLASS(TestTarget)
public:
    Handle<SceneObject> _object;
    Handle<TestHealth> _health;
    Handle<ITestDamageable> _damageable;
    Handle<TestSettings> _settings;
    TemplateRef _spawn;
    TestKind _kind = TestKind::Human;
    std::string _scene;
    void Fields(FieldVisitor& f) override {
        // Visited as a scene name, not as plain text, so that reading can reject a name absent
        // from the project's scene list. The visiting order is also the order in which fields are
        // written, and a scene test compares that text exactly.
        f.SceneNameField("_scene", _scene);
        f.Field("_object", _object);
        f.Field("_health", _health);
        f.Field("_damageable", _damageable);
        f.Field("_settings", _settings);
        f.Field("_spawn", _spawn);
        f.Field("_kind", _kind);
    }
};

// Every field kind the data files know.
struct AllKinds {
    bool b = false;
    int i = 0;
    int64_t l = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Vec2 v2{0};
    Vec3 v3{0};
    Vec4 v4{0};
    Quat q{1, 0, 0, 0};
    Color c;
    Curve curve;
    TestKind kind = TestKind::Human;
    std::vector<int> ints;
    std::vector<bool> bools;
    std::vector<SpawnEntry> spawns;
    OrderedMap<std::string, int> byName;
    OrderedMap<TestKind, float> byKind;
    SpawnEntry record;
    TemplateRef spawnTemplate;

    // The names are the JSON keys. A member left out here would be neither read, written nor
    // copied, and comparisons of written text would not notice it.
    void Fields(FieldVisitor& v) {
        v.Field("b", b);
        v.Field("i", i);
        v.Field("l", l);
        v.Field("f", f);
        v.Field("d", d);
        v.Field("s", s);
        v.Field("v2", v2);
        v.Field("v3", v3);
        v.Field("v4", v4);
        v.Field("q", q);
        v.Field("c", c);
        v.Field("curve", curve);
        v.Field("kind", kind);
        v.Field("ints", ints);
        v.Field("bools", bools);
        v.Field("spawns", spawns);
        v.Field("byName", byName);
        v.Field("byKind", byKind);
        v.Field("record", record);
        v.Field("spawnTemplate", spawnTemplate);
    }
};

// Records the hooks of every probe into one journal: "<tag>.OnCreate", ...
class TestHookProbe : public Behaviour {
    TITAN_CLASS(TestHookProbe)
public:
    // The function-local static is one list for the whole process. It outlives probes and engines,
    // so entries from an earlier test remain until someone clears it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string _tag;
    void Fields(FieldVisitor& f) override { f.Field("_tag", _tag); }

protected:
    void Note(const char* hook) { Journal().push_back(_tag + "." + hook); }
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnStart() override { Note("OnStart"); }
    // Only the first update of each probe is noted, so stepping more frames does not lengthen the
    // journal.
    void OnUpdate() override {
        if (!updated_)
            Note("OnUpdate");
        updated_ = true;
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    bool updated_ = false;
};

// Base names come before the classes that list them. The registry is global and every fixture
// calls this again, so repeated registration within one process has to work.
inline void RegisterDataTestClasses() {
    ClassRegistry& r = ClassRegistry::Global();
    RegisterCoreClasses(r);
    r.RegisterAsset<TestSettings>({"Asset"});
    r.RegisterAsset<TestOtherSettings>({"Asset"});
    r.Abstract("ITestDamageable", ClassKind::Interface);
    r.RegisterComponent<TestHealth>({"Behaviour", "ITestDamageable"});
    r.RegisterComponent<TestTarget>({"Behaviour"});
    r.RegisterComponent<TestHookProbe>({"Behaviour"});
}

// Tests run from the source folder, so fixture paths read "tests/fixtures/data/...".
inline void EnterSourceDir() {
    testing_support::EnterSourceDir();
}

}  // namespace datatest
