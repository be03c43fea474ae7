/*
 * Poses the parts below an object from rig data, blending from one pose to the next. SetBool and
 * PlayOnce merely record what is wanted; LateUpdate then picks the winner, advances its clock,
 * fires the events passed and writes the transforms. Setup resolves the rig and the parts and runs
 * at the start of these methods, so they work before Awake. The number in current_ covers each
 * case: -2 for nothing shown yet, -1 for rest, a flag's index, or kOneShot plus a pose index.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Sequence.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hush {

namespace {
// The first descendant of that name, depth first.
Transform* FindDescendant(const Transform& t, std::string_view name) {
    // Direct children are all tested before any of them is searched, so a near match wins over a
    // deeper one under an earlier sibling.
    for (Transform* child : t.children())
        if (child->gameObject().name == name) return child;
    for (Transform* child : t.children())
        if (Transform* deeper = FindDescendant(*child, name)) return deeper;
    return nullptr;
}
}  // namespace

void Animator::Awake() { Setup(); }

std::string Animator::ValidateSceneValues() const {
    Result<const RigInfo*> loaded = LoadRig(rig);
    if (!loaded) return "rig \"" + rig + "\": " + loaded.error();
    if (blendTime < 0) return Str("blendTime ", blendTime, " must not be negative");
    if (speed < 0) return Str("speed ", speed, " must not be negative");
    return {};
}

void Animator::Setup() {
    // A changed rig name triggers a new setup at the next call, which puts the flags back to
    // false. A failed load is remembered as well, so it is logged once and not on each frame.
    if (setUp_ && setUpRig_ == rig) return;
    setUp_ = true;
    setUpRig_ = rig;
    flags_.clear();
    current_ = -2;
    oneShot_ = -1;
    Result<const RigInfo*> loaded = LoadRig(rig);
    if (!loaded) {
        Log::Error(Str("Animator on \"", gameObject().name, "\": rig \"", rig, "\": ", loaded.error()));
        // The code below reads rig_, so a failed load falls back to the "none" rig.
        rig_ = FindRig("none");
    } else {
        rig_ = loaded.value();
    }
    // The rig's flags must come first and in the rig's order, because their index also selects the
    // entry in flagPose. Extra flags follow, without duplicates.
    for (const std::string& f : rig_->flags) flags_.push_back({f, false});
    for (const std::string& f : flags)
        if (!HasFlag(f)) flags_.push_back({f, false});
    parts_.assign(rig_->parts.size(), Part{});
    pose_.resize(rig_->parts.size());
    rest_.resize(rig_->parts.size());
    int found = 0;
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& p = parts_[i];
        Transform* part = FindDescendant(transform(), rig_->parts[i]);
        p.object = part ? &part->gameObject() : nullptr;
        // A missing part keeps its empty slot, so indices still line up with the rig's parts and
        // with pose_.
        if (!part) continue;
        ++found;
        // Whatever the part's local transform is now becomes its rest, the base that pose offsets
        // are added to.
        p.restPosition = p.fromPosition = rest_[i] = part->localPosition();
        p.restRotation = p.fromRotation = part->localRotation();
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
    // Each unknown name is reported once, since callers may set a flag on every frame.
    if (std::find(warned_.begin(), warned_.end(), flag) != warned_.end()) return;
    warned_.emplace_back(flag);
    Log::Warning(Str("Animator on \"", gameObject().name, "\": no flag \"", flag, "\" (", rig_->name, " rig)"));
}

bool Animator::GetBool(std::string_view flag) const {
    for (const Flag& f : flags_)
        if (f.name == flag) return f.value;
    return false;
}

bool Animator::PlayOnce(std::string_view pose) {
    Setup();
    const int index = rig_->FindPose(pose);
    if (index < 0) {
        Log::Warning(Str("Animator on \"", gameObject().name, "\": no pose \"", pose, "\" (", rig_->name, " rig)"));
        return false;
    }
    // Asking again for the running pose leaves the chosen number unchanged, so LateUpdate needs
    // this mark to start it over.
    oneShotRestart_ = oneShot_ == index;
    oneShot_ = index;
    return true;
}

std::string_view Animator::currentPose() const {
    // A one-shot reports its pose's name, but a flag reports the flag's own name, which need not
    // match the pose it shows. The result is empty at rest.
    if (current_ >= kOneShot) return rig_->poses[static_cast<size_t>(current_ - kOneShot)].name;
    return current_ >= 0 ? std::string_view(flags_[static_cast<size_t>(current_)].name) : std::string_view();
}

int Animator::ChooseShown() const {
    // A one-shot outranks the flags. Among those, the first one set wins: with the first false and
    // the next two true, the result is 1.
    if (oneShot_ >= 0) return kOneShot + oneShot_;
    // Rig flags come first in flags_, in priority order; extra flags have no pose of their own.
    const int rigFlags = static_cast<int>(rig_->flags.size());
    for (int i = 0; i < rigFlags; ++i)
        if (flags_[static_cast<size_t>(i)].value) return i;
    return -1;
}

int Animator::PoseOf(int shown) const {
    if (shown >= kOneShot) return shown - kOneShot;
    if (shown >= 0) {
        const int pose = rig_->flagPose[static_cast<size_t>(shown)];
        // A flag without a pose shows the rest pose. That may be negative too, so LateUpdate tests
        // the result before using it as an index.
        return pose >= 0 ? pose : rig_->restPose;
    }
    return rig_->restPose;
}

void Animator::FireEvents(const PoseInfo& pose, float from, float to) {
    // The window excludes `from` and includes `to`, so an event on the border of two frames fires
    // in one of them only.
    if (pose.events.empty() || to <= from) return;
    // An event passes at e.at + k × length for every pass k of a looping pose.
    const float length = pose.length;
    for (const AnimEvent& e : pose.events) {
        // Jumps to the first pass that can lie after `from`. For length 2, an event at 0.5 and a
        // window from 2.3 to 4.6, k is 1, so it fires at 2.5 and 4.5 and stops at 6.5.
        const float k = std::max(0.0f, std::floor((from - e.at) / length) + 1.0f);
        for (float at = e.at + k * length; at <= to; at += length) {
            // Rounding in k can land exactly on `from`, which the previous window already covered.
            if (at <= from) continue;
            int called = 0;
            {
                Engine::DeferDestroys defer(engine());
                // Indexed, with the size read anew each time, because an action may add components
                // and so invalidate iterators.
                for (size_t i = 0; i < gameObject().components().size(); ++i) {
                    Behaviour* c = gameObject().components()[i].get();
                    const ClassInfo* cls = c->classInfo();
                    if (const ActionInfo* a = cls ? cls->FindAction(e.name) : nullptr) {
                        CallAction(*a, c, {});
                        ++called;
                    }
                }
            }
            // The listener hears the event even when components took it. The warning needs both to
            // be absent and appears once per event name.
            if (onEvent) onEvent(e.name);
            else if (called == 0 && std::find(warned_.begin(), warned_.end(), e.name) == warned_.end()) {
                warned_.push_back(e.name);
                Log::Warning(Str("Animator on \"", gameObject().name, "\": nothing takes the event \"", e.name, "\""));
            }
        }
    }
}

void Animator::LateUpdate() {
    Setup();
    const float dt = (unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    int chosen = ChooseShown();
    const float before = poseTime_;
    // The blend starts from where the parts are now, not from the old pose's target, so
    // interrupting an unfinished blend causes no jump.
    if (chosen != current_ || oneShotRestart_) {
        for (Part& p : parts_)
            if (Transform* t = p.transform()) {
                p.fromPosition = t->localPosition();
                p.fromRotation = t->localRotation();
            }
        blendElapsed_ = current_ == -2 ? blendTime : 0;  // the first pose shows at once
        current_ = chosen;
        oneShotRestart_ = false;
        poseTime_ = 0;
    } else {
        poseTime_ += dt;
        blendElapsed_ += dt;
    }
    const int pose = PoseOf(current_);
    if (pose >= 0) {
        const PoseInfo& info = rig_->poses[static_cast<size_t>(pose)];
        // A one-shot's event window is cut at its length. If a frame runs from 0.9 s to 1.2 s in a
        // 1 s pose, an event at 0.1 s does not fire again at 1.1 s.
        const bool once = current_ >= kOneShot;
        // A pose that just began passes its events at 0 s too.
        FireEvents(info, poseTime_ == 0 ? -1e-6f : before, once ? std::min(poseTime_, info.length) : poseTime_);
        if (once && poseTime_ >= info.length) {
            oneShot_ = -1;  // done: back to what the flags say, blending from here next frame
        }
    }
    const float scale = EvaluatePose(*rig_, pose, poseTime_, rest_.data(), pose_.data());
    // Multiplies the scale saved by Setup, not the current one; otherwise a factor of 1.1 would
    // grow to 1.21 on the second frame.
    if (rig_->scales) transform().SetLocalScale(restScale_ * scale);
    // Placed after the scaling, because a rig without parts can still scale the whole object.
    if (parts_.empty()) return;
    // A blend time of 0 means the full pose at once and avoids a division by zero.
    float w = blendTime > 0 ? std::clamp(blendElapsed_ / blendTime, 0.0f, 1.0f) : 1.0f;
    // Eases both ends of the blend: 0.25 becomes about 0.16, 0.5 stays 0.5, and 0 and 1 are
    // unchanged.
    w = w * w * (3 - 2 * w);
    for (size_t i = 0; i < parts_.size(); ++i) {
        Part& p = parts_[i];
        Transform* t = p.transform();
        if (!t) continue;
        // Built from the rest values on each frame, so offsets do not add up over time.
        const Vector3 position = p.restPosition + pose_[i].offset;
        const Quaternion rotation = p.restRotation * Quaternion::Euler(pose_[i].euler);
        // A finished blend writes the target itself, with no interpolation error left over.
        if (w >= 1) {
            t->SetLocalPosition(position);
            t->SetLocalRotation(rotation);
        } else {
            t->SetLocalPosition(p.fromPosition + (position - p.fromPosition) * w);
            t->SetLocalRotation(Quaternion::Slerp(p.fromRotation, rotation, w));
        }
    }
}

void RegisterAnimComponents() {
    static const bool done = [] {
        Registry::Instance()
            .Add<Animator>("Animator")
            .Section("animator")
            .Field("rig", &Animator::rig)
            .Field("blendTime", &Animator::blendTime)
            .Field("speed", &Animator::speed)
            .Field("unscaledTime", &Animator::unscaledTime)
            .Field("flags", &Animator::flags)
            .Action("PlayOnce", &Animator::PlayOnceAction);
        // Shares the one-time guard, so both components are registered together by a single call.
        RegisterSequenceComponent();
        return true;
    }();
    (void)done;
}

}  // namespace hush
