// The game's consent screen: the vendor-configuration check decides whether it shows, the game-start gate
// holds the level flow until the player accepts, and the card fits portrait and landscape screens.

#include <gtest/gtest.h>

#include "HeldReplies.h"
#include "PrivacyFixture.h"
#include "engine/core/ClassRegistry.h"
#include "engine/platform/LocalServer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registration.h"
#include "engine/ui/TestInput.h"
#include "flow/Saves.h"
#include "privacy/game/GDPRController.h"
#include "privacy/game/GDPRScreen.h"
#include "vocabulary/GameStartGate.h"

namespace privacy_testing {

using game::GameStartGate;
using game::GDPRController;
using game::GDPRScreen;
using game::Saves;

// Serves canned vendor-configuration replies from a local server, adds the controller to a scene
// and follows its decision through the screen, the saved values and the game-start gate. SetUp
// registers the UI classes and starts the server; MakeController makes the platform first, because
// the controller reads its settings and may decide already while it is being added. Tests that
// need the screen at once switch the network off. Held replies are let go before the platform is
// torn down.
class GameConsentTest : public PrivacyTest {
protected:
    void SetUp() override {
        engine::ui::RegisterUiClasses(engine::ClassRegistry::Global());
        // The fixture's constructor has just pointed the preferences at a fresh data folder; the
        // reload makes the saved cells follow it instead of keeping values from an earlier test.
        Saves::ReloadCells();
        // The handler keeps only the pointer to the body, which must outlive the server; the
        // string literals passed below do.
        auto reply = [](const char* body, int status = 200) {
            return [body, status](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, "application/json");
            };
        };
        local.server.Get("/outside", reply(R"({"is_request_in_eea_or_unknown": false, "vendors": []})"));
        local.server.Get("/inside", reply(R"({"is_request_in_eea_or_unknown":true})"));
        local.server.Get("/nomarker", reply(R"({"vendors":[]})"));
        local.server.Get("/html", reply("<html>oops</html>"));
        local.server.Get("/slow", held.Handler("{}"));
        // Started last, when all the routes are registered, so the server's threads never meet a
        // table that is still changing.
        local.Start();
    }
    void TearDown() override {
        // A handler still holding "/slow" would otherwise keep the server waiting for up to 10 s.
        held.ReleaseAll();
        PrivacyTest::TearDown();
    }

    // The controller in the scene, after its platform is made with `values` (and the screen switch off).
    GDPRController* MakeController(SettingValues values) {
        // Without this a headless run skips the screen, as a test further down checks.
        values.emplace_back("debug.privacy_screen_skip", "false");
        // Short enough to keep the "/slow" case quick, yet far below the 10 s for which that reply
        // is held.
        values.emplace_back("vendor_config.timeout", "0.3");
        UsePlatform(values);
        engine::SceneObject* o = Make("Privacy");
        return o->AddComponent<GDPRController>();
    }
    // A controller that has made no screen counts as not showing one.
    bool ScreenShown(const GDPRController& controller) const {
        const GDPRScreen* screen = controller.Screen();
        return screen && screen->Object()->ActiveInHierarchy();
    }

    testing_support::LocalServer local;
    HeldReplies held;  // after the server: lets go before it stops
};

// Only a reply that clearly says "outside" skips the screen. A missing marker, HTML, a 404, a
// timeout and a missing network all lead to asking the player.
TEST_F(GameConsentTest, TheCountryCheckDecidesWhetherTheScreenShows) {
    const struct {
        const char* name;
        std::string path;  // empty: no network
        bool screen;
    } cases[] = {
        {"outside the area", "/outside", false},
        {"inside the area", "/inside", true},
        {"no marker", "/nomarker", true},
        {"HTML", "/html", true},
        {"404", "/missing", true},
        {"slower than the timeout", "/slow", true},
        {"no network", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The preferences are emptied before the cells are reloaded; the other way round, the
        // cells would read the previous case's acceptance back in.
        engine::Prefs().DeleteAll();
        Saves::ReloadCells();
        SettingValues values;
        if (c.path.empty())
            values.emplace_back("network.reachability", "none");
        // The case without a network still gets the address that would answer "outside". If the
        // screen appears, it is the reachability that caused it and not a bad address.
        values.emplace_back("vendor_config.url", local.Url(c.path.empty() ? "/outside" : c.path));
        GDPRController* controller = MakeController(values);
        // Binding only for the case without a network: with a path given, the second operand is
        // already true.
        EXPECT_TRUE(GameStartGate::IsHeld() || !c.path.empty()) << "held from the start";
        // Either end of the decision stops the wait, so a wrong one shows up in the checks below
        // and not as a timeout here.
        EXPECT_TRUE(StepUntil([&] { return controller->GameStarted() || ScreenShown(*controller); }, 1000));

        EXPECT_EQ(ScreenShown(*controller), c.screen);
        EXPECT_EQ(Saves::Prefs().IsGDPRShown.Value(), c.screen ? 1 : 0);
        // Outside the area the acceptance is stored without the player: shown 0, accepted 1, gate
        // open. When the screen shows, it is shown 1, accepted 0, and the gate is held until the
        // press.
        EXPECT_EQ(Saves::Prefs().IsGDPRAccepted.Value(), c.screen ? 0 : 1);
        EXPECT_EQ(GameStartGate::IsHeld(), c.screen);
        if (c.screen) {
            Step();  // the card has appeared
            ASSERT_TRUE(controller->Screen()->AcceptButton());
            EXPECT_TRUE(engine::ui::TestInput::Press(*controller->Screen()->AcceptButton()));
            EXPECT_FALSE(ScreenShown(*controller));
            EXPECT_EQ(Saves::Prefs().IsGDPRAccepted.Value(), 1);
            EXPECT_TRUE(controller->GameStarted());
            EXPECT_FALSE(GameStartGate::IsHeld());
        }
        // The controller goes, and a frame passes, before the next case adds its own.
        engine::Destroy(controller->Object());
        Step();
    }
}

TEST_F(GameConsentTest, AnEarlierAcceptanceStartsTheGameAtOnceWithoutANetwork) {
    // Saved before the controller exists, as it decides while it is being added. Without this
    // value, a start with no network would show the screen.
    Saves::Prefs().IsGDPRAccepted.SetValue(1);
    GDPRController* controller = MakeController({{"network.reachability", "none"}});
    EXPECT_TRUE(controller->GameStarted()) << "in the frame the scene loads";
    EXPECT_FALSE(GameStartGate::IsHeld());
    EXPECT_FALSE(ScreenShown(*controller));
    EXPECT_EQ(Saves::Prefs().IsGDPRShown.Value(), 0);
}

TEST_F(GameConsentTest, HeadlessRunsSkipTheScreenUnlessAskedAndStoreNothing) {
    // Made without MakeController, which would switch the skipping of the screen off.
    UsePlatform({{"network.reachability", "none"}});
    auto* controller = Make("Privacy")->AddComponent<GDPRController>();
    EXPECT_TRUE(controller->GameStarted());
    EXPECT_FALSE(ScreenShown(*controller));
    // Skipping is not accepting: with 0 still stored, a later run that does show screens will ask.
    EXPECT_EQ(Saves::Prefs().IsGDPRAccepted.Value(), 0);
    EXPECT_EQ(Saves::Prefs().IsGDPRShown.Value(), 0);
}

TEST_F(GameConsentTest, ThePrivacyButtonOpensThePolicyAndTheDebugSwitchAccepts) {
    GDPRController* controller =
        MakeController({{"network.reachability", "none"},
                        {"privacy.privacy_policy_url", "https://publisher.example/pp"},
                        {"debug.privacy_accept_after_frames", "3"}});
    ASSERT_TRUE(ScreenShown(*controller));
    ASSERT_TRUE(controller->Screen()->PrivacyButton());
    engine::ui::TestInput::Press(*controller->Screen()->PrivacyButton());
    EXPECT_EQ(platform->Urls().Opened(), std::vector<std::string>{"https://publisher.example/pp"});
    EXPECT_TRUE(ScreenShown(*controller)) << "the policy does not accept";
    // The debug switch is set to 3 frames: after two the game still waits, and the third accepts.
    Step(2);
    EXPECT_FALSE(controller->GameStarted());
    Step();
    EXPECT_TRUE(controller->GameStarted());
    EXPECT_EQ(Saves::Prefs().IsGDPRAccepted.Value(), 1);
}

TEST_F(GameConsentTest, TheCardFitsPortraitAndLandscape) {
    // With no network there is no reply to wait for, so the screen exists as soon as the
    // controller does.
    GDPRController* controller = MakeController({{"network.reachability", "none"}});
    GDPRScreen* screen = controller->Screen();
    ASSERT_TRUE(screen);
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Eng().GetScreen().width = w;
        Eng().GetScreen().height = h;
        Step(30);  // past the card's pop-in
        // The buttons and the message are looked up under the card, the card under the screen. A
        // missing rectangle makes value() throw.
        auto rectOf = [&](const char* name) {
            engine::SceneObject* card = screen->Object()->FindChild("Card");
            engine::SceneObject* o = std::string(name) == "Card" ? card : card->FindChild(name);
            return o->GetComponent<engine::ui::RectTransform>()->ScreenRect().value();
        };
        const auto card = rectOf("Card");
        // The card is taken as 640 canvas units tall. If it measured 1280 pixels, the scale would
        // be 2, and the 32-unit margin below would be 64 pixels, or 63 with the pixel allowed for
        // rounding.
        const float scale = card.size.y / 640.0f;  // screen pixels per canvas unit
        EXPECT_GE(card.min.y, 32 * scale - 1);
        EXPECT_LE(card.Max().y, h - 32 * scale + 1);
        EXPECT_GE(card.min.x, 32 * scale - 1);
        EXPECT_LE(card.Max().x, w - 32 * scale + 1);
        const auto accept = rectOf("AcceptButton");
        const auto privacy = rectOf("PrivacyPolicyButton");
        const auto message = rectOf("Message");
        EXPECT_GE(accept.size.y, 100 * scale - 1);
        EXPECT_GE(privacy.size.y, 100 * scale - 1);
        // y grows upwards, so the gap runs from the top of the accept button to the bottom of the
        // privacy button.
        EXPECT_GE(privacy.min.y - accept.Max().y, 16 * scale) << "the buttons stand apart";
        EXPECT_LE(privacy.Max().y, message.min.y + 1) << "the message clears the buttons";
        EXPECT_LT(accept.Max().y, privacy.min.y) << "the primary action is the lower one";
    }
}

}  // namespace privacy_testing
