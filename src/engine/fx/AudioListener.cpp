/*
 * Holds one master volume for the whole process, and enters the listener in its engine's
 * AudioSystem while it is enabled.
 */
#include "engine/fx/AudioListener.h"

#include <atomic>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/AudioSystem.h"

namespace engine {

namespace {
// Read by the audio thread at every callback.
std::atomic<float> g_volume{1.0f};
}  // namespace

void AudioListener::SetVolume(float volume) {
    if (std::isfinite(volume))
        g_volume.store(math::Clamp01(volume));
}

float AudioListener::Volume() {
    return g_volume.load();
}

void AudioListener::OnEnable() {
    AudioSystem::Of(Object()->GetEngine()).AddListener(*this);
}

void AudioListener::OnDisable() {
    // Find, not Of: a listener going away must not create a system just to leave it.
    if (AudioSystem* system = AudioSystem::Find(Object()->GetEngine()))
        system->RemoveListener(*this);
}

}  // namespace engine
