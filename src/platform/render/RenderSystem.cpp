/*
 * Draws an engine's enabled meshes, lights, texts and UI with OpenGL, into a window or an
 * off-screen target. Render creates the GL resources on first use, picks the resolution and calls
 * DrawFrame, which gathers the meshes once and then runs DrawCamera for each camera. DrawCamera
 * fills the shared uniform values in u_, culls and sorts the meshes, and draws opaque batches,
 * then texts, then see-through batches. UseLit turns u_ and a packed set of lights into a shader
 * variant with its uniforms loaded, so u_ and cameraStamp_ must be up to date before anything is
 * drawn. GL work needs a current context.
 */
#include "platform/render/RenderSystem.h"

#include <SDL2/SDL_video.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Font.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextureGen.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/Window.h"

namespace hush {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iTiling;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 world = m * vec4(aPos, 1.0);
    vec3 s2 = max(vec3(dot(iM0.xyz, iM0.xyz), dot(iM1.xyz, iM1.xyz), dot(iM2.xyz, iM2.xyz)), vec3(1e-10));
    vNormal = mat3(m) * (aNormal / s2);
    vec2 uv = aUv;
    if (iEmission.a > 0.5) {
        vec3 p = aPos * sqrt(s2);
        vec3 n = abs(aNormal);
        uv = (n.x > n.y && n.x > n.z) ? p.zy : ((n.y > n.z) ? p.xz : p.xy);
    }
    vUv = uv * iTiling.xy;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

// One source, built per variant (see UseLit): HUSH_LIGHTS point and spot lights reaching the meshes of a
// draw, the first HUSH_SPOTS of them spots, HUSH_FOG 0 none / 1 linear / 2 exponential, HUSH_GAMMA when the
// brightness curve is not the identity, HUSH_BLENDED for see-through meshes (opaque ones are built without
// `discard`, so the rasteriser may test depth early). A software rasteriser runs both sides of a branch and
// gathers per pixel from arrays indexed by data, so what a draw does not need is compiled out, and every
// term that is the same for the whole draw (exposure, the fog's and the cones' ramps) comes in worked out.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform sampler2D uTexture;
uniform int uAlphaMask;
uniform vec3 uAmbient;       // × exposure, as every light colour
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
#if HUSH_LIGHTS > 0
uniform vec4 uLightPosition[HUSH_LIGHTS];  // xyz, 1 / range²
uniform vec3 uLightColor[HUSH_LIGHTS];     // rgb × intensity × exposure
#endif
#if HUSH_SPOTS > 0
uniform vec4 uSpotCone[HUSH_SPOTS];  // the cone's ramp: t = dot(toLight, xyz) / |toLight| + w, 0..1
#endif
uniform vec3 uCameraPosition;
uniform vec2 uFog;  // linear: clamp(distance × x + y); exponential: exp2(distance × x)
uniform vec3 uFogColor;
uniform float uGamma;
out vec4 fragColor;
#if HUSH_LIGHTS > 0
// The light's share at this pixel before its colour (and a spot's cone); toLight and 1 / |toLight| out.
float Attenuation(int i, vec3 n, out vec3 toLight, out float inv) {
    toLight = uLightPosition[i].xyz - vWorld;
    float d2 = max(dot(toLight, toLight), 1e-8);
    float x2 = d2 * uLightPosition[i].w;
    inv = inversesqrt(d2);
    float fade = max(1.0 - x2, 0.0);
    return fade * fade / (1.0 + 4.0 * x2) * max(dot(n, toLight), 0.0) * inv;
}
#endif
void main() {
    vec4 tex = texture(uTexture, vUv);
    vec4 base = uAlphaMask == 1 ? vec4(vColor.rgb, vColor.a * tex.r) : vColor * tex;
#ifdef HUSH_BLENDED
    if (base.a < 0.004) discard;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
#if HUSH_SPOTS > 0
    for (int i = 0; i < HUSH_SPOTS; ++i) {
        vec3 toLight;
        float inv;
        float a = Attenuation(i, n, toLight, inv);
        float t = clamp(dot(toLight, uSpotCone[i].xyz) * inv + uSpotCone[i].w, 0.0, 1.0);
        light += uLightColor[i] * (a * t * t * (3.0 - 2.0 * t));
    }
#endif
#if HUSH_LIGHTS > HUSH_SPOTS
    for (int i = HUSH_SPOTS; i < HUSH_LIGHTS; ++i) {
        vec3 toLight;
        float inv;
        light += uLightColor[i] * Attenuation(i, n, toLight, inv);
    }
#endif
    vec3 color = base.rgb * light + vEmission;
#if HUSH_FOG == 1
    color = mix(uFogColor, color, clamp(length(vWorld - uCameraPosition) * uFog.x + uFog.y, 0.0, 1.0));
#elif HUSH_FOG == 2
    color = mix(uFogColor, color, exp2(length(vWorld - uCameraPosition) * uFog.x));
#endif
    color = clamp(color, 0.0, 1.0);
#ifdef HUSH_GAMMA
    color = pow(color, vec3(uGamma));
#endif
    fragColor = vec4(color, base.a);
}
)";

// Batch keys: texture index in bits 0-5, coarse mesh bit 6, primitive in bits 7-9, mirrored bit 12.
constexpr int kCoarseBit = 1 << 6;
// DrawBatches reads its mesh index from bits 6-11, so this flag has to stay above them, and the
// texture index has to stay below 64 or it would spill into the coarse bit.
constexpr int kMirroredBit = 1 << 12;

// Ranks lights by perceived brightness in SetLights. The weights add up to 1, so white at
// intensity 1 scores 1.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// An unknown name falls back to texture 0 instead of failing. The result is both a position in
// textures_ and the low six bits of a batch key.
int TextureIndex(const std::string& name) {
    auto names = TextureNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return 0;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) {}

RenderSystem::~RenderSystem() { ReleaseGl(); }

// The engine owns the system it is handed here, so the reference lives no longer than the engine's
// hold on it. Repeated calls return the same object once it is registered.
RenderSystem& RenderSystem::Of(Engine& engine) {
    if (RenderSystem* r = engine.GetSystem<RenderSystem>()) return *r;
    return engine.AddSystem(std::make_unique<RenderSystem>(engine));
}

// GL names can be deleted only while their context is current, so without one this returns and
// leaves the fields as they are. Clearing glReady_ at the end makes a second call do nothing.
void RenderSystem::ReleaseGl() {
    if (!glReady_ || !gl::Loaded() || !SDL_GL_GetCurrentContext()) return;
    for (GpuMesh& m : meshes_) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vbo);
        gl::DeleteBuffers(1, &m.ibo);
    }
    for (unsigned t : textures_)
        if (t) gl::DeleteTextures(1, &t);
    if (fontTexture_) gl::DeleteTextures(1, &fontTexture_);
    gl::DeleteBuffers(1, &instanceVbo_);
    gl::DeleteVertexArrays(1, &textVao_);
    gl::DeleteBuffers(1, &textVbo_);
    gl::DeleteBuffers(1, &textIbo_);
    meshes_.clear();
    textures_.clear();
    // The programs go while the context is still current. current_ points into one of them, so it
    // has to be cleared along with them.
    for (LitProgram& p : lit_) p = LitProgram{};
    current_ = nullptr;
    scaled_.reset();
    glReady_ = false;
}

namespace {
// Per-vertex position, normal and uv from a MeshVertex buffer (0..2); per-instance data in 3..9.
void SetUpVertexLayout() {
    // The vertex array and the vertex buffer must be bound before this runs, because each pointer
    // call records the buffer bound at that moment.
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // A divisor of 1 advances these attributes once per instance rather than once per vertex.
    // Their pointers are left unset here, as they depend on the batch; BindInstanceAttributes sets
    // them before each draw.
    for (GLuint loc = 3; loc <= 9; ++loc) {
        gl::EnableVertexAttribArray(loc);
        gl::VertexAttribDivisor(loc, 1);
    }
}
}  // namespace

// The vertex array is bound first so that it records the index buffer and the attribute pointers;
// a draw then needs just g.vao. The caller takes over the three GL names, and ReleaseGl deletes
// those kept in meshes_. The vertex array stays bound on return.
RenderSystem::GpuMesh RenderSystem::Upload(const MeshData& mesh) {
    GpuMesh g;
    gl::GenVertexArrays(1, &g.vao);
    gl::BindVertexArray(g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data(), GL_STATIC_DRAW);
    gl::GenBuffers(1, &g.ibo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                   GL_STATIC_DRAW);
    SetUpVertexLayout();
    g.indexCount = static_cast<int>(mesh.indices.size());
    return g;
}

// OpenGL 3.3 has no base-instance draw, so a batch that starts in the middle of the buffer is
// reached by shifting the pointers instead. A batch whose first instance is 10 passes 10 ×
// sizeof(Instance). The pointers go into the vertex array bound at the time, so that of the mesh
// must be bound beforehand.
void RenderSystem::BindInstanceAttributes(size_t byteOffset) {
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint i = 0; i < 4; ++i)
        gl::VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(byteOffset + offsetof(Instance, model) + i * 16));
    gl::VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(byteOffset + offsetof(Instance, color)));
    gl::VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(byteOffset + offsetof(Instance, emission)));
    gl::VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(byteOffset + offsetof(Instance, tiling)));
}

// Creates what the frame needs the first time a context is available and returns whether drawing
// can go on. The order matters: shaders come first, as a failure there ends the attempt before any
// buffers are made, and glReady_ is set for good only at the end.
bool RenderSystem::EnsureGl() {
    if (glReady_) return true;
    // There is a single real attempt. After a failed one, later frames leave here instead of
    // building the shaders and logging the error again.
    if (glTried_) return false;
    if (!gl::Loaded() || !SDL_GL_GetCurrentContext()) return false;  // not an error: try again when there is one
    glTried_ = true;
    // These names belong to rasterisers that run on the CPU. The flag lets EffectiveRenderScale
    // lower the resolution when none is set explicitly.
    if (const auto* name = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER))) {
        const std::string renderer = name;
        software_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                    renderer.find("SwiftShader") != std::string::npos;
    }
    // The plainest and the fullest variant now, so a driver that cannot build the shader says so at once.
    u_ = CameraUniforms{};
    // UseLit takes fog and gamma from u_ and not from its arguments, so they are set before the
    // test builds. Any gamma away from 1 turns HUSH_GAMMA on, and 2 selects exponential fog.
    u_.gamma = 0.5f;
    u_.fog[0] = 2;
    // Packed the way LightsReaching does it: the count in the low bits, then one light index per
    // four bits (0, 1, 2, 3), then the number of spots, here 1, so both light loops of the shader
    // get compiled.
    const LightSet all = static_cast<LightSet>(kLightsPerMesh) | 0x3210u << 4 | 1u << kSpotShift;
    glReady_ = true;
    const bool built = UseLit(0, false) && UseLit(all, true);
    // Taken back until the UI, meshes, buffers and font texture exist as well, so that a failure
    // below does not leave the renderer marked as ready.
    glReady_ = false;
    if (!built) return false;
    ui_ = std::make_unique<UiRenderer>();
    if (Result<void> r = ui_->Init(); !r) {
        glError_ = "renderer: " + r.error();
        Log::Error(glError_);
        return false;
    }
    // The push order defines the index that DrawBatches computes, primitive × 2 + coarse:
    // primitive 3 has its fine mesh at 6 and its coarse one at 7. Swapping the loops would draw
    // the wrong shapes.
    for (int t = 0; t < 6; ++t)
        for (bool coarse : {false, true}) meshes_.push_back(Upload(PrimitiveMeshData(static_cast<PrimitiveType>(t), coarse)));
    gl::GenBuffers(1, &instanceVbo_);
    // 3D text: vertices rebuilt per text, one instance carrying its colour.
    gl::GenVertexArrays(1, &textVao_);
    // The index buffer binding is part of the vertex array's state, so the array is bound before
    // the buffers. DrawTexts later refills the same two buffers, and the recorded pointers stay
    // valid.
    gl::BindVertexArray(textVao_);
    gl::GenBuffers(1, &textVbo_);
    gl::BindBuffer(GL_ARRAY_BUFFER, textVbo_);
    gl::GenBuffers(1, &textIbo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIbo_);
    SetUpVertexLayout();
    // Unbound so that a later index buffer binding does not change the text's vertex array.
    gl::BindVertexArray(0);
    // Zero marks a texture as not made yet; TextureFor generates it when a batch first asks for
    // it.
    textures_.assign(TextureNames().size(), 0);
    gl::GenTextures(1, &fontTexture_);
    gl::BindTexture(GL_TEXTURE_2D, fontTexture_);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    fontVersion_ = 0;
    glReady_ = true;
    return true;
}

// Generates on first use and returns the stored GL name afterwards. The index must lie within
// TextureNames(), which holds for what TextureIndex returns as long as that list is not empty.
// Creating a texture binds it on the active unit, so callers select the unit first.
unsigned RenderSystem::TextureFor(int index) {
    unsigned& t = textures_[static_cast<size_t>(index)];
    if (t) return t;
    Image img = GenerateTexture(TextureNames()[static_cast<size_t>(index)], index == 0 ? 8 : 256);
    gl::GenTextures(1, &t);
    gl::BindTexture(GL_TEXTURE_2D, t);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // The minifying filter below reads mipmaps, and without them the texture would be incomplete
    // and sample as black.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Tiling pushes uv beyond 1, so the pattern has to repeat rather than clamp.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

// Compares versions and uploads the whole atlas when they differ, with its current size, so an
// atlas that has grown is handled too. It must run after glyphs are laid out and before they are
// drawn.
void RenderSystem::UpdateFontTexture() {
    Font& font = Font::Default();
    if (font.atlasVersion() == fontVersion_) return;
    gl::BindTexture(GL_TEXTURE_2D, fontTexture_);
    // Rows hold one byte per pixel. With GL's default alignment of 4, an atlas whose width is not
    // a multiple of 4 would come out skewed.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasSize(), font.atlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE, font.atlas().data());
    fontVersion_ = font.atlasVersion();
}

// Clear colours bypass the fragment shader, so the brightness curve is applied to them here;
// otherwise the background would not match fogged meshes. At brightness 2 the exponent is 0.5 and
// 0.25 becomes 0.5. Clamping first keeps pow away from negative input, and alpha passes through.
// DrawCamera derives u_.gamma with the same limits, and the two must agree.
Color RenderSystem::Graded(Color c) const {
    float g = 1.0f / std::clamp(brightness, 0.25f, 4.0f);
    auto f = [g](float v) { return std::pow(std::clamp(v, 0.0f, 1.0f), g); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// Draws one frame. An off-screen target takes precedence over the window, and with neither, or
// without usable GL, nothing happens. A scale below 1 sends the scene through the smaller scaled_
// target and stretches the result onto the output.
void RenderSystem::Render() {
    if (!window_ && !target_) return;
    if (!EnsureGl()) return;
    Vector2 size;
    if (target_) {
        target_->Bind();
        size = {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
    } else {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        size = window_->drawableSize();
    }
    if (size.x < 1 || size.y < 1) return;  // minimised
    const float scale = EffectiveRenderScale(size);
    if (scale < 0.999f) {
        // At 1920 × 1080 and a scale of 0.5 this gives 960 × 540. The lower limit of 1 keeps a
        // very small output from asking for an empty target.
        const int w = std::max(1, static_cast<int>(std::lround(size.x * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(size.y * scale)));
        if (!scaled_ || scaled_->width() != w || scaled_->height() != h) {
            // The old target is released before its replacement is made, so the two don't take up
            // memory together. If creation fails, scaled_ stays empty, this frame is drawn at full
            // size below, and the next frame tries again.
            scaled_.reset();
            if (auto t = RenderTarget::Create(w, h)) scaled_ = std::move(t.value());
            else Log::Warning("renderer: render scale off: " + t.error());
        }
    } else {
        scaled_.reset();
    }
    if (scaled_) {
        // The blit needs the framebuffer name of the output, which is 0 for the window but
        // something else for a target, so it is read back from GL.
        GLint out = 0;
        gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &out);
        scaled_->Bind();
        // The UI is kept out of the small frame, since the stretching blit would blur its text; it
        // is drawn over the result at output size.
        const bool ui = drawUi;
        drawUi = false;
        DrawFrame({static_cast<float>(scaled_->width()), static_cast<float>(scaled_->height())});
        drawUi = ui;
        scaled_->BindForRead();
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(out));
        // A scissor rectangle also clips blits, so one left enabled would cut the copied picture.
        gl::Disable(GL_SCISSOR_TEST);
        gl::BlitFramebuffer(0, 0, scaled_->width(), scaled_->height(), 0, 0, static_cast<GLint>(size.x),
                            static_cast<GLint>(size.y), GL_COLOR_BUFFER_BIT, GL_LINEAR);
        gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(out));
        DrawUi(size);
    } else {
        DrawFrame(size);
    }
    // Nothing swaps an off-screen target, and a driver that never hears the frame is over keeps every
    // frame's commands and orphaned buffers queued: memory grew with each frame rendered.
    if (target_) gl::Flush();
}

// A positive renderScale wins, limited to 0.25..1. Otherwise only a software rasteriser is slowed
// enough to scale down, to about kSoftwarePixels in total. The root is there because the scale
// applies to both sides: an output with four times that many pixels gets sqrt(1/4) = 0.5, and from
// sixteen times on the limit of 0.25 holds.
float RenderSystem::EffectiveRenderScale(Vector2 output) const {
    if (renderScale > 0) return std::clamp(renderScale, 0.25f, 1.0f);
    const float pixels = output.x * output.y;
    if (!software_ || pixels <= kSoftwarePixels) return 1.0f;
    return std::clamp(std::sqrt(kSoftwarePixels / pixels), 0.25f, 1.0f);
}

// Blocks until the GPU has carried out all commands issued so far; without a context there is
// nothing to wait for.
void RenderSystem::Finish() {
    if (gl::Loaded() && SDL_GL_GetCurrentContext()) gl::Finish();
}

// Flattens the enabled meshes into items_, which every camera of the frame then reads. What
// depends on the camera (coarse bit, distance, lights) is filled in by DrawCamera.
void RenderSystem::Gather() {
    items_.clear();
    for (MeshRenderer* r : EnabledComponents<MeshRenderer>()) {
        // The enabled list is not limited to one engine, so meshes of others are filtered out
        // here, as the loops over lights and texts do.
        if (&r->engine() != &engine_ || !r->isActiveAndEnabled()) continue;
        const Transform& t = r->transform();
        Vector3 pos = t.position(), scale = t.lossyScale();
        Matrix4 m = Matrix4::TRS(pos, t.rotation(), scale);
        Item it{};
        std::copy(std::begin(m.m), std::end(m.m), it.data.model);
        it.data.color[0] = r->color.r;
        it.data.color[1] = r->color.g;
        it.data.color[2] = r->color.b;
        it.data.color[3] = r->color.a;
        it.data.emission[0] = r->emission.r;
        it.data.emission[1] = r->emission.g;
        it.data.emission[2] = r->emission.b;
        // Emission needs just three channels, so the fourth carries the flag that the vertex
        // shader tests against 0.5.
        it.data.emission[3] = r->tilePerMetre ? 1.0f : 0.0f;
        it.data.tiling[0] = r->tiling.x;
        it.data.tiling[1] = r->tiling.y;
        PrimitiveType type = r->primitiveType();
        it.center = pos;
        it.half = PrimitiveHalfExtents(type);
        // The length of the scaled half extents is the distance from centre to box corner, so the
        // sphere holds the box in any rotation. Half extents of 0.5 under a scale of (2, 1, 1)
        // give (1, 0.5, 0.5) and a radius of about 1.22. Absolute values keep mirrored axes
        // positive.
        it.radius = Vector3::Scale(it.half, Vector3{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}).magnitude();
        // A mirrored mesh (an odd number of negative scale axes) winds the other way round.
        const bool mirrored = scale.x * scale.y * scale.z < 0;
        // Primitive 2 with texture 5 gives 2 × 128 + 5 = 261, and 4096 more when mirrored. Equal
        // keys can share a draw call.
        it.key = (mirrored ? kMirroredBit : 0) | (static_cast<int>(type) << 7) | TextureIndex(r->texture);
        // Just the renderer's own alpha decides this; the texture's alpha plays no part.
        it.transparent = r->color.a < 0.999f;
        items_.push_back(it);
    }
}

// Draws all cameras into the framebuffer bound by the caller. The order is fixed: text entries are
// marked unseen, cameras mark those they meet, and the rest are erased afterwards, so texts that
// are gone, disabled or empty don't keep a cached layout.
void RenderSystem::DrawFrame(Vector2 size) {
    if (!EnsureGl()) return;
    stats_ = RenderStats{};
    for (auto& [_, c] : textCache_) c.seen = false;
    Gather();
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    Camera::AllInDrawOrder(engine_, cameras_);
    // With no camera, nothing else would clear the output and the last picture would remain. The
    // masks are set first because glClear obeys them.
    if (cameras_.empty()) {
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::DepthMask(GL_TRUE);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras_) DrawCamera(*c, size);
    std::erase_if(textCache_, [](const auto& kv) { return !kv.second.seen; });
    if (drawUi) DrawUi(size);
    gl::BindVertexArray(0);
}

// Cameras leave their own viewport behind, so it is set to the full output again. The callback
// lets the UI upload the atlas during its draw, in case its own layout adds glyphs after the
// upload here.
void RenderSystem::DrawUi(Vector2 size) {
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    UpdateFontTexture();
    stats_.drawCalls += ui_->Draw(engine_, size, Font::Default(), fontTexture_, [this] { UpdateFontTexture(); });
    gl::BindVertexArray(0);
}

// Fills the light part of u_ for one camera: the strongest directional light becomes the sun, and
// the point and spot lights whose range touches the view are ranked and cut to kMaxLights.
// LightsReaching refers to lights by their position in this ranking, so it must run after this.
void RenderSystem::SetLights(const Camera& camera, const Matrix4& viewProj) {
    const Light* sun = nullptr;
    float sunPower = 0;
    lightOrder_.clear();
    Frustum frustum(viewProj);
    Vector3 eye = camera.transform().position();
    for (Light* l : EnabledComponents<Light>()) {
        if (&l->engine() != &engine_ || !l->isActiveAndEnabled() || l->intensity <= 0) continue;
        if (l->lightType() == LightType::Directional) {
            float p = Luminance(l->color) * l->intensity;
            // On a tie the light enabled first stays the sun. The other directional lights add
            // nothing to the frame.
            if (!sun || p > sunPower) {
                sun = l;
                sunPower = p;
            }
            continue;
        }
        Vector3 p = l->transform().position();
        if (!frustum.Sees(p, l->range)) continue;
        // Lights the camera stands in come first, then by how far their reach is from it.
        float gap = std::max(0.0f, Vector3::Distance(p, eye) - l->range);
        // The brightness term is small enough to act mainly as a tie-breaker. Two white lights
        // whose range covers the camera both have a gap of 0; at intensities 2 and 1 they score
        // -0.002 and -0.001, so the brighter comes first. One 7 m away with a range of 5 scores
        // about 2.
        lightOrder_.emplace_back(gap - Luminance(l->color) * l->intensity * 1e-3f, l);
    }
    std::sort(lightOrder_.begin(), lightOrder_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Light indices are packed into four bits each, so kMaxLights must not exceed 16.
    int count = std::min(static_cast<int>(lightOrder_.size()), kMaxLights);
    float* pos = u_.lightPosition;
    float* col = u_.lightColor;
    float* dir = u_.lightDirection;
    for (int i = 0; i < count; ++i) {
        const Light& l = *lightOrder_[static_cast<size_t>(i)].second;
        Vector3 p = l.transform().position(), d = l.transform().forward();
        pos[i * 4 + 0] = p.x;
        pos[i * 4 + 1] = p.y;
        pos[i * 4 + 2] = p.z;
        pos[i * 4 + 3] = l.range;
        col[i * 4 + 0] = l.color.r * l.intensity;
        col[i * 4 + 1] = l.color.g * l.intensity;
        col[i * 4 + 2] = l.color.b * l.intensity;
        // Marks the kind of light for LightsReaching, which tests against 1.5; this value does not
        // reach the shader.
        col[i * 4 + 3] = l.lightType() == LightType::Spot ? 2.0f : 1.0f;
        dir[i * 4 + 0] = d.x;
        dir[i * 4 + 1] = d.y;
        dir[i * 4 + 2] = d.z;
        // Half the opening angle, as a cosine that can be compared with a dot product: 60 degrees
        // gives cos 30° ≈ 0.866. For point lights the value goes unread.
        dir[i * 4 + 3] = std::cos(l.spotAngle * 0.5f * Mathf::Deg2Rad);
    }
    u_.lightCount = count;
    u_.sunDirection = sun ? sun->transform().forward() : Vector3{0, -1, 0};
    u_.sunColor = sun ? sun->color * sun->intensity : Color::black();
    stats_.lights = count;
}

namespace {
// Squared distance from `v` (relative to the box's centre) to a box whose axes, scaled by their half
// lengths in the box's own units, are the first three columns of `model`; 0 inside.
float SqrDistanceToBox(const float* model, Vector3 half, Vector3 v) {
    float d2 = 0;
    const float h[3] = {half.x, half.y, half.z};
    for (int k = 0; k < 3; ++k) {
        const float* a = &model[k * 4];
        const float len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        // A flattened axis has no direction to measure along. Skipping it can make the distance
        // too small but not too large, so a light may be kept needlessly but is not lost.
        if (len <= 0) continue;
        // Projecting onto the unit axis gives the offset along it, and the part past the half
        // length counts. For a wall scaled to 10 with a half extent of 0.5, a light 7 along that
        // axis lies 7 - 5 = 2 outside and adds 4. Summing squares per axis relies on the axes
        // being perpendicular.
        const float along = std::fabs(v.x * a[0] + v.y * a[1] + v.z * a[2]) / len;
        const float out = along - h[k] * len;
        if (out > 0) d2 += out * out;
    }
    return d2;
}
}  // namespace

// Picks up to kLightsPerMesh lights that touch a sphere and, for a mesh, its box as well, and
// packs them into one integer, so batches can compare light sets directly. Lights are taken in
// SetLights' order, so when too many reach a mesh, those ranked lower are dropped.
RenderSystem::LightSet RenderSystem::LightsReaching(Vector3 center, float radius, const Item* mesh) const {
    std::uint32_t spots = 0, points = 0;
    int nSpots = 0, n = 0;
    for (int i = 0; i < u_.lightCount && n < kLightsPerMesh; ++i) {
        const float* p = &u_.lightPosition[i * 4];
        Vector3 d{p[0] - center.x, p[1] - center.y, p[2] - center.z};
        float reach = p[3] + radius;
        // Comparing squares saves a root. This cheap test comes before the box distance; a light
        // that just touches is left out, as its fade is 0 there.
        if (d.sqrMagnitude() >= reach * reach) continue;
        // A light adds nothing beyond its range, so a long wall only takes the lights that reach its box.
        if (mesh && SqrDistanceToBox(mesh->data.model, mesh->half, d) >= p[3] * p[3]) continue;
        if (u_.lightColor[i * 4 + 3] > 1.5f) spots |= static_cast<std::uint32_t>(i) << (4 * nSpots++);
        else points |= static_cast<std::uint32_t>(i) << (4 * (n - nSpots));
        ++n;
    }
    // Spots first: the shader gives only those a cone.
    const std::uint32_t indices = spots | points << (4 * nSpots);
    // If light 1 is a point and light 3 a spot, spots is 3 and points is 1, so the indices become
    // 0x13 and the lower part of the result 0x132: count 2, then light 3, then light 1. UseLit
    // unpacks it in the same layout.
    return static_cast<LightSet>(n) | indices << 4 | static_cast<LightSet>(nSpots) << kSpotShift;
}

// Makes the right shader variant current and brings its uniforms up to date: the camera's values
// once per cameraStamp_, the lights' when the set differs from the one last loaded. Variants are
// built on first use and kept. A failed build returns nullptr and clears glReady_; as glTried_
// stays set, later frames don't draw.
GlProgram* RenderSystem::UseLit(LightSet lights, bool blended) {
    const int count = static_cast<int>(lights & 7u);
    const int spots = static_cast<int>((lights >> kSpotShift) & 7u);
    const int fog = static_cast<int>(u_.fog[0]);
    const bool gamma = std::fabs(u_.gamma - 1.0f) > 1e-3f;
    // A mixed-radix number, so each combination has its own slot in lit_. If kLightsPerMesh were
    // 4, then 2 lights, 1 spot, fog 2, gamma on and opaque would give 2 × 5 + 1 = 11, 11 × 3 + 2 =
    // 35, 35 × 2 + 1 = 71 and 71 × 2 = 142. A new variant switch needs a factor here and a larger
    // lit_.
    const int variant = (((count * (kLightsPerMesh + 1) + spots) * 3 + fog) * 2 + (gamma ? 1 : 0)) * 2 + (blended ? 1 : 0);
    LitProgram& lit = lit_[static_cast<size_t>(variant)];
    if (!lit.program) {
        std::string source =
            Str("#version 330 core\n#define HUSH_LIGHTS ", count, "\n#define HUSH_SPOTS ", spots, "\n#define HUSH_FOG ", fog, "\n");
        if (gamma) source += "#define HUSH_GAMMA\n";
        if (blended) source += "#define HUSH_BLENDED\n";
        source += kLitFragment;
        auto program = std::make_unique<GlProgram>();
        if (Result<void> built = program->Build("lit", kLitVertex, source.c_str()); !built) {
            glError_ = "renderer: " + built.error();
            Log::Error(glError_);
            glReady_ = false;
            return nullptr;
        }
        lit.program = std::move(program);
        lit.cameraStamp = 0;
    }
    GlProgram& p = *lit.program;
    if (current_ != &p) {
        p.Use();
        current_ = &p;
    }
    const float exposure = u_.exposure;
    // Uniforms belong to a program, so each variant remembers which camera it was last loaded for.
    // The light set is invalidated too, because the same indices mean other lights under a new
    // camera.
    if (lit.cameraStamp != cameraStamp_) {
        lit.cameraStamp = cameraStamp_;
        lit.lights = ~0u;
        // Linear fog fades from start to end; exponential by e^(-density × distance).
        float fogScale = 0, fogBias = 1;
        if (fog == 1) {
            // The result is the share of its own colour a pixel keeps. With fog from 8 to 45 the
            // span is 37, so the share is 45/37 - distance/37: 1 at 8, 0.5 at 26.5 and 0 at 45.
            // The floor avoids dividing by zero when both ends meet.
            const float span = std::max(u_.fog[2] - u_.fog[1], 1e-4f);
            fogScale = -1.0f / span;
            fogBias = u_.fog[2] / span;
        } else if (fog == 2) {
            // The shader uses exp2, so the exponent is divided by ln 2. A density of 0.04 gives
            // about -0.0577; at 25 m that is 2^-1.44 ≈ 0.37, the same as e^-1.
            fogScale = -u_.fog[3] / std::log(2.0f);
        }
        gl::UniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, u_.viewProj.m);
        gl::Uniform3f(p.Uniform("uCameraPosition"), u_.eye.x, u_.eye.y, u_.eye.z);
        gl::Uniform3f(p.Uniform("uAmbient"), u_.ambient.r * exposure, u_.ambient.g * exposure, u_.ambient.b * exposure);
        gl::Uniform2f(p.Uniform("uFog"), fogScale, fogBias);
        gl::Uniform3f(p.Uniform("uFogColor"), u_.fogColor.r, u_.fogColor.g, u_.fogColor.b);
        gl::Uniform1f(p.Uniform("uGamma"), u_.gamma);
        gl::Uniform1i(p.Uniform("uTexture"), 0);
        gl::Uniform1i(p.Uniform("uAlphaMask"), 0);
        // u_ holds the direction the sunlight travels in, while the shader wants the one towards
        // the sun.
        gl::Uniform3f(p.Uniform("uSunDirection"), -u_.sunDirection.x, -u_.sunDirection.y, -u_.sunDirection.z);
        gl::Uniform3f(p.Uniform("uSunColor"), u_.sunColor.r * exposure, u_.sunColor.g * exposure, u_.sunColor.b * exposure);
    }
    // With no lights the variant declares no light arrays, so there is nothing to load.
    if (count > 0 && lit.lights != lights) {
        lit.lights = lights;
        float pos[kLightsPerMesh * 4], col[kLightsPerMesh * 3], cone[kLightsPerMesh * 4];
        for (int k = 0; k < count; ++k) {
            // Reads the four-bit index of light k and turns it into an offset into arrays of four
            // floats per light.
            const size_t i = ((lights >> (4 + 4 * k)) & 15u) * 4;
            std::copy_n(&u_.lightPosition[i], 3, &pos[k * 4]);
            // Lets the shader get the squared share of the range by one multiplication. For a
            // range of 10 this is 0.01; at distance 5, x2 is 0.25 and the attenuation 0.75² / (1 +
            // 1) ≈ 0.28 before the angle counts. The floor covers a range of 0.
            pos[k * 4 + 3] = 1.0f / std::max(u_.lightPosition[i + 3] * u_.lightPosition[i + 3], 1e-6f);
            for (size_t c = 0; c < 3; ++c) col[k * 3 + static_cast<int>(c)] = u_.lightColor[i + c] * exposure;
            if (k < spots) {
                // smoothstep(outer, inner, cosine off the axis) as a ramp; inner lies a fifth of the way to 1.
                const float outer = u_.lightDirection[i + 3];
                // For a 60 degree spot, outer is 0.866 and inner 0.866 + 0.134 × 0.2 ≈ 0.893, so
                // the edge softens between 30 and about 27 degrees off the axis. The floor keeps a
                // cone of zero width finite.
                const float scale = 1.0f / std::max((1.0f - outer) * 0.2f, 1e-6f);
                // Negated because the shader's toLight runs from the surface to the lamp, against
                // the lamp's own direction.
                for (size_t c = 0; c < 3; ++c) cone[k * 4 + static_cast<int>(c)] = -u_.lightDirection[i + c] * scale;
                cone[k * 4 + 3] = -outer * scale;
            }
        }
        gl::Uniform4fv(p.Uniform("uLightPosition"), count, pos);
        gl::Uniform3fv(p.Uniform("uLightColor"), count, col);
        if (spots > 0) gl::Uniform4fv(p.Uniform("uSpotCone"), spots, cone);
    }
    return &p;
}

// Uploads all instances at once, then issues one instanced draw per batch. Each batch must
// describe a run of `instances` through first and count, and the camera's values must already be
// in u_.
void RenderSystem::DrawBatches(const std::vector<Instance>& instances, const std::vector<Batch>& batches, bool blended) {
    if (instances.empty()) return;
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = instances.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
        // Grows at least twofold, so a slowly growing scene doesn't enlarge the buffer each frame.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Passing null gives the buffer fresh storage, so the driver need not wait for earlier
        // draws that still read the old contents.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);  // orphan
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    for (const Batch& b : batches) {
        if (!UseLit(b.lights, blended)) return;
        const GpuMesh& mesh = meshes_[static_cast<size_t>((b.key >> 6) & 63)];  // primitive * 2 + coarse
        // Mirroring reverses the winding, so the front side is swapped too; otherwise culling
        // would remove the visible faces.
        gl::FrontFace(b.key & kMirroredBit ? GL_CCW : GL_CW);
        gl::BindVertexArray(mesh.vao);
        BindInstanceAttributes(static_cast<size_t>(b.first) * sizeof(Instance));
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, TextureFor(b.key & 63));
        gl::DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        ++stats_.drawCalls;
    }
}

// Draws the scene as one camera sees it, inside that camera's rectangle. First come the clear and
// the values in u_, then culling, the choice of mesh detail and lights, sorting into batches, and
// the draws.
void RenderSystem::DrawCamera(Camera& camera, Vector2 screen) {
    ++stats_.cameras;
    PixelRect r = camera.PixelViewport(screen);
    // Both edges are rounded and the width is their difference, so neighbouring viewports that
    // share an edge meet without a gap or an overlap.
    auto x = static_cast<GLint>(std::lround(r.x)), w = static_cast<GLint>(std::lround(r.x + r.width)) - x;
    auto yTop = static_cast<GLint>(std::lround(r.y)), h = static_cast<GLint>(std::lround(r.y + r.height)) - yTop;
    if (w <= 0 || h <= 0) return;
    // The rectangle is measured from the top, GL's from the bottom. On a screen 1080 high, the
    // upper half has yTop 0 and h 540, so y is 540.
    GLint y = static_cast<GLint>(screen.y) - (yTop + h);
    gl::Viewport(x, y, w, h);
    gl::Enable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor, which keeps this camera from wiping the
    // areas of the others.
    gl::Scissor(x, y, w, h);

    const RenderSettings defaults;
    const RenderSettings* settings = RenderSettings::Active(engine_);
    if (!settings) settings = &defaults;
    const bool fogOn = settings->fog != "none";

    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::DepthMask(GL_TRUE);
    switch (camera.clearMode()) {
        case ClearFlags::Skybox:
        case ClearFlags::Color: {
            Color c = Graded(camera.clearMode() == ClearFlags::Skybox && fogOn ? settings->fogColor : camera.clearColor);
            gl::ClearColor(c.r, c.g, c.b, 1);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case ClearFlags::Depth: gl::Clear(GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::Nothing: break;
    }

    Matrix4 viewProj = camera.ProjectionMatrix(static_cast<float>(w) / static_cast<float>(h)) * camera.ViewMatrix();
    Vector3 eye = camera.transform().position();
    u_.viewProj = viewProj;
    u_.eye = eye;
    u_.ambient = settings->ambientColor;
    // A value other than "none" or "linear" is treated as exponential.
    u_.fog[0] = !fogOn ? 0.0f : settings->fog == "linear" ? 1.0f : 2.0f;
    u_.fog[1] = settings->fogStart;
    u_.fog[2] = settings->fogEnd;
    u_.fog[3] = settings->fogDensity;
    u_.fogColor = settings->fogColor;
    u_.exposure = settings->exposure;
    u_.gamma = 1.0f / std::clamp(brightness, 0.25f, 4.0f);
    SetLights(camera, viewProj);
    // Raised after u_ is complete: each variant sees a stamp it doesn't know and loads the new
    // values on its next use.
    ++cameraStamp_;
    // Another program may have been made current since the last camera, so the first UseLit must
    // bind its own again.
    current_ = nullptr;

    // Opaque meshes, grouped by primitive and texture.
    Frustum frustum(viewProj);
    visible_.clear();
    transparent_.clear();
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        // Tests the bounding sphere. The counter adds up over cameras, so one mesh can count
        // several times.
        if (!frustum.Sees(it.center, it.radius)) {
            ++stats_.culled;
            continue;
        }
        (it.transparent ? transparent_ : visible_).push_back(static_cast<int>(i));
    }
    // By batch, and near to far inside one, so hidden pixels fail the depth test before shading.
    // Round shapes smaller than about 48 pixels on screen take the coarse mesh.
    const float pixelsPerRadian = static_cast<float>(h) * 0.5f / std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f);
    auto choose = [&](Item& it) {
        // Kept squared, as the sorts need just the order; only the size test takes the root.
        it.distance = (it.center - eye).sqrMagnitude();
        // A radius covers about radius × pixelsPerRadian / distance pixels; multiplying out avoids
        // the division, so a camera right at the centre gets the fine mesh. With 1080 rows and a
        // 60 degree field of view, pixelsPerRadian is about 935, and a sphere of radius 0.5 turns
        // coarse beyond roughly 19.5.
        bool coarse = it.radius * pixelsPerRadian < 24.0f * std::sqrt(it.distance);
        // The bit from the previous camera is cleared first, because items_ is shared by all
        // cameras of the frame.
        it.key = (it.key & ~kCoarseBit) | (coarse ? kCoarseBit : 0);
    };
    for (int idx : visible_) choose(items_[static_cast<size_t>(idx)]);
    for (int idx : transparent_) choose(items_[static_cast<size_t>(idx)]);
    for (int idx : visible_) {
        Item& it = items_[static_cast<size_t>(idx)];
        it.lights = LightsReaching(it.center, it.radius, &it);
    }
    for (int idx : transparent_) {
        Item& it = items_[static_cast<size_t>(idx)];
        it.lights = LightsReaching(it.center, it.radius, &it);
    }
    // Key and light set come before distance, so that items able to share a draw end up next to
    // each other; build merges neighbours alone.
    std::sort(visible_.begin(), visible_.end(), [this](int a, int b) {
        const Item &x = items_[static_cast<size_t>(a)], &y = items_[static_cast<size_t>(b)];
        if (x.key != y.key) return x.key < y.key;
        if (x.lights != y.lights) return x.lights < y.lights;
        return x.distance < y.distance;
    });
    // Turns an ordered index list into instances and batches, starting a new batch where the key
    // or light set changes. nearest_ is indexed by a batch's first instance: batches of 3 and 2
    // meshes fill entries 0 and 3, and the entries between are not read.
    auto build = [this](const std::vector<int>& order) {
        instances_.clear();
        batches_.clear();
        nearest_.clear();
        for (int idx : order) {
            const Item& it = items_[static_cast<size_t>(idx)];
            if (batches_.empty() || batches_.back().key != it.key || batches_.back().lights != it.lights) {
                batches_.push_back({it.key, it.lights, static_cast<int>(instances_.size()), 0});
                nearest_.resize(instances_.size() + 1);
                nearest_[instances_.size()] = it.distance;
            }
            ++batches_.back().count;
            instances_.push_back(it.data);
        }
    };
    build(visible_);
    // Batches whose nearest mesh is nearer go first, so more of what lies behind fails the depth test.
    std::sort(batches_.begin(), batches_.end(), [this](const Batch& a, const Batch& b) {
        // Batches can be reordered freely since each carries its own start in instances_, which
        // stays put. The first instance of an opaque batch is its nearest, thanks to the sort
        // before build.
        return nearest_[static_cast<size_t>(a.first)] < nearest_[static_cast<size_t>(b.first)];
    });
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    gl::FrontFace(GL_CW);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    DrawBatches(instances_, batches_, false);
    stats_.instances += static_cast<int>(instances_.size());

    // See-through meshes and text, farthest first, without writing depth.
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    DrawTexts(viewProj);
    if (!transparent_.empty()) {
        // Distance alone decides here, since blending depends on the order. Batches therefore form
        // just where neighbours happen to match, and they are not reordered afterwards. Reusing
        // instances_ is fine because the opaque ones are already uploaded and drawn.
        std::sort(transparent_.begin(), transparent_.end(), [this](int a, int b) {
            return items_[static_cast<size_t>(a)].distance > items_[static_cast<size_t>(b)].distance;
        });
        build(transparent_);
        DrawBatches(instances_, batches_, true);
        stats_.instances += static_cast<int>(instances_.size());
    }
    // Depth writes come back on because a later depth clear would otherwise have no effect.
    gl::DepthMask(GL_TRUE);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_SCISSOR_TEST);
}

// Draws each text as quads built on the CPU in world space, with one draw call per text. It
// expects blending on and depth writes off, as DrawCamera sets them, and u_ filled for this
// camera.
void RenderSystem::DrawTexts(const Matrix4& viewProj) {
    constexpr float kRaster = 64.0f;  // glyph raster height for world text
    Frustum frustum(viewProj);
    Font& font = Font::Default();
    for (TextMesh* t : EnabledComponents<TextMesh>()) {
        if (&t->engine() != &engine_ || !t->isActiveAndEnabled() || t->text.empty()) continue;
        const Transform& tr = t->transform();
        Vector3 scale = tr.lossyScale();
        // Layout works in raster pixels, the scene in metres. A characterSize of 0.32 gives 0.005
        // per pixel, so a wrapWidth of 2 becomes 400 pixels for the layout.
        const float metresPerPixel = t->characterSize / kRaster;
        TextCache& cache = textCache_[t];
        // Set before the view test, so a text that is merely out of sight keeps its layout.
        cache.seen = true;
        // Any value other than "Left" or "Right" is centred. The numbers are cast to TextAlign, so
        // they have to match its order.
        int align = t->alignment == "Left" ? 0 : t->alignment == "Right" ? 2 : 1;
        if (cache.text != t->text || cache.wrap != t->wrapWidth || cache.align != align || cache.lineSpacing != t->lineSpacing ||
            cache.epoch != font.atlasEpoch()) {
            TextStyle style;
            style.pixelHeight = kRaster;
            style.lineSpacing = t->lineSpacing;
            style.wrapWidth = t->wrapWidth > 0 ? t->wrapWidth / metresPerPixel : 0;
            style.align = static_cast<TextAlign>(align);
            TextLayout layout = font.Layout(t->text, style);
            cache.text = t->text;
            cache.wrap = t->wrapWidth;
            cache.align = align;
            cache.lineSpacing = t->lineSpacing;
            cache.epoch = layout.epoch;
            cache.width = layout.width;
            cache.height = layout.height;
            cache.quads.clear();
            for (const PlacedGlyph& g : layout.glyphs)
                cache.quads.insert(cache.quads.end(), {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1});
        }
        if (cache.quads.empty()) continue;
        // An anchor in one corner puts the opposite corner up to √2 ≈ 1.41 times the longer side
        // away, which the factor 1.5 covers. The small minimum keeps the radius above zero for a
        // text scaled to nothing.
        float radius = std::max(cache.width, cache.height) * metresPerPixel * std::max({std::fabs(scale.x), std::fabs(scale.y), 1e-3f}) * 1.5f;
        if (!frustum.Sees(tr.position(), radius)) continue;
        const std::string& a = t->anchor;
        // The anchor names the point of the layout that sits on the object's position; without a
        // matching word it is the middle.
        float ax = a.ends_with("Left") ? 0 : a.ends_with("Right") ? cache.width : cache.width * 0.5f;
        float ay = a.starts_with("Upper") ? 0 : a.starts_with("Lower") ? cache.height : cache.height * 0.5f;
        Matrix4 m = Matrix4::TRS(tr.position(), tr.rotation(), scale);
        Vector3 normal = (tr.rotation() * Vector3::back()).normalized();
        Vector3 lift = normal * 0.002f;  // keeps text printed on a surface in front of it
        textVertices_.clear();
        textIndices_.clear();
        // Each glyph takes eight floats: two corners, then their two uv pairs.
        for (size_t q = 0; q + 7 < cache.quads.size(); q += 8) {
            const float* g = &cache.quads[q];
            auto corner = [&](float px, float py, float u, float v) {
                // Layout y grows downwards and world y upwards, hence the reversed subtraction.
                // With an "Upper" anchor, a point 10 pixels down at 0.005 per pixel lies at -0.05.
                Vector3 local{(px - ax) * metresPerPixel, (ay - py) * metresPerPixel, 0};
                textVertices_.push_back({m.MultiplyPoint3x4(local) + lift, normal, {u, v}});
            };
            auto base = static_cast<std::uint32_t>(textVertices_.size());
            corner(g[0], g[3], g[4], g[7]);  // bottom-left
            corner(g[0], g[1], g[4], g[5]);  // top-left
            corner(g[2], g[1], g[6], g[5]);  // top-right
            corner(g[2], g[3], g[6], g[7]);  // bottom-right
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) textIndices_.push_back(base + i);
        }
        // Laying this text out may have added glyphs: the upload is a no-op when nothing changed.
        UpdateFontTexture();
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, fontTexture_);
        // A text has no box to test, so its sphere alone decides which lights it gets.
        GlProgram* program = UseLit(LightsReaching(tr.position(), radius), true);
        if (!program) return;
        // Makes the shader take the glyph's coverage from the red channel as alpha. See-through
        // meshes may use this same program afterwards, and UseLit doesn't reset the value within a
        // camera, so it goes back to 0 after the draw.
        gl::Uniform1i(program->Uniform("uAlphaMask"), 1);
        // Texts are drawn from both sides; culling returns afterwards for the see-through meshes.
        gl::Disable(GL_CULL_FACE);
        gl::BindVertexArray(textVao_);
        gl::BindBuffer(GL_ARRAY_BUFFER, textVbo_);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices_.size() * sizeof(MeshVertex)), textVertices_.data(), GL_STREAM_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIbo_);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(textIndices_.size() * sizeof(std::uint32_t)), textIndices_.data(),
                       GL_STREAM_DRAW);
        // The vertices are already in world space, so the model matrix is the identity. The zeroed
        // emission also switches off the shader's own uv projection, and a tiling of 1 keeps the
        // glyph uv as they are.
        Instance inst{};
        Matrix4 identity;
        std::copy(std::begin(identity.m), std::end(identity.m), inst.model);
        inst.color[0] = t->color.r;
        inst.color[1] = t->color.g;
        inst.color[2] = t->color.b;
        inst.color[3] = t->color.a;
        inst.tiling[0] = inst.tiling[1] = 1;
        gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // If no mesh has been drawn yet, the shared instance buffer may still lack storage for
        // even one instance.
        if (instanceCapacity_ < sizeof(Instance)) {
            instanceCapacity_ = sizeof(Instance) * 256;
            gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        }
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        gl::BufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Instance), &inst);
        BindInstanceAttributes(0);
        gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(textIndices_.size()), GL_UNSIGNED_INT, nullptr, 1);
        gl::Uniform1i(program->Uniform("uAlphaMask"), 0);
        gl::Enable(GL_CULL_FACE);
        ++stats_.drawCalls;
        ++stats_.texts;
    }
}

}  // namespace hush
