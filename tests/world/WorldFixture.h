#pragma once
// A bare stage for the world's objects: the player's body "FPSController" (a tagged object, no rig), a
// canvas for the info box, and the real prefabs of the world, the sounds and the UI pieces. Globals are
// put back to a fresh game and the English texts are laid down before each test.
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace hush::test {

class WorldFixture : public EngineFixture {
protected:
    WorldFixture();

    // Loads a scene with the player at `player` and `extra` object entries (comma-separated) after it.
    void Stage(std::string_view extra, Vector3 player = {0, 0.9f, 0}, const std::string& sceneName = "test");
    void MovePlayer(Vector3 position);
    GameObject& Player() { return Get("FPSController"); }

    // A touch on the object: the press, `hold` seconds of frames, the release.
    void Tap(std::string_view object, float hold = 1.0f / 60.0f);
    void Press(std::string_view object);
    void Release(std::string_view object);
    void Hold(float seconds);

    // The text of the info box on screen, or "" when none shows.
    std::string InfoText();
    // Removes the info box at once, so the next message can show.
    void ClearInfoBox();
    // Prefabs made so far (a mark), and how many of them came from `path` since a mark.
    size_t Mark() { return engine().instantiations().size(); }
    int Made(std::string_view path, size_t since);

    static std::string Vec(Vector3 v);
};

}  // namespace hush::test
