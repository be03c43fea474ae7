#pragma once
// The look state the controller owns: the drag of this frame (LookAxis, pixels, y up) times the global
// Sensitivity turns the body about the vertical axis and tilts the camera about its horizontal axis
// (dragging up looks up), the tilt held within [MinimumX, MaximumX]. Does nothing while
// VariblesGlobal::MouseLookControll is false. A turn that other code gives the body or the camera (a
// teleport to a spawn point, a knock-over) is taken as the new starting point instead of being undone.
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"

namespace hush {

class MouseLook {
public:
    void Init(Transform& character, Transform& camera);
    void LookRotation(Transform& character, Transform& camera);

    bool clampVerticalRotation = true;
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
    bool smooth = false;
    float smoothTime = 5.0f;
    bool lockCursor = true;
    Quaternion m_CharacterTargetRot;
    Quaternion m_CameraTargetRot;
    bool m_cursorIsLocked = true;
    Vector2 LookAxis;
    float CameraY = 0;

    Quaternion ClampRotationAroundXAxis(Quaternion q) const;

private:
    Quaternion appliedCharacter_;  // the rotations this look last set
    Quaternion appliedCamera_;
};

}  // namespace hush
