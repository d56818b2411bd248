#pragma once
// Sound clips: mono PCM buffers known by name. The library holds clips added as samples and recipes
// that synthesise a clip the first time it is asked for, so a run that never plays a sound (headless)
// never pays for making one. Main thread only; the mixer holds the clips it plays by shared pointer.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kDefaultSampleRate = 48000;

    std::string name;
    int sampleRate = kDefaultSampleRate;
    std::vector<float> samples;  // mono, in [-1, 1]

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

class AudioClipLibrary {
public:
    // Fills `out` (the recipe's length at the library's sample rate) with the clip.
    using Recipe = std::function<void(std::span<float> out, int sampleRate)>;

    // The game's library: it starts with the built-in clips (BuiltInClips.h) as recipes.
    static AudioClipLibrary& Global();

    AudioClipLibrary() = default;
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    // Adds a clip, replacing one of the same name. Empty names and empty buffers are refused (false).
    bool Add(std::string name, std::vector<float> samples, int sampleRate = AudioClip::kDefaultSampleRate);
    // Adds a clip of `seconds` made by `recipe` on first use, replacing one of the same name.
    bool AddRecipe(std::string name, double seconds, Recipe recipe);

    bool Has(std::string_view name) const;
    // The clip's length without making it; 0 for an unknown name.
    double Seconds(std::string_view name) const;
    // The clip, made now if it is a recipe not made yet; null for an unknown name.
    std::shared_ptr<const AudioClip> Find(std::string_view name);
    // Makes every recipe not made yet (the device does it when it opens, so no first play waits).
    void Prepare();
    // Every name, sorted.
    std::vector<std::string> Names() const;

private:
    struct Entry {
        double seconds = 0;
        Recipe recipe;
        std::shared_ptr<const AudioClip> clip;
    };
    std::shared_ptr<const AudioClip> Make(const std::string& name, Entry& entry);

    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
