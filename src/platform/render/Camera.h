#pragma once
// A view into the scene (scene section "camera"). No GL here: picking and projection work headless.
//
// Every enabled camera on an active object draws each frame, in ascending `depth` (ties: the order they
// were enabled), so a camera with a higher depth covers the ones before it where its viewport lies; with
// clearFlags "depth" or "nothing" it draws over them instead. The view looks down the object's +Z.
//
// Scene values:
//   fieldOfView   vertical, degrees (60)          nearClip / farClip   metres (0.05 / 500)
//   depth         int draw order (0)               clearColor           colour of "skybox"/"color" clears
//   clearFlags    "skybox" (the scene's fog colour when it has fog, so far things fade into the sky;
//                 clearColor without fog), "color" (clearColor), "depth" (keep the colour below, clear
//                 depth: draws over the cameras before it), "nothing"
//   viewportOrigin / viewportSize   the drawn part of the screen as fractions, top-left origin ((0,0)/(1,1))
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/render/Matrix4.h"

namespace hush {

enum class ClearFlags { Skybox, Color, Depth, Nothing };

// A rectangle in pixels, top-left origin.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    std::string ValidateSceneValues() const override;

    // The main camera: among enabled cameras on active objects tagged "MainCamera", the one of highest
    // depth; when no such camera exists, the enabled camera of highest depth. Ties go to the one enabled
    // first. nullptr when no camera is enabled.
    static Camera* Main();
    static Camera* Main(const Engine& engine);
    // Enabled cameras of `engine` in draw order (ascending depth, then enable order).
    static std::vector<Camera*> AllInDrawOrder(const Engine& engine);
    static void AllInDrawOrder(const Engine& engine, std::vector<Camera*>& out);  // reuses out's storage

    ClearFlags clearMode() const;
    PixelRect PixelViewport(Vector2 screenSize) const;
    float Aspect(Vector2 screenSize) const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;

    // A ray from the near plane through a screen pixel (top-left origin, y down) into the world.
    Ray ScreenPointToRay(Vector2 pixel, Vector2 screenSize) const;
    // The screen pixel (top-left origin) of a world point; z is its distance in front of the camera along
    // the view direction (negative behind it, where x and y mean nothing).
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;

    float fieldOfView = 60.0f;
    float nearClip = 0.05f;
    float farClip = 500.0f;
    int depth = 0;
    Color clearColor{0.02f, 0.02f, 0.03f, 1.0f};
    std::string clearFlags = "skybox";
    Vector2 viewportOrigin{0, 0};
    Vector2 viewportSize{1, 1};

private:
    std::uint64_t enableOrder_ = 0;
};

}  // namespace hush
