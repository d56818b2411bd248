#pragma once
// Stand-in of the native popup plugin (an outside Android library): the two calls the game makes,
// "ShowDialogPopup" (title, message, first and second button) and "OpenWebPage" (one address). The
// plugin answers a dialog by sending the pressed button's index, as text, to the method
// "OnDialogPopUpCallBack" of the object "AndroidDialogPopup" through the main-thread channel, so the
// answer arrives on a later frame.
//
// Two ways to answer ("native_popup.mode"):
//   "scripted"  (headless default, or whenever "native_popup.answers_file" is set) the next answer of the
//               file (PopupAnswers.h); with none left the dialog stays open and nothing is sent
//   "window"    (windowed default) a modal dialog drawn over everything, looking like the phone's own;
//               its buttons answer, its links open in the system browser and leave it open
//
// Every call is recorded in the journal <data>/journal/native_popup.jsonl.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace services::nativepopup {

struct DialogLink {
    std::string label;
    std::string url;
};

struct DialogRequest {
    std::string title;
    std::string message;
    std::string firstButton;
    std::string secondButton;
    // Shown under the message in the window; a tap opens the address (the plugin's "OpenWebPage").
    std::vector<DialogLink> links;
};

class PopupManager {
public:
    static constexpr const char* RECEIVER_OBJECT = "AndroidDialogPopup";
    static constexpr const char* RECEIVER_METHOD = "OnDialogPopUpCallBack";
    static constexpr const char* JOURNAL = "journal/native_popup.jsonl";

    enum class Mode { Scripted, Window };

    static void ShowDialogPopup(const DialogRequest& request);
    // Opens an http(s) address through the platform's URL opener; an empty or other address is refused.
    static bool OpenWebPage(std::string_view url);

    static Mode CurrentMode();
    // Adds an answer after those of the file (tests).
    static void QueueAnswer(std::string answer);
    // Every dialog asked for since the start (or the last Reset).
    static const std::vector<DialogRequest>& Shown();
    // The window's dialogs that are still open.
    static size_t OpenWindowDialogs();
    // Forgets the answers, the dialogs shown and the mode (tests).
    static void Reset();

    // What the window's dialog does with a button: the answer goes out and the view is closed.
    static void AnswerFromWindow(int index);
};

}  // namespace services::nativepopup
