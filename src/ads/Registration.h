#pragma once
// The ads module's classes (configuration and installer records, the game ad front and its mediators,
// the MoPub test menu) and its stand-by services for the core installer: the ads simulator as IAds, its
// configuration, and the logging analytics seam.

namespace engine {
class ClassRegistry;
}

namespace Zemra::Core::Ads {

void RegisterAdsClasses(engine::ClassRegistry& registry);

}  // namespace Zemra::Core::Ads
