/*
 * Bundles what one panel request needs into a single value that can be stored and carried out
 * later. Four constructors cover requests with data, without data, with a second panel to hide,
 * and with nothing but data; whatever a constructor leaves out keeps its empty default. The record
 * does not check that its type fits the constructor used, so that is up to whoever builds it.
 */
#pragma once
// A queued panel request, for callers that queue them; the panel manager takes no such record.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/ui/panels/UIPanelData.h"

namespace engine::di {
class Container;
}

namespace Zemra::Core::UI {

struct UIPanelOperation {
    // Numbering starts at 1, so a zero value matches no operation.
    enum class OperationType : int32_t {
        ShowPanel = 1,
        HidePanel = 2,
        UpdatePanel = 3,
        ChangePanel = 4,
        LoadPanel = 5
    };

    UIPanelOperation(OperationType type, std::string panelId, UIPanelDataPtr data,
                     engine::di::Container* container, std::function<void()> action, bool instant)
        : Type(type),
          PanelId(std::move(panelId)),
          Data(std::move(data)),
          InjectContainer(container),
          CompleteAction(std::move(action)),
          IsInstanceAnim(instant) {}
    UIPanelOperation(OperationType type, std::string panelId, std::function<void()> action, bool instant)
        : Type(type),
          PanelId(std::move(panelId)),
          CompleteAction(std::move(action)),
          IsInstanceAnim(instant) {}
    // The panel to hide comes first, before the panel id. Both are strings, so swapping them still
    // compiles.
    UIPanelOperation(OperationType type, std::string hidePanelId, std::string panelId, UIPanelDataPtr data,
                     engine::di::Container* container, std::function<void()> action, bool instant)
        : Type(type),
          PanelId(std::move(panelId)),
          HidePanelId(std::move(hidePanelId)),
          Data(std::move(data)),
          InjectContainer(container),
          CompleteAction(std::move(action)),
          IsInstanceAnim(instant) {}
    // Leaves no container, an empty completion action and a non-instant animation.
    UIPanelOperation(OperationType type, std::string panelId, UIPanelDataPtr data)
        : Type(type), PanelId(std::move(panelId)), Data(std::move(data)) {}

    OperationType Type;
    std::string PanelId;
    std::string HidePanelId;
    UIPanelDataPtr Data;
    // A plain pointer that the record neither owns nor keeps alive: the container must outlast any
    // use of it.
    engine::di::Container* InjectContainer = nullptr;
    // May be empty, and calling an empty std::function throws, so test it first.
    std::function<void()> CompleteAction;
    bool IsInstanceAnim = false;
};

}  // namespace Zemra::Core::UI
