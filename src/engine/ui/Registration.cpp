/*
 * Describes the UI classes to the registry: abstract ones by name and kind, concrete components by
 * type, with the names of their direct bases where they have some.
 */
#include "engine/ui/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

void RegisterUiClasses(ClassRegistry& registry) {
    registry.Abstract(IPointerDownHandler::kClassName, ClassKind::Interface);
    registry.Abstract(IPointerUpHandler::kClassName, ClassKind::Interface);
    registry.Abstract(IPointerClickHandler::kClassName, ClassKind::Interface);
    registry.Abstract(Graphic::kClassName, ClassKind::Component, {"Behaviour"});
    // Base lists repeat the C++ inheritance by hand, so a change of base class in a header must be
    // made here too.
    registry.Abstract(Selectable::kClassName, ClassKind::Component,
                      {"Behaviour", IPointerDownHandler::kClassName, IPointerUpHandler::kClassName});

    registry.RegisterComponent<RectTransform>({"Component"});
    registry.RegisterComponent<Canvas>({"Behaviour"});
    registry.RegisterComponent<CanvasScaler>({"Behaviour"});
    registry.RegisterComponent<CanvasGroup>({"Behaviour"});
    registry.RegisterComponent<Image>({Graphic::kClassName});
    registry.RegisterComponent<Text>({Graphic::kClassName});
    // Names only Button's direct bases; the down and up handlers come with Selectable's entry,
    // which precedes this one.
    registry.RegisterComponent<Button>({Selectable::kClassName, IPointerClickHandler::kClassName});
    registry.RegisterComponent<Slider>({"Behaviour"});
}

}  // namespace engine::ui
