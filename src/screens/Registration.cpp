/*
 * Enters the interface's classes into the registry, each with the names of its parent classes. The
 * shared bases come first, then the screens, the parts placed on them and the looks. A parent
 * given as kClassName is checked by the compiler; one given as a literal, such as "Behaviour", is
 * not, so a misspelt literal still compiles.
 */
#include "screens/Registration.h"

#include "engine/core/ClassRegistry.h"
#include "screens/ButtonLook.h"
#include "screens/CountUpText.h"
#include "screens/GUIManager.h"
#include "screens/GUIRectProgressBar.h"
#include "screens/GameScreen.h"
#include "screens/LandscapeLayout.h"
#include "screens/LevelRoad.h"
#include "screens/MainScreen.h"
#include "screens/OnOffButton.h"
#include "screens/PlayerSettingsScreen.h"
#include "screens/PlayerSettingsView.h"
#include "screens/PopIn.h"
#include "screens/ResultScreens.h"
#include "screens/RewardOfferController.h"
#include "screens/RewardedButton.h"
#include "screens/SplashScreen.h"
#include "screens/SpritePicture.h"
#include "screens/UpgradeButton.h"
#include "screens/UpgradeButtonsController.h"

namespace game {

void RegisterScreenClasses(engine::ClassRegistry& registry) {
    using engine::ClassKind;
    // The two bases are entered as abstract, by name and kind, since the concrete screens derive
    // from them.
    registry.Abstract(GUIScreen::kClassName, ClassKind::Component, {"Behaviour"});
    registry.Abstract(ResultScreen::kClassName, ClassKind::Component, {GUIScreen::kClassName});
    registry.RegisterComponent<GUIManager>({"Behaviour"});
    registry.RegisterComponent<LoadingScreen>({GUIScreen::kClassName});
    // The interface is listed beside the base class, matching the two bases in GameScreen's
    // declaration.
    registry.RegisterComponent<GameScreen>({GUIScreen::kClassName, "IPointerDownHandler"});
    registry.RegisterComponent<MainScreen>({GUIScreen::kClassName});
    registry.RegisterComponent<PlayerSettingsScreen>({GUIScreen::kClassName});
    // The result screens name ResultScreen alone; its own entry leads on to GUIScreen and from
    // there to Behaviour.
    registry.RegisterComponent<LevelResultScreen>({ResultScreen::kClassName});
    registry.RegisterComponent<LocationResultScreen>({ResultScreen::kClassName});
    registry.RegisterComponent<LevelDefeatScreen>({ResultScreen::kClassName});

    registry.RegisterComponent<GUIRectProgressBar>({"Behaviour"});
    registry.RegisterComponent<LevelRoad>({"Behaviour"});
    registry.RegisterComponent<LevelRoadItem>({"Behaviour"});
    registry.RegisterComponent<UpgradeButtonsController>({"Behaviour"});
    registry.RegisterComponent<UpgradeButton>({"Behaviour"});
    registry.RegisterComponent<RewardOfferController>({"Behaviour"});
    registry.RegisterComponent<RewardedButton>({"Behaviour"});
    registry.RegisterComponent<OnOffButton>({"Behaviour"});
    registry.RegisterComponent<PlayerSettingsView>({"Behaviour"});
    // The splash screen is entered directly under Behaviour, not as a GUIScreen like the loading
    // screen above.
    registry.RegisterComponent<Misc::SplashScreen>({"Behaviour"});

    registry.RegisterComponent<ButtonLook>({"Behaviour"});
    registry.RegisterComponent<CountUpText>({"Behaviour"});
    registry.RegisterComponent<LandscapeLayout>({"Behaviour"});
    registry.RegisterComponent<PopIn>({"Behaviour"});
    registry.RegisterComponent<SpritePicture>({"Behaviour"});
}

}  // namespace game
