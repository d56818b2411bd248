#pragma once
// The data records panels are shown with. Concrete panels define their own subclasses.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace Zemra::Core::UI {

class UIPanelData {
public:
    virtual ~UIPanelData() = default;
};

using UIPanelDataPtr = std::shared_ptr<UIPanelData>;

}  // namespace Zemra::Core::UI

namespace Zemra::Core::Enums {

// The stage a panel's subscriptions are filed under.
enum class SubscriptionStage : int32_t { None = 0, Inactive = 1, Show = 2 };

}  // namespace Zemra::Core::Enums
