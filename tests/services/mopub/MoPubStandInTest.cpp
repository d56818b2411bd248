// The MoPub stand-in's own parts: the script reader (the shipped file, and bad members reported with
// their place while the rest still reads), the journal's hashing, and the ads it draws: where the close
// button is, who may close, and the card fitting a landscape screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registration.h"
#include "engine/ui/TestInput.h"
#include "services/mopub/MoPubAdView.h"
#include "services/mopub/MoPubJournal.h"
#include "services/mopub/MoPubScript.h"
#include "support/EngineFixture.h"

namespace mopub_testing {

using namespace services::mopub;

// Ties the shipped file to the defaults in code: changing one of the values compared here in only
// one place fails the test.
TEST(MoPubScriptTest, TheShippedScriptReadsCleanlyAndHoldsTheDefaults) {
    const auto path =
        std::filesystem::path(testing_support::SourceDir()) / "assets/services/mopub/script.json";
    const auto text = engine::ReadWholeFile(path);
    ASSERT_TRUE(text) << path;
    std::vector<std::string> problems;
    const MoPubScript script = ParseMoPubScript(*text, problems);
    // The message is built only when the check fails, so front() is not reached on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const MoPubScript defaults;
    EXPECT_EQ(script.rewarded.whenWatched, defaults.rewarded.whenWatched);
    EXPECT_EQ(script.rewarded.durationSeconds, defaults.rewarded.durationSeconds);
    EXPECT_EQ(script.interstitial.skipAfterSeconds, defaults.interstitial.skipAfterSeconds);
    EXPECT_EQ(script.impression.publisherRevenue, defaults.impression.publisherRevenue);
}

TEST(MoPubScriptTest, BadMembersAreReportedWithTheirPlaceAndKeepTheirDefaults) {
    std::vector<std::string> problems;
    // The good and bad members are mixed within the same objects, so one bad member must not
    // discard its neighbours. The show_failures value is 2^64 - 1, which does not fit a signed
    // integer and would turn into -1, meaning always, if it were simply narrowed.
    const MoPubScript script = ParseMoPubScript(R"({
        "viewer": "close_early", "init_seconds": -1, "colour": "red",
        "rewarded": {"load_failures": -1, "when_watched": ["closed", "reward"], "duration_seconds": "long"},
        "interstitial": {"show_failures": 18446744073709551615, "skip_after_seconds": 2},
        "banner": [], "impression": {"json": "{broken", "publisher_revenue": 0.5}})",
                                                problems);
    EXPECT_EQ(script.viewer, AdViewer::CloseEarly);
    // -1 is a legal count here, although the same number is refused for init_seconds.
    EXPECT_EQ(script.rewarded.loadFailures, -1);
    EXPECT_EQ(script.rewarded.whenWatched, (std::vector<AfterAd>{AfterAd::Closed, AfterAd::Reward}));
    EXPECT_EQ(script.interstitial.skipAfterSeconds, 2);
    // The impression's json is kept as plain text and is not parsed, so broken content is neither
    // changed nor reported.
    EXPECT_EQ(script.impression.json, "{broken");
    EXPECT_EQ(script.initSeconds, MoPubScript{}.initSeconds);
    EXPECT_EQ(script.rewarded.durationSeconds, MoPubScript{}.rewarded.durationSeconds);
    EXPECT_EQ(script.interstitial.showFailures, 0);
    // The whole list is compared, so order matters too. It is not the order of the text:
    // interstitial comes before rewarded, and the unknown member is last although it stands near
    // the start of the script.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "/init_seconds: expected a number of seconds, 0 or more; the default is kept",
                  "/interstitial/show_failures: expected a whole number from -1 (always) to 1000000; the "
                  "default is kept",
                  "/rewarded/duration_seconds: expected a number of seconds, 0 or more; the default is kept",
                  "/banner: expected an object; the default is kept",
                  "/colour: unknown member",
              }));
    // Emptied so that the next comparison sees only what the second parse reports.
    problems.clear();
    ParseMoPubScript("not json", problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"the script is not a JSON object; the defaults are used"}));
}

class MoPubViewTest : public testing_support::EngineTest {
protected:
    // The ads are built from UI components, whose classes have to be registered before a test
    // shows one.
    MoPubViewTest() { engine::RegisterUiClasses(engine::ClassRegistry::Global()); }

    // Builds an ad that lasts one second, which is 60 frames at the fixture's fixed step. Its
    // callbacks capture the fixture, so each closing adds one entry to closes, true when the ad
    // counted as watched, and each click raises clicks.
    FullScreenAd Ad(AdFormat format, AdViewer viewer) {
        FullScreenAd ad;
        ad.format = format;
        ad.durationSeconds = 1;
        ad.viewer = viewer;
        ad.onClosed = [this](bool watched) {
            closes.push_back(watched);
        };
        ad.onClicked = [this] {
            ++clicks;
        };
        return ad;
    }
    // Gives null both when there is no such object and when it has no Button, so tests can check
    // for absence and presence with the same call.
    engine::ui::Button* Find(const char* name) {
        engine::SceneObject* object = Eng().FindObject(name);
        return object ? object->GetComponent<engine::ui::Button>() : nullptr;
    }

    MoPubAdView view;
    std::vector<bool> closes;
    int clicks = 0;
};

TEST_F(MoPubViewTest, AnInterstitialShowsItsCloseButtonOnlyOnceItHasRun) {
    view.ShowFullScreen(Ad(AdFormat::Interstitial, AdViewer::Press));
    // 30 frames are half of the ad's 60, so it is still running and a direct Close() must be
    // refused too, not only the button hidden.
    Step(30);
    EXPECT_EQ(Find("MoPubAdClose"), nullptr);
    EXPECT_FALSE(view.FullScreen()->Close());
    ASSERT_NE(Find("MoPubAdAction"), nullptr);
    // Pressing the action counts a click but must not close the ad: closes holds a single entry at
    // the end of the test.
    EXPECT_TRUE(engine::ui::TestInput::Press(*Find("MoPubAdAction")));
    EXPECT_EQ(clicks, 1);
    // 30 + 40 = 70 frames, past the ad's 60.
    Step(40);
    ASSERT_NE(Find("MoPubAdClose"), nullptr);
    // A tap on the game beneath lands on the ad.
    EXPECT_TRUE(engine::ui::TestInput::TapCenter(
        Eng(), *Find("MoPubAdClose")->Object()->GetComponent<engine::ui::RectTransform>()));
    // The closing is checked after one more frame, not straight after the tap.
    Step(1);
    EXPECT_EQ(closes, (std::vector<bool>{true}));
    EXPECT_FALSE(view.IsShowingFullScreen());
}

TEST_F(MoPubViewTest, ARewardedAdMayBeClosedEarlyAndThenDoesNotCountAsWatched) {
    FullScreenAd early = Ad(AdFormat::Rewarded, AdViewer::CloseEarly);
    // Half a second is frame 30 of 60, so the 45 frames stepped below pass the early close but not
    // the ad's own end.
    early.closeEarlyAfterSeconds = 0.5;
    view.ShowFullScreen(std::move(early));
    Step(45);
    // The second ad goes up on the same view once the first has closed. Its 120 frames are twice
    // its length, and nothing is pressed: the viewer setting alone brings about the closing.
    view.ShowFullScreen(Ad(AdFormat::Rewarded, AdViewer::Watch));
    Step(120);
    EXPECT_EQ(closes, (std::vector<bool>{false, true}));
}

TEST_F(MoPubViewTest, TheCardShrinksToFitALandscapeScreen) {
    view.ShowFullScreen(Ad(AdFormat::Rewarded, AdViewer::Press));
    Step(1);
    auto* card = Eng().FindObject("MoPubAdCard")->GetComponent<engine::ui::RectTransform>();
    // The default screen is 720 by 1280, where the card fits at full size. This is the baseline
    // for the shrinking below.
    EXPECT_FLOAT_EQ(card->LocalScale().x, 1.0f);
    Eng().GetScreen().width = 1280;
    Eng().GetScreen().height = 720;
    // The scale follows the screen's size on the next frame, so measuring before this step would
    // see the old layout.
    Step(1);
    EXPECT_LT(card->LocalScale().x, 1.0f);
    const auto rect = card->ScreenRect();
    ASSERT_TRUE(rect);
    // Screen y grows upwards, so min.y is the card's lower edge, which must be at 64 or higher. On
    // a screen 720 high that leaves at most 656 for the card.
    EXPECT_GE(rect->min.y, 48 + 16) << "clear of the progress bar";
    EXPECT_LE(rect->Max().y, 720);
}

TEST_F(MoPubViewTest, TheBannerSitsAtItsEdge) {
    view.ShowBanner(AdPosition::TopCenter, [this] { ++clicks; });
    Step(1);
    auto rect = Eng().FindObject("MoPubBanner")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect);
    // The top of the banner touches the top of the 1280 high screen, and below its width is the
    // full 720.
    EXPECT_FLOAT_EQ(rect->Max().y, 1280);
    EXPECT_FLOAT_EQ(rect->size.x, 720);
    // Shown again without hiding it first: the banner found by name must now be at the other edge.
    view.ShowBanner(AdPosition::BottomCenter, [this] { ++clicks; });
    Step(1);
    rect = Eng().FindObject("MoPubBanner")->GetComponent<engine::ui::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->min.y, 0);
    view.HideBanner();
    // The banner's object is looked up only after a frame has passed since hiding.
    Step(1);
    EXPECT_EQ(Eng().FindObject("MoPubBanner"), nullptr);
}

TEST(MoPubJournalTest, SecretsAreWrittenAsTheirHash) {
    const auto folder = std::filesystem::temp_directory_path() / "titan-mopub-journal-test";
    // The folder's name is fixed, so a journal left by an earlier run is removed before it can be
    // mistaken for this one's.
    std::filesystem::remove_all(folder);
    engine::SetDataFolder(folder);
    MoPubJournal journal;
    // Covers a single secret, a list of them, and a text with a byte that is not valid UTF-8,
    // which must not stop the entry from being written.
    journal.Call("RequestBanner", {{"adUnit", engine::Secret("unit-in-clear")},
                                   {"adUnits", std::vector<engine::Secret>{engine::Secret("other-in-clear")}},
                                   {"code", std::string("bad \xff byte")}});
    // A missing file reads as empty text. That would pass the first check below, so the two after
    // it prove that the call was really recorded.
    const std::string text = engine::Data().Read(MoPubJournal::FILE_NAME).value_or("");
    EXPECT_EQ(text.find("in-clear"), std::string::npos) << text;
    // The hash is still there, so entries for the same unit can be matched without showing the
    // unit itself.
    EXPECT_NE(text.find(engine::Secret("unit-in-clear").ToString()), std::string::npos) << text;
    EXPECT_NE(text.find("\"op\":\"RequestBanner\""), std::string::npos) << text;
    std::filesystem::remove_all(folder);
}

}  // namespace mopub_testing
