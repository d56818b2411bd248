/*
 * Checks the conversion between JSON text and typed fields in both directions, along with direct
 * copying between two objects. A test hands the reader an object's fields through FieldsOf, then
 * inspects the members, the returned flag and the collected DataErrors. Reading changes only
 * fields that are present and valid, so members can be preset to show what was left alone.
 * Problems are compared as whole messages, which fixes the JSON pointer and the wording together.
 */
#include <gtest/gtest.h>

#include "engine/data/DataTestClasses.h"
#include "engine/data/FieldJson.h"

namespace {

using namespace engine;
using datatest::AllKinds;
using datatest::TestKind;

// Holds a value for every field of AllKinds. The number for l does not fit 32 bits, q is given as
// Euler angles in degrees, and byName is deliberately unsorted. Enums appear by name and, in the
// second spawn, by number. That spawn also omits count, to show the default inside a list.
const char* kAllKinds = R"({
  "b": true, "i": -7, "l": 9000000000, "f": 0.25, "d": 1.5, "s": "text",
  "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
  "q": [0, 90, 0],
  "c": "#FF800040",
  "curve": [[0, 0], [1, 2], [3, 2]],
  "kind": "HumanShield",
  "ints": [3, 1, 2],
  "bools": [true, false],
  "spawns": [{"count": 2, "kind": "HumanBow"}, {"kind": 3}],
  "byName": {"zeta": 1, "alpha": 2, "mid": 3},
  "byKind": {"HumanShield": 0.5, "Human": 1.5},
  "record": {"count": 4},
  "spawnTemplate": null
})";

// Reads into a fresh object and returns it even when reading failed. The result flag is dropped,
// so callers must look at errors.
AllKinds Read(const std::string& text, DataErrors& errors) {
    AllKinds a;
    ReadFieldsJson(text, FieldsOf(a), errors);
    return a;
}

TEST(FieldJson, ReadsEveryKind) {
    DataErrors errors;
    AllKinds a = Read(kAllKinds, errors);
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    EXPECT_TRUE(a.b);
    EXPECT_EQ(a.i, -7);
    EXPECT_EQ(a.l, 9000000000LL);
    EXPECT_FLOAT_EQ(a.f, 0.25f);
    EXPECT_DOUBLE_EQ(a.d, 1.5);
    EXPECT_EQ(a.s, "text");
    EXPECT_EQ(a.v3, Vec3(1, 2, 3));
    EXPECT_EQ(a.v4, Vec4(1, 2, 3, 4));
    // 90 degrees about Y turns forward (+Z) into right (+X).
    const Vec3 turned = a.q * math::kForward;
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.z, 0, 1e-5);
    EXPECT_NEAR(a.c.r, 1, 1e-6);
    // The colour text is #RRGGBBAA: hex 80 is 128, giving 128/255 or about 0.502, and the alpha 40
    // is 64, about 0.251.
    EXPECT_NEAR(a.c.g, 128 / 255.0, 1e-6);
    EXPECT_NEAR(a.c.a, 64 / 255.0, 1e-6);
    // Points mean straight segments: halfway between (0,0) and (1,2) is 1, flat after.
    EXPECT_NEAR(a.curve.Evaluate(0.5f), 1, 1e-5);
    EXPECT_NEAR(a.curve.Evaluate(2), 2, 1e-5);
    EXPECT_EQ(a.kind, TestKind::HumanShield);
    EXPECT_EQ(a.ints, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(a.bools, (std::vector<bool>{true, false}));
    ASSERT_EQ(a.spawns.size(), 2u);
    EXPECT_EQ(a.spawns[0].count, 2);
    EXPECT_EQ(a.spawns[0].kind, TestKind::HumanBow);
    EXPECT_EQ(a.spawns[1].count, 1);  // absent inside a list element: the element's default
    EXPECT_EQ(a.spawns[1].kind, TestKind::HumanShield);
    // The file's order, not sorted.
    std::vector<std::string> keys;
    for (auto& [k, v] : a.byName)
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    ASSERT_NE(a.byKind.Find(TestKind::HumanShield), nullptr);
    EXPECT_FLOAT_EQ(*a.byKind.Find(TestKind::HumanShield), 0.5f);
    // The enum-keyed map keeps the file's order too: HumanShield (3) comes before Human (0).
    EXPECT_EQ(a.byKind.Entries().front().first, TestKind::HumanShield);
    EXPECT_EQ(a.record.count, 4);
}

TEST(FieldJson, AbsentFieldsKeepTheirDefaults) {
    AllKinds a;
    a.i = 42;
    a.s = "kept";
    // A non-empty list shows that an absent key does not clear a container.
    a.ints = {9};
    DataErrors errors;
    ReadFieldsJson(R"({"f": 2})", FieldsOf(a), errors);
    EXPECT_TRUE(errors.Empty());
    EXPECT_EQ(a.i, 42);
    EXPECT_EQ(a.s, "kept");
    EXPECT_EQ(a.ints, std::vector<int>{9});
    EXPECT_FLOAT_EQ(a.f, 2);
}

TEST(FieldJson, KeysCurvesAndColoursInTheirOtherForms) {
    DataErrors errors;
    // The keys are given at time 1 and then 0 and must be sorted. A colour of three numbers gets
    // alpha 1. An integer field accepts 3.0 because it has no fraction, whereas 1.5 is refused in
    // the error cases.
    AllKinds a = Read(R"({
        "curve": {"keys": [{"time": 1, "value": 4}, {"time": 0, "value": 0, "outTangent": 0}]},
        "c": [0.5, 0.25, 1], "kind": 1, "l": 3.0})",
                      errors);
    ASSERT_TRUE(errors.Empty()) << errors.ToString();
    ASSERT_EQ(a.curve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(a.curve.Keys()[0].time, 0);  // sorted by time
    EXPECT_EQ(a.c, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(a.kind, TestKind::HumanBow);
    EXPECT_EQ(a.l, 3);
}

TEST(FieldJson, RoundTripReadWriteRead) {
    DataErrors errors;
    AllKinds first = Read(kAllKinds, errors);
    ASSERT_TRUE(errors.Empty());
    // The text of the first write is the reference. Reading it and writing again must reproduce it
    // exactly, which covers fields not compared one by one below.
    const std::string written = WriteFieldsJson(FieldsOf(first));
    AllKinds second = Read(written, errors);
    ASSERT_TRUE(errors.Empty()) << errors.ToString() << written;
    // Written again, the text is the same: nothing drifts through a cycle.
    EXPECT_EQ(WriteFieldsJson(FieldsOf(second)), written);
    EXPECT_EQ(second.l, first.l);
    EXPECT_EQ(second.c, first.c);
    EXPECT_EQ(second.kind, first.kind);
    // Rotations are compared by the angle between them, which tolerates small rounding in the
    // components.
    EXPECT_NEAR(math::Angle(second.q, first.q), 0, 1e-3);
    EXPECT_NEAR(second.curve.Evaluate(0.5f), first.curve.Evaluate(0.5f), 1e-6);
    EXPECT_EQ(second.byName.Entries(), first.byName.Entries());
    EXPECT_NE(written.find("\"f\": 0.25"), std::string::npos);
    EXPECT_NE(written.find("\"kind\": \"HumanShield\""), std::string::npos);
}

TEST(FieldJson, FloatsAreWrittenShortest) {
    datatest::SpawnEntry unused;
    float f = 0.1f;
    // A lambda can stand in for FieldsOf when there is no struct. The -1 asks for compact text on
    // one line. Widened to a double, 0.1f is 0.10000000149..., so the writer must choose its
    // digits for a float to get 0.1.
    const std::string text = WriteFieldsJson([&](FieldVisitor& v) { v.Field("f", f); }, -1);
    EXPECT_EQ(text, R"({"f":0.1})");
}

// Pairs an input holding exactly one mistake with the complete message it must give.
struct WrongCase {
    const char* json;
    const char* error;
};

TEST(FieldJson, WrongTypesAreReportedWithTheirPointer) {
    // With no file name in the options, messages start with "<text>". The pointer goes as deep as
    // the fault: a wrong element is /v3/1, but a wrong element count is /v3. Range is checked as
    // well as type: 3000000000 exceeds the 32-bit maximum 2147483647, and 1e300 exceeds a float's
    // of about 3.4e38.
    const WrongCase cases[] = {
        {R"({"i": "abc"})", "<text>: /i: expected an integer, got \"abc\""},
        {R"({"i": 1.5})", "<text>: /i: expected an integer, got 1.5"},
        {R"({"i": 3000000000})", "<text>: /i: expected a 32-bit integer, got 3000000000"},
        {R"({"f": "abc"})", "<text>: /f: expected a number, got \"abc\""},
        {R"({"f": 1e300})", "<text>: /f: expected a number within the range of a float, got 1e+300"},
        {R"({"b": 1})", "<text>: /b: expected true or false, got 1"},
        {R"({"s": 5})", "<text>: /s: expected a text, got 5"},
        {R"({"v3": [1, 2]})", "<text>: /v3: expected a list of 3 numbers, got a list"},
        {R"({"v3": [1, "x", 3]})", "<text>: /v3/1: expected a number, got \"x\""},
        {R"({"q": [0, 90]})", "<text>: /q: expected Euler angles in degrees [x, y, z], got a list"},
        {R"({"c": "#12345"})", "<text>: /c: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12345\""},
        {R"({"kind": "Giant"})",
         "<text>: /kind: expected a TestKind (Human, HumanBow, HumanShield), got \"Giant\""},
        {R"({"ints": [1, true]})", "<text>: /ints/1: expected an integer, got true"},
        {R"({"spawns": [{"count": "x"}]})", "<text>: /spawns/0/count: expected an integer, got \"x\""},
        {R"({"byKind": {"Giant": 1}})",
         "<text>: /byKind/Giant: unknown key: expected a TestKind (Human, HumanBow, HumanShield), got "
         "\"Giant\""},
        {R"({"record": 3})", "<text>: /record: expected an object of fields, got 3"},
        {R"({"curve": [[0, 1], {"time": 1, "value": 2}]})",
         "<text>: /curve: a curve lists either points [t, v] or keys, not both"},
        {R"({"spawnTemplate": 4})", "<text>: /spawnTemplate: expected a template path, got 4"},
    };
    for (const auto& c : cases) {
        AllKinds a;
        a.i = 11;
        DataErrors errors;
        EXPECT_FALSE(ReadFieldsJson(c.json, FieldsOf(a), errors)) << c.json;
        // Exactly one problem is allowed, so a bad element must not trigger a second complaint
        // about its container.
        ASSERT_EQ(errors.Size(), 1u) << c.json << "\n" << errors.ToString();
        EXPECT_EQ(errors[0].ToString(), c.error) << c.json;
    }
}

TEST(FieldJson, AWrongValueLeavesTheFieldAsItWas) {
    AllKinds a;
    a.i = 11;
    DataErrors errors;
    // Reading continues after a bad value and keeps what was valid. A failed read can therefore
    // leave the object partly updated; a caller that wants all or nothing must check the flag and
    // discard the object.
    ReadFieldsJson(R"({"i": "abc", "f": 3})", FieldsOf(a), errors);
    EXPECT_EQ(a.i, 11);
    EXPECT_FLOAT_EQ(a.f, 3);  // the other fields still read
}

TEST(FieldJson, SyntaxErrorsNameLineAndColumn) {
    AllKinds a;
    DataErrors errors;
    FieldReadOptions options;
    options.file = "save.json";
    // The stray brace is on the third line after two spaces, "f", a colon and a space, which makes
    // it column 8.
    EXPECT_FALSE(ReadFieldsJson("{\n  \"i\": 1,\n  \"f\": }", FieldsOf(a), errors, options));
    ASSERT_EQ(errors.Size(), 1u);
    EXPECT_EQ(errors[0].file, "save.json");
    // Searching only at position 0 tests for a prefix, so the parser's own wording after the
    // position is not fixed here.
    EXPECT_EQ(errors[0].ToString().rfind("save.json: syntax error at line 3, column 8", 0), 0u)
        << errors[0].ToString();
}

TEST(FieldJson, DeepNestingIsRefusedNotRecursedInto) {
    AllKinds a;
    DataErrors errors;
    // The brackets are balanced, so this is valid JSON whose only trouble is depth. A reader that
    // recursed once per level could exhaust the stack, so the limit of 200 must apply before that.
    const std::string deep = "{\"ints\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(ReadFieldsJson(deep, FieldsOf(a), errors));
    ASSERT_EQ(errors.Size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "<text>: nested deeper than 200 levels");
    // Brackets inside texts do not count.
    EXPECT_TRUE(ReadFieldsJson("{\"s\": \"" + std::string(500, '[') + "\\\"\"}", FieldsOf(a), errors));
    EXPECT_EQ(a.s, std::string(500, '[') + "\"");
}

TEST(FieldJson, UnknownKeysAreProblemsOnlyWhenAsked) {
    AllKinds a;
    DataErrors errors;
    EXPECT_TRUE(ReadFieldsJson(R"({"gone": 1})", FieldsOf(a), errors));
    FieldReadOptions strict;
    strict.unknownFieldsAreErrors = true;
    strict.className = "AllKinds";
    // The nested record is visited before the outer object's leftover keys are examined, so
    // /record/cnt is reported ahead of /gone although it comes later in the text. The class name
    // from the options is attached only to the outer object's message.
    EXPECT_FALSE(ReadFieldsJson(R"({"gone": 1, "record": {"cnt": 2}})", FieldsOf(a), errors, strict));
    ASSERT_EQ(errors.Size(), 2u);
    EXPECT_EQ(errors[0].ToString(), "<text>: /record/cnt: unknown field \"cnt\"");
    EXPECT_EQ(errors[1].ToString(), "<text>: /gone: unknown field \"gone\" of AllKinds");
}

TEST(FieldJson, FlagCombinationsReadAsNumbersAndWriteBack) {
    DataErrors errors;
    // 12 matches no entry of TestKind. Unknown names are refused, but unlisted numbers are kept,
    // and with no name to use the writer puts the number back.
    AllKinds a = Read(R"({"kind": 12})", errors);
    EXPECT_TRUE(errors.Empty());
    EXPECT_EQ(static_cast<int>(a.kind), 12);
    EXPECT_NE(WriteFieldsJson(FieldsOf(a)).find("\"kind\": 12"), std::string::npos);
}

TEST(FieldJson, CopyKeepsValues) {
    DataErrors errors;
    AllKinds from = Read(kAllKinds, errors);
    AllKinds to;
    CopyFields(FieldsOf(from), FieldsOf(to));
    // Comparing the written text checks every visited field at once, including containers and the
    // curve.
    EXPECT_EQ(WriteFieldsJson(FieldsOf(to)), WriteFieldsJson(FieldsOf(from)));
}

}  // namespace
