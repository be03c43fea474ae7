#pragma once
// Registers the render components (Camera "camera", MeshRenderer "mesh", Light "light", TextMesh
// "textMesh", RenderSettings "renderSettings") with the Registry. Idempotent.
namespace hush {
void RegisterRenderComponents();
}
