/*
 * Describes the rendering components to the Registry, so that scene sections can be matched to
 * classes and their keys to data members. Each chain names a class, then its section, then its
 * fields as member pointers; a OneOf belongs to the Field just before it, so the order within a
 * chain matters. The work runs on the first call only, and later calls fall straight through.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextureGen.h"

namespace hush {

void RegisterRenderComponents() {
    // The initialiser of a local static runs once, even with several threads calling; if it
    // throws, the next call tries again.
    static const bool once = [] {
        Registry& r = Registry::Instance();
        // The key strings are separate from the member names, so renaming a member leaves scene
        // files valid, while changing a key does not.
        r.Add<Camera>("Camera")
            .Section("camera")
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClip", &Camera::nearClip)
            .Field("farClip", &Camera::farClip)
            .Field("depth", &Camera::depth)
            .Field("clearColor", &Camera::clearColor)
            .Field("clearFlags", &Camera::clearFlags)
            .OneOf({"skybox", "color", "depth", "nothing"})
            .Field("viewportOrigin", &Camera::viewportOrigin)
            .Field("viewportSize", &Camera::viewportSize);

        // begin() and end() come from two separate calls, so both must refer to the same
        // underlying list.
        std::vector<std::string> primitives(PrimitiveTypeNames().begin(), PrimitiveTypeNames().end());
        std::vector<std::string> textures(TextureNames().begin(), TextureNames().end());
        r.Add<MeshRenderer>("MeshRenderer")
            .Section("mesh")
            .Field("primitive", &MeshRenderer::primitive)
            .OneOf(primitives)
            .Field("color", &MeshRenderer::color)
            .Field("texture", &MeshRenderer::texture)
            .OneOf(textures)
            .Field("tiling", &MeshRenderer::tiling)
            .Field("tilePerMetre", &MeshRenderer::tilePerMetre)
            .Field("emission", &MeshRenderer::emission);

        // The three words pair with the values of LightType; a new kind needs both.
        r.Add<Light>("Light")
            .Section("light")
            .Field("type", &Light::type)
            .OneOf({"directional", "point", "spot"})
            .Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("range", &Light::range)
            .Field("spotAngle", &Light::spotAngle);

        // All fog numbers are accepted whichever fog mode is chosen.
        r.Add<RenderSettings>("RenderSettings")
            .Section("renderSettings")
            .Field("ambientColor", &RenderSettings::ambientColor)
            .Field("fog", &RenderSettings::fog)
            .OneOf({"none", "linear", "exponential"})
            .Field("fogColor", &RenderSettings::fogColor)
            .Field("fogStart", &RenderSettings::fogStart)
            .Field("fogEnd", &RenderSettings::fogEnd)
            .Field("fogDensity", &RenderSettings::fogDensity)
            .Field("exposure", &RenderSettings::exposure);

        // Alignment words are capitalised, unlike the other lists written out here.
        r.Add<TextMesh>("TextMesh")
            .Section("textMesh")
            .Field("text", &TextMesh::text)
            .Field("color", &TextMesh::color)
            .Field("characterSize", &TextMesh::characterSize)
            .Field("lineSpacing", &TextMesh::lineSpacing)
            .Field("anchor", &TextMesh::anchor)
            .OneOf(TextMesh::AnchorNames())
            .Field("alignment", &TextMesh::alignment)
            .OneOf({"Left", "Center", "Right"})
            .Field("wrapWidth", &TextMesh::wrapWidth);
        // The value only gives the static something to hold.
        return true;
    }();
    (void)once;
}

}  // namespace hush
