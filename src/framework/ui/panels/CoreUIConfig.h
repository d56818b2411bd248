#pragma once
// Settings of the framework's UI (assets/data/framework/CoreUIConfig.json).

#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"

namespace Zemra::Core::UI {

class CoreUIConfig : public engine::Asset {
    TITAN_CLASS(CoreUIConfig)
public:
    void Fields(engine::FieldVisitor& f) override {
        f.Field("NotificationLifeTimeSeconds", NotificationLifeTimeSeconds);
    }
    // How long a notification popup stays by default.
    float NotificationLifeTimeSeconds = 2;
};

}  // namespace Zemra::Core::UI
