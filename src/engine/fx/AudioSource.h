#pragma once
// A sound an object makes: its clip played on demand, or on enable, once or in a loop, placed at the
// object (heard louder near the listener and from its side) or not. Voices follow the object while it
// moves and stop, fading out, when the source is disabled or destroyed.
//
// Data fields: "clip", "volume", "pitchMin" / "pitchMax" (each play picks a pitch between them),
// "playOnEnable", "loop", "spatial", "minDistance" / "maxDistance" (metres: full loudness up to the
// first, silent from the second).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassName.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/fx/Audio.h"
#include "engine/fx/AudioMixer.h"

namespace engine {

class AudioSource : public Behaviour {
    TITAN_CLASS(AudioSource)
public:
    std::string _clip;
    float _volume = 1;
    float _pitchMin = 1;
    float _pitchMax = 1;
    bool _playOnEnable = false;
    bool _loop = false;
    bool _spatial = true;
    float _minDistance = Audio::kMinDistance;
    float _maxDistance = Audio::kMaxDistance;

    void Fields(FieldVisitor& f) override;

    // Plays the clip from its start (again, if it was playing), looping if the source loops.
    void Play();
    // Plays `clip` once alongside whatever the source plays, at `volumeScale` times its volume.
    void PlayOneShot(std::string_view clip, float volumeScale = 1);
    // Stops everything the source plays.
    void Stop();
    bool IsPlaying() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    VoiceId Start(std::string_view clip, float volume, bool loop);

    VoiceId voice_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
