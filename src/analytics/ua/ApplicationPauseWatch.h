#pragma once
// Turns the engine's pause hook into an event for objects that are not components (the user-acquisition
// controller listens for the application coming back). Lives on an object of its own, kept across scene
// loads.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Zemra::Core::Analytics {

class ApplicationPauseWatch : public engine::Behaviour {
    TITAN_CLASS(ApplicationPauseWatch)
public:
    // Raised with the pause flag: true when the application goes to the background, false on resume.
    engine::Event<bool> Paused;

    // A new watch on a new object in the current engine's persistent scene (null without an engine).
    static ApplicationPauseWatch* Create(const std::string& objectName);

protected:
    void OnPause(bool paused) override { Paused.Raise(paused); }
};

}  // namespace Zemra::Core::Analytics
