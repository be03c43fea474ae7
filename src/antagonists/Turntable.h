#pragma once
// A hunter's model in the character gallery: walks in place and turns slowly, 40 degrees per second of
// game time, with its catch camera hidden. Carries the hunter's own fields so the gallery's models are set
// up like the game's; nothing of the hunt runs here.
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "antagonists/HunterFields.h"
#include "platform/core/Registry.h"
#include "platform/math/Vector.h"

namespace hush {

class AudioSource;
class NavAgent;

class Turntable : public Behaviour, public HunterFields {
public:
    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Raises one flag of the model's controller, clearing its other four; the same name twice in a row
    // does nothing.
    void SetAnimate(const std::string& name);

    float Yrot = 0;  // the model's turn, degrees

    static constexpr float kTurnSpeed = 40;  // degrees per second

    template <class C>
    static ClassBuilder<C> RegisterTurntable(const std::string& name, const std::string& cameraField) {
        ClassBuilder<C> b = Registry::Instance().Add<C>(name);
        HunterFields::Register(b, cameraField);
        b.Field("Yrot", static_cast<float C::*>(&Turntable::Yrot))
            .Action("SetAnimate", static_cast<void (C::*)(const std::string&)>(&Turntable::SetAnimate));
        return b;
    }

protected:
    // The model's catch camera in the gallery scene.
    virtual const char* CameraName() const = 0;
    // The flag of walking in place.
    virtual const char* WalkFlag() const = 0;
    // The five flags of the model's controller.
    virtual const std::array<const char*, 5>& Flags() const = 0;
    // Model-specific scene start, after the shared part.
    virtual void StartModel() {}
};

}  // namespace hush
