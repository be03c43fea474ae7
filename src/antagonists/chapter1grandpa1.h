#pragma once
// The grandfather's bad ending: the camera walks out into the yard, is struck from the front and falls on
// its back; he whistles and his three dogs run in (the second of them brings the death panel). Whichever
// ending plays, its scene start quiets the dogs and the grandfather's cue first.
#include "antagonists/FilmCamera.h"

namespace hush {

class chapter1grandpa1 : public FilmCamera {
public:
    chapter1grandpa1();
    void Start() override;
    void Update() override;

    int StateDestroy = 0;
    int StateAnimGrandPa = 0;
    int StateSvist = 0;

    static void Register();
};

}  // namespace hush
