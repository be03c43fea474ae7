#pragma once
// A scene's environment (scene section "renderSettings"), on any one object of the scene. Without one,
// the defaults below apply. With several, the one enabled first wins.
//
// Scene values:
//   ambientColor  light every surface gets from nowhere in particular; it keeps the darkness readable
//   fog           "none" | "linear" (fogStart..fogEnd metres) | "exponential" (fogDensity per metre)
//   fogColor      what far things fade into; the "skybox" camera clear uses it too
//   exposure      scales the lit scene before the player's brightness setting is applied (1)
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace hush {

class Engine;

class RenderSettings : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    std::string ValidateSceneValues() const override;

    // The engine's active settings, or nullptr (then the defaults of a fresh RenderSettings apply).
    static const RenderSettings* Active(const Engine& engine);

    Color ambientColor{0.07f, 0.07f, 0.09f, 1};
    std::string fog = "linear";
    Color fogColor{0.02f, 0.02f, 0.03f, 1};
    float fogStart = 8.0f;
    float fogEnd = 45.0f;
    float fogDensity = 0.04f;
    float exposure = 1.0f;
};

}  // namespace hush
