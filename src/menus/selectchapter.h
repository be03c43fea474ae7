#pragma once
// The chapter screen. Scene start: the chapter lock opens when no rewarded videos are offered (or was
// opened before), and the host hears state 7. A chapter button shows the loading panel and names its scene;
// the scene loads in the first frame after more than 1 s of game time, so a second press within that second
// only changes the target. A chapter whose scene does not exist yet ("game3") is refused with a log line:
// its card says it is coming soon.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class selectchapter : public Behaviour {
public:
    void Start() override;
    void Update() override;
    std::string ValidateSceneValues() const override;

    void Chapter1();
    void Chapter2();
    void Chapter3();
    void Bakc();
    void UnLockLevel();

    ObjectRef LevelLock;
    std::string NameChapter;
    int state = 0;  // 0 choosing, 1 a chapter chosen, 2 its load requested
    float timerLoad = 0;

    static constexpr float kLoadDelay = 1.0f;

    static void Register();

private:
    void Choose(const char* scene);
    void ApplyLock();
};

}  // namespace hush
