#pragma once
// Keeps its object (its whole root, in fact) alive across scene loads from the moment it starts.

#include "engine/core/Component.h"

namespace Zemra::Core {

class DontDestroyObject : public engine::Behaviour {
    TITAN_CLASS(DontDestroyObject)
protected:
    void OnStart() override;
};

}  // namespace Zemra::Core
