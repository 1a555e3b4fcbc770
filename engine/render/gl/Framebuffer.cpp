/*
 * Keeps an offscreen colour and depth target at the size last asked for. Ensure does nothing while
 * the size is unchanged; otherwise it rebuilds both renderbuffers and leaves framebuffer 0 bound,
 * so the target has to be bound after it.
 */
#include "internal/Framebuffer.h"

namespace engine::render {

namespace {
GLuint Storage(GLenum format, int width, int height) {
    GLuint rb = 0;
    gl::GenRenderbuffers(1, &rb);
    gl::BindRenderbuffer(GL_RENDERBUFFER, rb);
    gl::RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return rb;
}
}  // namespace

bool Framebuffer::Ensure(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return true;
    Free();
    width_ = width, height_ = height;
    color_ = Storage(GL_RGBA8, width, height);
    depth_ = Storage(GL_DEPTH_COMPONENT24, width, height);
    gl::GenFramebuffers(1, &fbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Freeing resets fbo_, so the next Ensure tries again.
    if (!ok) Free();
    return ok;
}

// Clears the names and the size, which makes a second call do nothing.
void Framebuffer::Free() {
    if (fbo_) gl::DeleteFramebuffers(1, &fbo_);
    if (color_) gl::DeleteRenderbuffers(1, &color_);
    if (depth_) gl::DeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

}  // namespace engine::render
