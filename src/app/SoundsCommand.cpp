/*
 * Exports the clips of the global library as WAV files and measures each one from its samples as
 * it goes. A file that cannot be written does not stop the run; it only turns the exit code to 1
 * at the end.
 */
#include "app/SoundsCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/CommandLine.h"
#include "engine/fx/AudioClip.h"
#include "engine/fx/WavFile.h"

namespace app {

namespace {

// Full scale 1.0 gives 0 dB and 0.5 about -6.0. Silence has no finite logarithm, so it prints as
// -120.
double Decibels(double level) {
    return level > 0 ? 20 * std::log10(level) : -120;
}

}  // namespace

int RunSounds(const Options& options) {
    std::error_code error;
    std::filesystem::create_directories(options.soundsFolder, error);
    // The error code is tested, not the return value, which is false for a folder that already
    // exists.
    if (error) {
        std::fprintf(stderr, "titan sounds: cannot make %s: %s\n", options.soundsFolder.c_str(),
                     error.message().c_str());
        return 1;
    }
    engine::AudioClipLibrary& library = engine::AudioClipLibrary::Global();
    std::printf("%-18s %8s %9s %9s\n", "clip", "seconds", "peak dB", "rms dB");
    int failures = 0;
    for (const std::string& name : library.Names()) {
        const auto clip = library.Find(name);
        double peak = 0, energy = 0;
        for (float s : clip->samples) {
            peak = std::max(peak, static_cast<double>(std::fabs(s)));
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(clip->samples.size()));
        const std::string path = (std::filesystem::path(options.soundsFolder) / (name + ".wav")).string();
        if (!engine::WriteWav(path, *clip))
            ++failures;
        std::printf("%-18s %8.3f %9.1f %9.1f\n", name.c_str(), clip->Seconds(), Decibels(peak),
                    Decibels(rms));
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace app
