/*
 * Fills the popups from their data records and turns button presses or elapsed time into a request
 * to hide. In the two button popups, OnCreate stores the authored labels and subscribes to the
 * clicks, Initialize writes the texts, and a press runs the button's action and then calls
 * InvokeHidePanel. The notification has no button: a routine started by Initialize counts frame
 * time and makes the same request. Each override passes the record to the base class first and
 * reads it back through Data().
 */
#include "framework/ui/popups/Popups.h"

#include "engine/core/Time.h"
#include "framework/core/context/ProjectContext.h"
#include "framework/ui/panels/CoreUIConfig.h"

namespace Meta::UI::MessageBoards {

std::string ButtonTypeName(UiMessageBoardButtonType type) {
    // None gives an empty string, which Label takes as the sign to use the authored text.
    return type == UiMessageBoardButtonType::None ? std::string() : std::string(engine::EnumName(type));
}

namespace {
void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get())
        t->SetText(value);
}
std::string TextOf(const engine::Handle<engine::ui::Text>& text) {
    const engine::ui::Text* t = text.Get();
    return t ? t->GetText() : std::string();
}
// A button of type Ok is labelled "Ok"; one of type None gets the fallback.
std::string Label(const UiMessageBoardButton& button, const std::string& fallback) {
    const std::string name = ButtonTypeName(button.Type);
    return name.empty() ? fallback : name;
}
}  // namespace

NotificationPopupPanelData::NotificationPopupPanelData(std::string message) : Message(std::move(message)) {
    // The setting is read once, here, so a later change to it does not affect a record already
    // made. If the context or the config is missing, the member's default stands.
    if (auto* context = Zemra::Core::ProjectContext::TryCurrent())
        if (auto config = context->Container().TryResolve<Zemra::Core::UI::CoreUIConfig>())
            m_lifeTime = config->NotificationLifeTimeSeconds;
}

// ---- confirmation ----

void ConfirmPopupPanel::OnCreate() {
    // Must be read before Show first overwrites the label. Otherwise a later record with a None
    // button would get the previous record's label as its default.
    m_buttonDefaultName = TextOf(m_buttonName);
    if (engine::ui::Button* button = m_button.Get())
        m_click = button->OnClick.Subscribe([this] { OnClick(); });
}

void ConfirmPopupPanel::Initialize(Zemra::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::Initialize(std::move(data));
    Show();
}

void ConfirmPopupPanel::UpdatePanel(Zemra::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    Show();
}

void ConfirmPopupPanel::Show() {
    if (!Data())
        return;
    SetText(m_message, Data()->Message);
    SetText(m_buttonName, Label(Data()->Button, m_buttonDefaultName));
}

void ConfirmPopupPanel::OnClick() {
    if (!IsShown())
        return;
    if (Data() && Data()->Button.Action)
        Data()->Button.Action();
    // The hide is requested even when there is no data or no action, so the button still closes
    // the popup. It comes after the action, which therefore runs while the popup is still shown.
    InvokeHidePanel();
}

// ---- dialogue ----

void DialoguePopupPanel::OnCreate() {
    m_confirmButtonDefaultName = TextOf(m_confirmButtonName);
    m_declineButtonDefaultName = TextOf(m_declineButtonName);
    if (engine::ui::Button* button = m_confirmButton.Get())
        m_confirmClick = button->OnClick.Subscribe([this] { OnConfirmButtonClick(); });
    if (engine::ui::Button* button = m_declineButton.Get())
        m_declineClick = button->OnClick.Subscribe([this] { OnDeclineButtonClick(); });
}

void DialoguePopupPanel::Initialize(Zemra::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::Initialize(std::move(data));
    // Without data the texts stay as they are.
    if (!Data())
        return;
    SetText(m_message, Data()->Message);
    SetText(m_confirmButtonName, Label(Data()->ConfirmButton, m_confirmButtonDefaultName));
    SetText(m_declineButtonName, Label(Data()->DeclineButton, m_declineButtonDefaultName));
}

void DialoguePopupPanel::UpdatePanel(Zemra::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    if (Data())
        SetText(m_message, Data()->Message);
}

void DialoguePopupPanel::Press(const UiMessageBoardButton& button) {
    if (!IsShown())
        return;
    if (button.Action)
        button.Action();
    InvokeHidePanel();
}

void DialoguePopupPanel::OnConfirmButtonClick() {
    // Without data the press is dropped altogether, including the request to hide.
    if (Data())
        Press(Data()->ConfirmButton);
}

void DialoguePopupPanel::OnDeclineButtonClick() {
    if (Data())
        Press(Data()->DeclineButton);
}

// ---- notification ----

void NotificationPopupPanel::Initialize(Zemra::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::Initialize(std::move(data));
    if (Data())
        SetText(m_message, Data()->Message);
    // Also started without data; the life time then counts as 0 and the routine asks to hide at
    // its first check.
    StartLifeTime();
}

void NotificationPopupPanel::UpdatePanel(Zemra::Core::UI::UIPanelDataPtr data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    if (Data())
        SetText(m_message, Data()->Message);
    // The running routine reads this counter on its next pass, so resetting it is enough and no
    // restart is needed.
    m_currentTime = 0;
}

void NotificationPopupPanel::DeInitialize() {
    // Stopped before the base class cleans up, so the count cannot go on and hide the panel during
    // a later use.
    if (m_lifeTimeRoutine.IsRunning())
        StopRoutine(m_lifeTimeRoutine);
    m_lifeTimeRoutine = engine::RoutineHandle();
    UIMessageBoard::DeInitialize();
}

void NotificationPopupPanel::StartLifeTime() {
    // A second Initialize would otherwise leave two routines adding to the same counter, and time
    // would run twice as fast.
    if (m_lifeTimeRoutine.IsRunning())
        StopRoutine(m_lifeTimeRoutine);
    m_currentTime = 0;
    // An inactive or disabled panel gets no routine, and so does not close itself.
    if (IsActiveAndEnabled())
        m_lifeTimeRoutine = StartRoutine(LifeTime());
}

engine::Routine NotificationPopupPanel::LifeTime() {
    for (;;) {
        // Read afresh on each pass, so a record supplied by an update brings its own life time.
        const float lifeTime = Data() ? Data()->LifeTime() : 0.0f;
        // Checked before the frame time is added. With a life time of 2 and frames of 0.5 s the
        // checks see 0, 0.5, 1, 1.5 and 2, and the fifth one asks to hide.
        if (m_currentTime >= lifeTime) {
            // Cleared before the request, so that if hiding leads to DeInitialize, it does not try
            // to stop the routine it is being called from.
            m_lifeTimeRoutine = engine::RoutineHandle();
            InvokeHidePanel();
            co_return;
        }
        m_currentTime += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
}

}  // namespace Meta::UI::MessageBoards
