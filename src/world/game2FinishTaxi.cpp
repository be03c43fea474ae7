/*
 * Slides the object along x by Speed times the frame time, from the x that Start records.
 */
#include "world/game2FinishTaxi.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace hush {

void game2FinishTaxi::Start() { Xpos = transform().position().x; }

void game2FinishTaxi::Update() {
    Xpos += Speed * Time::deltaTime();
    // Only x comes from the field; y and z are read back, so another mover's changes to them
    // survive.
    const Vector3 p = transform().position();
    transform().SetPosition({Xpos, p.y, p.z});
}

void game2FinishTaxi::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<game2FinishTaxi>("game2FinishTaxi")
            .Field("Xpos", &game2FinishTaxi::Xpos)
            .Field("Speed", &game2FinishTaxi::Speed);
        return true;
    }();
    (void)done;
}

}  // namespace hush
