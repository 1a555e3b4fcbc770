#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "internal/FrameFences.h"
#include "internal/Framebuffer.h"
#include "internal/GL.h"
#include "internal/Meshes.h"
#include "internal/Shaders.h"
#include "engine/render/internal/XzGrid.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"

namespace engine {

namespace {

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

GLuint Link(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) return gl::DeleteShader(v), 0;
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, v);
    gl::AttachShader(p, f);
    gl::LinkProgram(p);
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

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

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

void Free(GpuMesh& g) {
    if (g.vao) gl::DeleteVertexArrays(1, &g.vao);
    if (g.vbo) gl::DeleteBuffers(1, &g.vbo);
    if (g.ibo) gl::DeleteBuffers(1, &g.ibo);
    g = {};
}

// A vertex array fed each frame from the CPU.
struct DynamicBuffer {
    GLuint vao = 0, vbo = 0;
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
    void Draw(const std::vector<float>& data, int floatsPerVertex, GLenum prim) {
        if (data.empty()) return;
        gl::BindVertexArray(vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
        gl::DrawArrays(prim, 0, GLsizei(data.size() / floatsPerVertex));
    }
    void Free() {
        if (vao) gl::DeleteVertexArrays(1, &vao);
        if (vbo) gl::DeleteBuffers(1, &vbo);
        vao = vbo = 0;
    }
};

}  // namespace

// Floats per UI vertex: position, uv, colour, shape, params, clip.
constexpr int kUiFloats = 18;

struct Renderer::Impl {
    bool ready = false;
    GLuint meshProg = 0, spriteProg = 0, backProg = 0, uiProg = 0;
    GLuint emptyVao = 0;
    std::map<MeshKind, GpuMesh> meshes;
    std::map<int, GpuMesh> capsules;  // by height / diameter in twentieths
    GpuMesh disc;
    DynamicBuffer sprites, ui;
    FontSet fonts;
    GLuint fontTex[2] = {0, 0};
    bool ownTarget = false;
    render::Framebuffer target;
    render::FrameFences fences;

    struct MeshUniforms {
        GLint model, normalMat, viewProj, extrude, color, unlit, towardsLight, light, sky, ground, camPos, blob;
    } mu{};
    struct BackUniforms {
        GLint invViewProj, camPos, top, horizon, ground, groundY, hasGround;
    } bu{};
    GLint spriteViewProj = -1, spriteRound = -1;
    GLint uiScreen = -1, uiFont0 = -1, uiFont1 = -1;

    struct Draw {
        const MeshRenderer* r;
        Matrix4 model;
        const GpuMesh* mesh;
        Color color;
        bool unlit;
        float depth;
        float outlineWidth;
        Color outlineColor;
    };
    std::vector<Draw> opaque, transparent;
    std::vector<float> verts;
    // Gathered again every frame; kept here so a frame reuses their storage.
    std::vector<MeshRenderer*> renderers;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> systems;
    std::vector<Graphic*> graphics;
    std::vector<Canvas*> canvases;
    std::u32string decoded;
    std::vector<std::u32string> textLines;  // the lines of one label, kept with their storage
    // The shadow pass's receiving surfaces (box, plane and cylinder tops) and their grid.
    struct Floor {
        Vector3 centre, extent;  // world-space axis-aligned box
    };
    std::vector<Floor> floors;
    std::vector<render::XzGrid::Box> floorBoxes;
    render::XzGrid floorGrid;
    Stats stats;

    // What every pass of a frame with a camera shares.
    struct View {
        View(const Camera& cam, const LightSettings& light);
        const Camera& camera;
        const LightSettings& light;
        Matrix4 view, viewProj;
        Vector3 camPos, camFwd;
    };
    void Backdrop(const View& v);
    void Gather(World& world, const View& v);
    void Opaque(const View& v);
    void ShadowDiscs();
    void Transparent();
    void Trails(World& world, const View& v);
    void Particles(World& world, const View& v);
    void Ui(World& world);
    void DrawList(const std::vector<Draw>& list);
    void DrawSprites(const View& v, bool round);

    const GpuMesh* MeshFor(const MeshRenderer& r, Vector3& scale) {
        scale = r.meshSize;
        if (r.mesh != MeshKind::Capsule) {
            auto it = meshes.find(r.mesh);
            return it == meshes.end() ? nullptr : &it->second;
        }
        // Capsules keep round caps: the mesh is built for the size's height-to-width ratio.
        float dia = std::max(std::fabs(r.meshSize.x), std::fabs(r.meshSize.z));
        if (dia <= 0) return nullptr;
        float ratio = std::clamp(std::fabs(r.meshSize.y) / dia, 1.0f, 20.0f);
        int key = int(std::lround(ratio * 20));
        auto it = capsules.find(key);
        if (it == capsules.end()) it = capsules.emplace(key, Upload(render::MakeCapsule(float(key) / 20.0f))).first;
        scale.y = r.meshSize.y / (float(key) / 20.0f);
        return &it->second;
    }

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
        const float xs[6] = {mn.x, mx.x, mx.x, mn.x, mx.x, mn.x};
        const float ys[6] = {mn.y, mn.y, mx.y, mn.y, mx.y, mx.y};
        const float us[6] = {uv0.x, uv1.x, uv1.x, uv0.x, uv1.x, uv0.x};
        const float vs[6] = {uv0.y, uv0.y, uv1.y, uv0.y, uv1.y, uv1.y};
        constexpr float kFar = 1e9f;
        const Rect& cr = at.clip;
        const float clip[4] = {at.clipped ? cr.x : -kFar, at.clipped ? cr.y : -kFar,
                               at.clipped ? cr.x + cr.width : kFar, at.clipped ? cr.y + cr.height : kFar};
        for (int i = 0; i < 6; ++i) {
            const Vector2 p = at.ToScreen({xs[i], ys[i]});
            verts.insert(verts.end(), {p.x, p.y, us[i], vs[i], c.r, c.g, c.b, c.a, xs[i] - centre.x, ys[i] - centre.y,
                                       half.x, half.y, radius, mode, clip[0], clip[1], clip[2], clip[3]});
        }
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

// GL objects die with their context; freeing them needs that context current.
Renderer::~Renderer() = default;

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
    gl::DeleteTextures(2, m.fontTex);
    m.meshes.clear();
    m.capsules.clear();
    m.target.Free();
    m.fences.Free();
}

void Renderer::UseOwnFramebuffer(bool on) {
    Impl& m = *impl_;
    if (!on) m.target.Free();
    m.ownTarget = on && m.ready;
}

bool Renderer::OwnsFramebuffer() const { return impl_->ownTarget; }

bool Renderer::Init(void* (*getProc)(const char*), std::string& error) {
    Impl& m = *impl_;
    const char* missing = nullptr;
    if (!gl::Load(getProc, &missing)) return error = std::string("OpenGL entry point missing: ") + missing, false;
    namespace shaders = render::shaders;
    if (!(m.meshProg = Link(shaders::kMeshVert, shaders::kMeshFrag, error))) return false;
    if (!(m.spriteProg = Link(shaders::kSpriteVert, shaders::kSpriteFrag, error))) return false;
    if (!(m.backProg = Link(shaders::kBackdropVert, shaders::kBackdropFrag, error))) return false;
    if (!(m.uiProg = Link(shaders::kUiVert, shaders::kUiFrag, error))) return false;
    auto U = [&](const char* n) { return gl::GetUniformLocation(m.meshProg, n); };
    m.mu = {U("uModel"), U("uNormalMat"), U("uViewProj"), U("uExtrude"), U("uColor"), U("uUnlit"),
            U("uTowardsLight"), U("uLight"), U("uSky"), U("uGround"), U("uCamPos"), U("uBlob")};
    auto B = [&](const char* n) { return gl::GetUniformLocation(m.backProg, n); };
    m.bu = {B("uInvViewProj"), B("uCamPos"), B("uTop"), B("uHorizon"), B("uGround"), B("uGroundY"), B("uHasGround")};
    m.spriteViewProj = gl::GetUniformLocation(m.spriteProg, "uViewProj");
    m.spriteRound = gl::GetUniformLocation(m.spriteProg, "uRound");
    m.uiScreen = gl::GetUniformLocation(m.uiProg, "uScreen");
    m.uiFont0 = gl::GetUniformLocation(m.uiProg, "uFont0");
    m.uiFont1 = gl::GetUniformLocation(m.uiProg, "uFont1");

    m.meshes[MeshKind::Box] = Upload(render::MakeBox());
    m.meshes[MeshKind::Sphere] = Upload(render::MakeSphere());
    m.meshes[MeshKind::Cylinder] = Upload(render::MakeCylinder());
    m.meshes[MeshKind::Cone] = Upload(render::MakeCone());
    m.meshes[MeshKind::Plane] = Upload(render::MakePlane());
    m.disc = Upload(render::MakeDisc());
    m.sprites.Create({{3, 0}, {2, 3}, {4, 5}});
    m.ui.Create({{2, 0}, {2, 2}, {4, 4}, {4, 8}, {2, 12}, {4, 14}});
    gl::GenVertexArrays(1, &m.emptyVao);

    m.fonts.LoadSystemFaces();
    gl::GenTextures(2, m.fontTex);
    const Font* faces[2] = {&m.fonts.regular, &m.fonts.bold};
    for (int i = 0; i < 2; ++i) {
        if (!faces[i]->Loaded()) continue;
        gl::BindTexture(GL_TEXTURE_2D, m.fontTex[i]);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                       faces[i]->Atlas().data());
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    m.ready = true;
    return true;
}

void Renderer::Render(World& world, int width, int height) {
    Impl& m = *impl_;
    m.stats = {};
    if (!m.ready || width <= 0 || height <= 0) return;
    m.fences.WaitForSlot();
    if (m.ownTarget) {
        if (m.target.Ensure(width, height)) {
            m.target.Bind();
        } else {
            Log::Warning("cannot make a framebuffer of our own; drawing into the window's");
            m.ownTarget = false;
        }
    }
    gl::Viewport(0, 0, width, height);
    gl::DepthMask(GL_TRUE);
    gl::ClearColor(0.1f, 0.1f, 0.12f, 1);
    gl::ClearDepth(1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    if (Camera* cam = world.MainCamera()) {
        const Impl::View view(*cam, light);
        m.Backdrop(view);
        m.Gather(world, view);
        m.Opaque(view);
        if (light.shadowBlobs) m.ShadowDiscs();
        m.Transparent();
        m.Trails(world, view);
        m.Particles(world, view);
    } else {
        gl::ClearColor(0.12f, 0.12f, 0.15f, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
    }
    m.Ui(world);
    gl::BindVertexArray(0);
    // Also hands the frame's work to the driver, which nothing else does when drawing into
    // our own target.
    m.fences.EndFrame();
}

const Renderer::Stats& Renderer::LastStats() const { return impl_->stats; }

Renderer::Impl::View::View(const Camera& cam, const LightSettings& light)
    : camera(cam),
      light(light),
      view(cam.ViewMatrix()),
      viewProj(cam.ProjectionMatrix() * view),
      camPos(cam.transform().Position()),
      camFwd(cam.transform().Forward()) {}

// Behind everything: the camera's colour, lighter towards the horizon, and the water plane.
void Renderer::Impl::Backdrop(const View& v) {
    // The camera mirrors x to keep our left-handed world the right way round on screen,
    // which turns the winding of every triangle around.
    gl::FrontFace(glm::determinant(glm::mat3(v.view)) < 0 ? GL_CW : GL_CCW);
    Color bg = v.camera.background;
    Color top{bg.r * 0.85f, bg.g * 0.9f, bg.b * 0.97f, 1};
    Color horizon = Color::Lerp(bg, Color(1, 0.98f, 0.94f, 1), 0.55f);
    Color ground = v.light.groundColor;
    gl::Disable(GL_DEPTH_TEST);
    gl::UseProgram(backProg);
    Matrix4 inv = glm::inverse(v.viewProj);
    gl::UniformMatrix4fv(bu.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    gl::Uniform3f(bu.camPos, v.camPos.x, v.camPos.y, v.camPos.z);
    gl::Uniform3f(bu.top, top.r, top.g, top.b);
    gl::Uniform3f(bu.horizon, horizon.r, horizon.g, horizon.b);
    gl::Uniform3f(bu.ground, ground.r, ground.g, ground.b);
    gl::Uniform1f(bu.groundY, v.light.groundHeight);
    gl::Uniform1i(bu.hasGround, v.light.ground ? 1 : 0);
    gl::BindVertexArray(emptyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

// Every visible mesh renderer into the opaque or the transparent list (back to front).
void Renderer::Impl::Gather(World& world, const View& v) {
    static const int kOutlineWidth = Material::PropertyToId("_OutlineWidth");
    // The outline width is in hundredths of a world unit: 4 is a bold rim on a fighter.
    constexpr float kOutlineUnit = 0.01f;
    static const int kOutlineColor = Material::PropertyToId("_OutlineColorVertex");
    opaque.clear();
    transparent.clear();
    renderers.clear();
    for (SceneObject* root : world.Roots()) root->GetComponentsInChildren(renderers);
    for (MeshRenderer* r : renderers) {
        if (!r->Enabled() || r->mesh == MeshKind::None || !r->SharedMaterial()) continue;
        Vector3 scale;
        const GpuMesh* mesh = MeshFor(*r, scale);
        if (!mesh) continue;
        Matrix4 model = r->transform().LocalToWorld();
        model = glm::translate(model, r->meshOffset);
        model = glm::scale(model, scale);
        if (std::fabs(glm::determinant(glm::mat3(model))) < 1e-12f) continue;
        const Material& mat = *r->SharedMaterial();
        Draw d{r, model, mesh, mat.color(), mat.unlit, glm::dot(Vector3(model[3]) - v.camPos, v.camFwd), 0, {}};
        if (mat.HasFloat(kOutlineWidth) && mat.GetFloat(kOutlineWidth) > 0) {
            d.outlineWidth = mat.GetFloat(kOutlineWidth) * kOutlineUnit;
            d.outlineColor = mat.HasColor(kOutlineColor) ? mat.GetColor(kOutlineColor) : Color(0, 0, 0, 1);
        }
        (mat.transparent ? transparent : opaque).push_back(d);
    }
    std::sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) { return a.depth > b.depth; });
}

void Renderer::Impl::DrawList(const std::vector<Draw>& list) {
    for (const Draw& d : list) {
        if (d.outlineWidth > 0) {
            // Inverted hull: the mesh grown along its normals, only its back faces.
            bool mirrored = glm::determinant(glm::mat3(d.model)) < 0;
            gl::Enable(GL_CULL_FACE);
            gl::CullFace(mirrored ? GL_BACK : GL_FRONT);
            gl::Uniform4f(mu.color, d.outlineColor.r, d.outlineColor.g, d.outlineColor.b, d.outlineColor.a);
            gl::Uniform1i(mu.unlit, 1);
            DrawMesh(*d.mesh, d.model, d.outlineWidth);
            gl::Disable(GL_CULL_FACE);
            ++stats.outlines;
        }
        gl::Uniform4f(mu.color, d.color.r, d.color.g, d.color.b, d.color.a);
        gl::Uniform1i(mu.unlit, d.unlit ? 1 : 0);
        DrawMesh(*d.mesh, d.model, 0);
    }
}

// Opaque meshes with depth; leaves the mesh program bound with the frame's light for the
// shadow and transparent passes.
void Renderer::Impl::Opaque(const View& v) {
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::UseProgram(meshProg);
    const LightSettings& l = v.light;
    Vector3 tl = glm::normalize(l.towardsLight);
    gl::UniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    gl::Uniform3f(mu.towardsLight, tl.x, tl.y, tl.z);
    gl::Uniform3f(mu.light, l.light.r, l.light.g, l.light.b);
    gl::Uniform3f(mu.sky, l.skyAmbient.r, l.skyAmbient.g, l.skyAmbient.b);
    gl::Uniform3f(mu.ground, l.groundAmbient.r, l.groundAmbient.g, l.groundAmbient.b);
    gl::Uniform3f(mu.camPos, v.camPos.x, v.camPos.y, v.camPos.z);
    gl::Uniform1f(mu.blob, 0);
    DrawList(opaque);
    stats.meshes = int(opaque.size());
}

// A soft dark disc under every raised round opaque object (sphere, capsule, cone), at the
// height of the highest opaque box, plane or cylinder top below its foot. Those surfaces go
// into a grid over x/z first, so each object tries only the few in its own cell.
void Renderer::Impl::ShadowDiscs() {
    floors.clear();
    floorBoxes.clear();
    for (const Draw& g : opaque) {
        MeshKind k = g.r->mesh;
        if (k != MeshKind::Box && k != MeshKind::Plane && k != MeshKind::Cylinder) continue;
        // Axis-aligned extent of the (possibly rotated) unit box.
        Vector3 c = Vector3(g.model[3]);
        Vector3 ext = 0.5f * (glm::abs(Vector3(g.model[0])) + glm::abs(Vector3(g.model[1])) + glm::abs(Vector3(g.model[2])));
        floors.push_back({c, ext});
        floorBoxes.push_back({c.x - ext.x, c.z - ext.z, c.x + ext.x, c.z + ext.z});
    }
    floorGrid.Build(floorBoxes);

    gl::DepthMask(GL_FALSE);
    gl::Uniform1f(mu.blob, 1);
    gl::Uniform4f(mu.color, 0, 0, 0, 0.35f);
    gl::BindVertexArray(disc.vao);
    for (const Draw& d : opaque) {
        MeshKind k = d.r->mesh;
        if (k != MeshKind::Sphere && k != MeshKind::Capsule && k != MeshKind::Cone) continue;
        Vector3 c = Vector3(d.model[3]);
        float halfH = 0.5f * glm::length(Vector3(d.model[1]));
        float radius = 0.5f * std::max(glm::length(Vector3(d.model[0])), glm::length(Vector3(d.model[2])));
        float floorY = -1e9f;
        for (uint32_t i : floorGrid.Near(c.x, c.z)) {
            const Floor& f = floors[i];
            float topY = f.centre.y + f.extent.y;
            if (std::fabs(c.x - f.centre.x) > f.extent.x || std::fabs(c.z - f.centre.z) > f.extent.z) continue;
            if (topY <= c.y - halfH + 0.05f && topY > floorY) floorY = topY;
        }
        if (floorY < -1e8f) continue;
        float lift = c.y - halfH - floorY;
        float s = radius * 2.6f / (1.0f + lift * 0.6f);
        Matrix4 model = glm::translate(Matrix4(1), Vector3(c.x, floorY + 0.01f, c.z));
        model = glm::scale(model, Vector3(s, 1, s));
        gl::UniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(model));
        glm::mat3 nm(1);
        gl::UniformMatrix3fv(mu.normalMat, 1, GL_FALSE, glm::value_ptr(nm));
        gl::Uniform1f(mu.extrude, 0);
        gl::DrawElements(GL_TRIANGLES, disc.count, GL_UNSIGNED_INT, nullptr);
        ++stats.shadows;
    }
    gl::Uniform1f(mu.blob, 0);
    gl::DepthMask(GL_TRUE);
}

void Renderer::Impl::Transparent() {
    gl::DepthMask(GL_FALSE);
    DrawList(transparent);
    stats.transparent = int(transparent.size());
    gl::DepthMask(GL_TRUE);
}

// The gathered sprite vertices (position, uv, colour), tested against the scene's depth but
// not writing it; `round` cuts each quad to a soft disc.
void Renderer::Impl::DrawSprites(const View& view, bool round) {
    gl::DepthMask(GL_FALSE);
    gl::UseProgram(spriteProg);
    gl::UniformMatrix4fv(spriteViewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    gl::Uniform1i(spriteRound, round ? 1 : 0);
    sprites.Draw(verts, 9, GL_TRIANGLES);
    gl::DepthMask(GL_TRUE);
}

// Trails: ribbons facing the camera, narrowing and fading to the tail.
void Renderer::Impl::Trails(World& world, const View& view) {
    trails.clear();
    for (SceneObject* root : world.Roots()) root->GetComponentsInChildren(trails);
    auto& v = verts;
    v.clear();
    const double now = world.time().time;
    const Vector3 camPos = view.camPos;
    for (TrailRenderer* t : trails) {
        if (!t->Enabled()) continue;
        const auto& pts = t->Points();
        if (pts.size() < 2) continue;
        ++stats.trails;
        auto emit = [&](const Vector3& p, const Vector3& side, float u, float vv, float a) {
            Vector3 q = p + side;
            v.insert(v.end(), {q.x, q.y, q.z, u, vv, t->color.r, t->color.g, t->color.b, t->color.a * a});
        };
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            Vector3 p0 = pts[i].position, p1 = pts[i + 1].position;
            Vector3 dir = p1 - p0;
            if (glm::dot(dir, dir) < 1e-12f) continue;
            auto sideAt = [&](const Vector3& p, double time, float& fade) {
                fade = t->time > 0 ? std::clamp(1.0f - float(now - time) / t->time, 0.0f, 1.0f) : 1.0f;
                Vector3 s = glm::cross(dir, camPos - p);
                float l = glm::length(s);
                return l > 1e-6f ? s / l * (0.5f * t->width * fade) : Vector3(0);
            };
            float f0, f1;
            Vector3 s0 = sideAt(p0, pts[i].time, f0), s1 = sideAt(p1, pts[i + 1].time, f1);
            emit(p0, -s0, 0, 0, f0), emit(p1, -s1, 1, 0, f1), emit(p1, s1, 1, 1, f1);
            emit(p0, -s0, 0, 0, f0), emit(p1, s1, 1, 1, f1), emit(p0, s0, 0, 1, f0);
        }
    }
    DrawSprites(view, false);
}

// Particles: round billboards facing the camera, in world space.
void Renderer::Impl::Particles(World& world, const View& view) {
    auto& v = verts;
    v.clear();
    const Vector3 right = view.camera.transform().Right(), up = view.camera.transform().Up();
    systems.clear();
    for (SceneObject* root : world.Roots()) root->GetComponentsInChildren(systems);
    for (ParticleSystem* ps : systems) {
        if (!ps->Enabled()) continue;
        for (const auto& p : ps->Particles()) {
            if (p.color.a <= 0 || p.size <= 0) continue;
            ++stats.particles;
            Vector3 r = right * (0.5f * p.size), u = up * (0.5f * p.size);
            const Vector3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
            const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k : {0, 1, 2, 0, 2, 3})
                v.insert(v.end(), {corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1], p.color.r, p.color.g,
                                   p.color.b, p.color.a});
        }
    }
    DrawSprites(view, true);
}

// Screen-space UI on top, in canvas and hierarchy order.
void Renderer::Impl::Ui(World& world) {
    gl::Disable(GL_DEPTH_TEST);
    Vector2 screen = world.ScreenSize();
    auto& v = verts;
    v.clear();
    auto& gs = graphics;
    auto visit = [&](SceneObject& o, const UIPlacement& at) {
        RectTransform* rt = o.GetComponent<RectTransform>();
        if (!rt || !rt->Enabled()) return;
        gs.clear();
        o.GetComponents(gs);
        if (gs.empty()) return;
        // A subtree scaled to nothing (a hidden panel) draws nothing; text and corners follow the scale.
        float k = at.scale.y;
        if (k <= 0) return;
        // Wholly clipped away: nothing to draw.
        if (at.clipped) {
            const Rect seen = at.clip.Intersect(at.Bounds());
            if (seen.width <= 0 || seen.height <= 0) return;
        }
        const Rect& r = at.rect;
        Vector2 mn = r.Min(), mx = r.Max(), centre = r.Center(), half = (mx - mn) * 0.5f;
        Button* button = o.GetComponent<Button>();
        for (Graphic* g : gs) {
            if (!g->Enabled()) continue;
            if (auto* img = dynamic_cast<Image*>(g)) {
                Color c = img->color;
                if (button && button->IsHeld()) c = Color(c.r * 0.82f, c.g * 0.82f, c.b * 0.82f, c.a);
                if (c.a <= 0 || img->fillAmount <= 0) continue;
                if (const auto* shapes = SpriteLibrary::Find(img->sprite)) {
                    // A registered picture: its shapes inside the rectangle, tinted by the image.
                    const Vector2 size = mx - mn;
                    for (const SpriteShape& sh : *shapes) {
                        Vector2 smn = mn + size * sh.min, smx = mn + size * sh.max;
                        Vector2 sc = (smn + smx) * 0.5f, sh2 = (smx - smn) * 0.5f;
                        Color sc4(c.r * sh.color.r, c.g * sh.color.g, c.b * sh.color.b, c.a * sh.color.a);
                        float r = sh.kind == SpriteShape::Kind::Rounded ? sh.corner * std::min(smx.x - smn.x, smx.y - smn.y) : 0;
                        Quad(at, smn, smx, sc4, sc, sh2, r, sh.kind == SpriteShape::Kind::Ellipse ? 1.0f : 0.0f);
                    }
                    continue;
                }
                float mode = img->sprite == "circle" ? 1.0f : 0.0f;
                float radius = img->sprite.empty() ? 0.0f : img->cornerRadius * k;
                Vector2 fmx = mx, fmn = mn;
                float fill = math::Clamp01(img->fillAmount);
                // The fill clips the full shape, so rounded bar ends stay round.
                if (img->fillOrigin == Image::FillOrigin::Left) fmx.x = mn.x + (mx.x - mn.x) * fill;
                else fmx.y = mn.y + (mx.y - mn.y) * fill;
                Quad(at, fmn, fmx, c, centre, half, radius, mode);
            } else if (auto* sl = dynamic_cast<Slider*>(g)) {
                float radius = sl->cornerRadius * k;
                if (sl->backgroundColor.a > 0) Quad(at, mn, mx, sl->backgroundColor, centre, half, radius, 0);
                float f = sl->NormalizedValue();
                if (f > 0 && sl->fillColor.a > 0)
                    Quad(at, mn, Vector2(mn.x + (mx.x - mn.x) * f, mx.y), sl->fillColor, centre, half, radius, 0);
            } else if (auto* tx = dynamic_cast<Text*>(g)) {
                const Font& font = fonts.Face(tx->bold);
                if (!font.Loaded() || tx->text.empty() || tx->color.a <= 0) continue;
                float px = tx->fontSize * k;
                // Lines into kept strings, so a steady label allocates nothing.
                Font::DecodeUtf8(tx->text, decoded);
                size_t lineCount = 1;
                if (textLines.empty()) textLines.emplace_back();
                textLines[0].clear();
                for (char32_t c : decoded) {
                    if (c != U'\n') {
                        textLines[lineCount - 1].push_back(c);
                        continue;
                    }
                    if (lineCount == textLines.size()) textLines.emplace_back();
                    textLines[lineCount++].clear();
                }
                const std::span<const std::u32string> lines(textLines.data(), lineCount);
                int a = int(tx->alignment);
                int col = a % 3, row = a / 3;
                float lh = font.LineHeight(px);
                float blockH = font.Ascent(px) - font.Descent(px) + lh * float(lines.size() - 1);
                float topY = row == 0 ? mx.y : row == 1 ? centre.y + blockH * 0.5f : mn.y + blockH;
                float mode = tx->bold ? 3.0f : 2.0f;
                auto emitText = [&](const Vector2& offset, const Color& c) {
                    float baseline = topY - font.Ascent(px) + offset.y;
                    for (auto& line : lines) {
                        float w = font.Measure(line, px);
                        float x = (col == 0 ? mn.x : col == 1 ? centre.x - w * 0.5f : mx.x - w) + offset.x;
                        for (char32_t ch : line) {
                            GlyphQuad q;
                            bool visible;
                            float adv = font.Glyph(ch, px, q, visible);
                            if (visible)
                                Quad(at, {x + q.x0, baseline + q.y0}, {x + q.x1, baseline + q.y1}, c, {0, 0}, {0, 0}, 0,
                                       mode, {q.u0, q.v0}, {q.u1, q.v1});
                            x += adv;
                        }
                        baseline -= lh;
                    }
                };
                if (tx->shadow) emitText({px * 0.04f, -px * 0.06f}, Color(0, 0, 0, tx->color.a * 0.45f));
                emitText({0, 0}, tx->color);
            }
        }
    };
    // One reference captured: fits std::function's own storage, so no allocation per frame.
    UIInput::ForEachInDrawOrder(world, canvases, [&visit](SceneObject& o, const UIPlacement& at) { visit(o, at); });
    if (!v.empty()) {
        gl::UseProgram(uiProg);
        gl::Uniform2f(uiScreen, screen.x, screen.y);
        gl::Uniform1i(uiFont0, 0);
        gl::Uniform1i(uiFont1, 1);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, fontTex[0]);
        gl::ActiveTexture(GL_TEXTURE1);
        gl::BindTexture(GL_TEXTURE_2D, fontTex[1]);
        gl::ActiveTexture(GL_TEXTURE0);
        stats.uiQuads = int(v.size() / (kUiFloats * 6));
        ui.Draw(v, kUiFloats, GL_TRIANGLES);
    }
}

void Renderer::Finish() const { gl::Finish(); }

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> px(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 4);
    if (!impl_->ready || px.empty()) return px;
    if (impl_->ownTarget) impl_->target.Bind();
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

}  // namespace engine
