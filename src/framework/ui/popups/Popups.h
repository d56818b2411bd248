/*
 * Declares the popups and the data records that fill them. Each popup names its record as the
 * template argument of UIMessageBoard, which settles what Data() gives it. A caller builds a
 * record with a message and, for the first two, buttons that carry their actions; the popup reads
 * it when initialised or updated. Scene references go through Fields, while default labels,
 * connections and the time count are runtime state that Fields leaves out.
 */
#pragma once
// The framework's three popups: a one-button confirmation, a two-button dialogue and a self-closing
// notification. Shown and hidden through the panel manager by the ids ConfirmPopupPanel,
// DialoguePopupPanel and NotificationPopupPanel.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/popups/UIMessageBoard.h"

namespace Meta::UI::MessageBoards {

class ConfirmPopupPanelData : public UIPanelData {
public:
    // The default button has type None and no action: the popup keeps its authored label, and a
    // press just closes it.
    ConfirmPopupPanelData() = default;
    ConfirmPopupPanelData(std::string message, UiMessageBoardButton button)
        : Message(std::move(message)), Button(std::move(button)) {}
    std::string Message;
    UiMessageBoardButton Button;
};

class DialoguePopupPanelData : public UIPanelData {
public:
    DialoguePopupPanelData() = default;
    // Confirm comes before decline. Both have the same type, so swapping them compiles and
    // exchanges the actions.
    DialoguePopupPanelData(std::string message, UiMessageBoardButton confirm, UiMessageBoardButton decline)
        : Message(std::move(message)), ConfirmButton(std::move(confirm)), DeclineButton(std::move(decline)) {}
    std::string Message;
    UiMessageBoardButton ConfirmButton;
    UiMessageBoardButton DeclineButton;
};

class NotificationPopupPanelData : public UIPanelData {
public:
    // The life time is the UI settings' NotificationLifeTimeSeconds (2 s without them).
    explicit NotificationPopupPanelData(std::string message = {});
    std::string Message;
    // Has no setter: the value is fixed when the record is built.
    float LifeTime() const { return m_lifeTime; }

private:
    float m_lifeTime = 2;
};

// Writes both message and label on an update as well as at initialisation, so a new record can
// change the button's text and action while the popup is up.
class ConfirmPopupPanel : public UIMessageBoard<ConfirmPopupPanelData> {
    TITAN_CLASS(ConfirmPopupPanel)
public:
    void Fields(engine::FieldVisitor& f) override {
        // The base fields are visited first, then the popup's own.
        UIPanel::Fields(f);
        f.Field("m_message", m_message);
        f.Field("m_buttonName", m_buttonName);
        f.Field("m_button", m_button);
    }
    void Initialize(Zemra::Core::UI::UIPanelDataPtr data) override;
    void UpdatePanel(Zemra::Core::UI::UIPanelDataPtr data) override;
    // Public, so it can be called without a real click; the test for being shown still applies.
    void OnClick();

protected:
    void OnCreate() override;

private:
    void Show();
    engine::Handle<engine::ui::Text> m_message;
    engine::Handle<engine::ui::Text> m_buttonName;
    engine::Handle<engine::ui::Button> m_button;
    // The label as authored, kept because the text component itself is overwritten.
    std::string m_buttonDefaultName;
    // The subscribed lambda captures this, so the connection is kept as a member and ends with the
    // panel.
    engine::ScopedConnection m_click;
};

// Both buttons share Press, which differs just in the button it is given. After an update the
// actions come from the new record, even though the labels do not.
class DialoguePopupPanel : public UIMessageBoard<DialoguePopupPanelData> {
    TITAN_CLASS(DialoguePopupPanel)
public:
    void Fields(engine::FieldVisitor& f) override {
        UIPanel::Fields(f);
        f.Field("m_message", m_message);
        f.Field("m_confirmButtonName", m_confirmButtonName);
        f.Field("m_declineButtonName", m_declineButtonName);
        f.Field("m_confirmButton", m_confirmButton);
        f.Field("m_declineButton", m_declineButton);
    }
    void Initialize(Zemra::Core::UI::UIPanelDataPtr data) override;
    // Only the message changes; the labels stay as they were at initialisation.
    void UpdatePanel(Zemra::Core::UI::UIPanelDataPtr data) override;
    void OnConfirmButtonClick();
    void OnDeclineButtonClick();

protected:
    void OnCreate() override;

private:
    // Runs the action, if there is one, and then asks to hide; does nothing unless the popup is
    // fully shown.
    void Press(const UiMessageBoardButton& button);
    engine::Handle<engine::ui::Text> m_message;
    engine::Handle<engine::ui::Text> m_confirmButtonName;
    engine::Handle<engine::ui::Text> m_declineButtonName;
    engine::Handle<engine::ui::Button> m_confirmButton;
    engine::Handle<engine::ui::Button> m_declineButton;
    std::string m_confirmButtonDefaultName;
    std::string m_declineButtonDefaultName;
    engine::ScopedConnection m_confirmClick;
    engine::ScopedConnection m_declineClick;
};

// Asks to be hidden on the first frame at which its life time has passed; an update starts the count
// again.
class NotificationPopupPanel : public UIMessageBoard<NotificationPopupPanelData> {
    TITAN_CLASS(NotificationPopupPanel)
public:
    void Fields(engine::FieldVisitor& f) override {
        UIPanel::Fields(f);
        f.Field("m_message", m_message);
    }
    void Initialize(Zemra::Core::UI::UIPanelDataPtr data) override;
    void UpdatePanel(Zemra::Core::UI::UIPanelDataPtr data) override;
    // Ends the count when the panel is put away, so a reused panel starts without an old routine.
    void DeInitialize() override;
    float CurrentTime() const { return m_currentTime; }

private:
    void StartLifeTime();
    engine::Routine LifeTime();
    engine::Handle<engine::ui::Text> m_message;
    // Empty when no count is under way, including from the moment the routine decides to hide.
    engine::RoutineHandle m_lifeTimeRoutine;
    // Seconds counted so far. Kept in the panel and not inside the routine, so that UpdatePanel
    // can reset it.
    float m_currentTime = 0;
};

}  // namespace Meta::UI::MessageBoards
