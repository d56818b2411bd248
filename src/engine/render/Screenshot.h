#pragma once
// Writing frames to PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

// `rgba` holds width * height pixels in GL's order (bottom row first); the file gets them top row
// first. Returns false (and logs why) when the file cannot be written.
bool WritePngBottomUp(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine::render
