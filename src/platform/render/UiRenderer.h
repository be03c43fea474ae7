#pragma once
// Draws the UI canvases of an engine over the 3D view, in the event system's draw order (canvases by
// sortOrder; inside one, parents before children, siblings in order): images as coloured shapes
// (the sprite names of ui::Image, drawn as exact shapes at any size) and texts with the font atlas.
// Needs a current GL context; RenderSystem owns and calls it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Result.h"

namespace hush {

namespace ui {
class Text;
struct DrawItem;
}  // namespace ui

class Font;
class GlProgram;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    Result<void> Init();
    // Draws every active canvas of `engine` into the bound framebuffer of `size` pixels. `uploadFont`
    // brings `fontTexture` up to date with the atlas. Returns the number of draw calls.
    int Draw(Engine& engine, Vector2 size, Font& font, unsigned fontTexture, const std::function<void()>& uploadFont);

    // The shape index the shader draws for a ui::Image sprite name (0 for a plain rectangle).
    static int ShapeOf(const std::string& sprite);

private:
    struct TextCache {
        std::string text;
        float pixelHeight = 0, wrap = 0, box = 0;
        int align = 0;
        std::uint64_t epoch = 0;
        std::vector<float> quads;  // x0 y0 x1 y1 u0 v0 u1 v1 relative to the block's top-left
        float height = 0;
        bool seen = false;
    };
    bool Build(Engine& engine, Vector2 size, Font& font);
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const float color[4], float shape,
              float w, float h);

    static constexpr int kShapes = 11;
    // Quads in draw order, drawn in runs of one shape.
    struct Run {
        int shape;
        int firstVertex;
        int vertexCount;
    };
    std::array<std::unique_ptr<GlProgram>, kShapes> programs_;
    std::vector<Run> runs_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<float> vertices_;
    std::vector<ui::DrawItem> items_;
    std::unordered_map<const ui::Text*, TextCache> textCache_;
};

}  // namespace hush
