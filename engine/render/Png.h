#pragma once
// PNG files of rendered frames (screenshots).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (bottom row first, as Renderer::ReadPixels gives them) as a PNG file.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error);

}  // namespace engine
