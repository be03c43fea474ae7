#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hush {

namespace {
// The first descendant of that name, depth first.
Transform* FindDescendant(const Transform& t, std::string_view name) {
    for (Transform* child : t.children())
        if (child->gameObject().name == name) return child;
    for (Transform* child : t.children())
        if (Transform* deeper = FindDescendant(*child, name)) return deeper;
    return nullptr;
}
}  // namespace

void Animator::Awake() { Setup(); }

std::string Animator::ValidateSceneValues() const {
    if (!FindRig(rig)) {
        std::string names;
        for (const std::string& n : RigNames()) names += (names.empty() ? "\"" : ", \"") + n + "\"";
        return "rig \"" + rig + "\" is not one of " + names;
    }
    if (blendTime < 0) return Str("blendTime ", blendTime, " must not be negative");
    if (speed < 0) return Str("speed ", speed, " must not be negative");
    return {};
}

void Animator::Setup() {
    if (setUp_ && setUpRig_ == rig) return;
    setUp_ = true;
    setUpRig_ = rig;
    flags_.clear();
    current_ = -2;
    rig_ = FindRig(rig);
    if (!rig_) {
        Log::Error(Str("Animator on \"", gameObject().name, "\": unknown rig \"", rig, "\""));
        rig_ = FindRig("none");
    }
    for (const std::string& f : rig_->flags) flags_.push_back({f, false});
    for (const std::string& f : flags)
        if (!HasFlag(f)) flags_.push_back({f, false});
    parts_.resize(rig_->parts.size());
    pose_.resize(rig_->parts.size());
    rest_.resize(rig_->parts.size());
    int found = 0;
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& p = parts_[i];
        p.transform = FindDescendant(transform(), rig_->parts[i]);
        if (!p.transform) continue;
        ++found;
        p.restPosition = p.fromPosition = rest_[i] = p.transform->localPosition();
        p.restRotation = p.fromRotation = p.transform->localRotation();
    }
    if (!parts_.empty() && found == 0)
        Log::Warning(Str("Animator on \"", gameObject().name, "\": none of the ", rig_->name, " rig's parts is below it"));
    restScale_ = transform().localScale();
}

bool Animator::HasFlag(std::string_view flag) const {
    return std::any_of(flags_.begin(), flags_.end(), [&](const Flag& f) { return f.name == flag; });
}

void Animator::SetBool(std::string_view flag, bool value) {
    Setup();
    for (Flag& f : flags_)
        if (f.name == flag) {
            f.value = value;
            return;
        }
    if (std::find(warned_.begin(), warned_.end(), flag) != warned_.end()) return;
    warned_.emplace_back(flag);
    Log::Warning(Str("Animator on \"", gameObject().name, "\": no flag \"", flag, "\" (", rig_->name, " rig)"));
}

bool Animator::GetBool(std::string_view flag) const {
    for (const Flag& f : flags_)
        if (f.name == flag) return f.value;
    return false;
}

std::string_view Animator::currentPose() const {
    return current_ >= 0 ? std::string_view(flags_[static_cast<size_t>(current_)].name) : std::string_view();
}

int Animator::ChoosePose() const {
    // Rig flags come first in flags_, in priority order; extra flags have no pose of their own.
    const int rigFlags = static_cast<int>(rig_->flags.size());
    for (int i = 0; i < rigFlags; ++i)
        if (flags_[static_cast<size_t>(i)].value) return i;
    return -1;
}

void Animator::LateUpdate() {
    Setup();
    const float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    const int chosen = ChoosePose();
    if (chosen != current_) {
        for (Part& p : parts_)
            if (p.transform) {
                p.fromPosition = p.transform->localPosition();
                p.fromRotation = p.transform->localRotation();
            }
        blendElapsed_ = current_ == -2 ? blendTime : 0;  // the first pose shows at once
        current_ = chosen;
        poseTime_ = 0;
    } else {
        poseTime_ += dt;
        blendElapsed_ += dt;
    }
    if (rig_->kind == RigKind::Pulse) {
        const float beat = 0.5f - 0.5f * std::cos(2.0f * Mathf::PI * poseTime_ / 0.8f);
        transform().SetLocalScale(restScale_ * (1.0f + 0.12f * beat));
        return;
    }
    if (parts_.empty()) return;
    EvaluatePose(*rig_, current_, poseTime_, rest_.data(), pose_.data());
    float w = blendTime > 0 ? std::clamp(blendElapsed_ / blendTime, 0.0f, 1.0f) : 1.0f;
    w = w * w * (3 - 2 * w);
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& p = parts_[i];
        if (!p.transform) continue;
        const Vector3 position = p.restPosition + pose_[i].offset;
        const Quaternion rotation = p.restRotation * Quaternion::Euler(pose_[i].euler);
        if (w >= 1) {
            p.transform->SetLocalPosition(position);
            p.transform->SetLocalRotation(rotation);
        } else {
            p.transform->SetLocalPosition(p.fromPosition + (position - p.fromPosition) * w);
            p.transform->SetLocalRotation(Quaternion::Slerp(p.fromRotation, rotation, w));
        }
    }
}

void RegisterAnimComponents() {
    static const bool done = [] {
        Registry::Instance()
            .Add<Animator>("Animator")
            .Section("animator")
            .Field("rig", &Animator::rig)
            .OneOf(RigNames())
            .Field("blendTime", &Animator::blendTime)
            .Field("speed", &Animator::speed)
            .Field("unscaledTime", &Animator::unscaledTime)
            .Field("flags", &Animator::flags);
        return true;
    }();
    (void)done;
}

}  // namespace hush
