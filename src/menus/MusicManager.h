#pragma once
// A sound switch. The preference "music" (1 on, 0 off; set to 1 when the first switch is created) is
// applied every frame to the master volume and to the switch's two faces; any other value changes
// nothing. setMusic stores the choice; the next frame applies it, in this scene and every later one.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class MusicManager : public Behaviour {
public:
    void Awake() override;
    void Update() override;

    void setMusic(int value);

    ObjectRef music_on;
    ObjectRef music_off;

    static void Register();
};

}  // namespace hush
