/*
 * Renders an engine's picture without needing a visible window, into memory or a PNG file. Both
 * entry points first secure a GL context, then borrow a shared render target, set it on the
 * RenderSystem, draw, and put the previous target back before looking at GL errors. RenderToImage
 * draws once without running engine frames and keeps the alpha; CaptureScreenshot runs the engine
 * for a number of frames and makes the resulting picture opaque.
 */
#include "platform/render/Offscreen.h"

#include <SDL2/SDL_video.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"

namespace hush {

namespace {
std::unique_ptr<Window>& HiddenWindow() {
    static std::unique_ptr<Window> window;
    return window;
}

// A target of this size for the renderer; the previous one is kept while its size fits.
Result<RenderTarget*> TargetFor(RenderSystem& rs, int width, int height) {
    static std::unique_ptr<RenderTarget> shared;
    if (!shared || shared->width() != width || shared->height() != height) {
        auto t = RenderTarget::Create(width, height);
        if (!t) return Error{t.error()};
        // The assignment below deletes the old target, so the renderer must let go of it first.
        if (rs.target() == shared.get()) rs.SetTarget(nullptr);
        shared = std::move(t.value());
    }
    return shared.get();
}
}  // namespace

Result<void> EnsureOffscreenContext() {
    if (gl::Loaded() && SDL_GL_GetCurrentContext()) return {};
    if (HiddenWindow()) {
        HiddenWindow()->MakeCurrent();
        return {};
    }
    WindowOptions o;
    // The picture goes to a RenderTarget of its own size, so the window can stay tiny.
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    o.vsync = false;
    o.resizable = false;
    auto w = Window::Create(o);
    if (!w) return Error{"off-screen rendering: " + w.error()};
    HiddenWindow() = std::move(w.value());
    return {};
}

Result<Image> RenderToImage(Engine& engine, int width, int height) {
    if (Result<void> r = EnsureOffscreenContext(); !r) return Error{r.error()};
    RenderSystem& rs = RenderSystem::Of(engine);
    auto target = TargetFor(rs, width, height);
    if (!target) return Error{target.error()};
    // Read after TargetFor, which may have deleted the target set before; reading it earlier could
    // put back a dangling pointer.
    RenderTarget* previous = rs.target();
    rs.SetTarget(target.value());
    rs.Render();
    rs.SetTarget(previous);
    if (!rs.glError().empty()) return Error{rs.glError()};
    return target.value()->ReadPixels();
}

Result<void> CaptureScreenshot(Engine& engine, const std::string& path, int width, int height, int frames) {
    if (frames < 1) return Error{Str("screenshot: --frames must be at least 1, got ", frames)};
    if (Result<void> r = EnsureOffscreenContext(); !r) return r;
    RenderSystem& rs = RenderSystem::Of(engine);
    auto target = TargetFor(rs, width, height);
    if (!target) return Error{target.error()};
    RenderTarget* previous = rs.target();
    rs.SetTarget(target.value());
    engine.RunFrames(frames);
    rs.SetTarget(previous);
    if (!rs.glError().empty()) return Error{rs.glError()};
    // A screen has no see-through parts: translucent UI blended into the target leaves its alpha below 1.
    Image image = target.value()->ReadPixels();
    // Alpha is the fourth byte of each RGBA pixel: 3, 7, 11 and so on.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return SavePng(image, path);
}

}  // namespace hush
