// Who is asked for consent at start-up, and what each answer of the dialog does: one table of cases run
// through the consent waiter with the popup plugin's scripted answers.

#include <gtest/gtest.h>

#include <regex>

#include "PrivacyFixture.h"
#include "privacy/consent/GdprSimpleInstaller.h"
#include "privacy/consent/GdprSimpleWaiter.h"
#include "privacy/consent/NativeDialog.h"
#include "privacy/consent/PrivacyPolicyManager.h"
#include "privacy/geo/IpApiService.h"

namespace privacy_testing {

using services::nativepopup::PopupManager;
using Zemra::Core::Utils::PrivacyPolicy::ConsentAnswer;
using Zemra::Core::Utils::PrivacyPolicy::GdprSimpleInstaller;
using Zemra::Core::Utils::PrivacyPolicy::GdprSimpleWaiter;
using Zemra::Core::Utils::PrivacyPolicy::IConsentAnswer;
using Zemra::Core::Utils::PrivacyPolicy::PrivacyPolicyManager;
using Zemra::Modules::IpApi::GeoData;
using Zemra::Modules::IpApi::IpApiService;

// Runs the consent flow for a given location, network state and stored acceptance, with the
// popup's answers queued in advance. A ConsentCase carries both the inputs and the expected
// results; Run turns the inputs into a platform, a container and a waiter, and the tests then
// compare the dialogs shown, the addresses opened, the stored flag and the events sent. Settings,
// the earlier acceptance and the answers must all be in place before the waiter runs. The last two
// tests call the manager directly, without a waiter.
constexpr const char* kTermsUrl = "https://publisher.example/terms";
constexpr const char* kPrivacyUrl = "https://publisher.example/privacy";

// Marks the location as known. A plain GeoData{} in the table stands for the opposite, a lookup
// that brought no answer.
GeoData Geo(const char* country, const char* dialogType = "gdpr") {
    GeoData geo;
    geo.IsInited = true;
    geo.Country = country;
    geo.DialogType = dialogType;
    return geo;
}

// The table fills these fields by position, so their order must match every row. A row may stop
// early, and the remaining fields then keep the defaults given here.
struct ConsentCase {
    const char* name;
    GeoData geo;
    bool online = true;
    bool acceptedBefore = false;
    // Handed to the dialogs one by one: "0" is the accept button and "1" the terms button. Once
    // the queue is empty, the next dialog stays open unanswered.
    std::vector<std::string> answers;
    // What follows.
    size_t dialogs = 0;
    // False means the waiter was still waiting when Run's frame limit ended it, as with a dialog
    // left open.
    bool completes = true;
    // The flag's state after the run, whoever set it: a case accepted beforehand expects true
    // although no dialog appears.
    bool stored = false;
    size_t termsPresses = 0;
    ConsentAnswer answer = ConsentAnswer::NotRequired;
};

class ConsentTest : public PrivacyTest {
protected:
    struct Outcome {
        bool completed = false;
        std::shared_ptr<PrivacyPolicyManager> manager;
        std::shared_ptr<IConsentAnswer> consent;
    };

    // Plays one start-up: settings, preferences and answers first, then the bindings, then the
    // waiter. Only the inputs of the case are read here; the expectations are left to the caller.
    Outcome Run(const ConsentCase& c) {
        UsePlatform({{"network.reachability", c.online ? "wifi" : "none"},
                     {"privacy.terms_url", kTermsUrl},
                     {"privacy.privacy_policy_url", kPrivacyUrl}});
        if (c.acceptedBefore)
            engine::Prefs().SetInt(PrivacyPolicyManager::GDPR_ACCEPTED_KEY, 1);
        for (const auto& answer : c.answers)
            PopupManager::QueueAnswer(answer);
        auto geoService = std::make_shared<IpApiService>();
        // The location is put in directly, so no lookup and no server are involved in these cases.
        geoService->SetGeoData(c.geo);
        engine::di::Container& scope = NewScope();
        scope.Bind<IpApiService>().FromInstance(geoService);
        GdprSimpleInstaller installer;
        installer.InstallBindings(scope);
        auto waiter =
            std::dynamic_pointer_cast<GdprSimpleWaiter>(scope.ResolveAll<Zemra::Core::IWaiter>().at(0));
        // The geo lookup's waiter has order -100 in its own test; the two numbers fix how the
        // lookup and the consent that reads its result stand to each other.
        EXPECT_EQ(waiter->Order(), -70);
        Outcome outcome;
        outcome.manager = scope.Resolve<PrivacyPolicyManager>();
        outcome.consent = scope.Resolve<IConsentAnswer>();
        // A pending dialog would otherwise use up the default 3000 frames. With 30, such a case
        // ends quickly with completed = false.
        outcome.completed = RunWaiter(*waiter, 30);
        return outcome;
    }
};

TEST_F(ConsentTest, WhoIsAskedAndWhatTheAnswersDo) {
    // Country decides for the EU and the United Kingdom, the "ccpa" dialog type for California;
    // Switzerland is not asked although its type is "gdpr". With no location, an online start asks
    // nobody and an offline one asks. In "answered 1 twice" the first two dialogs each open the
    // terms and come back, and the third finds no answer left: 3 dialogs, 2 presses, Pending. The
    // index 7 matches no button, so the dialog returns once and then waits: 2 dialogs, no press.
    const ConsentCase cases[] = {
        {"an EU country", Geo("DE"), true, false, {"0"}, 1, true, true, 0, ConsentAnswer::Accepted},
        {"the United Kingdom", Geo("GB"), true, false, {"0"}, 1, true, true, 0, ConsentAnswer::Accepted},
        {"California", Geo("US", "ccpa"), true, false, {"0"}, 1, true, true, 0, ConsentAnswer::Accepted},
        {"China", Geo("CN"), true, false, {"0"}, 0, true, false, 0, ConsentAnswer::NotRequired},
        {"Switzerland", Geo("CH"), true, false, {"0"}, 0, true, false, 0, ConsentAnswer::NotRequired},
        {"elsewhere", Geo("BR"), true, false, {"0"}, 0, true, false, 0, ConsentAnswer::NotRequired},
        {"an unknown location, online",
         GeoData{},
         true,
         false,
         {"0"},
         0,
         true,
         false,
         0,
         ConsentAnswer::NotRequired},
        {"offline", GeoData{}, false, false, {"0"}, 1, true, true, 0, ConsentAnswer::Accepted},
        {"offline after a previous acceptance",
         GeoData{},
         false,
         true,
         {},
         0,
         true,
         true,
         0,
         ConsentAnswer::Accepted},
        {"an EU country after a previous acceptance",
         Geo("FR"),
         true,
         true,
         {},
         0,
         true,
         true,
         0,
         ConsentAnswer::Accepted},
        {"answered 1, then 0", Geo("DE"), true, false, {"1", "0"}, 2, true, true, 1, ConsentAnswer::Accepted},
        {"answered 1 twice", Geo("DE"), true, false, {"1", "1"}, 3, false, false, 2, ConsentAnswer::Pending},
        {"a bad answer, then 0",
         Geo("DE"),
         true,
         false,
         {"x", "0"},
         2,
         true,
         true,
         0,
         ConsentAnswer::Accepted},
        {"an index beyond the buttons",
         Geo("DE"),
         true,
         false,
         {"7"},
         2,
         false,
         false,
         0,
         ConsentAnswer::Pending},
        {"dismissed", Geo("DE"), true, false, {"dismiss"}, 1, false, false, 0, ConsentAnswer::Pending},
    };
    for (const ConsentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing of the case before: its dialog left open, its manager.
        while (engine::SceneObject* left =
                   Eng().FindObject(Zemra::Core::Utils::PrivacyPolicy::AndroidDialog::OBJECT_NAME)) {
            // The step after Destroy gives the engine a frame to remove the object before
            // FindObject looks again, so the loop ends when no dialog of that name is left.
            left->SetActive(false);
            engine::Destroy(left);
            Step();
        }
        // The outcome of the previous pass has already gone out of scope, so the containers are
        // dropped here with whatever they still own, and Run starts with a new one.
        scopes.clear();
        engine::Prefs().DeleteAll();
        PopupManager::Reset();
        analytics->sent.clear();
        platform.reset();

        const Outcome outcome = Run(c);
        EXPECT_EQ(PopupManager::Shown().size(), c.dialogs);
        EXPECT_EQ(outcome.completed, c.completes);
        // The key is spelled out here, while Run writes it through the constant. Renaming the
        // constant's text therefore fails the test, as it would lose the acceptances players have
        // already stored.
        EXPECT_EQ(engine::Prefs().GetInt("IsGdprAccepted", 0) == 1, c.stored);
        EXPECT_EQ(outcome.manager->Answer(), c.answer);
        // The manager's pointer converts to its interface for this comparison, so it tests for one
        // and the same object, not for two with equal answers.
        EXPECT_EQ(outcome.consent.get(), outcome.manager.get()) << "the same manager for the ads";
        // The show event once per run however often the dialog came back; terms once per press.
        EXPECT_EQ(analytics->Count("gdpr_popup_show"), c.dialogs > 0 ? 1u : 0u);
        EXPECT_EQ(analytics->Count("gdpr_popup_terms"), c.termsPresses);
        // Acceptance is reported only in the run where it happens. The "FR" row has stored = true
        // but was accepted before, so it expects 0 events.
        EXPECT_EQ(analytics->Count("gdpr_popup_accept"), c.stored && !c.acceptedBefore ? 1u : 0u);
        // One copy of the terms address for each press, so 2 presses expect it twice and 0 presses
        // expect that nothing at all was opened.
        std::vector<std::string> terms(c.termsPresses, kTermsUrl);
        EXPECT_EQ(platform->Urls().Opened(), terms);
        // Limited to the completed cases, because a waiter that is still pending has to stay
        // subscribed to hear the answer.
        if (c.completes)
            EXPECT_FALSE(outcome.manager->GdprPopupClosedEvent.HasListeners()) << "the waiter unsubscribed";
    }
}

TEST_F(ConsentTest, TheDialogsTextsLinksAndEvents) {
    ConsentCase c{"an EU country", Geo("DE"), true, false, {"0"}};
    Run(c);
    // Must be fatal, since front() on an empty list is undefined.
    ASSERT_EQ(PopupManager::Shown().size(), 1u);
    const auto& shown = PopupManager::Shown().front();
    EXPECT_EQ(shown.title, "Information");
    EXPECT_EQ(shown.message, "By pressing Accept you confirm that you agree with Terms of Use.");
    EXPECT_EQ(shown.firstButton, "Accept");
    EXPECT_EQ(shown.secondButton, "Terms of Use");
    ASSERT_EQ(shown.links.size(), 2u);
    EXPECT_EQ(shown.links[0].url, kTermsUrl);
    EXPECT_EQ(shown.links[1].url, kPrivacyUrl);

    ASSERT_EQ(analytics->sent.size(), 2u);
    for (const SentEvent& e : analytics->sent) {
        EXPECT_FALSE(e.trackDefaultParams) << e.name;
        ASSERT_EQ(e.params.size(), 1u);
        EXPECT_EQ(e.params[0].first, "date_time");
        // The text comes from the clock, so only its shape is checked; "2021-03-04 17:05:09
        // +03:00" would match.
        EXPECT_TRUE(std::regex_match(e.params[0].second,
                                     std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d\d:\d\d)")))
            << e.params[0].second;
    }
    EXPECT_EQ(analytics->sent[0].name, "gdpr_popup_show");
    EXPECT_EQ(analytics->sent[1].name, "gdpr_popup_accept");
}

TEST_F(ConsentTest, TheLinksDialogOpensTheTermsForTheFirstButtonAndPrivacyForTheSecond) {
    UsePlatform({{"privacy.terms_url", kTermsUrl}, {"privacy.privacy_policy_url", kPrivacyUrl}});
    PrivacyPolicyManager manager;
    PopupManager::QueueAnswer("0");
    PopupManager::QueueAnswer("1");
    manager.ShowLinksTermsAndPrivacy();
    // Two frames let the first dialog take its queued answer before the second one is shown, so
    // "0" and "1" each go to a dialog of their own.
    Step(2);
    manager.ShowLinksTermsAndPrivacy();
    Step(2);
    EXPECT_EQ(platform->Urls().Opened(), (std::vector<std::string>{kTermsUrl, kPrivacyUrl}));
    // In the consent dialog the answer "0" accepts; here the same index only opens a link and must
    // leave the flag unset.
    EXPECT_FALSE(manager.IsGdprAccepted());
}

TEST_F(ConsentTest, AnEmptyAddressIsNeverOpened) {
    // No settings are given, so the terms address is empty when the answer "1" presses its button.
    UsePlatform();
    PrivacyPolicyManager manager;
    PopupManager::QueueAnswer("1");
    manager.TryShowGdprPopup("DE", true);
    Step(2);
    EXPECT_TRUE(platform->Urls().Opened().empty());
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "nothing is opened"));
    EXPECT_EQ(PopupManager::Shown().size(), 2u) << "the dialog came back";
}

}  // namespace privacy_testing
