#pragma once
// The grandfather in his bad ending: faces the camera; on the camera's cue he steps forward for Timer1
// seconds, looks about for Timer2 seconds, then stands.
#include "antagonists/FilmFigure.h"
#include "platform/math/Vector.h"

namespace hush {

class chapter1grandpa1grandpa : public FilmFigure {
public:
    void Start() override;
    void Update() override;

    float Timer1 = 2.0f;
    float Timer2 = 2.0f;
    Vector3 Pos{};

    // The camera's cue: 1 walk, 2 search, 3 idle. Reset by the grandfather's camera and this figure.
    static inline int Action = 0;

    static constexpr float kWalkSpeed = 1.0f;  // units per second, towards -z

    static void Register();
};

}  // namespace hush
