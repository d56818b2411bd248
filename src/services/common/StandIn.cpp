#include "services/common/StandIn.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace services {

const engine::Settings& StandInSettings() {
    if (engine::Platform* platform = engine::Platform::TryCurrent())
        return platform->GetSettings();
    return engine::GlobalSettings();
}

namespace {
// Each posted task either posts the next with one step fewer or runs the work: 3 goes through as
// 3, 2, 1 and runs on the third. A platform gone midway ends the chain silently.
void PostStep(int frames, std::shared_ptr<std::function<void()>> work) {
    engine::Platform* platform = engine::Platform::TryCurrent();
    if (!platform)
        return;
    platform->Channel().Post([frames, work] {
        if (frames > 1)
            PostStep(frames - 1, work);
        else
            (*work)();
    });
}
}  // namespace

void PostAfterFrames(int frames, std::function<void()> work, std::string_view what) {
    if (!work)
        return;
    if (!engine::Platform::TryCurrent()) {
        engine::log::Warning("Stand-in: no platform services to deliver " + std::string(what) + "; dropped");
        return;
    }
    PostStep(frames < 1 ? 1 : frames, std::make_shared<std::function<void()>>(std::move(work)));
}

}  // namespace services
