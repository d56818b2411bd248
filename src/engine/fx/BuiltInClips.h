#pragma once
// The game's clips, synthesised in code (noise bursts through sweeping filters, pitched sweeps, grains):
// "explosion", "cannon_shot", "impact_stone", "impact_wood", "throw_whoosh", "building_hit",
// "building_collapse", "titan_hurt", "eat", "coin", "button_click", "leaves", "splash", "arrow", "spear".
// Each is made the first time it is played (or when the audio device opens), never in headless runs.

#include <span>
#include <string_view>

namespace engine {

class AudioClipLibrary;

struct BuiltInClip {
    std::string_view name;
    double seconds;
    void (*make)(std::span<float> out, int sampleRate);
};

std::span<const BuiltInClip> BuiltInClips();
void AddBuiltInClips(AudioClipLibrary& library);

}  // namespace engine
