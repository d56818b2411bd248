#pragma once
// A two-button native dialog through the popup plugin (services/nativepopup). NativeDialog holds the
// texts; init() makes the object "AndroidDialogPopup" with an AndroidDialog, which hands the texts to the
// plugin and waits for its answer: the pressed button's index as text, on a later frame.
//
//   index 0  the first button: the plugin opens urlString when one is set; onDialogPopupComplete(YES)
//   index 1  the second button: onDialogPopupComplete(NO)
//   other    nothing is raised; onDialogPopupClosedWithoutAnswer tells who showed it
// The object is destroyed after any answer.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"
#include "engine/platform/MainThreadChannel.h"
#include "privacy/consent/MessageState.h"

namespace Zemra::Core::Utils::PrivacyPolicy {

struct DialogLinkText {
    std::string label;
    std::string url;
};

class NativeDialog {
public:
    NativeDialog(std::string title, std::string message)
        : title(std::move(title)), message(std::move(message)), yesButton("Yes"), noButton("No") {}
    NativeDialog(std::string title, std::string message, std::string yes, std::string no)
        : title(std::move(title)),
          message(std::move(message)),
          yesButton(std::move(yes)),
          noButton(std::move(no)) {}

    void SetUrlString(std::string url) { urlString = std::move(url); }
    // Links shown with the message; each opens its address in the system browser.
    void SetLinks(std::vector<DialogLinkText> links) { m_links = std::move(links); }
    void init() const;

    std::string title;
    std::string message;
    std::string yesButton;
    std::string noButton;
    std::string urlString;

private:
    std::vector<DialogLinkText> m_links;
};

class AndroidDialog : public engine::Behaviour, public engine::IMessageReceiver {
    TITAN_CLASS(AndroidDialog)
public:
    static constexpr const char* OBJECT_NAME = "AndroidDialogPopup";

    static inline engine::StaticEvent<MessageState> onDialogPopupComplete;
    static inline engine::StaticEvent<> onDialogPopupClosedWithoutAnswer;

    // Makes the dialog's object and asks the plugin to show it.
    static AndroidDialog* Create(const NativeDialog& dialog, const std::vector<DialogLinkText>& links);

    void OnMessage(std::string_view method, std::string_view text) override;
    // The plugin's answer, as its text arrives.
    void OnDialogPopUpCallBack(std::string_view buttonIndex);

    std::string title;
    std::string message;
    std::string yes;
    std::string no;
    std::string urlString;

private:
    bool m_answered = false;
};

}  // namespace Zemra::Core::Utils::PrivacyPolicy
