/*
 * Runs ValidateAssets over fixture folders and checks the report it returns. The first two tests
 * enter the source directory, because the fixture paths are relative, and register the data test
 * classes before validating. One folder must give no problems, the other a known set, and a folder
 * that does not exist must still come back as a report that is not Ok.
 */
#include <gtest/gtest.h>

#include "engine/data/DataTestClasses.h"
#include "engine/data/Validator.h"

namespace {

using namespace engine;

TEST(Validator, AGoodFolderHasNoProblems) {
    datatest::EnterSourceDir();
    datatest::RegisterDataTestClasses();
    ValidationReport report = ValidateAssets("tests/fixtures/data/good");
    EXPECT_TRUE(report.Ok()) << report.problems.ToString();
    EXPECT_GE(report.filesChecked, 12);
}

TEST(Validator, ListsEveryProblemOfABrokenFolder) {
    datatest::EnterSourceDir();
    datatest::RegisterDataTestClasses();
    ValidationReport report = ValidateAssets("tests/fixtures/data/broken");
    const std::string all = report.problems.ToString();
    // One problem per broken scene file, the template loop once, and the scene list's missing file.
    for (const char* fragment :
         {"scenes/Ambiguous.json: /objects/1/components/0/fields",
          "scenes/BadOverride.json: /objects/1/overrides/0/field", "scenes/Dangling.json: ",
          "scenes/MissingTemplate.json: ", "scenes/Syntax.json: syntax error", "scenes/UnknownClass.json: ",
          "scenes/UnknownEnum.json: ", "scenes/UnknownField.json: ", "scenes/UnknownLayer.json: ",
          "scenes/WrongAsset.json: ", "scenes/UnknownScene.json: ", "scenes/WrongClassRef.json: ",
          "scenes/WrongType.json: ", "templates/Loop.json: /children/0/template"})
        EXPECT_NE(all.find(fragment), std::string::npos) << fragment << "\n" << all;
    // The loop above proves the 14 expected fragments are present, and this count proves nothing
    // else is. A template loop reported twice would pass the search but give 15 here.
    EXPECT_EQ(report.problems.Size(), 14u) << all;
}

TEST(Validator, AMissingFolderIsAProblem) {
    ValidationReport report = ValidateAssets("no/such/folder");
    EXPECT_FALSE(report.Ok());
}

}  // namespace
