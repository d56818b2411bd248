/*
 * Checks that a project file fills layer names, the collision matrix, the fixed step, the scene
 * list and navigation values, and that a faulty one changes nothing. The first two tests load real
 * files by relative path, so they must enter the source folder first. The error cases pass text
 * directly, with a made-up file name that only appears in messages.
 */
#include <gtest/gtest.h>

#include "engine/data/DataTestClasses.h"
#include "engine/data/ProjectFile.h"

namespace {

using namespace engine;

TEST(ProjectFile, FillsLayersMatrixStepScenesAndNav) {
    datatest::EnterSourceDir();
    ProjectSettings settings;
    DataErrors errors;
    ASSERT_TRUE(LoadProjectSettings("tests/fixtures/data/good/project.json", settings, errors))
        << errors.ToString();
    EXPECT_EQ(settings.LayerIndex("Interactable"), 8);
    EXPECT_EQ(settings.LayerIndex("Ignore Raycast"), 2);
    // A layer number without a name yields an empty string.
    EXPECT_EQ(settings.layerNames[3], "");
    EXPECT_FALSE(settings.LayersCollide(5, 8));  // UI and Interactable, both ways
    EXPECT_FALSE(settings.LayersCollide(8, 5));
    EXPECT_FALSE(settings.LayersCollide(10, 10));
    // Layers 8 and 10 each appear in an excluded pair, yet still collide with each other: only the
    // listed pairs are switched off.
    EXPECT_TRUE(settings.LayersCollide(8, 10));
    EXPECT_TRUE(settings.LayersCollide(0, 31));
    EXPECT_FLOAT_EQ(settings.fixedStep, 0.025f);
    EXPECT_EQ(settings.maxFixedStepsPerFrame, 4);
    EXPECT_EQ(settings.SceneIndex("Startup"), 0);
    EXPECT_EQ(settings.SceneIndex("Game"), 1);
    EXPECT_FLOAT_EQ(settings.nav.agentRadius, 0.6f);
    EXPECT_FLOAT_EQ(settings.nav.agentHeight, 2.0f);  // not in the file: the default
}

TEST(ProjectFile, TheGamesProjectHasTheLayersTheGameNames) {
    datatest::EnterSourceDir();
    ProjectSettings settings;
    DataErrors errors;
    ASSERT_TRUE(LoadProjectSettings("assets/project.json", settings, errors)) << errors.ToString();
    // Layer index 0 is valid, so the test for a known name is "at least 0", not "non-zero".
    for (const char* name : {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Interactable",
                             "InteractableInternal", "Static"})
        EXPECT_GE(settings.LayerIndex(name), 0) << name;
    EXPECT_EQ(settings.SceneIndex("Startup"), 0);
    EXPECT_EQ(settings.SceneIndex("Game"), 1);
    EXPECT_FLOAT_EQ(settings.fixedStep, 0.02f);
}

TEST(ProjectFile, ProblemsLeaveTheSettingsUntouched) {
    // Each text has one fault. UI counts as known even without a layers section, because default
    // settings already place it at 5, so ["UI", "Lava"] complains only about its second name, at
    // /noCollisions/0/1.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"layers": {"40": "Far"}})", "p.json: /layers/40: expected a layer number 0..31, got \"40\""},
        {R"({"layers": {"3": "UI", "5": "UI"}})", "p.json: /layers/5: layer name \"UI\" is used twice"},
        {R"({"noCollisions": [["UI", "Lava"]]})", "p.json: /noCollisions/0/1: unknown layer \"Lava\""},
        {R"({"noCollisions": [["UI"]]})",
         "p.json: /noCollisions/0: expected a pair of layer names [\"A\", \"B\"]"},
        {R"({"fixedStep": 0})", "p.json: /fixedStep: expected a step above 0, got 0.000000"},
        {R"({"scenes": ["Game", "Game"]})", "p.json: /scenes/1: scene \"Game\" is listed twice"},
        {R"({"nav": {"cellSize": "small"}})", "p.json: /nav/cellSize: expected a number, got \"small\""},
        {R"({"layer": {}})", "p.json: /layer: unknown project setting \"layer\""},
    };
    for (const auto& c : cases) {
        ProjectSettings settings;
        // A value unlike those in the project files serves as a marker: if loading wrote defaults
        // or partial results before failing, the check for 0.5 below would notice.
        settings.fixedStep = 0.5f;
        DataErrors errors;
        EXPECT_FALSE(LoadProjectSettingsFromText(c.text, "p.json", settings, errors)) << c.text;
        ASSERT_EQ(errors.Size(), 1u) << c.text << "\n" << errors.ToString();
        EXPECT_EQ(errors[0].ToString(), c.error);
        EXPECT_FLOAT_EQ(settings.fixedStep, 0.5f);
        // The duplicate-name case tries to put UI on layer 3 as well; the lookup must still give
        // 5.
        EXPECT_EQ(settings.LayerIndex("UI"), 5);
    }
}

}  // namespace
