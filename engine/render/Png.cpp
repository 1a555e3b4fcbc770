#include "engine/render/Png.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/FileIO.h"

namespace engine {

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * height * 4)
        return error = "no pixels to write to " + path, false;
    // GL rows run bottom-up; PNG rows top-down.
    stbi_flip_vertically_on_write(1);
    std::string png;
    auto append = [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size); };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        return error = "cannot encode " + path, false;
    // Like every file written at a path from outside: whole or absent, and never an open that
    // waits on a FIFO in its place.
    std::string reason;
    if (!ReplaceFile(path, png, reason)) return error = "cannot write " + path + ": " + reason, false;
    return true;
}

}  // namespace engine
