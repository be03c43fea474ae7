#pragma once
// An old person acting in a bad ending: keeps turning to face `Player` (the camera) and raises one
// animation flag at a time. No footsteps, no hunting: the camera's cue drives the figure.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"

namespace hush {

class FilmFigure : public Behaviour {
public:
    // Raises one of "die", "search", "idle", "attack", "walk", clearing the others; the same name twice
    // in a row does nothing.
    void SetAnimate(const std::string& name);

    ObjectRef Player;  // what the figure turns to face
    std::string AnimT2;

    // The share of the remaining turn made each frame.
    static constexpr float kTurnPerFrame = 0.1f;

    template <class C>
    static ClassBuilder<C> RegisterFigure(const std::string& name) {
        ClassBuilder<C> b = Registry::Instance().Add<C>(name);
        b.Field("Player", static_cast<ObjectRef C::*>(&FilmFigure::Player))
            .Field("AnimT2", static_cast<std::string C::*>(&FilmFigure::AnimT2))
            .Action("SetAnimate", static_cast<void (C::*)(const std::string&)>(&FilmFigure::SetAnimate));
        return b;
    }

protected:
    // One frame of the turn towards Player, about the vertical only, so the figure stays upright
    // however high the camera is.
    void TurnToPlayer();
};

}  // namespace hush
