// The popup plugin's stand-in: answers from a file or drawn buttons, delivered to "AndroidDialogPopup"
// on a later frame; links open through the URL opener; every call goes to the journal.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/ClassRegistry.h"
#include "engine/platform/Files.h"
#include "engine/platform/MainThreadChannel.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Registration.h"
#include "engine/ui/TestInput.h"
#include "services/StandInFixture.h"
#include "services/nativepopup/DialogView.h"
#include "services/nativepopup/PopupAnswers.h"
#include "services/nativepopup/PopupManager.h"

namespace popup_testing {

using services::nativepopup::DialogRequest;
using services::nativepopup::DialogView;
using services::nativepopup::ParsePopupAnswers;
using services::nativepopup::PopupManager;

// Stands for the game's dialog object: records what the plugin sent it.
class Receiver : public engine::Behaviour, public engine::IMessageReceiver {
    TITAN_CLASS(Receiver)
public:
    std::vector<std::string> answers;
    void OnMessage(std::string_view method, std::string_view text) override {
        // Checked for each message, so a test that only compares answers also proves the method
        // name.
        EXPECT_EQ(method, PopupManager::RECEIVER_METHOD);
        answers.emplace_back(text);
    }
};

TEST(PopupAnswers, AFlatListOfNumbersOrTexts) {
    // Numbers and texts both end up as text: 0 becomes "0". An unknown word such as "x" is let
    // through here, so the parser does not judge what an answer means.
    const auto ok = ParsePopupAnswers(R"([0, "1", "dismiss", "x"])");
    ASSERT_TRUE(ok.answers) << ok.error;
    EXPECT_EQ(*ok.answers, (std::deque<std::string>{"0", "1", "dismiss", "x"}));
    // Near misses: no list at all, a nested list, a fraction, other JSON types, a list that is
    // never closed, and a text far longer than the accepted ones. Each must give an error text as
    // well as no answers.
    for (const char* bad : {"", "0", "{}", "[[0]]", "[1.5]", "[null]", "[true]", R"(["0")",
                            "[\"0000000000000000000000000000000000000000000000000000000000000000000\"]"}) {
        const auto parsed = ParsePopupAnswers(bad);
        EXPECT_FALSE(parsed.answers) << bad;
        EXPECT_FALSE(parsed.error.empty()) << bad;
    }
    EXPECT_TRUE(ParsePopupAnswers(R"(["[[[", "]"])").answers) << "brackets in texts are text";
    // Nesting this deep could exhaust the stack of a parser that recurses at each bracket, so it
    // has to be turned down without a crash.
    EXPECT_FALSE(ParsePopupAnswers(std::string(100000, '[')).answers);
}

class PopupManagerTest : public services_testing::StandInTest {
protected:
    // The dialog is made of UI components, so their classes are registered first. The manager's
    // state is static and is cleared here and again after teardown, or dialogs and answers would
    // carry over between tests.
    PopupManagerTest() {
        engine::ui::RegisterUiClasses(engine::ClassRegistry::Global());
        PopupManager::Reset();
    }
    void TearDown() override {
        StandInTest::TearDown();
        PopupManager::Reset();
    }
    // Hides the base version rather than overriding it, and adds the object the plugin sends to.
    // The receiver must carry exactly that name, because messages find it by name.
    void UsePlatform(const std::vector<std::pair<std::string, std::string>>& values) {
        StandInTest::UsePlatform(values);
        receiver = Make(PopupManager::RECEIVER_OBJECT)->AddComponent<Receiver>();
    }
    // Reads the file afresh on each call. A missing file gives an empty list, so callers check for
    // that before using front().
    std::vector<std::string> Journal() {
        std::vector<std::string> lines;
        std::ifstream in(data.Path() / PopupManager::JOURNAL);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static DialogRequest Request() {
        return {"Information",
                "Read this.",
                "Accept",
                "Terms of Use",
                {{"Terms", "https://publisher.example/t"}}};
    }

    // Not owned here: the component belongs to its scene object. It stays null until UsePlatform()
    // has run.
    Receiver* receiver = nullptr;
};

TEST_F(PopupManagerTest, ScriptedAnswersComeFromTheFileOnALaterFrame) {
    const auto file = data / "answers.json";
    // Mixes texts and a number on purpose, since both forms are allowed in the file.
    std::ofstream(file) << R"(["1", "dismiss", 0])";
    UsePlatform({{"native_popup.answers_file", file.string()}});
    EXPECT_EQ(PopupManager::CurrentMode(), PopupManager::Mode::Scripted);
    PopupManager::ShowDialogPopup(Request());
    EXPECT_TRUE(receiver->answers.empty()) << "never inside the call";
    Step();
    EXPECT_EQ(receiver->answers, std::vector<std::string>{"1"});
    PopupManager::ShowDialogPopup(Request());  // dismissed: nothing is sent
    // Two dialogs in one frame take one answer each, in order: the first uses up "dismiss", the
    // second gets 0. Only "0" is therefore added to the "1" received before.
    PopupManager::ShowDialogPopup(Request());
    Step();
    EXPECT_EQ(receiver->answers, (std::vector<std::string>{"1", "0"}));
    PopupManager::ShowDialogPopup(Request());  // none left: the dialog stays open
    Step(3);
    EXPECT_EQ(receiver->answers.size(), 2u);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "no scripted answer left"));
    // Counts each dialog asked for: the answered ones, the dismissed one and the one still open.
    EXPECT_EQ(PopupManager::Shown().size(), 4u);
    const auto journal = Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_NE(journal.front().find("\"op\":\"ShowDialogPopup\""), std::string::npos) << journal.front();
}

TEST_F(PopupManagerTest, ABrokenAnswersFileIsAnErrorAndNoAnswer) {
    const auto file = data / "answers.json";
    // The 0 could be read before the text breaks off, but a file that does not parse as a whole
    // gives no answers, not even its good start.
    std::ofstream(file) << "[0,";
    UsePlatform({{"native_popup.answers_file", file.string()}});
    PopupManager::ShowDialogPopup(Request());
    Step(2);
    EXPECT_TRUE(receiver->answers.empty());
    // The log has to name the file, so whoever wrote it can find it.
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "answers.json"));
}

TEST_F(PopupManagerTest, TheWindowsDialogAnswersByItsButtonsAndOpensItsLinks) {
    UsePlatform({{"native_popup.mode", "window"}});
    PopupManager::ShowDialogPopup(Request());
    // In window mode the dialog is up as soon as the call returns; only its answer waits for a
    // frame.
    EXPECT_EQ(PopupManager::OpenWindowDialogs(), 1u);
    engine::SceneObject* view = Eng().FindObject(DialogView::OBJECT_NAME);
    ASSERT_TRUE(view);
    auto buttons = view->GetComponentsInChildren<engine::ui::Button>();
    ASSERT_EQ(buttons.size(), 3u);  // the link, then the two buttons

    // The link opens its page and leaves the dialog up.
    engine::ui::TestInput::Press(*buttons[0]);
    EXPECT_EQ(platform->Urls().Opened(), std::vector<std::string>{"https://publisher.example/t"});
    EXPECT_EQ(PopupManager::OpenWindowDialogs(), 1u);

    // A tap on the backdrop does nothing; the first button answers 0 and closes.
    engine::ui::TestInput::Tap(Eng(), {5, 5});
    EXPECT_TRUE(receiver->answers.empty());
    engine::SceneObject* first = view->FindChild("Card")->FindChild("FirstButton");
    // A tap goes through the screen position, unlike Press(), so this also proves that nothing
    // lies over the button.
    ASSERT_TRUE(engine::ui::TestInput::TapCenter(Eng(), *first->GetComponent<engine::ui::RectTransform>()));
    // Leaves frames for both the answer to arrive and the dialog's object to go away.
    Step(2);
    EXPECT_EQ(receiver->answers, std::vector<std::string>{"0"});
    EXPECT_EQ(PopupManager::OpenWindowDialogs(), 0u);
    EXPECT_FALSE(Eng().FindObject(DialogView::OBJECT_NAME));
}

TEST_F(PopupManagerTest, OpenWebPageRefusesEmptyAndNonWebAddresses) {
    UsePlatform({});
    EXPECT_FALSE(PopupManager::OpenWebPage(""));
    EXPECT_FALSE(PopupManager::OpenWebPage("file:///etc/passwd"));
    EXPECT_TRUE(PopupManager::OpenWebPage("https://publisher.example/"));
    // The refused addresses must not reach the opener either, so the list holds just the last one.
    EXPECT_EQ(platform->Urls().Opened(), std::vector<std::string>{"https://publisher.example/"});
}

TEST_F(PopupManagerTest, TheDialogFitsPortraitAndLandscapeWithLongLabels) {
    UsePlatform({{"native_popup.mode", "window"}});
    const DialogRequest english = Request();
    // Longer labels, letters outside ASCII and a second link make this the harder case for the
    // layout.
    const DialogRequest german{"Hinweis",
                               "Mit »Akzeptieren« bestätigst du, dass du den Nutzungsbedingungen zustimmst.",
                               "Akzeptieren",
                               "Nutzungsbedingungen",
                               {{"Nutzungsbedingungen", "https://publisher.example/t"},
                                {"Datenschutzerklärung", "https://publisher.example/p"}}};
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}}) {
        for (const DialogRequest* request : {&english, &german}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", " + request->title);
            Eng().GetScreen().width = w;
            Eng().GetScreen().height = h;
            // Opened directly, without the manager, because only the layout is measured. The
            // callbacks do nothing.
            engine::SceneObject* view = DialogView::Open(
                *request, [](int) {}, [](const std::string&) {});
            // The rectangles are measured after a frame, so that the layout has had time to follow
            // the new screen size.
            Step();
            engine::SceneObject* card = view->FindChild("Card");
            auto rect = [](engine::SceneObject* o) {
                return o->GetComponent<engine::ui::RectTransform>()->ScreenRect().value();
            };
            const auto cardRect = rect(card);
            // The card keeps at least 31 units from each edge: on a screen 720 wide it must lie
            // between x = 31 and x = 689.
            EXPECT_GE(cardRect.min.y, 31);
            EXPECT_LE(cardRect.Max().y, h - 31);
            EXPECT_GE(cardRect.min.x, 31);
            EXPECT_LE(cardRect.Max().x, w - 31);
            // Every touch target at least 100 high, none overlapping another.
            std::vector<engine::ui::Rect> targets;
            for (auto* button : card->GetComponentsInChildren<engine::ui::Button>())
                targets.push_back(rect(button->Object()));
            // Two answer buttons plus one for each link, so 3 for the English request and 4 for
            // the German one. Without this a missing button would pass the checks below unnoticed.
            ASSERT_EQ(targets.size(), 2 + request->links.size());
            for (size_t i = 0; i < targets.size(); ++i) {
                EXPECT_GE(targets[i].size.y, 99);
                for (size_t j = i + 1; j < targets.size(); ++j) {
                    // Two rectangles are apart when one ends before the other begins on either
                    // axis. Half a unit of slack lets neighbours share an edge despite rounding:
                    // an end at 200.3 against a start at 200 still counts as apart.
                    const bool apart = targets[i].Max().x <= targets[j].min.x + 0.5f ||
                                       targets[j].Max().x <= targets[i].min.x + 0.5f ||
                                       targets[i].Max().y <= targets[j].min.y + 0.5f ||
                                       targets[j].Max().y <= targets[i].min.y + 0.5f;
                    EXPECT_TRUE(apart) << i << " and " << j;
                }
            }
            // Taken down, with a frame for it to take effect, before the next round opens another
            // dialog under the same name.
            view->SetActive(false);
            engine::Destroy(view);
            Step();
        }
    }
}

TEST(WrapText, BreaksAtSpacesKeepsLongWordsAndCountsCharacters) {
    using services::nativepopup::WrapText;
    // "one two" is 7 characters and adding " three" would make 13, over the limit of 9. "three
    // four" is 10, so it breaks as well.
    EXPECT_EQ(WrapText("one two three four", 9), "one two\nthree\nfour");
    // The first word has 12 letters against a width of 5: it runs over the limit rather than being
    // cut.
    EXPECT_EQ(WrapText("abcdefghijkl xy", 5), "abcdefghijkl\nxy");
    // A line break already in the text stays where it is.
    EXPECT_EQ(WrapText("a\nb c", 10), "a\nb c");
    // The first word is exactly 9 characters, though 12 bytes in UTF-8, so it fills the line and
    // the next word moves down.
    EXPECT_EQ(WrapText("Übergröße für", 9), "Übergröße\nfür") << "characters, not bytes";
}

}  // namespace popup_testing
