#pragma once
// Popups: panels whose buttons carry a type and an action. A button acts only while its popup is shown
// (a press during the show or hide animation does nothing).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "framework/ui/panels/UIPanel.h"

namespace Meta::UI::MessageBoards {

using Zemra::Core::UI::UIPanelData;

enum class UiMessageBoardButtonType : int32_t { None = 0, Ok = 1, No = 2, Confirm = 3, Exit = 4 };

class UiMessageBoardButton {
public:
    UiMessageBoardButton() = default;
    UiMessageBoardButton(UiMessageBoardButtonType type, std::function<void()> action)
        : Type(type), Action(std::move(action)) {}
    UiMessageBoardButtonType Type = UiMessageBoardButtonType::None;
    std::function<void()> Action;
};

// The label a button of this type shows, or empty for None.
std::string ButtonTypeName(UiMessageBoardButtonType type);

template <typename T>
class UIMessageBoard : public Zemra::Core::UI::UiPanel<T> {
public:
    using Zemra::Core::UI::UiPanel<T>::Data;

protected:
    bool IsShown() const { return this->State() == Zemra::Core::UI::UIPanel::PanelState::Show; }
};

}  // namespace Meta::UI::MessageBoards

template <>
struct engine::EnumInfo<Meta::UI::MessageBoards::UiMessageBoardButtonType> {
    static constexpr std::string_view kName = "UiMessageBoardButtonType";
    static constexpr EnumEntry kEntries[] = {{"None", 0}, {"Ok", 1}, {"No", 2}, {"Confirm", 3}, {"Exit", 4}};
};
