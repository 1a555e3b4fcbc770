#include "engine/platform/GameWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

#include "engine/AppVisibility.h"
#include "engine/platform/WindowPointer.h"

#if defined(__SANITIZE_ADDRESS__)
#define MB_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MB_LEAK_CHECKED 1
#endif
#endif

#ifdef MB_LEAK_CHECKED
// Leaks inside Mesa's GL drivers, not ours; tests/lsan.supp holds the same rules for other
// programs. Matched by library, so a leak of ours with no driver frame still shows.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\nleak:libgallium\n"; }
#endif

namespace engine {

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoInit = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    WindowPointer pointer;

    void HandleEvent(GameWindow& self, World& world, const SDL_Event& e, bool& quit);
};

namespace {
// Sanitizer builds: the GL driver is unloaded when its last context closes, and the leak
// checker, which reports at exit, can then no longer name the library its allocations came
// from. Every library loaded by now (the driver among them) stays loaded until exit, so the
// driver's own leaks are suppressed by its name (above) while ours still show.
void KeepLoadedLibrariesUntilExit() {
#ifdef MB_LEAK_CHECKED
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

// A video driver whose windows are shown nowhere.
bool HeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool HeadlessDriverNobodyAskedFor() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    if (!HeadlessDriver(driver)) return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !asked || std::strstr(asked, driver) == nullptr;
}
}  // namespace

GameWindow::GameWindow() : impl_(std::make_unique<Impl>()) {}
GameWindow::~GameWindow() { Close(); }

bool GameWindow::PlayerCanClose() const { return impl_->window && !HeadlessDriver(SDL_GetCurrentVideoDriver()); }
uint32_t GameWindow::WindowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

void GameWindow::SetWindowSize(int width, int height) {
    if (impl_->window) SDL_SetWindowSize(impl_->window, width, height);
}

bool GameWindow::Open(int width, int height, const std::string& title, std::string& error, bool* noDisplay) {
    if (noDisplay) *noDisplay = false;
    if (impl_->window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (noDisplay) *noDisplay = true;
        return error = std::string("cannot start video: ") + SDL_GetError(), false;
    }
    impl_->videoInit = true;
    if (HeadlessDriverNobodyAskedFor()) {
        if (noDisplay) *noDisplay = true;
        Close();
        return error = "no display available", false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Smooth edges where the driver offers multisampling; plain otherwise.
    for (int samples : {4, 0}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!impl_->window) continue;
        impl_->context = SDL_GL_CreateContext(impl_->window);
        if (impl_->context) break;
        SDL_DestroyWindow(impl_->window);
        impl_->window = nullptr;
    }
    if (!impl_->window || !impl_->context) {
        error = std::string("cannot create an OpenGL 3.3 window: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    KeepLoadedLibrariesUntilExit();
    // Vsync: the frame loop runs at the display's rate (adaptive first, then plain).
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!renderer_.Init(&SDL_GL_GetProcAddress, error)) {
        Close();
        return false;
    }
    rendererReady_ = true;
    // The offscreen driver's swap keeps no picture: the renderer draws into its own buffer,
    // so the last frame can still be read for a screenshot.
    const char* driver = SDL_GetCurrentVideoDriver();
    renderer_.UseOwnFramebuffer(driver && std::strcmp(driver, "offscreen") == 0);
    UpdateSize(nullptr);
    return true;
}

void GameWindow::Close() {
    if (impl_->context) {
        SDL_GL_MakeCurrent(impl_->window, impl_->context);
        renderer_.Release();
        rendererReady_ = false;
        SDL_GL_DeleteContext(impl_->context);
    }
    impl_->context = nullptr;
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    if (impl_->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    impl_->videoInit = false;
    impl_->fingerDown = false;
    impl_->pointer.Clear();
}

void GameWindow::UpdateSize(World* world) {
    if (!impl_->window) return;
    SDL_GetWindowSize(impl_->window, &winW_, &winH_);
    SDL_GL_GetDrawableSize(impl_->window, &drawW_, &drawH_);
    if (world && drawW_ > 0 && drawH_ > 0) world->SetScreenSize(DrawableSize());
}

void GameWindow::Attach(World& world) {
    UpdateSize(&world);
    world.SetRenderHook([this, &world] { Render(world); });
    world.SetPointerSource(&impl_->pointer);
}

void GameWindow::Detach(World& world) {
    world.SetRenderHook(nullptr);
    world.SetPointerSource(nullptr);
}

Vector2 GameWindow::WindowToScreen(float x, float y) const {
    float sx = winW_ > 0 ? float(drawW_) / float(winW_) : 1.0f;
    float sy = winH_ > 0 ? float(drawH_) / float(winH_) : 1.0f;
    return {x * sx, (float(winH_) - y) * sy};
}

void GameWindow::Impl::HandleEvent(GameWindow& self, World& world, const SDL_Event& e, bool& quit) {
    auto& p = pointer;
    switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE) quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                self.UpdateSize(&world);
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                quit = true;
            else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                AppVisibility::SetShown(false);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                     e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                AppVisibility::SetShown(true);
            break;
        // The mouse is the primary pointer; mouse events that SDL makes up from touches
        // are skipped because the touches themselves are handled below.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                p.Down(self.WindowToScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                p.Up(self.WindowToScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) p.Move(self.WindowToScreen(float(e.motion.x), float(e.motion.y)));
            break;
        // The first finger down is the primary pointer until it lifts; finger positions are
        // 0..1 of the window, top-left origin.
        case SDL_FINGERDOWN:
            if (!fingerDown) {
                fingerDown = true;
                finger = e.tfinger.fingerId;
                p.Down({e.tfinger.x * float(self.drawW_), (1.0f - e.tfinger.y) * float(self.drawH_)});
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerDown && e.tfinger.fingerId == finger)
                p.Move({e.tfinger.x * float(self.drawW_), (1.0f - e.tfinger.y) * float(self.drawH_)});
            break;
        case SDL_FINGERUP:
            if (fingerDown && e.tfinger.fingerId == finger) {
                fingerDown = false;
                p.Up({e.tfinger.x * float(self.drawW_), (1.0f - e.tfinger.y) * float(self.drawH_)});
            }
            break;
        default: break;
    }
}

bool GameWindow::PumpEvents(World& world) {
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->HandleEvent(*this, world, e, quit);
    return !quit;
}

void GameWindow::Render(World& world) {
    if (!impl_->window || !rendererReady_) return;
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    renderer_.Render(world, drawW_, drawH_);
}

std::vector<uint8_t> GameWindow::ReadLastFrame(World& world) {
    // The window's back buffer is undefined after a swap: draw the last frame again.
    if (!renderer_.OwnsFramebuffer()) Render(world);
    return ReadPixels();
}

void GameWindow::Present() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

}  // namespace engine
