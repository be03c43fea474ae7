#pragma once
// The start-up notice of scene "health", the first scene of every run. Channels without a notice
// ("none", "overseas", "hwedu") pass on to "LoadScene" at once; the others show the notice panel (with
// its "oppo" or "vivo" child for those channels) for 3 s of game time first. Every start also sets the
// base language of the publisher's texts: "en" for "overseas", else "zh".
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class Engine;

class Health : public Behaviour {
public:
    void Start() override;
    std::string ValidateSceneValues() const override;

    ObjectRef health;  // the notice panel

    // The run's first step: a run that starts anywhere but "health" goes there first.
    static void Initialize(Engine& engine);
    void GoOn();

    static constexpr float kNoticeSeconds = 3.0f;
    static void Register();
};

}  // namespace hush
