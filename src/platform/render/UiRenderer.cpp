/*
 * Turns an engine's UI draw list into one stream of coloured triangles and draws it with a
 * separate shader program for each shape. Init has to succeed before Draw. Draw has Build refill
 * vertices_ and runs_ through Quad, then brings the font atlas up to date, uploads the vertices
 * and issues one draw call per run. Glyph positions survive between frames in textCache_ and are
 * laid out again only when the text, its measurements or the atlas epoch change. List order must
 * be kept throughout, because with depth testing off a later quad covers an earlier one.
 */
#include "platform/render/UiRenderer.h"

#include <SDL2/SDL_video.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Matrix4.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hush {

namespace {

// Position 2, uv 2, colour 4, then shape, width and height. The attribute offsets in Init and the
// values Quad inserts must add up to this count. The vertex shader reads only width and height of
// the last three; the shape selects the program through runs_.
constexpr int kFloatsPerVertex = 11;
// Has to equal the HUSH_SHAPE case that samples the atlas and stay below kShapes, since it ends up
// as an index into programs_.
constexpr float kGlyphShape = 10.0f;

const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aShape;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vSize;
void main() {
    vUv = aUv;
    vColor = aColor;
    vSize = aShape.yz;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

// Shapes: 0 rectangle, 1 rounded, 2 circle, 3 ring, 4..7 arrow up/down/left/right, 8 cross, 9 vignette,
// 10 a glyph from the atlas. uv runs 0..1 over the rectangle (y down) for shapes. One program per shape
// (HUSH_SHAPE): a software rasteriser runs every side of a branch, so a full-screen band or fade that
// only needs a rectangle would pay for every shape's arithmetic.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vSize;
uniform sampler2D uAtlas;
out vec4 fragColor;
float cover(float d) { return clamp(0.5 - d, 0.0, 1.0); }
float ellipse(vec2 q, vec2 r) {
    float k = length(q / r);
    return (k - 1.0) * min(r.x, r.y);
}
void main() {
    float a = 1.0;
    vec2 p = vUv * vSize;
    vec2 q = p - vSize * 0.5;
    float m = min(vSize.x, vSize.y);
#if HUSH_SHAPE == 10
    a = texture(uAtlas, vUv).r;
#elif HUSH_SHAPE == 1
    float r = 0.25 * m;
    vec2 e = abs(q) - (vSize * 0.5 - vec2(r));
    a = cover(length(max(e, 0.0)) + min(max(e.x, e.y), 0.0) - r);
#elif HUSH_SHAPE == 2
    a = cover(ellipse(q, vSize * 0.5));
#elif HUSH_SHAPE == 3
    float s = m / 8.0;
    a = cover(abs(ellipse(q, vSize * 0.5 - vec2(s * 0.5))) - s * 0.5);
#elif HUSH_SHAPE >= 4 && HUSH_SHAPE <= 7
    vec2 t = vUv;
#if HUSH_SHAPE == 5
    t = vec2(t.x, 1.0 - t.y);
#elif HUSH_SHAPE == 6
    t = vec2(t.y, t.x);
#elif HUSH_SHAPE == 7
    t = vec2(t.y, 1.0 - t.x);
#endif
    float d = (2.0 * abs(t.x - 0.5) - t.y);
    a = clamp(-d / max(fwidth(d), 1e-4) + 0.5, 0.0, 1.0);
#elif HUSH_SHAPE == 8
    float w = 0.09;
    float d = min(abs(vUv.x - vUv.y), abs(vUv.x + vUv.y - 1.0)) - w;
    a = clamp(-d / max(fwidth(d), 1e-4) + 0.5, 0.0, 1.0);
#elif HUSH_SHAPE == 9
    a = smoothstep(0.35, 1.0, length((vUv - 0.5) * 2.0) / 1.2);
#endif
    fragColor = vec4(vColor.rgb, vColor.a * a);
#if HUSH_SHAPE != 0
    if (fragColor.a <= 0.0) discard;
#endif
}
)";

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    // Deleting GL names needs loaded functions and a current context, so without either one they
    // are left alone.
    if (!gl::Loaded() || !SDL_GL_GetCurrentContext()) return;
    if (vao_) gl::DeleteVertexArrays(1, &vao_);
    if (vbo_) gl::DeleteBuffers(1, &vbo_);
}

// The position in SpriteNames is itself the shape number, so the order of that list must match the
// HUSH_SHAPE cases in the fragment shader. An unknown name falls back to 0, the plain rectangle.
int UiRenderer::ShapeOf(const std::string& sprite) {
    const auto& names = ui::Image::SpriteNames();
    auto it = std::find(names.begin(), names.end(), sprite);
    return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}

Result<void> UiRenderer::Init() {
    // GLSL wants #version ahead of everything else, so it is put in front here together with the
    // define, and kUiFragment carries neither. A failed build returns before any vertex array or
    // buffer exists.
    for (int shape = 0; shape < kShapes; ++shape) {
        programs_[static_cast<size_t>(shape)] = std::make_unique<GlProgram>();
        const std::string source = "#version 330 core\n#define HUSH_SHAPE " + std::to_string(shape) + "\n" + kUiFragment;
        if (Result<void> r = programs_[static_cast<size_t>(shape)]->Build("ui", kUiVertex, source.c_str()); !r) return r;
    }
    gl::GenVertexArrays(1, &vao_);
    gl::BindVertexArray(vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // 44 bytes a vertex, with attributes starting at bytes 0, 8, 16 and 32. The vertex array
    // remembers this layout and its buffer, so Draw only has to bind it again.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    gl::BindVertexArray(0);
    return {};
}

// Appends two triangles that share the diagonal from (x0, y0) to (x1, y1), with the same colour,
// shape and size on all six vertices.
void UiRenderer::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const float c[4], float shape,
                      float w, float h) {
    const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1}, {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (const auto& k : corners) vertices_.insert(vertices_.end(), {k[0], k[1], k[2], k[3], c[0], c[1], c[2], c[3], shape, w, h});
    const int s = static_cast<int>(shape);
    // Only neighbours of the same shape share a run, which keeps the draw order. Two rectangles
    // and then a glyph give a run at vertex 0 with 12 vertices and one at 12 with 6: after the
    // third insert there are 198 floats, and 198 / 11 - 6 = 12.
    if (runs_.empty() || runs_.back().shape != s) runs_.push_back({s, static_cast<int>(vertices_.size() / kFloatsPerVertex) - 6, 0});
    runs_.back().vertexCount += 6;
}

// Returns false when the atlas epoch changed on the way, because quads added earlier may then hold
// outdated uvs; Draw answers by building once more. Without an event system the lists stay empty
// and Draw returns 0.
bool UiRenderer::Build(Engine& engine, Vector2 size, Font& font) {
    vertices_.clear();
    runs_.clear();
    ui::EventSystem* events = engine.GetSystem<ui::EventSystem>();
    if (!events) return true;
    events->BuildDrawList(size, items_);
    const std::uint64_t epoch = font.atlasEpoch();
    for (const ui::DrawItem& item : items_) {
        const ui::Rect& r = item.screenRect;
        // The image goes in before the text of the same item, so the text lies on top of it.
        if (item.image && item.imageColor.a > 0) {
            const float c[4] = {item.imageColor.r, item.imageColor.g, item.imageColor.b, item.imageColor.a};
            Quad(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, c, static_cast<float>(ShapeOf(item.image->sprite)), r.width, r.height);
        }
        const ui::Text* t = item.text;
        // Skipped texts are not marked as seen, so a text that has faded out completely loses its
        // cache entry at the end of the frame.
        if (!t || t->text.empty() || t->color.a * t->fade <= 0) continue;
        TextCache& cache = textCache_[t];
        cache.seen = true;
        const float px = t->fontSize * item.scale.y;
        const float wrap = t->wrap ? r.width : 0.0f;
        const int align = static_cast<int>(t->horizontal());
        // The cached quads contain atlas uvs, so they hold only for the epoch they were laid out
        // in, even if the text itself is unchanged.
        if (cache.text != t->text || cache.pixelHeight != px || cache.wrap != wrap || cache.box != r.width || cache.align != align ||
            cache.epoch != font.atlasEpoch()) {
            TextStyle style;
            style.pixelHeight = px;
            style.wrapWidth = wrap;
            style.boxWidth = r.width;
            style.align = static_cast<TextAlign>(align);
            TextLayout layout = font.Layout(t->text, style);
            cache.text = t->text;
            cache.pixelHeight = px;
            cache.wrap = wrap;
            cache.box = r.width;
            cache.align = align;
            cache.epoch = layout.epoch;
            cache.height = layout.height;
            cache.quads.clear();
            for (const PlacedGlyph& g : layout.glyphs) cache.quads.insert(cache.quads.end(), {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1});
        }
        float top = r.y;
        // Vertical placement is worked out each frame from the cached block height and is not part
        // of the cache key. A block 40 high in a box 100 high starts 30 below the box's top when
        // centred.
        if (t->vertical() == ui::VAlign::Middle) top = r.y + (r.height - cache.height) * 0.5f;
        else if (t->vertical() == ui::VAlign::Lower) top = r.yMax() - cache.height;
        const float c[4] = {t->color.r, t->color.g, t->color.b, t->color.a * t->fade};
        for (size_t i = 0; i + 7 < cache.quads.size(); i += 8) {
            const float* g = &cache.quads[i];
            // Glyphs pass no size, as their coverage comes from the atlas alone.
            Quad(r.x + g[0], top + g[1], r.x + g[2], top + g[3], g[4], g[5], g[6], g[7], c, kGlyphShape, 0, 0);
        }
    }
    return font.atlasEpoch() == epoch;
}

int UiRenderer::Draw(Engine& engine, Vector2 size, Font& font, unsigned fontTexture, const std::function<void()>& uploadFont) {
    for (auto& [_, c] : textCache_) c.seen = false;
    // A full atlas is cleared while laying out; then the earlier texts of this frame are laid out again.
    if (!Build(engine, size, font)) Build(engine, size, font);
    // The keys serve only as addresses here, so entries of texts that are no longer drawn can go
    // without reading the Text.
    std::erase_if(textCache_, [](const auto& kv) { return !kv.second.seen; });
    if (vertices_.empty()) return 0;
    // Must follow the last Build, since laying out texts can change the atlas that these quads
    // sample.
    uploadFont();
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Matrix4 proj = Matrix4::OrthoPixels(size.x, size.y);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, fontTexture);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(), GL_STREAM_DRAW);
    // Uniform values stay with their program, so each program needs them once per call, however
    // many runs return to it.
    std::array<bool, kShapes> ready{};
    for (const Run& run : runs_) {
        GlProgram& program = *programs_[static_cast<size_t>(run.shape)];
        program.Use();
        if (!ready[static_cast<size_t>(run.shape)]) {
            ready[static_cast<size_t>(run.shape)] = true;
            gl::UniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, proj.m);
            gl::Uniform1i(program.Uniform("uAtlas"), 0);
        }
        gl::DrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
    }
    // Only blending is switched back; depth testing and face culling are still off when this
    // returns.
    gl::Disable(GL_BLEND);
    return static_cast<int>(runs_.size());
}

}  // namespace hush
