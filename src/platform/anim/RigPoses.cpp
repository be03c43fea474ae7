#include "platform/anim/RigPoses.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace hush {

namespace {

const std::vector<RigInfo>& Rigs() {
    static const std::vector<RigInfo> rigs = {
        {RigKind::Human, "human", {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"},
         {"die", "attack", "search", "walk", "idle"}},
        {RigKind::Dog, "dog", {"Body", "Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"},
         {"die", "isAttacking", "isEat", "isWalking2", "isWalking", "isIdle", "walk"}},
        {RigKind::Hand, "hand", {"Palm", "Fingers", "Thumb"}, {"pistol", "keypos", "sawpos", "wood"}},
        {RigKind::Pulse, "pulse", {}, {}},
        {RigKind::None, "none", {}, {}},
    };
    return rigs;
}

float Wave(float hz, float t, float phase = 0) { return std::sin(2.0f * Mathf::PI * (hz * t + phase)); }
// 0..1 and back, `hz` times a second.
float Beat(float hz, float t) { return 0.5f - 0.5f * std::cos(2.0f * Mathf::PI * hz * t); }

// Lowers a part so that it rests `height` above its parent's origin (the ground under the figure).
Vector3 DownTo(Vector3 rest, float height) { return {0, height - rest.y, 0}; }

enum Human { Hips, Spine, HHead, ArmL, ArmR, LegL, LegR };
enum Dog { Body, DHead, Tail, LegFL, LegFR, LegBL, LegBR };
enum Hand { Palm, Fingers, Thumb };

void HumanPose(std::string_view flag, float t, const Vector3* rest, PartPose* p) {
    if (flag == "walk") {
        const float s = Wave(1.6f, t);
        p[LegL].euler = {28 * s, 0, 0};
        p[LegR].euler = {-28 * s, 0, 0};
        p[ArmL].euler = {-20 * s, 0, -4};
        p[ArmR].euler = {20 * s, 0, 4};
        p[Hips].offset = {0, 0.03f * std::fabs(std::cos(2 * Mathf::PI * 1.6f * t)) - 0.015f, 0};
        p[Spine].euler = {4, 6 * s, 0};
        p[HHead].euler = {-2, -4 * s, 0};
    } else if (flag == "search") {
        p[HHead].euler = {10, 55 * Wave(0.35f, t), 0};
        p[Spine].euler = {12, 15 * Wave(0.35f, t, 0.1f), 0};
        p[ArmR].euler = {-70 + 10 * Wave(0.7f, t), 0, 5};
        p[ArmL].euler = {-20, 0, -8};
        p[LegL].euler = {6 * Wave(0.7f, t), 0, 0};
        p[LegR].euler = {-6 * Wave(0.7f, t), 0, 0};
    } else if (flag == "attack") {
        const float c = Beat(2.0f, t);  // raised over the head, then chopping down
        p[ArmL].euler = {-150 + 110 * c, 0, -10};
        p[ArmR].euler = {-150 + 110 * c, 0, 10};
        p[Spine].euler = {5 + 25 * c, 0, 0};
        p[HHead].euler = {10 * c, 0, 0};
        p[LegL].euler = {-15, 0, 0};
        p[LegR].euler = {15, 0, 0};
    } else if (flag == "die") {
        p[Hips].euler = {-90, 0, 0};  // on its back, legs forward
        p[Hips].offset = DownTo(rest[Hips], 0.15f);
        p[ArmL].euler = {0, 0, -80};
        p[ArmR].euler = {0, 0, 80};
        p[HHead].euler = {0, 25, 0};
        p[LegL].euler = {0, 0, -8};
        p[LegR].euler = {0, 0, 8};
    } else {  // idle: breathing, looking about a little
        const float b = Wave(0.3f, t);
        p[Spine].euler = {2 * b, 0, 0};
        p[HHead].euler = {0, 8 * Wave(0.13f, t), 0};
        p[ArmL].euler = {0, 0, -3 - 2 * b};
        p[ArmR].euler = {0, 0, 3 + 2 * b};
        p[Hips].offset = {0, 0.005f * b, 0};
    }
}

void DogPose(std::string_view flag, float t, const Vector3* rest, PartPose* p) {
    if (flag == "isWalking" || flag == "isWalking2") {
        const bool run = flag == "isWalking2";
        const float hz = run ? 3.0f : 1.8f, amp = run ? 38.0f : 25.0f;
        const float s = Wave(hz, t);
        p[LegFL].euler = {amp * s, 0, 0};
        p[LegBR].euler = {amp * s, 0, 0};
        p[LegFR].euler = {-amp * s, 0, 0};
        p[LegBL].euler = {-amp * s, 0, 0};
        p[Body].offset = {0, (run ? 0.03f : 0.015f) * std::fabs(std::cos(2 * Mathf::PI * hz * t)), 0};
        p[Body].euler = {run ? 3 * s : 0.0f, 0, 0};
        p[DHead].euler = {run ? -5.0f : 4 * s, 0, 0};
        p[Tail].euler = {10, (run ? 25.0f : 20.0f) * Wave(2.0f, t), 0};
    } else if (flag == "isAttacking") {
        const float c = Beat(4.0f, t);  // snapping jaws
        p[Body].euler = {8, 0, 0};
        p[DHead].euler = {-15 + 25 * c, 0, 0};
        p[DHead].offset = {0, 0, 0.05f * c};
        p[LegFL].euler = {-20, 0, 0};
        p[LegFR].euler = {-20, 0, 0};
        p[LegBL].euler = {15, 0, 0};
        p[LegBR].euler = {15, 0, 0};
        p[Tail].euler = {40, 0, 0};
    } else if (flag == "isEat") {
        p[DHead].euler = {50 + 8 * Wave(3.0f, t), 0, 0};  // head down, chewing
        p[Body].euler = {6, 0, 0};
        p[LegFL].euler = {-8, 0, 0};
        p[LegFR].euler = {-8, 0, 0};
        p[Tail].euler = {10, 15 * Wave(1.5f, t), 0};
    } else if (flag == "die") {
        p[Body].euler = {0, 0, 90};  // on its side
        p[Body].offset = DownTo(rest[Body], 0.15f);
        p[LegFL].euler = {-10, 0, 0};
        p[LegFR].euler = {-10, 0, 0};
        p[LegBL].euler = {10, 0, 0};
        p[LegBR].euler = {10, 0, 0};
        p[DHead].euler = {10, 0, 0};
    } else {  // isIdle and the standing pose: breathing, a slow wag
        p[Tail].euler = {10, 15 * Wave(1.2f, t), 0};
        p[DHead].euler = {3 * Wave(0.25f, t), 10 * Wave(0.1f, t), 0};
        p[Body].offset = {0, 0.005f * Wave(0.4f, t), 0};
    }
}

void HandPose(std::string_view flag, float t, PartPose* p) {
    // Held models hang under the palm, so the palm only tilts a little; the grip is in the fingers and thumb.
    p[Palm].offset = {0, 0.004f * Wave(0.4f, t), 0};
    if (flag == "pistol") {  // a grip around the handle, thumb along the side
        p[Palm].euler = {0, 0, -8};
        p[Fingers].euler = {85, 0, 0};
        p[Thumb].euler = {40, 20, 0};
    } else if (flag == "keypos") {  // a pinch that turns a key to and fro
        p[Palm].euler = {0, 0, -12 + 4 * Wave(0.5f, t)};
        p[Fingers].euler = {50, 0, 0};
        p[Thumb].euler = {25, -30, 0};
    } else if (flag == "sawpos") {  // a fist round a tool's handle, raised
        p[Palm].euler = {-10, 0, 0};
        p[Fingers].euler = {100, 0, 0};
        p[Thumb].euler = {70, 0, 0};
    } else if (flag == "wood") {  // an open hand carrying something flat, a little lower
        p[Palm].euler = {-5, 0, 0};
        p[Palm].offset += Vector3{0, -0.03f, 0};
        p[Fingers].euler = {10, 0, 0};
        p[Thumb].euler = {0, -40, 0};
    } else {  // relaxed
        p[Fingers].euler = {15, 0, 0};
        p[Thumb].euler = {0, -10, 0};
    }
}

}  // namespace

const RigInfo* FindRig(std::string_view name) {
    for (const RigInfo& r : Rigs())
        if (r.name == name) return &r;
    return nullptr;
}

std::vector<std::string> RigNames() {
    std::vector<std::string> names;
    for (const RigInfo& r : Rigs()) names.push_back(r.name);
    return names;
}

void EvaluatePose(const RigInfo& rig, int flag, float t, const Vector3* rest, PartPose* out) {
    for (size_t i = 0; i < rig.parts.size(); ++i) out[i] = PartPose{};
    std::string_view name = flag >= 0 && flag < static_cast<int>(rig.flags.size()) ? std::string_view(rig.flags[static_cast<size_t>(flag)]) : std::string_view();
    switch (rig.kind) {
        case RigKind::Human: HumanPose(name, t, rest, out); break;
        case RigKind::Dog: DogPose(name, t, rest, out); break;
        case RigKind::Hand: HandPose(name, t, out); break;
        case RigKind::Pulse:
        case RigKind::None: break;
    }
}

}  // namespace hush
