#pragma once
// The difficulty screen. Scene start: Classic (GameMode 1) is chosen, the words are written, the Classic and
// Hard locks open when no rewarded videos are offered or enough items have been found (10 and 30), the
// screen shows Classic chosen (Easy while Classic is locked) and the host hears state 6. A choice marks its image and shows its description; its play button (Easy, Classic,
// Hard) or START begins; from then on every frame loads "chapters". A lock overlay lies over its choice and
// takes its taps: UnLockMode(1 or 2) asks for a rewarded video and opens the lock when it is granted.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"

namespace hush {

class pregame : public Behaviour {
public:
    void Start() override;
    void Update() override;
    std::string ValidateSceneValues() const override;

    void SelectGhost();
    void SelectEasy();
    void SelectClassic();
    void SelectHard();
    void AllUnCheck(const std::string& name);
    void ClickPlay(const std::string& name);
    void ClosePlayBt();
    void UnLockMode(int n);
    void StartGame();
    void Home();

    ObjectRefList ModeLock;                    // 0 covers Classic, 1 covers Hard
    Color ImgCheck{0.86f, 0.72f, 0.38f, 1};    // the chosen image
    Color ImgUnCheck{0.32f, 0.30f, 0.29f, 1};  // the others
    bool ClickStart = false;
    ObjectRefList PlayBt;                      // the play buttons of Easy, Classic, Hard

    static void Register();

private:
    void ApplyLocks();
    void Describe(const std::string& text);
};

}  // namespace hush
