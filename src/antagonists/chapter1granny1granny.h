#pragma once
// The grandmother in her bad ending: faces the camera and strikes when the camera cues her.
#include "antagonists/FilmFigure.h"

namespace hush {

class chapter1granny1granny : public FilmFigure {
public:
    void Start() override;
    void Update() override;

    // The camera's cue: 1 strikes. Reset by this figure's scene start.
    static inline int Action = 0;

    static void Register();
};

}  // namespace hush
