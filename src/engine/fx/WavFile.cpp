/*
 * Encodes a clip's float samples as 16-bit PCM behind a 44-byte header, with sizes worked out
 * beforehand so the file is written front to back without seeking.
 */
#include "engine/fx/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/fx/AudioClip.h"

namespace engine {

namespace {

// Lowest byte first whatever the host's order: 0x1234 in 2 bytes gives 34 12. `bytes` must not
// exceed 4.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 + 24 + 8 = 36, plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLittleEndian(out, 16, 4);  // format block size
    PutLittleEndian(out, 1, 2);   // PCM
    PutLittleEndian(out, 1, 2);   // mono
    PutLittleEndian(out, static_cast<uint32_t>(clip.sampleRate), 4);
    PutLittleEndian(out, static_cast<uint32_t>(clip.sampleRate) * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);                                           // bytes per frame
    PutLittleEndian(out, 16, 2);                                          // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (float s : clip.samples) {
        // Clamping first keeps loud samples from wrapping: 1.5 gives 32767, 0.5 gives 16384.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(out, static_cast<uint16_t>(v), 2);
    }
    // Stream errors stick, so one check after the flush covers opening and every write.
    out.flush();
    if (!out) {
        log::Error("Audio: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
