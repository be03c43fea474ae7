#pragma once
// The forward renderer of one engine (an EngineSystem). Render() runs at the end of each frame and draws
// every enabled camera in draw order (see Camera.h), each clearing as set, then the UI canvases over the
// whole view. It draws into the off-screen target when one is set, else into the window's back buffer
// (the caller swaps). Without a window or target, or without a GL context, it draws nothing.
//
// Shading: per pixel, the scene's ambient light, one directional light (the brightest) and point/spot
// lights: per camera the kMaxLights that matter most to the view (those the camera stands in, then the
// nearest reaches), and of those up to kLightsPerMesh that reach each mesh's box; meshes are drawn in groups
// that share their light list, with a shader built for that many lights and spots. Then emission, distance fog,
// the scene's exposure and the player's brightness (a gamma curve: above 1 lifts the shadows, so the house
// stays dark but readable). Meshes that share a primitive and a texture are drawn in one instanced call,
// near to far with no depth pre-pass (on a software rasteriser it cost more than the overdraw it saved);
// round shapes that cover few pixels use coarser meshes. See-through ones (colour alpha < 1)
// and 3D text come after, without writing depth, see-through ones farthest first.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Color.h"
#include "platform/render/Matrix4.h"
#include "platform/math/Primitives.h"

namespace hush {

class Camera;
class GlProgram;
class Light;
class RenderTarget;
class TextMesh;
class UiRenderer;
class Window;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int instances = 0;  // meshes drawn (summed over cameras)
    int culled = 0;     // meshes outside a camera's view
    int lights = 0;     // point and spot lights used by the last camera
    int texts = 0;
};

class RenderSystem : public EngineSystem {
public:
    static constexpr int kMaxLights = 8;     // point and spot lights per camera
    static constexpr int kLightsPerMesh = 4; // of those, the ones that reach a mesh

    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;
    // The engine's renderer, installed on first use.
    static RenderSystem& Of(Engine& engine);

    void Render() override;

    void SetWindow(Window* window) { window_ = window; }
    Window* window() const { return window_; }
    void SetTarget(RenderTarget* target) { target_ = target; }
    RenderTarget* target() const { return target_; }
    // Draws the scene and the UI into the currently bound framebuffer, `size` pixels.
    void DrawFrame(Vector2 size);

    // GL resources are made at the first draw with a current context. False (and the reason logged
    // once) when that failed; the renderer then stays off.
    bool EnsureGl();
    const std::string& glError() const { return glError_; }
    const RenderStats& stats() const { return stats_; }
    // Blocks until the GPU has finished every command given so far (benchmarks time whole frames).
    static void Finish();

    float brightness = 1.0f;  // the player's setting, 0.5 .. 2; 1 leaves the picture as lit
    // The share of the output's width and height the 3D view is drawn at (0.25 .. 1), for slow machines;
    // 0 chooses: 1 on a graphics card; on a software rasteriser, whose frame costs what its pixels cost,
    // the scale that draws about kSoftwarePixels (0.75 at 1280 × 720, 0.5 at 1920 × 1080), 1 below that.
    float renderScale = 1.0f;
    static constexpr float kSoftwarePixels = 960.0f * 540.0f;
    // The scale a frame of `output` pixels is drawn at (after EnsureGl has seen the driver).
    float EffectiveRenderScale(Vector2 output) const;
    // The driver draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader).
    bool softwareRasterizer() const { return software_; }
    bool drawUi = true;

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Instance {
        float model[16];
        float color[4];
        float emission[4];  // rgb; a = 1 when textures tile per metre
        float tiling[4];    // xy
    };
    // The camera's lights that reach a mesh: the count in bits 0-2, a 4-bit light index per light from
    // bit 4 (spots first), the number of spots from bit kSpotShift.
    using LightSet = std::uint32_t;
    static constexpr int kSpotShift = 4 + 4 * kLightsPerMesh;
    struct Item {
        Instance data;
        Vector3 center;
        float radius;
        Vector3 half;  // the primitive's half extents before scaling
        int key;  // the batch: texture, primitive, coarse and mirrored bits (see RenderSystem.cpp)
        LightSet lights;
        bool transparent;
        float distance;  // squared, from the camera being drawn
    };
    struct Batch {
        int key;
        LightSet lights;
        int first;
        int count;
    };
    struct TextCache {
        std::string text;
        float wrap = 0;
        int align = 0;
        float lineSpacing = 1;
        std::uint64_t epoch = 0;
        std::vector<float> quads;  // per glyph: x0 y0 x1 y1 u0 v0 u1 v1 in layout pixels
        float width = 0, height = 0;
        bool seen = false;
    };

    void Gather();
    void DrawCamera(Camera& camera, Vector2 screen);
    void DrawUi(Vector2 size);
    // The shading inputs of the camera being drawn, set on each program that draws for it.
    struct CameraUniforms {
        Matrix4 viewProj;
        Vector3 eye;
        Color ambient;
        float fog[4] = {};  // mode (0 none, 1 linear, 2 exponential), start, end, density
        Color fogColor;
        float exposure = 1, gamma = 1;
        int lightCount = 0;
        float lightPosition[kMaxLights * 4] = {};   // xyz, range
        float lightColor[kMaxLights * 4] = {};      // rgb × intensity, 1 point / 2 spot
        float lightDirection[kMaxLights * 4] = {};  // xyz, cosine of the half cone
        Vector3 sunDirection;
        Color sunColor;
    };
    void SetLights(const Camera& camera, const Matrix4& viewProj);
    // The lights (nearest first, as chosen for the camera, up to kLightsPerMesh) whose range reaches the
    // sphere at `center` and, given a mesh, its box.
    LightSet LightsReaching(Vector3 center, float radius, const Item* mesh = nullptr) const;
    // The lit program for `lights` under the camera's fog and brightness, built on first use, in use and
    // holding the camera's uniforms and those lights; nullptr (and glError_ set) when it does not build.
    GlProgram* UseLit(LightSet lights, bool blended);
    // Draws with the lit program of each batch.
    void DrawBatches(const std::vector<Instance>& instances, const std::vector<Batch>& batches, bool blended);
    void DrawTexts(const Matrix4& viewProj);
    unsigned TextureFor(int textureIndex);
    void UpdateFontTexture();
    void BindInstanceAttributes(size_t byteOffset);
    GpuMesh Upload(const MeshData& mesh);
    void ReleaseGl();
    Color Graded(Color c) const;

    Engine& engine_;
    Window* window_ = nullptr;
    RenderTarget* target_ = nullptr;
    bool glTried_ = false;
    bool glReady_ = false;
    bool software_ = false;
    std::string glError_;
    // Lit programs by variant: light count (0..kLightsPerMesh) × spots among them × fog mode × gamma × blended.
    static constexpr int kLitVariants = (kLightsPerMesh + 1) * (kLightsPerMesh + 1) * 3 * 2 * 2;
    struct LitProgram {
        std::unique_ptr<GlProgram> program;
        std::uint64_t cameraStamp = 0;  // the camera drawing whose uniforms it holds
        LightSet lights = ~0u;          // the light list it holds
    };
    std::array<LitProgram, kLitVariants> lit_;
    GlProgram* current_ = nullptr;
    std::uint64_t cameraStamp_ = 0;
    CameraUniforms u_;
    // Drawn at `renderScale` of the output and scaled up onto it (the UI stays sharp, at full size).
    std::unique_ptr<RenderTarget> scaled_;
    std::unique_ptr<UiRenderer> ui_;
    std::vector<GpuMesh> meshes_;
    std::vector<unsigned> textures_;  // by texture index; 0 until first used
    unsigned instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    unsigned textVao_ = 0, textVbo_ = 0, textIbo_ = 0;
    unsigned fontTexture_ = 0;
    std::uint64_t fontVersion_ = 0;
    RenderStats stats_;

    // Reused every frame so a steady frame does not allocate.
    std::vector<Camera*> cameras_;
    std::vector<Item> items_;
    std::vector<int> visible_;
    std::vector<int> transparent_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<float> nearest_;  // by a batch's first instance: its squared distance
    std::vector<MeshVertex> textVertices_;
    std::vector<std::uint32_t> textIndices_;
    std::vector<std::pair<float, const Light*>> lightOrder_;
    std::unordered_map<const TextMesh*, TextCache> textCache_;
};

}  // namespace hush
