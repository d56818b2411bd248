// Data broken one thing at a time: `titan validate` names the fault, and the game refuses to play it
// (a failing status) instead of running with it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"
#include "support/TitanProcess.h"

namespace {

namespace fs = std::filesystem;

struct Breakage {
    const char* what;
    const char* file;  // under assets/
    const char* from;  // a text found once in the file
    const char* to;
    const char* reported;  // part of the validator's message
    // The game's or the level's own data: it cannot be loaded and the run fails. Otherwise (a template
    // the level makes copies of while it runs) each copy is refused, with the same message in the log.
    bool levelFails = true;
};

const Breakage kBreakages[] = {
    {"a spawn duration of zero", "scenes/Level1.json", "\"_duration\": 10", "\"_duration\": 0",
     "HumanSpawn on 'Humans/HumanSpawn'._duration must be above 0 (is 0)"},
    {"a negative spawn count", "scenes/Level1.json", "\"HumanSpear\": 2", "\"HumanSpear\": -2",
     "HumanSpawn on 'Humans/HumanSpawn'._spawns must be above 0 (is -2)"},
    {"hit points of zero", "templates/humans/ForestHumanSpear.json", "\"_baseHp\": 10", "\"_baseHp\": 0",
     "._baseHp must be above 0 (is 0)", false},
    {"a curve with one key", "templates/titan/Titan.json",
     "\"_hitCurve\": {\"keys\": [{\"time\": 0, \"value\": 0}, {\"time\": 1, \"value\": 1}]},\n     "
     "\"_hitHandForce\"",
     "\"_hitCurve\": {\"keys\": [{\"time\": 0, \"value\": 0}]},\n     \"_hitHandForce\"",
     "._hitCurve is a curve of one key"},
    {"a curve with two keys at one time", "templates/titan/Titan.json",
     "\"_hitCurve\": {\"keys\": [{\"time\": 0, \"value\": 0}, {\"time\": 1, \"value\": 1}]},\n     "
     "\"_hitHandForce\"",
     "\"_hitCurve\": {\"keys\": [{\"time\": 0, \"value\": 0}, {\"time\": 0, \"value\": 1}]},\n     "
     "\"_hitHandForce\"",
     "._hitCurve is a curve whose keys 0 and 1 are not in rising time order (0, 0)"},
    {"twin objects on a referenced path", "templates/titan/Titan.json",
     "\"children\": [\n   {\"name\": \"Body\",",
     "\"children\": [\n   {\"name\": \"Body\"},\n   {\"name\": \"Body\",", "names more than one object"},
    {"a missing animator", "templates/titan/Titan.json", "{\"controller\": \"Titan\"}",
     "{\"controller\": \"NoSuchTitan\"}", "names no usable animator"},
    {"a negative clip length", "animators/Titan.json", "\"Get\", \"length\": 0.6",
     "\"Get\", \"length\": -0.6", "a clip length cannot be negative"},
    {"an unknown default state", "animators/Titan.json", "\"defaultState\": \"Idle\"",
     "\"defaultState\": \"Sleeping\"", "no state named 'Sleeping'"},
    {"a crit chance above one", "data/upgrades/CritHitUpgrade.json", "\"_baseCritHitChance\": 0.05",
     "\"_baseCritHitChance\": 2", "_baseCritHitChance must be from 0 to 1"},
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
        std::string text = Slurp(file);
        const size_t at = text.find(b.from);
        ASSERT_NE(at, std::string::npos) << "the fixture text is gone from " << b.file;
        ASSERT_EQ(text.find(b.from, at + 1), std::string::npos) << "the fixture text is not unique";
        text.replace(at, std::string(b.from).size(), b.to);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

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
        if (b.levelFails)
            EXPECT_NE(play.exitCode, 0) << play.output;
    }
    fs::remove_all(root);
}

}  // namespace
