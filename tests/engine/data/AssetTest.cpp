/*
 * Checks loading assets by name and by catalogue id against a library over a fixture folder.
 * Loading by name answers within the call, while a catalogue request completes on a later frame,
 * so those tests must step the engine before reading a result. Failures show up as null or
 * unsuccessful results, together with a logged message or an entry in the caller's DataErrors.
 * Extra files are added to the library in the test that needs them.
 */
#include <gtest/gtest.h>

#include "engine/data/AssetCatalog.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/DataTestClasses.h"
#include "engine/data/TemplateAsset.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using namespace datatest;

class AssetTest : public testing_support::EngineTest {
protected:
    // The comma operator changes to the source folder before the library receives its relative
    // path. The body then registers the classes, before a test asks for an asset.
    AssetTest() : library_((EnterSourceDir(), "tests/fixtures/data/good")) { RegisterDataTestClasses(); }
    AssetLibrary library_;
};

TEST_F(AssetTest, LoadsTypedAssetsByNameOnce) {
    auto fast = Resources::Load<TestSettings>("Fast");
    ASSERT_NE(fast, nullptr);
    EXPECT_FLOAT_EQ(fast->speed, 5);
    EXPECT_EQ(fast->Name(), "Fast");
    // Assets that name each other resolve to the same shared records.
    ASSERT_TRUE(fast->next);
    EXPECT_FLOAT_EQ(fast->next->speed, 0.5f);
    // Fast and its neighbour point at each other, so loading must end despite the cycle and lead
    // back to the very record that was returned.
    EXPECT_EQ(fast->next->next.Get(), fast.get());
    EXPECT_EQ(Resources::Load<TestSettings>("Fast"), fast);
}

TEST_F(AssetTest, WrongClassOrMissingNameIsNullAndLogged) {
    EXPECT_EQ(Resources::Load<TestSettings>("Other"), nullptr);
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "\"Other\" is a TestOtherSettings, not a TestSettings"));
    EXPECT_EQ(Resources::Load<TestSettings>("Missing"), nullptr);
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "no asset named \"Missing\""));
}

TEST_F(AssetTest, ABrokenAssetIsReportedEveryTimeAndNeverHalfRead) {
    // The text "fast" stands where a number belongs. Loading twice shows that a failure is not
    // remembered as a silent null: the second call fills its own list with the same single
    // problem.
    library_.AddFile("data/Bad.json", R"({"class": "TestSettings", "fields": {"speed": "fast"}})");
    DataErrors first;
    EXPECT_EQ(library_.LoadAsset("Bad", first), nullptr);
    DataErrors second;
    EXPECT_EQ(library_.LoadAsset("Bad", second), nullptr);
    ASSERT_EQ(second.Size(), 1u);
    EXPECT_EQ(second[0].ToString(),
              "tests/fixtures/data/good/data/Bad.json: /fields/speed: expected a number, got \"fast\"");
    EXPECT_EQ(first.All(), second.All());
}

TEST_F(AssetTest, CatalogueAnswersOnALaterFrame) {
    AssetCatalog catalog(Eng(), library_);
    bool answered = false;
    std::shared_ptr<Asset> got;
    auto request =
        catalog.LoadByGuid("0123456789abcdef0123456789abcdef", [&](bool ok, std::shared_ptr<Asset> a) {
            answered = ok;
            got = a;
        });
    // The id mixes lower and upper case hex digits and must still find its entry.
    auto upper = catalog.LoadByGuid("fedcba9876543210FEDCBA9876543210");
    auto unknown = catalog.LoadByGuid("00000000000000000000000000000000");
    // Nothing may complete inside LoadByGuid itself: callers can finish setting up before the
    // answer arrives.
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(answered);
    Step();
    EXPECT_TRUE(answered);
    ASSERT_TRUE(request->Succeeded());
    auto* tmpl = dynamic_cast<TemplateAsset*>(got.get());
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->Path(), "templates/Human.json");
    ASSERT_TRUE(upper->Succeeded());
    EXPECT_NE(dynamic_cast<TestSettings*>(upper->Result().get()), nullptr);
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_FALSE(unknown->Succeeded());
    EXPECT_TRUE(logs_.Contains(LogLevel::Error, "no entry for id 00000000000000000000000000000000"));
}

// A routine can await a catalogue load.
class Awaiter : public Behaviour {
    TITAN_CLASS(Awaiter)
public:
    AssetCatalog* catalog = nullptr;
    std::vector<uint64_t> frames;
    static Routine Wait(Awaiter* self, Engine* engine) {
        self->frames.push_back(engine->GetTime().frameCount);
        auto request = self->catalog->LoadByGuid("0123456789abcdef0123456789abcdef");
        co_await *request;
        // A failed load records 0, which cannot be one more than the starting frame, so the final
        // comparison catches failure as well as wrong timing.
        self->frames.push_back(request->Succeeded() ? engine->GetTime().frameCount : 0);
    }
};

TEST_F(AssetTest, ARoutineAwaitsACatalogueLoad) {
    AssetCatalog catalog(Eng(), library_);
    auto* awaiter = Make("A")->AddComponent<Awaiter>();
    awaiter->catalog = &catalog;
    Step();
    awaiter->StartRoutine(Awaiter::Wait(awaiter, &Eng()));
    Step(2);
    ASSERT_EQ(awaiter->frames.size(), 2u);
    // The await resumes exactly one frame after the request was made, neither in the same frame
    // nor two later.
    EXPECT_EQ(awaiter->frames[1], awaiter->frames[0] + 1);
}

TEST_F(AssetTest, CatalogueProblems) {
    // One key is not an id at all; the other is well formed but names an absent file. Load must
    // report both rather than stop at the first.
    library_.AddFile(
        "bad-catalog.json",
        R"({"entries": {"xyz": "templates/Human.json", "0123456789abcdef0123456789abcdee": "templates/No.json"}})");
    AssetCatalog catalog(Eng(), library_, "bad-catalog.json");
    DataErrors errors;
    EXPECT_FALSE(catalog.Load(errors));
    ASSERT_EQ(errors.Size(), 2u) << errors.ToString();
    EXPECT_EQ(errors[0].ToString(),
              "tests/fixtures/data/good/bad-catalog.json: /entries/xyz: expected an id of 32 "
              "hex digits, got \"xyz\"");
    EXPECT_EQ(errors[1].ToString(),
              "tests/fixtures/data/good/bad-catalog.json: "
              "/entries/0123456789abcdef0123456789abcdee: no file \"templates/No.json\"");
}

}  // namespace
