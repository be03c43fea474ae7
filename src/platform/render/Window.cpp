/*
 * Opens an SDL window with an OpenGL 3.3 core context, passes its events on and switches between
 * windowed, borderless and fullscreen modes. Create sets up SDL video, window, context and GL
 * functions in that order, and the destructor takes them down in reverse. windowed_ holds the size
 * and position to return to: PollEvents updates it while the window is in its normal state,
 * SetMode captures it before leaving windowed mode, and placement reports it during fullscreen.
 * FitToDisplays corrects a wanted placement before the window is created.
 */
#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/TextureGen.h"

namespace hush {

Result<std::unique_ptr<Window>> Window::Create(const WindowOptions& o) {
    if (o.width <= 0 || o.height <= 0) return Error{Str("window: size ", o.width, "x", o.height, " is not positive")};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error{std::string("window: SDL video did not start: ") + SDL_GetError()};
    // From here on an early return destroys w, and its destructor releases whatever was made so
    // far and balances the SDL_InitSubSystem call. The returns above come before a Window exists,
    // so they leave nothing to undo.
    std::unique_ptr<Window> w(new Window());
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Hidden wins over everything and stays windowed. The fullscreen option turns a Windowed mode
    // into Borderless, but leaves an explicit Borderless or Fullscreen as it is.
    const WindowMode mode = o.hidden ? WindowMode::Windowed : o.fullscreen && o.mode == WindowMode::Windowed ? WindowMode::Borderless : o.mode;
    WindowPlacement place = FitToDisplays({o.width, o.height, o.positioned, o.x, o.y, o.display}, Displays());
    const int x = place.positioned ? place.x : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(place.display));
    const int y = place.positioned ? place.y : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(place.display));
    w->window_ = SDL_CreateWindow(o.title.c_str(), x, y, place.width, place.height, flags);
    if (!w->window_) return Error{std::string("window: could not be created: ") + SDL_GetError()};
    w->windowed_ = place;
    // A centred window gets its real coordinates only from SDL, so they are read back and kept as
    // the place to return to.
    SDL_GetWindowPosition(w->window_, &w->windowed_.x, &w->windowed_.y);
    w->windowed_.positioned = true;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return Error{std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError()};
    SDL_GL_MakeCurrent(w->window_, w->context_);
    std::string error;
    // Loading needs the context to be current, and SetVsync below needs it as well.
    if (!gl::Load(error)) return Error{"window: " + error};
    w->SetVsync(o.vsync && !o.hidden);
    // The window starts out windowed and changes mode only now, so that windowed_ already
    // describes where to go back to.
    if (mode != WindowMode::Windowed) w->SetMode(mode);

    Image icon = GenerateIcon(64);
    // The surface borrows the pixels of icon instead of copying them, so icon must live until the
    // surface is freed. SDL keeps its own copy for the window.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4,
                                                           SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(w->window_, s);
        SDL_FreeSurface(s);
    }
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for, and the video subsystem last. Either
    // pointer can be null when Create stopped halfway.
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
            // Sizes and positions taken while maximised, minimised or fullscreen are not recorded,
            // as they would overwrite the normal placement.
            const bool normal = !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED));
            if (mode_ == WindowMode::Windowed && normal) {
                if (e.window.event == SDL_WINDOWEVENT_MOVED) {
                    windowed_.x = e.window.data1;
                    windowed_.y = e.window.data2;
                    windowed_.positioned = true;
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    windowed_.width = e.window.data1;
                    windowed_.height = e.window.data2;
                }
            }
        }
        // The listener receives every event, including those handled above, and runs after the
        // window's own state is updated.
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
    // Above 1 on high-density displays: 2560 drawable pixels over a window 1280 wide give 2. A
    // width of zero gives 1 and avoids the division.
    return s.x > 0 ? d.x / s.x : 1.0f;
}

void Window::SetFullscreen(bool on) { SetMode(on ? WindowMode::Borderless : WindowMode::Windowed); }

void Window::SetMode(WindowMode mode) {
    if (mode == mode_) return;
    // Has to happen before the switch, while SDL still reports the windowed size and position.
    if (mode_ == WindowMode::Windowed) windowed_ = placement();
    Uint32 flag = mode == WindowMode::Borderless ? SDL_WINDOW_FULLSCREEN_DESKTOP : mode == WindowMode::Fullscreen ? SDL_WINDOW_FULLSCREEN : 0;
    if (mode == WindowMode::Fullscreen) {
        // The display takes the window's size as its resolution, the nearest it has.
        SDL_DisplayMode want{0, windowed_.width, windowed_.height, 0, nullptr}, got{};
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window_), &want, &got)) SDL_SetWindowDisplayMode(window_, &got);
    }
    // mode_ changes only after SDL accepts the switch, so a refusal leaves the old mode in force.
    if (SDL_SetWindowFullscreen(window_, flag) != 0) {
        Log::Warning(std::string("window: switch to ") + (flag ? "fullscreen" : "a window") + " refused: " + SDL_GetError());
        return;
    }
    mode_ = mode;
    if (mode == WindowMode::Windowed) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        if (windowed_.positioned) SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

// In Borderless the new size is only remembered and takes effect on the return to a window. Sizes
// below 1 are ignored.
void Window::SetResolution(int width, int height) {
    if (width < 1 || height < 1) return;
    windowed_.width = width;
    windowed_.height = height;
    if (mode_ == WindowMode::Windowed) {
        SDL_SetWindowSize(window_, width, height);
    } else if (mode_ == WindowMode::Fullscreen) {
        SDL_DisplayMode want{0, width, height, 0, nullptr}, got{};
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window_), &want, &got)) SDL_SetWindowDisplayMode(window_, &got);
    }
}

WindowPlacement Window::placement() const {
    WindowPlacement p = windowed_;
    if (mode_ == WindowMode::Windowed) {
        SDL_GetWindowSize(window_, &p.width, &p.height);
        SDL_GetWindowPosition(window_, &p.x, &p.y);
        p.positioned = true;
    }
    // SDL gives a negative index on failure, which becomes display 0.
    p.display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    return p;
}

std::vector<DisplayArea> Window::Displays() {
    std::vector<DisplayArea> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// With no displays known the placement comes back unchanged. An index out of range moves to
// display 0 and drops the position, which belonged to another screen.
WindowPlacement FitToDisplays(WindowPlacement p, const std::vector<DisplayArea>& displays) {
    if (displays.empty()) return p;
    if (p.display < 0 || p.display >= static_cast<int>(displays.size())) {
        p.display = 0;
        p.positioned = false;
    }
    const DisplayArea& d = displays[static_cast<size_t>(p.display)];
    if (d.width > 0) p.width = std::min(p.width, d.width);
    if (d.height > 0) p.height = std::min(p.height, d.height);
    if (p.positioned) {
        const int seenW = std::min(p.x + p.width, d.x + d.width) - std::max(p.x, d.x);
        const int seenH = std::min(p.y + p.height, d.y + d.height) - std::max(p.y, d.y);
        // At least a quarter of the window must lie on its display, or it is centred instead. On a
        // 1920x1080 display, a 1280x720 window at (1600, 0) shows 320x720, and 320 * 720 * 4
        // equals 1280 * 720, so it stays; at x = 1601 it loses its position. The sign tests come
        // first because two negative overlaps would multiply to a positive area.
        if (seenW <= 0 || seenH <= 0 || seenW * seenH * 4 < p.width * p.height) p.positioned = false;
    }
    return p;
}

// Tries adaptive sync (-1) first, then plain sync (1), and falls back to Off if the driver refuses
// both. The result is the mode actually obtained, which can differ from the request.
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
