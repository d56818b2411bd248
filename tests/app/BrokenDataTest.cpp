// Data broken one thing at a time: `titan validate` names the fault, and the game refuses to play it
// (a failing status) instead of running with it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace {

namespace fs = std::filesystem;

using Json = nlohmann::ordered_json;

struct Breakage {
    const char* what;
    const char* file;     // under assets/
    const char* pointer;  // the value that is broken (a list's "-" appends to it, "/0" of a list inserts)
    Json value;
    const char* reported;  // part of the validator's message
    // The game's or the level's own data: it cannot be loaded and the run fails. Otherwise (a template
    // the level makes copies of while it runs) each copy is refused, with the same message in the log.
    bool levelFails = true;
};

const Breakage kBreakages[] = {
    {"a spawn duration of zero", "scenes/Level1.json", "/objects/2/children/1/components/0/fields/_duration",
     0, "HumanSpawn on 'Humans/HumanSpawn'._duration must be above 0 (is 0)"},
    {"a negative spawn count", "scenes/Level1.json",
     "/objects/2/children/1/components/0/fields/_spawns/HumanSpear", -2,
     "HumanSpawn on 'Humans/HumanSpawn'._spawns must be above 0 (is -2)"},
    {"hit points of zero", "templates/humans/ForestHumanSpear.json", "/components/0/fields/_baseHp", 0,
     "._baseHp must be above 0 (is 0)", false},
    {"a curve with one key", "templates/titan/Titan.json", "/components/3/fields/_hitCurve/keys",
     Json::parse(R"([{"time": 0, "value": 0}])"), "._hitCurve is a curve of one key"},
    {"a curve with two keys at one time", "templates/titan/Titan.json", "/components/3/fields/_hitCurve/keys",
     Json::parse(R"([{"time": 0, "value": 0}, {"time": 0, "value": 1}])"),
     "._hitCurve is a curve whose keys 0 and 1 are not in rising time order (0, 0)"},
    {"twin objects on a referenced path", "templates/titan/Titan.json", "/children/0",
     Json::parse(R"({"name": "Body"})"), "names more than one object"},
    {"a missing animator", "templates/titan/Titan.json", "/components/0/fields/controller", "NoSuchTitan",
     "names no usable animator"},
    {"a negative clip length", "animators/Titan.json", "/states/1/length", -0.6,
     "a clip length cannot be negative"},
    {"an unknown default state", "animators/Titan.json", "/defaultState", "Sleeping",
     "no state named 'Sleeping'"},
    {"a crit chance above one", "data/upgrades/CritHitUpgrade.json", "/fields/_baseCritHitChance", 2,
     "_baseCritHitChance must be from 0 to 1"},
};

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(BrokenDataTest, TheValidatorNamesEachFaultAndTheGameRefusesToPlayIt) {
    const fs::path root = testing_support::FreshFolder("broken");
    for (const Breakage& b : kBreakages) {
        SCOPED_TRACE(b.what);
        fs::remove_all(root);
        fs::create_directories(root / "home");
        fs::copy(fs::path(testing_support::SourceDir()) / "assets", root / "assets",
                 fs::copy_options::recursive);
        const fs::path file = root / "assets" / b.file;
        Json doc = Json::parse(Slurp(file));
        const Json::json_pointer pointer(b.pointer);
        ASSERT_TRUE(doc.contains(pointer)) << b.pointer << " is gone from " << b.file;
        if (std::string(b.pointer).ends_with("/0") && doc[pointer.parent_pointer()].is_array()) {
            Json& list = doc[pointer.parent_pointer()];
            list.insert(list.begin(), b.value);
        } else {
            doc[pointer] = b.value;
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << doc.dump(1);

        const testing_support::TitanRun validate = testing_support::RunTitan(
            testing_support::Args("validate --assets " + (root / "assets").string()), root / "home");
        EXPECT_EQ(validate.exitCode, 1) << validate.output;
        EXPECT_NE(validate.output.find(b.reported), std::string::npos) << validate.output;

        const testing_support::TitanRun play = testing_support::RunTitan(
            // The level-1 script leaves the main screen, so the level's humans come.
            testing_support::Args("--headless --seed 1 --level 1 --frames 900 --taps " +
                                  testing_support::SourceDir() + "/tests/humans/Level1Win.taps --assets " +
                                  (root / "assets").string()),
            root / "home");
        EXPECT_GE(play.exitCode, 0) << "refused, not crashed: " << play.output;
        EXPECT_NE(play.output.find(b.reported), std::string::npos) << play.output;
        if (b.levelFails) {
            EXPECT_NE(play.exitCode, 0) << play.output;
        }
    }
    fs::remove_all(root);
}

}  // namespace
