#pragma once
// The grandfather: waits at his home spot ("PosGrandPA"), leaves it when he sees the player or a camera
// zone calls him, searches where he lost the player and walks home again. His catch opens no panel: four
// seconds after the blow the player is back at "SpawnPoint" and the game goes on (Hard mode: his bad
// ending).
#include "antagonists/Hunter.h"

namespace hush {

class HumanPa : public Hunter {
public:
    HumanPa() { AngleSee = 150; }
    void Start() override;
    void Update() override;

    // One step towards PositionGo: walking while further than 2 units; there, at home he stays, away
    // from home he searches for five seconds.
    void GoDefault();

    Vector3 HumanPAPos{};
    Vector3 DefaultPosition{};

    static inline Vector3 PositionGo{};
    static inline Vector3 PositionOld{};
    static inline bool CameraPosition = true;  // he is at home; the camera zones call him only then
    static inline int State2 = 0;              // 1: a call, answered (and cleared) on his next frame

    static void Register();

protected:
    Vector3& Goal() override { return PositionGo; }
    Vector3& LastPosition() override { return PositionOld; }
    int& SeeFlag() override;
    float KnockOutSeconds() const override { return 200; }
    void Laugh() override;

private:
    void CaughtStep();
    bool home_ = false;  // arrived home and said so ("333" once per arrival)
};

}  // namespace hush
