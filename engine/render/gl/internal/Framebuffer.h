#pragma once
// A framebuffer of the renderer's own: a colour and a depth render buffer of the frame's size.
// It keeps the last frame, so reading its pixels needs no drawing again.
#include "GL.h"

namespace engine::render {

class Framebuffer {
public:
    // (Re)creates the buffers when the size changes; false if the driver refuses them.
    bool Ensure(int width, int height);
    void Bind() const { gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    void Free();

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine::render
