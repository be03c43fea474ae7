#pragma once
// Off-screen rendering without a visible window: for --screenshot, tests that look at pixels, and
// benchmarks. Under Xvfb the context comes from a hidden SDL window (Mesa llvmpipe is fine).
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Result.h"
#include "platform/render/TextureGen.h"

namespace hush {

// Makes a GL context current for the rest of the process when none is: a hidden 64 × 64 window.
// The error says why there is none (no display, no OpenGL 3.3).
Result<void> EnsureOffscreenContext();

// Renders the engine's current scene (every camera, then the UI) at width × height and returns the
// pixels, top row first. Installs the engine's RenderSystem if it has none. The scene is not stepped.
Result<Image> RenderToImage(Engine& engine, int width, int height);

// Runs `frames` frames of 1/60 s (rendering each into a width × height off-screen target), then writes
// the last one to `path` as a PNG.
Result<void> CaptureScreenshot(Engine& engine, const std::string& path, int width, int height, int frames);

}  // namespace hush
