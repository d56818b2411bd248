#pragma once
// Writes a clip as a 16-bit mono WAV file, for looking at the built-in clips with outside tools
// (`titan sounds DIR`, then `sox DIR/explosion.wav -n stat`).

#include <string>

namespace engine {

struct AudioClip;

// False (logged) when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace engine
