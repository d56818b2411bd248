/*
 * Turns a bottom-up RGBA frame over and writes it as a PNG, logging each failure.
 */
#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine::render {

bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Widening to size_t before multiplying keeps a large picture's byte count from overflowing
    // int.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        log::Error("Screenshot: no picture to write to " + path);
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(stride * height);
    // With a height of 3, output row 0 comes from input row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[stride * y], &rgba[stride * (height - 1 - y)], stride);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride))) {
        log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace engine::render
