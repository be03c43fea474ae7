#include "player/MouseLook.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "state/VariblesGlobal.h"

namespace hush {

void MouseLook::Init(Transform& character, Transform& camera) {
    m_CharacterTargetRot = appliedCharacter_ = character.localRotation();
    m_CameraTargetRot = appliedCamera_ = camera.localRotation();
}

void MouseLook::LookRotation(Transform& character, Transform& camera) {
    if (!VariblesGlobal::MouseLookControll) return;
    if (!smooth) {
        constexpr float kMoved = 0.01f;  // degrees
        if (Quaternion::Angle(character.localRotation(), appliedCharacter_) > kMoved)
            m_CharacterTargetRot = character.localRotation();
        if (Quaternion::Angle(camera.localRotation(), appliedCamera_) > kMoved) m_CameraTargetRot = camera.localRotation();
    }
    float yRot = LookAxis.x * VariblesGlobal::Sensitivity;
    float xRot = LookAxis.y * VariblesGlobal::Sensitivity;
    m_CharacterTargetRot = m_CharacterTargetRot * Quaternion::Euler(0, yRot, 0);
    if (clampVerticalRotation) {
        // The tilt is added as an angle and clamped, rather than composed first: a composed turn past 180°
        // (a fast swipe) would read back as its opposite and flip the view from the ceiling to the floor.
        m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
        float angleX = 2.0f * Mathf::Rad2Deg * std::atan(m_CameraTargetRot.x / m_CameraTargetRot.w);
        angleX = Mathf::Clamp(angleX - xRot, MinimumX, MaximumX);
        Quaternion q = m_CameraTargetRot;
        q.x = std::tan(0.5f * Mathf::Deg2Rad * angleX) * q.w;
        m_CameraTargetRot = q.normalized();
    } else {
        m_CameraTargetRot = m_CameraTargetRot * Quaternion::Euler(-xRot, 0, 0);
    }
    if (smooth) {
        float t = smoothTime * Time::deltaTime();
        character.SetLocalRotation(Quaternion::Slerp(character.localRotation(), m_CharacterTargetRot, t));
        camera.SetLocalRotation(Quaternion::Slerp(camera.localRotation(), m_CameraTargetRot, t));
    } else {
        character.SetLocalRotation(m_CharacterTargetRot);
        camera.SetLocalRotation(m_CameraTargetRot);
    }
    appliedCharacter_ = character.localRotation();
    appliedCamera_ = camera.localRotation();
    // The cursor capture of desktop play (a click captures, Escape releases) is the input system's.
}

Quaternion MouseLook::ClampRotationAroundXAxis(Quaternion q) const {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    float angleX = 2.0f * Mathf::Rad2Deg * std::atan(q.x);
    angleX = Mathf::Clamp(angleX, MinimumX, MaximumX);
    q.x = std::tan(0.5f * Mathf::Deg2Rad * angleX);
    return q.normalized();
}

}  // namespace hush
