#pragma once
// Watches the screen's size and the device's orientation and tells when either changes. Checks run right
// after the component starts and then every CheckDelay seconds of real time while the component lives.
// The undefined, face-up and face-down orientations are ignored (laying the phone flat is no change).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/StaticEvent.h"

namespace Zemra::Core {

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

class DeviceChange : public engine::Behaviour {
    TITAN_CLASS(DeviceChange)
public:
    static inline float CheckDelay = 0.5f;
    static inline engine::Vec2 resolution{0};
    static inline DeviceOrientation orientation = DeviceOrientation::Unknown;
    static inline engine::StaticEvent<engine::Vec2> OnResolutionChange;
    static inline engine::StaticEvent<DeviceOrientation> OnOrientationChange;

    // Where the orientation comes from; without a sensor (the default) the screen's shape decides:
    // portrait when it is at least as tall as it is wide, landscape otherwise.
    using OrientationSource = std::function<DeviceOrientation()>;
    static void SetOrientationSource(OrientationSource source);
    static DeviceOrientation CurrentOrientation();

    // This watcher runs (one flag per watcher: destroying one leaves the others running).
    bool IsAlive() const { return m_isAlive; }

protected:
    void OnStart() override;
    void OnDestroy() override { m_isAlive = false; }

private:
    engine::Routine CheckLoop();
    void Check();

    bool m_isAlive = true;
};

}  // namespace Zemra::Core

template <>
struct engine::EnumInfo<Zemra::Core::DeviceOrientation> {
    static constexpr std::string_view kName = "DeviceOrientation";
    static constexpr EnumEntry kEntries[] = {
        {"Unknown", 0},       {"Portrait", 1},       {"PortraitUpsideDown", 2},
        {"LandscapeLeft", 3}, {"LandscapeRight", 4}, {"FaceUp", 5},
        {"FaceDown", 6}};
};
