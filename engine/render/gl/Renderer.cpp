/*
 * Uploads the GL resources once, then turns a world into a draw list each frame and plays it into
 * the window or an offscreen target. Render builds the list, waits for a frame slot, binds the
 * target and lets Impl::Draw run the passes: backdrop, opaque meshes, shadow discs, transparent
 * meshes, ribbons, particles, UI. The passes share GL state, so their order matters, and those
 * that turn depth writes off turn them on again. Nothing is drawn before Init succeeds, and
 * Release needs the context current.
 */
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/Font.h"
#include "internal/FrameFences.h"
#include "internal/Framebuffer.h"
#include "internal/GL.h"
#include "internal/Meshes.h"
#include "internal/Shaders.h"

namespace engine {

namespace {

// Returns 0 on failure with the driver's log in `error`; the shader is already deleted then, so
// the caller has nothing to clean up.
GLuint Compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = gl::CreateShader(kind);
    gl::ShaderSource(s, 1, &src, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

// Returns 0 with `error` set if either shader or the link fails, leaving no GL object behind.
GLuint Link(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) return gl::DeleteShader(v), 0;
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, v);
    gl::AttachShader(p, f);
    gl::LinkProgram(p);
    // An attached shader is only marked for deletion, and goes when the program does.
    gl::DeleteShader(v);
    gl::DeleteShader(f);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        gl::DeleteProgram(p);
        return 0;
    }
    return p;
}

// `count` is the number of indices, not vertices.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

// The vertex array records the index buffer binding, so that buffer is bound while the array is,
// and the array is unbound before anything else can change it. Attribute 0 is the position and
// attribute 1 the normal, 12 bytes in.
GpuMesh Upload(const render::MeshData& m) {
    GpuMesh g;
    gl::GenVertexArrays(1, &g.vao);
    gl::BindVertexArray(g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(float)), m.vertices.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &g.ibo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                   GL_STATIC_DRAW);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    gl::BindVertexArray(0);
    g.count = GLsizei(m.indices.size());
    return g;
}

// Resetting the names makes a second call harmless to objects made since.
void Free(GpuMesh& g) {
    if (g.vao) gl::DeleteVertexArrays(1, &g.vao);
    if (g.vbo) gl::DeleteBuffers(1, &g.vbo);
    if (g.ibo) gl::DeleteBuffers(1, &g.ibo);
    g = {};
}

// A vertex array fed each frame from the CPU.
struct DynamicBuffer {
    GLuint vao = 0, vbo = 0;
    // Attribute numbers follow the list's order. The stride comes from the attribute that ends
    // last: {3,0}, {2,3}, {4,5} end at 9 floats, so 36 bytes. Draw must be given the same number
    // of floats per vertex.
    void Create(const std::vector<std::pair<int, int>>& attribs) {  // (components, offset in floats)
        int stride = 0;
        for (auto& a : attribs) stride = std::max(stride, a.first + a.second);
        gl::GenVertexArrays(1, &vao);
        gl::BindVertexArray(vao);
        gl::GenBuffers(1, &vbo);
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
        for (size_t i = 0; i < attribs.size(); ++i) {
            gl::EnableVertexAttribArray(GLuint(i));
            gl::VertexAttribPointer(GLuint(i), attribs[i].first, GL_FLOAT, GL_FALSE, GLsizei(stride * sizeof(float)),
                                    reinterpret_cast<void*>(size_t(attribs[i].second) * sizeof(float)));
        }
        gl::BindVertexArray(0);
    }
    // `count` vertices of `floatsPerVertex` floats each.
    void Draw(const float* data, size_t count, int floatsPerVertex, GLenum prim) {
        if (count == 0) return;
        gl::BindVertexArray(vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
        // Respecifying the whole buffer lets the driver hand out new storage instead of waiting
        // for draws that still read the old.
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * size_t(floatsPerVertex) * sizeof(float)), data,
                       GL_STREAM_DRAW);
        gl::DrawArrays(prim, 0, GLsizei(count));
    }
    void Free() {
        if (vao) gl::DeleteVertexArrays(1, &vao);
        if (vbo) gl::DeleteBuffers(1, &vbo);
        vao = vbo = 0;
    }
};

// Floats per sprite vertex (position, uv, colour): SpriteVertex as it is laid out.
constexpr int kSpriteFloats = 9;
// Sprite vertices are handed to GL as plain floats, so padding or an added field would shift every
// attribute.
static_assert(sizeof(SpriteVertex) == kSpriteFloats * sizeof(float));
// Floats per UI vertex: position, uv, colour, shape, params, clip.
constexpr int kUiFloats = 18;
// The shadow discs' darkness at their centre.
constexpr float kShadowAlpha = 0.35f;

}  // namespace

// The GL objects, which last from Init to Release, and the working storage of a frame.
struct Renderer::Impl {
    // Set at the very end of Init; Render, Release and ReadPixels do nothing in GL without it.
    bool ready = false;
    GLuint meshProg = 0, spriteProg = 0, backProg = 0, uiProg = 0;
    // For the backdrop, which has no vertex data: a core profile still demands a bound vertex
    // array to draw.
    GLuint emptyVao = 0;
    std::map<MeshKind, GpuMesh> meshes;
    std::map<int, GpuMesh> capsules;  // by height / diameter in twentieths
    GpuMesh disc;
    DynamicBuffer sprites, ui;
    FontSet fonts;
    // Regular at 0 and bold at 1, the same numbers as their texture units.
    GLuint fontTex[2] = {0, 0};
    // Whether frames go to `target` instead of the window; Render clears it if the target cannot
    // be made.
    bool ownTarget = false;
    render::Framebuffer target;
    render::FrameFences fences;

    // Init fills this by position, so a change in the field order has to be made there too.
    struct MeshUniforms {
        GLint model, normalMat, viewProj, extrude, color, unlit, towardsLight, light, sky, ground, camPos, blob;
    } mu{};
    // Filled by position as well.
    struct BackUniforms {
        GLint invViewProj, camPos, top, horizon, ground, groundY, hasGround;
    } bu{};
    // GL ignores a uniform set at location -1.
    GLint spriteViewProj = -1, spriteRound = -1;
    GLint uiScreen = -1, uiFont0 = -1, uiFont1 = -1;

    // The frame's list, and the vertices the backend makes of its billboards and UI; kept
    // here so a frame reuses their storage.
    DrawListBuilder builder;
    DrawList list;
    std::vector<SpriteVertex> billboards;
    std::vector<float> uiVerts;
    Stats stats;

    void Draw(const DrawList& l);
    void Backdrop(const DrawView& v);
    void UseMeshProgram(const DrawView& v);
    void Meshes(const std::vector<MeshDraw>& draws);
    void ShadowDiscs(const std::vector<ShadowDisc>& discs);
    void Sprites(const DrawView& v, const std::vector<SpriteVertex>& verts, bool round);
    void Particles(const DrawList& l);
    void Ui(const UiDrawList& ui);
    void Count(const DrawList& l);

    // The mesh for a draw, or null for a kind Init did not upload. The pointer stays valid while
    // more capsules are added, as a map does not move its elements.
    const GpuMesh* MeshFor(const MeshDraw& d) {
        if (d.mesh != MeshKind::Capsule) {
            auto it = meshes.find(d.mesh);
            return it == meshes.end() ? nullptr : &it->second;
        }
        // Capsules are made when their ratio first turns up: 40 stands for a height of 2
        // diameters. The list builder clamps ratios to 20..400, which bounds how many can pile up
        // here until Release.
        auto it = capsules.find(d.capsuleRatio);
        if (it == capsules.end())
            it = capsules.emplace(d.capsuleRatio, Upload(render::MakeCapsule(float(d.capsuleRatio) / 20.0f))).first;
        return &it->second;
    }

    // Needs the mesh program in use. The inverse transpose keeps normals perpendicular under
    // uneven scale: a scale of (2,1,1) gives (0.5,1,1). It needs an invertible model, and the list
    // builder drops those with a determinant near zero.
    void DrawMesh(const GpuMesh& m, const Matrix4& model, float extrude) {
        glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(model)));
        gl::UniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(model));
        gl::UniformMatrix3fv(mu.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
        gl::Uniform1f(mu.extrude, extrude);
        gl::BindVertexArray(m.vao);
        gl::DrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_INT, nullptr);
    }

    // One UI quad from mn to mx in the layout space of `at`, turned onto the screen by its
    // frame and cut by its clip; the shape's distance field works in layout space.
    void Quad(const UIPlacement& at, const Vector2& mn, const Vector2& mx, const Color& c, const Vector2& centre,
              const Vector2& half, float radius, float mode, const Vector2& uv0 = {0, 0}, const Vector2& uv1 = {0, 0}) {
        // Two triangles, corners 0-1-2 and 0-2-3, written out as six vertices because the UI is
        // drawn without indices.
        const float xs[6] = {mn.x, mx.x, mx.x, mn.x, mx.x, mn.x};
        const float ys[6] = {mn.y, mn.y, mx.y, mn.y, mx.y, mx.y};
        const float us[6] = {uv0.x, uv1.x, uv1.x, uv0.x, uv1.x, uv0.x};
        const float vs[6] = {uv0.y, uv0.y, uv1.y, uv0.y, uv1.y, uv1.y};
        constexpr float kFar = 1e9f;
        const Rect& cr = at.clip;
        // An unclipped quad gets bounds a billion units out, so the vertex layout is the same with
        // or without a clip.
        const float clip[4] = {at.clipped ? cr.x : -kFar, at.clipped ? cr.y : -kFar,
                               at.clipped ? cr.x + cr.width : kFar, at.clipped ? cr.y + cr.height : kFar};
        for (int i = 0; i < 6; ++i) {
            const Vector2 p = at.ToScreen({xs[i], ys[i]});
            // The order has to match the attribute list given to ui.Create, and the 18 floats
            // match kUiFloats. Only the position is in screen space; the offset from the centre
            // stays in layout space.
            uiVerts.insert(uiVerts.end(), {p.x, p.y, us[i], vs[i], c.r, c.g, c.b, c.a, xs[i] - centre.x,
                                           ys[i] - centre.y, half.x, half.y, radius, mode, clip[0], clip[1], clip[2],
                                           clip[3]});
        }
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// GL objects die with their context; freeing them needs that context current.
Renderer::~Renderer() = default;

// Call with the context current. Clearing `ready` first turns later Render calls and a second
// Release into no-ops.
void Renderer::Release() {
    Impl& m = *impl_;
    if (!m.ready) return;
    m.ready = false;
    for (auto& [k, g] : m.meshes) Free(g);
    for (auto& [k, g] : m.capsules) Free(g);
    Free(m.disc);
    m.sprites.Free();
    m.ui.Free();
    for (GLuint p : {m.meshProg, m.spriteProg, m.backProg, m.uiProg})
        if (p) gl::DeleteProgram(p);
    if (m.emptyVao) gl::DeleteVertexArrays(1, &m.emptyVao);
    // Zero names are ignored by glDeleteTextures, so no check is needed.
    gl::DeleteTextures(2, m.fontTex);
    // The emptied maps hold no entries for deleted meshes, so capsules are built afresh if needed
    // again.
    m.meshes.clear();
    m.capsules.clear();
    m.target.Free();
    m.fences.Free();
}

// Has no effect before Init, since `on` counts only once the renderer is ready. The framebuffer
// itself is made by the next Render, which knows the size; turning this off frees it at once.
void Renderer::UseOwnFramebuffer(bool on) {
    Impl& m = *impl_;
    if (!on) m.target.Free();
    m.ownTarget = on && m.ready;
}

bool Renderer::OwnsFramebuffer() const { return impl_->ownTarget; }

// Needs a current context. Stops at the first failure with the reason in `error`, and `ready` then
// stays unset.
bool Renderer::Init(void* (*getProc)(const char*), std::string& error) {
    namespace shaders = render::shaders;
    Impl& m = *impl_;
    const char* missing = nullptr;
    // Comes first because each later GL call goes through the pointers loaded here.
    if (!gl::Load(getProc, &missing)) return error = std::string("OpenGL entry point missing: ") + missing, false;
    if (!(m.meshProg = Link(shaders::kMeshVert, shaders::kMeshFrag, error))) return false;
    if (!(m.spriteProg = Link(shaders::kSpriteVert, shaders::kSpriteFrag, error))) return false;
    if (!(m.backProg = Link(shaders::kBackdropVert, shaders::kBackdropFrag, error))) return false;
    if (!(m.uiProg = Link(shaders::kUiVert, shaders::kUiFrag, error))) return false;
    auto U = [&](const char* n) { return gl::GetUniformLocation(m.meshProg, n); };
    // Listed in the field order of MeshUniforms.
    m.mu = {U("uModel"), U("uNormalMat"), U("uViewProj"), U("uExtrude"), U("uColor"), U("uUnlit"),
            U("uTowardsLight"), U("uLight"), U("uSky"), U("uGround"), U("uCamPos"), U("uBlob")};
    auto B = [&](const char* n) { return gl::GetUniformLocation(m.backProg, n); };
    m.bu = {B("uInvViewProj"), B("uCamPos"), B("uTop"), B("uHorizon"), B("uGround"), B("uGroundY"), B("uHasGround")};
    m.spriteViewProj = gl::GetUniformLocation(m.spriteProg, "uViewProj");
    m.spriteRound = gl::GetUniformLocation(m.spriteProg, "uRound");
    m.uiScreen = gl::GetUniformLocation(m.uiProg, "uScreen");
    m.uiFont0 = gl::GetUniformLocation(m.uiProg, "uFont0");
    m.uiFont1 = gl::GetUniformLocation(m.uiProg, "uFont1");

    // Capsules are left out, as their shape depends on the size's ratio; MeshFor makes them.
    m.meshes[MeshKind::Box] = Upload(render::MakeBox());
    m.meshes[MeshKind::Sphere] = Upload(render::MakeSphere());
    m.meshes[MeshKind::Cylinder] = Upload(render::MakeCylinder());
    m.meshes[MeshKind::Cone] = Upload(render::MakeCone());
    m.meshes[MeshKind::Plane] = Upload(render::MakePlane());
    m.disc = Upload(render::MakeDisc());
    m.sprites.Create({{3, 0}, {2, 3}, {4, 5}});
    // Position, uv, colour, shape, params and clip; the last starts at 14 and has 4 floats, which
    // gives the 18 of kUiFloats.
    m.ui.Create({{2, 0}, {2, 2}, {4, 4}, {4, 8}, {2, 12}, {4, 14}});
    gl::GenVertexArrays(1, &m.emptyVao);

    m.fonts.LoadSystemFaces();
    gl::GenTextures(2, m.fontTex);
    const Font* faces[2] = {&m.fonts.regular, &m.fonts.bold};
    for (int i = 0; i < 2; ++i) {
        // A face that did not load leaves its texture without an image and does not fail Init.
        if (!faces[i]->Loaded()) continue;
        gl::BindTexture(GL_TEXTURE_2D, m.fontTex[i]);
        // The atlas is one byte a texel with no padding between rows, while GL assumes rows
        // aligned to 4 bytes by default.
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                       faces[i]->Atlas().data());
        // The default minifying filter wants mipmaps; with only level 0 uploaded, the texture
        // would be incomplete.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    m.ready = true;
    return true;
}

// Draws one frame. The stats are zeroed before the early return, so a skipped frame reports zeros
// and not the numbers of the one before.
void Renderer::Render(World& world, int width, int height) {
    Impl& m = *impl_;
    m.stats = {};
    if (!m.ready || width <= 0 || height <= 0) return;
    // The walk needs no GL, so it runs while the driver may still be busy with earlier frames.
    m.builder.Build(world, light, m.fonts, m.list);
    // Comes before the frame's first GL command and limits how many frames the CPU can queue ahead
    // of the GPU.
    m.fences.WaitForSlot();
    if (m.ownTarget) {
        // Bind follows each Ensure, which leaves framebuffer 0 bound after a rebuild.
        if (m.target.Ensure(width, height)) {
            m.target.Bind();
        } else {
            // Framebuffer 0 is bound after the failure, so this frame still lands in the window.
            // With ownTarget off, later frames do not retry or warn again until UseOwnFramebuffer
            // turns it back on.
            Log::Warning("cannot make a framebuffer of our own; drawing into the window's");
            m.ownTarget = false;
        }
    }
    gl::Viewport(0, 0, width, height);
    m.Draw(m.list);
    m.Count(m.list);
    // Also hands the frame's work to the driver, which nothing else does when drawing into
    // our own target.
    m.fences.EndFrame();
}

// Refers to the renderer's own stats, which the next Render overwrites.
const Renderer::Stats& Renderer::LastStats() const { return impl_->stats; }

void Renderer::Impl::Draw(const DrawList& l) {
    // glClear obeys the depth mask; with writes off, the last frame's depth would stay.
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.1f, 0.1f, 0.12f, 1);
    gl::ClearDepth(1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 drawn over an opaque pixel
    // leaves 1, where the colour factors would leave 0.75. That matters when the pixels are read
    // back with their alpha.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (l.hasView) {
        Backdrop(l.view);
        // Opaque meshes with depth, then the discs and the transparent ones over them without
        // writing it.
        UseMeshProgram(l.view);
        Meshes(l.opaque);
        // Drawn after the opaque meshes, whose depth hides the discs where something stands in
        // front, and with the mesh program still in use.
        ShadowDiscs(l.shadows);
        gl::DepthMask(GL_FALSE);
        // Relies on the list being sorted back to front, since these do not hide each other by
        // depth.
        Meshes(l.transparent);
        gl::DepthMask(GL_TRUE);
        // Switches to the sprite program, so a mesh drawn after this point would need
        // UseMeshProgram again.
        Sprites(l.view, l.ribbons, false);
        Particles(l);
    } else {
        // Without a camera there is only a plain background, and the UI still goes on top.
        gl::ClearColor(0.12f, 0.12f, 0.15f, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    Ui(l.ui);
    gl::BindVertexArray(0);
}

// Takes its numbers from the list, not from GL. The outlines are added up, so this relies on
// Render having zeroed the stats.
void Renderer::Impl::Count(const DrawList& l) {
    stats.meshes = int(l.opaque.size());
    stats.transparent = int(l.transparent.size());
    for (const auto* draws : {&l.opaque, &l.transparent})
        for (const MeshDraw& d : *draws) stats.outlines += d.outlineWidth > 0;
    stats.shadows = int(l.shadows.size());
    stats.trails = l.trails;
    stats.particles = int(l.particles.size());
    stats.uiQuads = int(l.ui.QuadCount());
}

// Behind everything: the sky and the water plane.
void Renderer::Impl::Backdrop(const DrawView& v) {
    // The camera mirrors x to keep our left-handed world the right way round on screen,
    // which turns the winding of every triangle around.
    gl::FrontFace(glm::determinant(glm::mat3(v.view)) < 0 ? GL_CW : GL_CCW);
    const LightSettings& l = v.light;
    const Color ground = l.groundColor;
    // With the depth test off nothing writes depth either, so the cleared depth is left for the
    // meshes.
    gl::Disable(GL_DEPTH_TEST);
    gl::UseProgram(backProg);
    Matrix4 inv = glm::inverse(v.viewProj);
    gl::UniformMatrix4fv(bu.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    gl::Uniform3f(bu.camPos, v.camPos.x, v.camPos.y, v.camPos.z);
    gl::Uniform3f(bu.top, v.skyTop.r, v.skyTop.g, v.skyTop.b);
    gl::Uniform3f(bu.horizon, v.skyHorizon.r, v.skyHorizon.g, v.skyHorizon.b);
    gl::Uniform3f(bu.ground, ground.r, ground.g, ground.b);
    gl::Uniform1f(bu.groundY, l.groundHeight);
    gl::Uniform1i(bu.hasGround, l.ground ? 1 : 0);
    gl::BindVertexArray(emptyVao);
    // No attributes are supplied, so the vertex shader has to make the three corners itself.
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

// The mesh program with the frame's view and light, depth tested; the meshes and the shadow
// discs all draw with it.
void Renderer::Impl::UseMeshProgram(const DrawView& v) {
    const LightSettings& l = v.light;
    gl::Enable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn later over the same spot shows.
    gl::DepthFunc(GL_LEQUAL);
    gl::UseProgram(meshProg);
    // The setting may have any length but zero; its default is already slightly longer than 1.
    Vector3 tl = glm::normalize(l.towardsLight);
    gl::UniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    gl::Uniform3f(mu.towardsLight, tl.x, tl.y, tl.z);
    gl::Uniform3f(mu.light, l.light.r, l.light.g, l.light.b);
    gl::Uniform3f(mu.sky, l.skyAmbient.r, l.skyAmbient.g, l.skyAmbient.b);
    gl::Uniform3f(mu.ground, l.groundAmbient.r, l.groundAmbient.g, l.groundAmbient.b);
    gl::Uniform3f(mu.camPos, v.camPos.x, v.camPos.y, v.camPos.z);
    // Uniforms keep their value from draw to draw, so the disc mode is switched off explicitly.
    gl::Uniform1f(mu.blob, 0);
}

// Draws in list order and needs UseMeshProgram first. An outlined mesh is drawn twice, the grown
// hull and then the mesh itself over it.
void Renderer::Impl::Meshes(const std::vector<MeshDraw>& draws) {
    for (const MeshDraw& d : draws) {
        const GpuMesh* mesh = MeshFor(d);
        if (!mesh) continue;
        if (d.outlineWidth > 0) {
            // Inverted hull: the mesh grown along its normals, only its back faces.
            bool mirrored = glm::determinant(glm::mat3(d.model)) < 0;
            gl::Enable(GL_CULL_FACE);
            // A mirroring model matrix turns the winding around, which swaps the side to cull. The
            // view's mirroring needs no care here, as Backdrop has put it into the front-face
            // setting.
            gl::CullFace(mirrored ? GL_BACK : GL_FRONT);
            gl::Uniform4f(mu.color, d.outlineColor.r, d.outlineColor.g, d.outlineColor.b, d.outlineColor.a);
            gl::Uniform1i(mu.unlit, 1);
            DrawMesh(*mesh, d.model, d.outlineWidth);
            // The mesh itself is drawn from both sides, which a flat plane needs to be seen from
            // below.
            gl::Disable(GL_CULL_FACE);
        }
        gl::Uniform4f(mu.color, d.color.r, d.color.g, d.color.b, d.color.a);
        gl::Uniform1i(mu.unlit, d.unlit ? 1 : 0);
        DrawMesh(*mesh, d.model, 0);
    }
}

// Runs between the opaque and the transparent meshes with the mesh program in use, and puts back
// the state it changes for the latter.
void Renderer::Impl::ShadowDiscs(const std::vector<ShadowDisc>& discs) {
    if (discs.empty()) return;
    // Discs are tested against depth but leave none, so one disc cannot cut into another that
    // overlaps it.
    gl::DepthMask(GL_FALSE);
    gl::Uniform1f(mu.blob, 1);
    gl::Uniform4f(mu.color, 0, 0, 0, kShadowAlpha);
    gl::BindVertexArray(disc.vao);
    // The disc is scaled in x and z only, so its normal stays straight up and the identity serves
    // for all.
    const glm::mat3 nm(1);
    for (const ShadowDisc& s : discs) {
        Matrix4 model = glm::translate(Matrix4(1), s.centre);
        // The disc mesh has diameter 1, so the scale is the diameter itself.
        model = glm::scale(model, Vector3(s.diameter, 1, s.diameter));
        gl::UniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(model));
        gl::UniformMatrix3fv(mu.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
        gl::Uniform1f(mu.extrude, 0);
        gl::DrawElements(GL_TRIANGLES, disc.count, GL_UNSIGNED_INT, nullptr);
    }
    // The transparent meshes come next with the same program and would otherwise be drawn as
    // discs.
    gl::Uniform1f(mu.blob, 0);
    gl::DepthMask(GL_TRUE);
}

// Sprite triangles (position, uv, colour), tested against the scene's depth but not writing
// it; `round` cuts each quad to a soft disc.
void Renderer::Impl::Sprites(const DrawView& v, const std::vector<SpriteVertex>& verts, bool round) {
    // The depth test itself is still on from UseMeshProgram.
    gl::DepthMask(GL_FALSE);
    gl::UseProgram(spriteProg);
    gl::UniformMatrix4fv(spriteViewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    gl::Uniform1i(spriteRound, round ? 1 : 0);
    sprites.Draw(reinterpret_cast<const float*>(verts.data()), verts.size(), kSpriteFloats, GL_TRIANGLES);
    gl::DepthMask(GL_TRUE);
}

// Particles: each billboard two triangles facing the camera.
void Renderer::Impl::Particles(const DrawList& l) {
    billboards.clear();
    const Vector3 right = l.view.right, up = l.view.up;
    for (const Billboard& p : l.particles) {
        // Half the size each way along the camera's axes: a size of 2 reaches 1 from the centre,
        // making a quad 2 wide.
        const Vector3 r = right * (0.5f * p.size), u = up * (0.5f * p.size);
        const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Corners 0-1-2 and 0-2-3, sharing a diagonal. Particles are drawn in list order, not
        // sorted by depth.
        for (int k : {0, 1, 2, 0, 2, 3}) billboards.push_back({corners[k], uvs[k], p.color});
    }
    Sprites(l.view, billboards, true);
}

// Screen-space UI on top, in one draw call: each item's quads turned onto the screen by its
// placement.
void Renderer::Impl::Ui(const UiDrawList& l) {
    // Items cover each other purely by their order in the list, which the single draw call keeps.
    gl::Disable(GL_DEPTH_TEST);
    uiVerts.clear();
    for (const UiItem& item : l.items) {
        const UIPlacement& at = l.placements[item.placement];
        if (item.kind != UiItem::Kind::Glyphs) {
            // The mode tells the shader what to draw: 1 for an ellipse, 0 for the other shapes, 2
            // and 3 for glyphs.
            Quad(at, item.min, item.max, item.color, item.centre, item.half, item.radius,
                 item.kind == UiItem::Kind::Ellipse ? 1.0f : 0.0f);
            continue;
        }
        // Picks the atlas, 2 for regular and 3 for bold, so both faces fit in one draw call.
        const float mode = item.bold ? 3.0f : 2.0f;
        for (uint32_t i = item.first; i < item.first + item.count; ++i) {
            const UiGlyph& g = l.glyphs[i];
            // A glyph has no shape of its own, so centre, half size and radius are zero and the
            // uvs carry the picture.
            Quad(at, g.min, g.max, item.color, {0, 0}, {0, 0}, 0, mode, g.uv0, g.uv1);
        }
    }
    if (uiVerts.empty()) return;
    gl::UseProgram(uiProg);
    gl::Uniform2f(uiScreen, l.screen.x, l.screen.y);
    // Samplers take texture unit numbers, not texture names.
    gl::Uniform1i(uiFont0, 0);
    gl::Uniform1i(uiFont1, 1);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, fontTex[0]);
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, fontTex[1]);
    // Leaves unit 0 active, the one other texture calls expect by default.
    gl::ActiveTexture(GL_TEXTURE0);
    // A quad adds 6 vertices of 18 floats, 108 in all, and the division turns floats back into
    // vertices.
    ui.Draw(uiVerts.data(), uiVerts.size() / kUiFloats, kUiFloats, GL_TRIANGLES);
}

// Blocks until the GPU has carried out all commands so far; needs the entry points that Init
// loads.
void Renderer::Finish() const { gl::Finish(); }

// RGBA rows, bottom first. A negative size counts as zero and gives an empty result; before Init
// the buffer has the right size but is all zeros.
std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> px(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4);
    if (!impl_->ready || px.empty()) return px;
    // Without a target of our own, this reads the framebuffer bound at the time.
    if (impl_->ownTarget) impl_->target.Bind();
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

}  // namespace engine
