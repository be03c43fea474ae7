#pragma once
// A black band over the screen at the start of a chapter. It slides (Parametr 1 down, 2 up, anything else
// stays) until it is within 4 units of the line y = 0, at a thirtieth of the screen height per second, and
// then brings up the chapter title "UI/Chapter1" under "CanvasBlack" — after 10 seconds at the latest.
// Its y is the band's anchored position on the canvas.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush::ui {
class RectTransform;
}

namespace hush {

class CanvasBlack : public Behaviour {
public:
    void Start() override;
    void Update() override;

    int Parametr = 0;
    float Speed = 16;            // replaced at scene start
    bool StateChapter = false;   // this band has made the title
    float TimeChapter = 10.0f;

    static void Register();

private:
    void MakeTitle();
    ComponentRef<ui::RectTransform> rect_;
};

}  // namespace hush
