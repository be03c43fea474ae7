#pragma once
// The grandmother's bad ending: the camera walks down the corridor looking ahead, turns to her at the end,
// takes her blow and falls to the floor; the death panel follows. When the scene plays the other ending,
// the camera removes itself at scene start.
#include "antagonists/FilmCamera.h"

namespace hush {

class chapter1granny1 : public FilmCamera {
public:
    chapter1granny1();
    void Start() override;
    void Update() override;

    static void Register();
};

}  // namespace hush
