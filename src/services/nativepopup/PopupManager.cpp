/*
 * Handles each popup request by storing it in one process-wide State, writing it to a journal and
 * then answering it from a script or opening a dialog view. Scripted answers are taken from the
 * answers file first, which is read on first need, and from the test queue once those run out. An
 * answer, scripted or from a button, leaves through SendAnswer, which journals it and hands it to
 * the platform's channel; a scripted dismissal stops before that. State has no lock, so its
 * callers must stay on one thread.
 */
#include "services/nativepopup/PopupManager.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogText.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "services/common/ServiceJournal.h"
#include "services/common/StandIn.h"
#include "services/nativepopup/DialogView.h"
#include "services/nativepopup/PopupAnswers.h"

namespace services::nativepopup {

namespace {

constexpr size_t MAX_ANSWERS_FILE_BYTES = 64u << 10;

struct State {
    bool answersRead = false;
    std::deque<std::string> answers;
    std::deque<std::string> queued;  // added by tests, after the file's
    std::vector<DialogRequest> shown;
    // Oldest first, so the newest dialog is at the back. An entry can outlive its object and then
    // tests false, so test it before using Get().
    std::vector<engine::Handle<engine::SceneObject>> views;
};

State& GetState() {
    static State state;
    return state;
}

ServiceJournal& Journal() {
    static ServiceJournal journal("native_popup");
    return journal;
}

void ReadAnswersFile(State& state) {
    if (state.answersRead)
        return;
    // Set before any step that can fail: an unset path, an unreadable file or a parse error is not
    // tried and logged again for each dialog. Reset clears the flag.
    state.answersRead = true;
    const std::string path = StandInSettings().GetString("native_popup.answers_file");
    if (path.empty())
        return;
    std::string error;
    auto read = engine::ReadWholeFile(path, &error, MAX_ANSWERS_FILE_BYTES);
    if (!read) {
        engine::log::Error("Native popup: cannot read the answers file " + path +
                           (error.empty() ? std::string() : " (" + error + ")") + "; no scripted answers");
        return;
    }
    const std::string& text = *read;
    PopupAnswersParse parsed = ParsePopupAnswers(text);
    if (!parsed.answers) {
        engine::log::Error("Native popup: " + path + ": " + parsed.error);
        return;
    }
    state.answers = std::move(*parsed.answers);
}

// The plugin's answer: the pressed button's index as text, delivered to the receiver on a later frame.
void SendAnswer(const std::string& answer) {
    // Journaled before the platform is looked up, so an entry shows that an answer was chosen, not
    // that it was delivered.
    Journal().Record("OnDialogPopUpCallBack", {{"answer", answer}});
    engine::Platform* platform = engine::Platform::TryCurrent();
    if (!platform) {
        engine::log::Error("Native popup: no platform to answer through");
        return;
    }
    platform->Channel().SendMessage(PopupManager::RECEIVER_OBJECT, PopupManager::RECEIVER_METHOD, answer);
}

void AnswerScripted(State& state) {
    ReadAnswersFile(state);
    // A reference, so that the pop below consumes from the right queue. With "1" in the file and
    // "0" queued, the first dialog gets "1", the second "0", and a third finds nothing.
    std::deque<std::string>& source = !state.answers.empty() ? state.answers : state.queued;
    if (source.empty()) {
        engine::log::Warning("Native popup: no scripted answer left; the dialog stays open");
        return;
    }
    std::string answer = std::move(source.front());
    source.pop_front();
    // A dismissal uses up its entry like any other answer, so the next dialog moves on to the one
    // after it.
    if (answer == DISMISS_ANSWER) {
        engine::log::Info("Native popup: the dialog was dismissed");
        Journal().Record("Dismissed");
        return;
    }
    SendAnswer(answer);
}

}  // namespace

// A known mode in the settings wins over everything else, even over an answers file. An unknown
// one is logged and then treated as unset, so the answers file and after it the engine decide.
PopupManager::Mode PopupManager::CurrentMode() {
    const engine::Settings& settings = StandInSettings();
    const std::string mode = settings.GetString("native_popup.mode");
    if (mode == "scripted")
        return Mode::Scripted;
    if (mode == "window")
        return Mode::Window;
    if (!mode.empty())
        engine::log::Warning("Native popup: unknown mode '" + engine::EscapeForLog(mode, 20) + "'");
    if (!settings.GetString("native_popup.answers_file").empty())
        return Mode::Scripted;
    const engine::Engine* engine = engine::Engine::TryCurrent();
    return engine && !engine->Headless() ? Mode::Window : Mode::Scripted;
}

void PopupManager::ShowDialogPopup(const DialogRequest& request) {
    State& state = GetState();
    // Stored before the mode is chosen, so Shown() also holds dialogs that are dismissed or stay
    // open.
    state.shown.push_back(request);
    nlohmann::ordered_json links = nlohmann::ordered_json::array();
    for (const DialogLink& link : request.links)
        links.push_back({{"label", link.label}, {"url", link.url}});
    Journal().Record("ShowDialogPopup", {{"title", request.title},
                                         {"message", request.message},
                                         {"first", request.firstButton},
                                         {"second", request.secondButton},
                                         {"links", links}});
    engine::log::Info("Native popup: ShowDialogPopup '" + engine::EscapeForLog(request.title, 60) + "'");
    // The view is a scene object, so a window mode set without a current engine is answered from
    // the script too.
    if (CurrentMode() == Mode::Scripted || !engine::Engine::TryCurrent()) {
        AnswerScripted(state);
        return;
    }
    // Only the button callback ends the dialog; the link callback ignores the result of
    // OpenWebPage and leaves the view in place.
    engine::SceneObject* view = DialogView::Open(
        request, [](int index) { AnswerFromWindow(index); },
        [](const std::string& url) { OpenWebPage(url); });
    state.views.emplace_back(view);
}

void PopupManager::AnswerFromWindow(int index) {
    State& state = GetState();
    // One answer per dialog: the newest open one is the one on top, and it closes now.
    while (!state.views.empty() && !state.views.back())
        state.views.pop_back();
    // With no live view left there is no dialog to answer, so a late button call sends nothing.
    if (state.views.empty())
        return;
    engine::SceneObject* view = state.views.back().Get();
    // Taken off the list before the answer goes out, so OpenWindowDialogs no longer counts it when
    // SendAnswer runs.
    state.views.pop_back();
    view->SetActive(false);
    engine::Destroy(view);
    SendAnswer(std::to_string(index));
}

bool PopupManager::OpenWebPage(std::string_view url) {
    // Comes before the checks, so a refused empty address is in the journal as well.
    Journal().Record("OpenWebPage", {{"url", std::string(url)}});
    if (url.empty()) {
        engine::log::Warning("Native popup: OpenWebPage without an address; nothing is opened");
        return false;
    }
    engine::Platform* platform = engine::Platform::TryCurrent();
    if (!platform) {
        engine::log::Error("Native popup: no platform to open an address with");
        return false;
    }
    return platform->Urls().Open(url);
}

void PopupManager::QueueAnswer(std::string answer) {
    GetState().queued.push_back(std::move(answer));
}

const std::vector<DialogRequest>& PopupManager::Shown() {
    return GetState().shown;
}

size_t PopupManager::OpenWindowDialogs() {
    size_t open = 0;
    // Entries whose object is gone may still be in the list, because only AnswerFromWindow removes
    // them; they count as 0 here.
    for (const auto& view : GetState().views)
        open += view ? 1 : 0;
    return open;
}

void PopupManager::Reset() {
    // Replacing the whole State also clears answersRead, so the next scripted dialog reads the
    // file afresh. A reference obtained from Shown() now sees an empty list.
    GetState() = State{};
}

}  // namespace services::nativepopup
