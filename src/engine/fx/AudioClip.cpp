/*
 * Keeps named clips, each stored either as finished samples or as a recipe that Find or Prepare
 * turns into samples once. The mutex guards the map, and the finished clips are handed out as
 * shared pointers to const, so replacing an entry leaves a clip already in use intact.
 */
#include "engine/fx/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/fx/BuiltInClips.h"

namespace engine {

AudioClipLibrary& AudioClipLibrary::Global() {
    // Allocated once and never deleted, so the library stays usable while other static objects are
    // destroyed at exit.
    static AudioClipLibrary* library = [] {
        auto* l = new AudioClipLibrary();
        AddBuiltInClips(*l);
        return l;
    }();
    return *library;
}

bool AudioClipLibrary::Add(std::string name, std::vector<float> samples, int sampleRate) {
    if (name.empty() || samples.empty() || sampleRate <= 0) {
        log::Warning("Audio: refused an empty clip \"" + name + "\"");
        return false;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = sampleRate;
    clip->samples = std::move(samples);
    std::lock_guard lock(mutex_);
    Entry& entry = entries_[name];
    entry.seconds = clip->Seconds();
    // An entry has a clip or a recipe: Add drops the recipe, AddRecipe drops the clip. Make relies
    // on this, as it calls the recipe unchecked.
    entry.recipe = nullptr;
    entry.clip = std::move(clip);
    return true;
}

bool AudioClipLibrary::AddRecipe(std::string name, double seconds, Recipe recipe) {
    // Written as a negated comparison so that a NaN length is refused too.
    if (name.empty() || !(seconds > 0) || !recipe) {
        log::Warning("Audio: refused an empty clip recipe \"" + name + "\"");
        return false;
    }
    std::lock_guard lock(mutex_);
    Entry& entry = entries_[name];
    entry.seconds = seconds;
    entry.recipe = std::move(recipe);
    entry.clip.reset();
    return true;
}

bool AudioClipLibrary::Has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return entries_.find(name) != entries_.end();
}

double AudioClipLibrary::Seconds(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    return it == entries_.end() ? 0 : it->second.seconds;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(std::string_view name) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(name);
    if (it == entries_.end())
        return nullptr;
    // The recipe runs with the mutex held, so it must not call back into this library: the mutex
    // is not recursive.
    if (!it->second.clip)
        it->second.clip = Make(it->first, it->second);
    return it->second.clip;
}

void AudioClipLibrary::Prepare() {
    std::lock_guard lock(mutex_);
    for (auto& [name, entry] : entries_) {
        if (!entry.clip)
            entry.clip = Make(name, entry);
    }
}

std::vector<std::string> AudioClipLibrary::Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_)
        names.push_back(name);
    return names;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Make(const std::string& name, Entry& entry) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = AudioClip::kDefaultSampleRate;
    // Half a second gives 24000 samples. A length that rounds to 0 still gets one sample, so the
    // recipe never receives an empty span.
    const auto length = static_cast<size_t>(std::lround(entry.seconds * clip->sampleRate));
    clip->samples.assign(std::max<size_t>(length, 1), 0.0f);
    // The buffer starts as zeros, so whatever the recipe leaves unwritten is silence.
    entry.recipe(clip->samples, clip->sampleRate);
    // A recipe's slip must not reach the speakers at full scale.
    for (float& s : clip->samples)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return clip;
}

}  // namespace engine
