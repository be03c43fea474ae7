#pragma once
// The start of a game scene ("game", "game2"): puts the global record into the state of a new game, makes
// the door code, scatters the five key items over their spawn markers and shows the difficulty icon; then,
// each frame, times the dog's barking in the village (15 s and 38 s into every 50 s of game time).
// A scene object that a step names and that is missing ends the start there, with an error log.
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace hush {

class GameLoad : public Behaviour {
public:
    // An item the start moves onto one of the markers tagged markerTag (tools check the markers, not the item).
    struct SpawnRow {
        std::string_view markerTag;
        std::string_view item;
    };
    static std::span<const SpawnRow> Spawns();

    void Start() override;
    void Update() override;

    ObjectList respawns;      // the markers of the tag being placed; empty between placements
    int SelectSpawn = 0;      // index of the chosen marker in respawns
    std::string sceneName;    // the scene this start ran in; "game2" turns on the village steps
    int StateSoundDog = 0;    // 0 no bark yet in this cycle, 1 first bark done, 2 second bark done
    float TimeAll = 0;        // game seconds into the current dog-voice cycle

    // A uniform int in [min, max) from a fresh clock-seeded generator (seeded from --seed when one is given).
    static int RandomNumber(int min, int max);

    static void Register();

private:
    bool PlaceItem(std::string_view markerTag, std::string_view itemName);
    void ApplyDifficulty();
    void ShowIcon(std::string_view resource, std::string_view objectName);
    void Bark();
};

}  // namespace hush
