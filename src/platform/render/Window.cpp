#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/TextureGen.h"

namespace hush {

Result<std::unique_ptr<Window>> Window::Create(const WindowOptions& o) {
    if (o.width <= 0 || o.height <= 0) return Error{Str("window: size ", o.width, "x", o.height, " is not positive")};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error{std::string("window: SDL video did not start: ") + SDL_GetError()};
    std::unique_ptr<Window> w(new Window());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    else if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->window_) return Error{std::string("window: could not be created: ") + SDL_GetError()};
    w->fullscreen_ = o.fullscreen && !o.hidden;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return Error{std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError()};
    SDL_GL_MakeCurrent(w->window_, w->context_);
    std::string error;
    if (!gl::Load(error)) return Error{"window: " + error};
    w->SetVsync(o.vsync && !o.hidden);

    Image icon = GenerateIcon(64);
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4,
                                                           SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(w->window_, s);
        SDL_FreeSurface(s);
    }
    return w;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& listener) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quitRequested_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
        }
        if (listener) listener(e);
    }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }
void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

Vector2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::pixelsPerPoint() const {
    Vector2 d = drawableSize(), s = windowSize();
    return s.x > 0 ? d.x / s.x : 1.0f;
}

void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    else Log::Warning(std::string("window: fullscreen switch refused: ") + SDL_GetError());
}

VsyncMode Window::SetVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        vsync_ = VsyncMode::Off;
    } else if (SDL_GL_SetSwapInterval(-1) == 0) {
        vsync_ = VsyncMode::Adaptive;
    } else if (SDL_GL_SetSwapInterval(1) == 0) {
        vsync_ = VsyncMode::On;
    } else {
        vsync_ = VsyncMode::Off;
    }
    return vsync_;
}

}  // namespace hush
