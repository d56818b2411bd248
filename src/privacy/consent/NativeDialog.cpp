/*
 * Shows a two-button dialog through the popup plugin and turns its text answer into static events.
 * NativeDialog::init creates a scene object with an AndroidDialog, which receives the plugin's
 * message, destroys its object and raises one event. Because the events are static, they do not
 * say which dialog was answered, so a listener should subscribe before init and disconnect once it
 * has its answer.
 */
#include "privacy/consent/NativeDialog.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LogText.h"
#include "services/nativepopup/PopupManager.h"

namespace Zemra::Core::Utils::PrivacyPolicy {

namespace {

// The index as the plugin's text gives it, read as a 16-bit integer: nothing when it is not one.
std::optional<int16_t> ButtonIndex(std::string_view text) {
    int16_t index = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no leading spaces and reports values beyond 16 bits as errors, and the
    // check against end rejects leftovers: "1" gives 1, while " 1", "1x", "70000" and empty text
    // give nothing.
    auto [at, error] = std::from_chars(text.data(), end, index);
    if (error != std::errc() || at != end)
        return std::nullopt;
    return index;
}

}  // namespace

void NativeDialog::init() const {
    AndroidDialog::Create(*this, m_links);
}

AndroidDialog* AndroidDialog::Create(const NativeDialog& dialog, const std::vector<DialogLinkText>& links) {
    engine::SceneObject* object = engine::Engine::Current().CreateObject(OBJECT_NAME);
    // The answer comes on a later frame, possibly after a scene change.
    engine::Engine::Current().DontDestroyOnLoad(object);
    auto* component = object->AddComponent<AndroidDialog>();
    component->title = dialog.title;
    component->message = dialog.message;
    component->yes = dialog.yesButton;
    component->no = dialog.noButton;
    component->urlString = dialog.urlString;

    // The links travel only in the request. Of the texts copied to the component, urlString is the
    // one needed again, when the answer arrives.
    services::nativepopup::DialogRequest request{
        dialog.title, dialog.message, dialog.yesButton, dialog.noButton, {}};
    for (const DialogLinkText& link : links)
        request.links.push_back({link.label, link.url});
    services::nativepopup::PopupManager::ShowDialogPopup(request);
    return component;
}

void AndroidDialog::OnMessage(std::string_view method, std::string_view text) {
    if (method == services::nativepopup::PopupManager::RECEIVER_METHOD)
        OnDialogPopUpCallBack(text);
}

void AndroidDialog::OnDialogPopUpCallBack(std::string_view buttonIndex) {
    if (m_answered)
        return;  // one answer per dialog
    // Set before any event is raised, so a repeated message cannot report a second answer.
    m_answered = true;
    const std::optional<int16_t> index = ButtonIndex(buttonIndex);
    // urlString is still read below, so the destruction must not take effect until this method has
    // returned.
    engine::Destroy(Object());
    // An empty optional equals neither 0 nor 1, so unreadable text ends in the last branch
    // together with numbers such as 2.
    if (index == 0) {
        if (!urlString.empty())
            services::nativepopup::PopupManager::OpenWebPage(urlString);
        onDialogPopupComplete.Raise(MessageState::YES);
    } else if (index == 1) {
        onDialogPopupComplete.Raise(MessageState::NO);
    } else {
        engine::log::Warning("AndroidDialog: the answer '" + engine::EscapeForLog(buttonIndex, 20) +
                             "' is no button of the dialog");
        onDialogPopupClosedWithoutAnswer.Raise();
    }
}

}  // namespace Zemra::Core::Utils::PrivacyPolicy
