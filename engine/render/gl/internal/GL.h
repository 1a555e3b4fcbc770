/*
 * Keeps one macro table of GL functions, each row pairing a pointer type from glcorearb.h with a
 * short name, and expands it into one global function pointer per row. Load resolves those
 * pointers through the caller's getProc, and the drawing code then calls them like ordinary
 * functions, as Framebuffer::Bind does with gl::BindFramebuffer. The pointers are shared by all
 * code that includes this header, so Load has to succeed, with a context current, before the first
 * GL call. The GL types and constants such as GL_FRAMEBUFFER come straight from glcorearb.h and
 * need no loading.
 */
#pragma once
// The OpenGL 3.3 core entry points the renderer uses, loaded at run time from the current
// context (so the engine links against no particular GL library version).
#include <GL/glcorearb.h>

namespace engine::gl {

// The list takes another macro as its argument X and applies it to every row, so declarations and
// any other per-function code can come from the same rows and cannot drift apart. To use a further
// GL function, add a row here: the first column must be a pointer type that glcorearb.h defines,
// the second becomes the identifier inside engine::gl, without the usual gl prefix. Each row is
// also a requirement, since Load reports failure when an entry point is missing. Every row but the
// last must end in a backslash with nothing after it, or the macro stops early.
#define MB_GL_FUNCTIONS(X)                                                    \
    X(PFNGLCLEARPROC, Clear)                                                  \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                        \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                                        \
    X(PFNGLENABLEPROC, Enable)                                                \
    X(PFNGLDISABLEPROC, Disable)                                              \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                          \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                          \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                          \
    X(PFNGLCULLFACEPROC, CullFace)                                            \
    X(PFNGLFRONTFACEPROC, FrontFace)                                          \
    X(PFNGLVIEWPORTPROC, Viewport)                                            \
    X(PFNGLGETSTRINGPROC, GetString)                                          \
    X(PFNGLGETERRORPROC, GetError)                                            \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                        \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                      \
    X(PFNGLFINISHPROC, Finish)                                                \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                              \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                              \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                        \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                        \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                        \
    X(PFNGLBUFFERDATAPROC, BufferData)                                        \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                      \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)              \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                        \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                    \
    X(PFNGLCREATESHADERPROC, CreateShader)                                    \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                    \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                  \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                      \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                            \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                    \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                  \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                    \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                        \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                      \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                    \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                          \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                  \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                        \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                        \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                          \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                          \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                          \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                          \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                          \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                            \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                            \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                      \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                      \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                  \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                        \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                  \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                \
    X(PFNGLFLUSHPROC, Flush)                                                  \
    X(PFNGLFENCESYNCPROC, FenceSync)                                          \
    X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                                \
    X(PFNGLDELETESYNCPROC, DeleteSync)                                        \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                              \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                              \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                        \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)              \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                            \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                            \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                      \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)

// Turns one row into a declaration: X(PFNGLCLEARPROC, Clear) becomes "extern PFNGLCLEARPROC
// Clear;". The semicolon sits in this macro because the rows have no separators of their own.
// Without extern, each source file including the header would define its own copy of every pointer
// and the link would fail on duplicate symbols; with it, each pointer needs exactly one definition
// in a source file.
#define MB_GL_DECLARE(type, name) extern type name;
// Expanding the list inside the namespace is what places the pointers in engine::gl, as macros
// themselves ignore namespaces. The helper macro is undefined straight afterwards so it does not
// leak into including files, while MB_GL_FUNCTIONS stays defined and can be expanded again with a
// different X.
MB_GL_FUNCTIONS(MB_GL_DECLARE)
#undef MB_GL_DECLARE

// Loads every entry point through `getProc` (e.g. SDL_GL_GetProcAddress). False with the
// name of the first missing one.
bool Load(void* (*getProc)(const char*), const char** missing = nullptr);

}  // namespace engine::gl
