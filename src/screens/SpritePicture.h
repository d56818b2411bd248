#pragma once
// A picture made of UI shapes instead of a texture: put it next to an Image, and of the object's children
// only the one named like the image's sprite is shown (the location pictures of the level road switch
// between "Forest" and "Sand" this way).

#include <string>

#include "engine/core/Component.h"

namespace game {

class SpritePicture : public engine::Behaviour {
    TITAN_CLASS(SpritePicture)
public:
    // Shows the child of the current sprite's name now.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
    void OnLateUpdate() override;

private:
    std::string _shown;
    bool _refreshed = false;
};

}  // namespace game
