#pragma once
// A small house for the player's tests: a floor, the player rig (body, camera, hand with the 20 models,
// drop point), the game canvas with the player's buttons, and whatever items a test adds. Globals are put
// back to a fresh game before each test.
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "support/GameFixture.h"

namespace hush::test {

class PlayerFixture : public GameFixture {
protected:
    PlayerFixture();

    // Loads the rig scene with the player at `player` (the body's centre) and `extra` objects (JSON
    // object entries, comma-separated) after it, as the scene `sceneName`.
    void LoadRig(std::string_view extra = "", Vector3 player = {0, 0.9f, 0}, const std::string& sceneName = "test");
    // A world item entry: an object with a box collider and one component.
    static std::string Item(std::string_view name, std::string_view component, Vector3 position,
                            std::string_view fields = "");

    // A touch on the object's collider: the press, `framesBetween` frames, the release.
    void Press(std::string_view object);
    void Release(std::string_view object);
    void Tap(std::string_view object, int framesBetween = 1);
    // Prefabs instantiated so far (a mark), and how many of them came from `path` since a mark.
    size_t Mark() const;
    int Made(std::string_view path, size_t since) const;
    void MovePlayer(Vector3 position);

    GameObject& Player() { return Get("FPSController"); }
    GameObject* FindAny(std::string_view name) { return engine().FindIncludingInactive(name); }
    bool Shown(std::string_view name);
    ui::EventSystem& ui() { return ui::EventSystem::Of(engine()); }

};

}  // namespace hush::test
