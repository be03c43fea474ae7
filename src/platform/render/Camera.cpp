/*
 * Tracks enabled cameras in one list shared by all engines, and derives draw order, the main
 * camera, viewports, matrices and pixel conversions from camera settings. The list holds raw
 * pointers, so OnDisable has to run before a camera is destroyed. Lookups filter by engine and
 * active state on each call, which means the list itself needs no update when a parent object is
 * switched off. The list and its counter have no lock and belong on one thread.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace hush {

namespace {
// Enabled cameras of every engine; each lookup filters by engine.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    return list;
}
std::uint64_t g_enableCounter = 0;
}  // namespace

void Camera::OnEnable() {
    // A camera that is disabled and enabled again gets a new number, and so moves behind others of
    // equal depth.
    enableOrder_ = ++g_enableCounter;
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::string Camera::ValidateSceneValues() const {
    // The conditions are written as negated ranges so that NaN fails them too.
    if (!(fieldOfView > 0.5f && fieldOfView < 179.5f)) return "fieldOfView must be between 0.5 and 179.5 degrees";
    if (!(nearClip > 0)) return "nearClip must be greater than 0";
    if (!(farClip > nearClip)) return "farClip must be greater than nearClip";
    if (!(viewportSize.x > 0 && viewportSize.y > 0)) return "viewportSize must be greater than 0 in x and y";
    if (clearFlags != "skybox" && clearFlags != "color" && clearFlags != "depth" && clearFlags != "nothing")
        return "clearFlags must be one of \"skybox\", \"color\", \"depth\", \"nothing\"";
    return {};
}

std::vector<Camera*> Camera::AllInDrawOrder(const Engine& engine) {
    std::vector<Camera*> out;
    AllInDrawOrder(engine, out);
    return out;
}

void Camera::AllInDrawOrder(const Engine& engine, std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Enabled())
        if (&c->engine() == &engine && c->isActiveAndEnabled()) out.push_back(c);
    // Enable orders are unique, so this order is total: a plain sort, which unlike a stable one does not
    // allocate in a rendered frame.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->enableOrder_ < b->enableOrder_;
    });
}

Camera* Camera::Main() { return Engine::HasCurrent() ? Main(Engine::Current()) : nullptr; }

Camera* Camera::Main(const Engine& engine) {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    // Of the highest depth, the first enabled; walked in place, as the pointer asks every frame.
    auto before = [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth > b->depth : a->enableOrder_ < b->enableOrder_;
    };
    // One pass tracks two candidates. With a tagged camera at depth 0 and an untagged one at depth
    // 5, the tagged one is returned although the other draws over it.
    for (Camera* c : Enabled()) {
        if (&c->engine() != &engine || !c->isActiveAndEnabled()) continue;
        if (!any || before(c, any)) any = c;
        if (c->gameObject().CompareTag("MainCamera") && (!tagged || before(c, tagged))) tagged = c;
    }
    return tagged ? tagged : any;
}

ClearFlags Camera::clearMode() const {
    if (clearFlags == "color") return ClearFlags::Color;
    if (clearFlags == "depth") return ClearFlags::Depth;
    if (clearFlags == "nothing") return ClearFlags::Nothing;
    // Any other string ends up here; ValidateSceneValues is what rejects unknown ones.
    return ClearFlags::Skybox;
}

PixelRect Camera::PixelViewport(Vector2 screen) const {
    // Both edges are clamped before the size is taken, so a viewport reaching past the screen is
    // cut off, not shifted. Origin 0.75 with size 0.5 on a screen 800 wide gives x 600 and width
    // 200.
    float x0 = Mathf::Clamp01(viewportOrigin.x), y0 = Mathf::Clamp01(viewportOrigin.y);
    float x1 = Mathf::Clamp01(viewportOrigin.x + viewportSize.x), y1 = Mathf::Clamp01(viewportOrigin.y + viewportSize.y);
    return {x0 * screen.x, y0 * screen.y, (x1 - x0) * screen.x, (y1 - y0) * screen.y};
}

float Camera::Aspect(Vector2 screen) const {
    PixelRect r = PixelViewport(screen);
    // An empty viewport, as with a zero-sized screen, yields 1 to avoid a division by zero.
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4 Camera::ViewMatrix() const { return Matrix4::View(transform().position(), transform().rotation()); }

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    return Matrix4::Perspective(fieldOfView, aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(Vector2 pixel, Vector2 screen) const {
    PixelRect r = PixelViewport(screen);
    // Maps the pixel to -1..1 across the viewport, with y flipped because pixels count downwards.
    // In a full 800 by 600 view, pixel (400, 0) gives nx 0 and ny 1, the middle of the top edge.
    float nx = r.width > 0 ? (pixel.x - r.x) / r.width * 2.0f - 1.0f : 0.0f;
    float ny = r.height > 0 ? 1.0f - (pixel.y - r.y) / r.height * 2.0f : 0.0f;
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    Vector3 local{nx * t * Aspect(screen), ny * t, 1.0f};
    Quaternion rot = transform().rotation();
    Vector3 dir = (rot * local).normalized();
    // local has z = 1, so scaling it by nearClip lands exactly on the near plane. The normalized
    // direction would fall short of it away from the centre.
    return Ray{transform().position() + rot * (local * nearClip), dir};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 screen) const {
    Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    PixelRect r = PixelViewport(screen);
    float t = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    float z = local.z;
    // Keeps the divisions finite for a point level with the camera; the returned z is still the
    // real one.
    float dz = std::fabs(z) > 1e-6f ? z : 1e-6f;
    float nx = local.x / (dz * t * Aspect(screen));
    float ny = local.y / (dz * t);
    return {r.x + (nx + 1.0f) * 0.5f * r.width, r.y + (1.0f - ny) * 0.5f * r.height, z};
}

}  // namespace hush
