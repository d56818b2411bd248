/*
 * Compares the image's sprite name with the remembered one on late update and switches the
 * children only on a change, so a new sprite is picked up without the image having to announce it.
 */
#include "screens/SpritePicture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void SpritePicture::OnLateUpdate() {
    const auto* image = Object()->GetComponent<engine::ui::Image>();
    if (image && (!_refreshed || image->Sprite() != _shown))
        Refresh();
}

void SpritePicture::Refresh() {
    const auto* image = Object()->GetComponent<engine::ui::Image>();
    _shown = image ? image->Sprite() : "";
    _refreshed = true;
    for (const auto& child : Object()->Children())
        child->SetActive(child->Name() == _shown);
}

}  // namespace game
