#pragma once
// The poses of our primitive figures, as data: a rig file "assets/rigs/<name>.json" names the child
// objects a figure is built from, the flags its controller knows and the poses. A pose gives, for each part
// it moves, a rotation (Euler degrees, on top of the part's rest rotation) and an offset (added to its rest
// local position) as functions of the time since the pose began, so looping motions (walking, wagging) are
// poses too. The rig "none" is built in: no parts, no motion.
//
//   {"parts": ["Hips", "LegL", ...],
//    "flags": ["die", "walk", "idle"],         priority order: of several raised flags the first one shows;
//                                              a flag without a pose of its name shows the rest pose
//    "rest": "idle",                           the pose with no flag raised (none: the parts keep still)
//    "poses": {
//      "walk": {"length": 0.625,               seconds of one pass: a one-shot's length, an event's period
//               "events": [{"at": 0.3, "name": "Step"}],
//               "parts": {"LegL": {"rotate": [{"amp": 28, "hz": 1.6}, 0, 0],
//                                  "offset": [0, {"base": -0.015, "amp": 0.03, "hz": 1.6, "wave": "bounce"}, 0]}}},
//      "die":  {"parts": {"Hips": {"rotate": [-90, 0, 0], "ground": 0.15}}},
//      "beat": {"scale": {"base": 1, "amp": 0.12, "hz": 1.25, "wave": "beat"}}}}
//
// A channel is a number, or base + amp × wave(hz × t + phase) with the wave "sin" (the default), "beat"
// (0 → 1 → 0, as 0.5 − 0.5 cos) or "bounce" (|cos|). "ground" puts the part that high above the figure's
// root (its offset's y is replaced). "scale" beats the figure's root scale (a pulsing button).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/math/Vector.h"

namespace hush {

enum class Wave : unsigned char { Sin, Beat, Bounce };

struct PoseChannel {
    float base = 0, amp = 0, hz = 0, phase = 0;
    Wave wave = Wave::Sin;
    int waveIndex = -1;  // in the pose's `waves` (-1: a constant)
};

// A wave that channels of a pose share: each is worked out once per evaluation.
struct PoseWave {
    float hz = 0, phase = 0;
    Wave wave = Wave::Sin;
};
constexpr size_t kMaxPoseWaves = 32;

struct PartMotion {
    PoseChannel rotate[3];
    PoseChannel offset[3];
    bool grounded = false;
    float ground = 0;
};

struct AnimEvent {
    float at = 0;
    std::string name;
};

struct PoseInfo {
    std::string name;
    std::vector<PartMotion> parts;  // one per rig part
    bool hasScale = false;
    PoseChannel scale;
    float length = 1;
    std::vector<AnimEvent> events;
    std::vector<PoseWave> waves;  // the distinct waves of its channels
};

struct RigInfo {
    std::string name;
    std::string file;  // empty for the built-in "none"
    std::vector<std::string> parts;
    // Flags in priority order: when several are raised, the first one shows.
    std::vector<std::string> flags;
    std::vector<int> flagPose;  // per flag: its pose in `poses`, or -1 for the rest pose
    int restPose = -1;          // in `poses`; -1: no motion
    std::vector<PoseInfo> poses;
    bool scales = false;  // some pose beats the root's scale

    int FindPose(std::string_view pose) const;
};

// The rig of that name: "none", or assets/rigs/<name>.json of the running engine's assets folder, else
// of the game's own (so fixtures with their own folders find the shipped rigs). Read once and kept;
// errors read "file:line:column: what is wrong".
Result<const RigInfo*> LoadRig(std::string_view name);
// As LoadRig, nullptr on an error.
const RigInfo* FindRig(std::string_view name);
// Parses a rig file's text; `file` is for messages.
Result<RigInfo> ParseRig(std::string name, std::string file, std::string text);

struct PartPose {
    Vector3 euler{};
    Vector3 offset{};
};

// Fills out[i] for every part of `rig` for `pose` (-1: no motion) at `t` seconds since it began;
// rest[i] is the part's rest local position. Returns the root scale factor (1 without "scale").
float EvaluatePose(const RigInfo& rig, int pose, float t, const Vector3* rest, PartPose* out);

}  // namespace hush
