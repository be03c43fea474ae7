#pragma once
// The game window (SDL2) with its OpenGL 3.3 core context. Headless runs create none.
//
// The viewport follows the drawable size (pixels), which differs from the window size (points) on
// high-DPI screens. Vsync asks for adaptive sync first and falls back to plain vsync. PollEvents hands
// every SDL_Event to the listener (the input system takes them all); the window itself notes quit
// requests, focus changes and fullscreen toggles from them.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_video.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/math/Vector.h"

namespace hush {

// Windowed; borderless over the whole display at the desktop's resolution; or fullscreen with the
// display switched to the window's resolution.
enum class WindowMode { Windowed, Borderless, Fullscreen };

// A display's area in the desktop's coordinates (points).
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where the window stands when it is windowed: what the game remembers between runs.
struct WindowPlacement {
    int width = 1280, height = 720;  // points
    bool positioned = false;         // x, y hold a place; else the window opens centred
    int x = 0, y = 0;
    int display = 0;
};

// The placement a remembered one may take on the displays there are now: on its display if that is still
// there, else the first; no larger than the display; centred when less than a quarter of it would show.
// Without any display known it is returned as it is.
WindowPlacement FitToDisplays(WindowPlacement wanted, const std::vector<DisplayArea>& displays);

struct WindowOptions {
    int width = 1280;   // points
    int height = 720;
    bool positioned = false;  // x, y (points, desktop coordinates) hold a place; else centred on `display`
    int x = 0, y = 0;
    int display = 0;
    WindowMode mode = WindowMode::Windowed;
    bool fullscreen = false;  // the same as mode Borderless (kept for callers that only toggle)
    bool vsync = true;
    bool hidden = false;      // a context without a visible window (off-screen renders)
    bool resizable = true;
    std::string title = "Hush";
};

enum class VsyncMode { Off, On, Adaptive };

class Window {
public:
    // Opens the window, makes its context current and loads the GL functions. Errors say which step failed.
    static Result<std::unique_ptr<Window>> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers the pending events to `listener` (may be empty) after the window has looked at them.
    void PollEvents(const std::function<void(const SDL_Event&)>& listener);
    void SwapBuffers();
    void MakeCurrent();

    Vector2 drawableSize() const;  // pixels: what the renderer draws
    Vector2 windowSize() const;    // points: what mouse events use
    float pixelsPerPoint() const;

    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    bool isFocused() const { return focused_; }
    // The game pauses while the window has no focus when this setting is on.
    bool pauseOnFocusLoss = true;
    bool ShouldPause() const { return pauseOnFocusLoss && !focused_; }

    // Switches the mode; the GL context, and so every texture and mesh, stays as it is.
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return mode_ != WindowMode::Windowed; }
    void SetMode(WindowMode mode);
    WindowMode mode() const { return mode_; }
    // The windowed size in points, which is also the display's resolution in Fullscreen mode.
    void SetResolution(int width, int height);
    // The windowed size and place, kept while the window is fullscreen, and its display now.
    WindowPlacement placement() const;
    static std::vector<DisplayArea> Displays();
    // Sets vsync (adaptive when the driver has it, else on); returns what was granted.
    VsyncMode SetVsync(bool on);
    VsyncMode vsync() const { return vsync_; }

    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool quitRequested_ = false;
    bool focused_ = true;
    WindowMode mode_ = WindowMode::Windowed;
    WindowPlacement windowed_;  // updated from move and resize events while windowed
    VsyncMode vsync_ = VsyncMode::Off;
};

}  // namespace hush
