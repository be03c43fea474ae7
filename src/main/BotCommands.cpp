#include "main/BotCommands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "main/ScenarioRunner.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Offscreen.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/EventSystem.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {

// The bot's own finger, apart from the one that `touch` moves.
constexpr int kFinger = 7;
// The second thumb, for a control kept tapped while the first one plays.
constexpr int kKeptFinger = 8;
// The rewarded offer returns (and what it gave ends) kKeptBack s after its tap; from kKeptDue on, a walk
// backs away from a hunter nearer than what she could run (kKeptRun) in the time left, kKeptClear at least.
constexpr double kKeptDue = 27.0;
constexpr double kKeptBack = 30.0;
constexpr float kKeptClear = 4.0f;
constexpr float kKeptRun = 4.0f;
// The fastest a thumb turns the view, degrees per frame.
constexpr float kMaxTurn = 9.0f;
constexpr float kDamping = 0.3f;
constexpr float kAimTolerance = 1.5f;  // degrees
constexpr float kFaceSeconds = 3.0f;
constexpr float kCornerReached = 0.35f;
constexpr float kLookAhead = 0.6f;
constexpr float kDefaultArrive = 1.2f;
// A walk that gains less than this over kStuckWindow seconds is stuck; it replans kReplans times first.
constexpr float kStuckProgress = 0.15f;
constexpr float kStuckWindow = 1.0f;
constexpr int kReplans = 3;
constexpr float kDefaultWaitTimeout = 60.0f;
// A hunter's body nearer than this ahead of a walk pushes the stick aside.
constexpr float kAvoid = 1.4f;

std::string Fmt(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

std::string Fmt1(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", f);
    return buf;
}

float Flat(Vector3 a, Vector3 b) { return Vector2{a.x - b.x, a.z - b.z}.magnitude(); }
// Whether a point of the walk (a floor point or the body's centre) is on the storey of the target: from a
// thing on the floor to one on a high shelf, but not the floor above or below (storeys are 3 m or more apart).
bool OnFloorOf(Vector3 walk, Vector3 target) { return walk.y - target.y < 1.3f && target.y - walk.y < 2.2f; }
// The body (its centre about 0.9 m over its feet) stands at a corner of the walk: beside it, on its storey, so
// a corner on the stairs below is not taken for one passed on the floor above.
bool AtCorner(Vector3 body, Vector3 corner) {
    return Flat(body, corner) < kCornerReached && body.y - corner.y > -0.6f && body.y - corner.y < 1.9f;
}
// The point kLookAhead past the body's foot on the leg from `a` to `b` (flat), never beyond `b`.
Vector3 Ahead(Vector3 a, Vector3 b, Vector3 body) {
    Vector2 leg{b.x - a.x, b.z - a.z};
    float length = leg.magnitude();
    if (length < 1e-3f) return b;
    Vector2 unit = leg * (1.0f / length);
    float along = (body.x - a.x) * unit.x + (body.z - a.z) * unit.y;
    float at = std::clamp(along + kLookAhead, 0.0f, length);
    if (at >= length) return b;
    return {a.x + unit.x * at, b.y, a.z + unit.y * at};
}
float YawOf(Vector3 d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }
float PitchOf(Vector3 d) { return std::atan2(d.y, Vector2{d.x, d.z}.magnitude()) * Mathf::Rad2Deg; }
float WrapAngle(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

// Where to aim at an object: the middle of its first solid collider (a door's leaf, not its hinge at the
// floor), else its position.
bool SolidCentre(const GameObject& o, Vector3& out) {
    if (!o.activeInHierarchy()) return false;
    for (Collider* c : o.GetComponents<Collider>()) {
        if (c->isTrigger() || !c->enabled()) continue;
        Vector3 lo, hi;
        c->GetWorldBounds(lo, hi);
        out = (lo + hi) * 0.5f;
        return true;
    }
    for (Transform* child : o.transform.children())
        if (SolidCentre(child->gameObject(), out)) return true;
    return false;
}
Vector3 AimPoint(const GameObject& target) {
    Vector3 centre;
    return SolidCentre(target, centre) ? centre : target.transform.position();
}

bool IsWithin(const GameObject* inner, const GameObject& outer) {
    for (const GameObject* o = inner; o; o = o->transform.parent() ? &o->transform.parent()->gameObject() : nullptr)
        if (o == &outer) return true;
    return false;
}

// Whether a ray from `eye` towards `aim` meets the target (or nothing) before it gets there.
bool InView(Vector3 eye, const GameObject& target, Vector3 aim) {
    Vector3 to = aim - eye;
    float distance = to.magnitude();
    if (distance < 1e-3f) return true;
    RaycastHit hit;
    if (!Physics::Raycast(eye, to * (1.0f / distance), hit, distance, Physics::DefaultRaycastLayers, QueryTriggers::Ignore))
        return true;
    return IsWithin(hit.object, target) || hit.distance >= distance - 0.15f;
}

// The floor point within `arrive` of `goal` (flat, on its storey), with the target in view from eye height,
// that is the shortest walk from `from`: a door is reached on the near side, a thing against a wall from the
// room it stands in. `goal` itself when no such point is on the mesh.
Vector3 Approach(const NavWorld& nav, Vector3 from, const GameObject& target, Vector3 goal, float arrive) {
    const Vector3 aim = AimPoint(target);
    constexpr int kRing = 12;
    Vector3 best = goal;
    float bestLength = 1e30f;
    for (int i = 0; i <= kRing; ++i) {
        float a = i * (2.0f * Mathf::PI / kRing);
        float radius = i == kRing ? 0.0f : arrive * 0.7f;
        Vector3 probe{goal.x + std::sin(a) * radius, goal.y, goal.z + std::cos(a) * radius};
        // The floor under the probe: the thing may stand on it or up to two metres over it (a shelf).
        for (float below : {0.5f, 1.5f}) {
            Vector3 floor;
            if (!nav.SamplePosition(probe - Vector3{0, below, 0}, 0.6f, floor)) continue;
            if (Flat(floor, goal) > arrive * 0.85f || !OnFloorOf(floor, goal)) continue;
            if (!InView(floor + Vector3{0, 1.5f, 0}, target, aim)) continue;
            float length = nav.PathLength(from, floor);
            if (length >= 0 && length < bestLength) bestLength = length, best = floor;
            break;
        }
    }
    return best;
}

// A world thing the tap protocol acts on: a component with a "clickTime" (pickups, doors, switches).
bool IsTappable(const GameObject& o) {
    for (const auto& c : o.components()) {
        const ClassInfo* cls = c->classInfo();
        if (cls && cls->FindField("clickTime")) return true;
    }
    return false;
}

// A door is a component with a bool field "Open"; it is shut while that is false.
bool IsShutDoor(const GameObject& o) {
    for (const auto& c : o.components()) {
        const ClassInfo* cls = c->classInfo();
        const FieldInfo* f = cls ? cls->FindField("Open") : nullptr;
        if (f && f->type == FieldType::Bool) return !std::get<bool>(f->get(c.get()));
    }
    return false;
}

// The shut door, if any, that the way from the body towards `corner` runs into within reach.
GameObject* ShutDoorAhead(Vector3 body, Vector3 corner) {
    Vector3 dir = corner - body;
    dir.y = 0;
    if (dir.magnitude() < 1e-3f) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(body + Vector3{0, 0.3f, 0}, dir.normalized(), hit, 2.0f, Physics::DefaultRaycastLayers,
                          QueryTriggers::Ignore))
        return nullptr;
    for (GameObject* o = hit.object; o; o = o->transform.parent() ? &o->transform.parent()->gameObject() : nullptr)
        if (IsShutDoor(*o)) return o;
    return nullptr;
}

// Counts scene loads, so that a command holding objects of a scene notices when that scene is gone.
class SceneLoads : public EngineSystem {
public:
    void OnSceneLoaded(std::string_view) override { ++count; }
    std::uint64_t count = 0;
};

class Bot {
public:
    explicit Bot(ScenarioRunner& runner) : r_(runner), engine_(runner.engine()) {
        loads_ = engine_.GetSystem<SceneLoads>();
        if (!loads_) loads_ = &engine_.AddSystem(std::make_unique<SceneLoads>());
    }
    // Each command starts here: a scene load during it is noticed from now on.
    void Begin() { sceneChanged_ = false; }

    StepOutcome WalkTo(const ScenarioLine& l);
    StepOutcome Face(const ScenarioLine& l);
    StepOutcome Use(const ScenarioLine& l);
    StepOutcome Posture(const ScenarioLine& l, bool crouch);
    StepOutcome Hide(const ScenarioLine& l);
    StepOutcome Unhide(const ScenarioLine& l);
    StepOutcome WaitUntil(const ScenarioLine& l);
    StepOutcome Take(const ScenarioLine& l);
    StepOutcome TypeCode(const ScenarioLine& l);
    StepOutcome WaitPresence(const ScenarioLine& l, bool present);
    StepOutcome WaitDistance(const ScenarioLine& l, bool near);
    StepOutcome Lure(const ScenarioLine& l);
    StepOutcome KeepTapping(const ScenarioLine& l);
    // `frames N` and `wait S`, with the kept control still tapped while they run.
    StepOutcome Frames(const ScenarioLine& l, bool seconds);
    // Hides in the cabinet (walking there first); Ok once hidden.
    StepOutcome HideIn(const ScenarioLine& l, GameObject& cabinet);

private:
    input::InputSystem& input() { return input::InputSystem::Of(engine_); }
    GameObject* Player() { return engine_.Find("FPSController"); }
    Transform* Eye() {
        Camera* c = Camera::Main(engine_);
        return c ? &c->gameObject().transform : nullptr;
    }
    Vector2 Centre() { return ui::EventSystem::Of(engine_).screenSize() * 0.5f; }
    // The object under the screen centre, or nullptr.
    GameObject* UnderCentre();
    // Turns the view one frame towards `point` (the pitch towards `pitch` when `level`); the turn left.
    float AimStep(Vector3 point, bool level, float pitch, float& pitchLeft);
    StepOutcome FaceObject(const ScenarioLine& l, GameObject& target);
    // Walks to `target` (to `spot` instead of its position when given) until within `arrive`.
    StepOutcome Walk(const ScenarioLine& l, GameObject& target, float arrive, const Vector3* spot = nullptr);
    void Tap(Vector2 pixel);
    // The UI element's screen rectangle when it is drawn now.
    const ui::DrawItem* DrawnItem(const GameObject& o);
    StepOutcome TapUi(const ScenarioLine& l, GameObject& o);
    // A pixel of the drawn control where the control is on top and no tappable world thing lies behind it
    // (a press on a control also presses what the world shows under it); false when there is none.
    bool SafePixel(const GameObject& control, const ui::DrawItem& item, Vector2& out);
    bool StepUntil(float seconds, const std::function<bool()>& done);
    // "; screenshot PATH" when a display is present and the picture could be written, else "".
    std::string Screenshot(const ScenarioLine& l);
    StepOutcome NeedActive(const ScenarioLine& l, const std::string& name, GameObject*& out);
    // Whether the object a `Object.Class.Field` or `Object.position` target names exists; true for a
    // `Class.Field` target, which needs no object.
    bool TargetObjectPresent(const std::string& target);
    // Why the player cannot move while PlayerHide is set: in a cabinet, or caught (by whom, how near).
    std::string HeldBy();
    // ": RevivePanel is showing" and the like, for a game paused by a catch; "" when none is.
    std::string PanelsShowing();

    // One frame of play; with a control kept (keep-tapping), a second thumb taps it whenever it is on screen.
    void Frame();

    // The failure of a command whose scene was replaced under it (its objects are gone).
    StepOutcome SceneLeft(const ScenarioLine& l);

    ScenarioRunner& r_;
    Engine& engine_;
    SceneLoads* loads_ = nullptr;
    bool sceneChanged_ = false;  // a scene loaded since the command began
    std::string kept_;           // the control tapped whenever it shows (keep-tapping), or ""
    bool keptDown_ = false;      // the second thumb is on it
    double keptAt_ = -1;         // game time of its last tap
    // While the kept control is due back (what it gave is running out): the hunter nearer than kKeptClear.
    GameObject* HunterTooNear();
    bool caughtEndsWalk_ = false;
    bool sceneEndsWalk_ = false;  // a scene load ends the walk as an arrival (walk-to ... until scene)  // a catch ends the walk as an arrival (walk-to ... until caught)
};

GameObject* Bot::UnderCentre() {
    Camera* camera = Camera::Main(engine_);
    if (!camera) return nullptr;
    Ray ray = camera->ScreenPointToRay(Centre(), ui::EventSystem::Of(engine_).screenSize());
    RaycastHit hit;
    return Physics::Raycast(ray.origin, ray.direction, hit) ? hit.object : nullptr;
}

float Bot::AimStep(Vector3 point, bool level, float pitch, float& pitchLeft) {
    Transform* eye = Eye();
    if (!eye) return 0;
    Vector3 to = point - eye->position();
    Vector3 fwd = eye->forward();
    float yaw = WrapAngle(YawOf(to) - YawOf(fwd));
    float wantPitch = level ? pitch : PitchOf(to);
    pitchLeft = wantPitch - PitchOf(fwd);
    // The look turns Sensitivity degrees per pixel of drag; a drag upwards (negative screen y) looks up.
    // A drag shows in the view a frame or two later, so each frame corrects only part of what is left.
    float gain = std::max(VariblesGlobal::Sensitivity, 0.01f);
    float dx = std::clamp(yaw * kDamping, -kMaxTurn, kMaxTurn) / gain;
    float dy = -std::clamp(pitchLeft * kDamping, -kMaxTurn, kMaxTurn) / gain;
    input().InjectLook({dx, dy});
    return yaw;
}

void Bot::Frame() {
    const std::uint64_t before = loads_->count;
    r_.Step();
    if (loads_->count != before) {
        sceneChanged_ = true;
        keptDown_ = false;
        return;
    }
    if (kept_.empty()) return;
    if (keptDown_) {
        input().TouchUp(kKeptFinger);
        keptDown_ = false;
        return;
    }
    if (engine_.time().timeScale <= 0) return;
    GameObject* control = engine_.Find(kept_);
    const ui::DrawItem* item = control ? DrawnItem(*control) : nullptr;
    if (!item) return;
    Vector2 pixel;
    if (!SafePixel(*control, *item, pixel)) return;  // a frame later the view shows something else
    input().TouchDown(kKeptFinger, pixel);
    keptDown_ = true;
    keptAt_ = engine_.time().time;
}

GameObject* Bot::HunterTooNear() {
    // The offer comes back when what it gave runs out: a player who counts keeps away from the old people
    // in the moment between.
    if (kept_.empty() || keptAt_ < 0 || engine_.time().time - keptAt_ < kKeptDue) return nullptr;
    GameObject* player = Player();
    if (!player) return nullptr;
    // Clear of a catch when the offer returns: a hunter at a run (4 m/s at most) covers the seconds left.
    const float left = std::max(0.0f, static_cast<float>(kKeptBack - (engine_.time().time - keptAt_)));
    const float clear = std::max(kKeptClear, std::min(kKeptRun * left + 2.5f, 9.0f));
    GameObject* nearest = nullptr;
    float best = 1e30f;
    for (GameObject* body : engine_.FindAllWithTag("Bot")) {
        Vector3 to = body->transform.position() - player->transform.position();
        if (std::fabs(to.y) > 2.0f) continue;  // another floor
        float d = to.magnitude();
        if (d < clear && d < best) best = d, nearest = body;
    }
    return nearest;
}

StepOutcome Bot::KeepTapping(const ScenarioLine& l) {
    if (l.args.size() != 1) return r_.ScriptError(l, Str("usage: ", l.command, " CONTROL (or \"none\")"));
    if (keptDown_) {
        input().TouchUp(kKeptFinger);
        keptDown_ = false;
    }
    kept_ = l.args[0].text == "none" ? std::string() : l.args[0].text;
    // A name the scene does not know is a slip of the pen, not a control that is hidden for now.
    if (!kept_.empty() && !r_.FindObject(kept_)) {
        std::string name = kept_;
        kept_.clear();
        return r_.ScriptError(l, Str("no object \"", Abbreviate(name), "\""));
    }
    return StepOutcome::Ok;
}

StepOutcome Bot::Frames(const ScenarioLine& l, bool seconds) {
    constexpr float kMaxSeconds = 3600;
    float amount = 0;
    if (l.args.size() != 1 || !ScenarioRunner::ParseFloat(l.args[0], amount) || amount < 0 ||
        (seconds ? amount > kMaxSeconds : (amount > kMaxSeconds * 60 || amount != std::floor(amount))))
        return r_.ScriptError(l, seconds ? "wait needs a number of seconds from 0 to 3600"
                                         : "frames needs a whole number from 0 to 216000");
    if (seconds) {
        const double end = engine_.time().realTime + amount - 1e-9;
        while (engine_.time().realTime < end) Frame();
    } else {
        for (int i = 0; i < static_cast<int>(amount); ++i) Frame();
    }
    return StepOutcome::Ok;
}

void Bot::Tap(Vector2 pixel) {
    input().TouchDown(kFinger, pixel);
    Frame();
    input().TouchUp(kFinger);
    Frame();
}

bool Bot::StepUntil(float seconds, const std::function<bool()>& done) {
    const double end = engine_.time().realTime + seconds;
    while (!done()) {
        if (engine_.time().realTime >= end) return false;
        Frame();
        if (sceneChanged_) return false;
    }
    return true;
}

StepOutcome Bot::SceneLeft(const ScenarioLine& l) {
    input().SetScriptedMove({0, 0});
    if (sceneEndsWalk_) return StepOutcome::Ok;
    return r_.Fail(l, Str(l.command, ": the scene changed to ", engine_.activeSceneName(), " before the command finished",
                          VariblesGlobal::BadEndNumber >= 0 && engine_.activeSceneName() == "badend"
                              ? " (a catch on Hard plays a bad ending)" : ""));
}

std::string Bot::Screenshot(const ScenarioLine& l) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "";
    if (!EnsureOffscreenContext()) return "";
    Result<Image> image = RenderToImage(engine_, 960, 540);
    if (!image) return "";
    std::filesystem::path path = Application::persistentDataPath() /
                                 Str("stuck-", std::filesystem::path(r_.file()).stem().string(), "-", l.number, ".png");
    if (!SavePng(image.value(), path.string())) return "";
    return "; screenshot " + path.string();
}

bool Bot::TargetObjectPresent(const std::string& target) {
    size_t last = target.rfind('.');
    if (last == std::string::npos) return true;
    std::string head = target.substr(0, last);
    if (head.find('.') == std::string::npos) {
        // The engine's own values (Time.time, Camera.main) need no object.
        if (head == "Time" || head == "Camera") return true;
        // Class.Field, or Object.position / Object.rotation.
        if (Registry::Instance().Find(head)) return true;
        return r_.FindObject(head) != nullptr;
    }
    return r_.FindObject(head.substr(0, head.rfind('.'))) != nullptr;
}

std::string Bot::HeldBy() {
    if (engine_.Find("icoShowMe")) return "the player is hidden in a cabinet and cannot walk";
    std::string why = "the player is caught and cannot walk";
    GameObject* player = Player();
    GameObject* nearest = nullptr;
    float best = 1e30f;
    for (const char* name : {"GrandMA", "GrandPA", "DogGrandPa"}) {
        GameObject* hunter = engine_.Find(name);
        if (!hunter || !player) continue;
        float d = Vector3::Distance(hunter->transform.position(), player->transform.position());
        if (d < best) best = d, nearest = hunter;
    }
    if (nearest) why += Str(" (", nearest->name, " is ", Fmt1(best), " m away)");
    return why;
}

std::string Bot::PanelsShowing() {
    std::string shown;
    for (const char* name : {"RevivePanel", "FailPanel", "PanelDeath", "PanelSetup", "PropsTipPanel"})
        if (engine_.Find(name)) shown += Str(shown.empty() ? ": " : ", ", name);
    return shown.empty() ? shown : shown + " on screen";
}

StepOutcome Bot::NeedActive(const ScenarioLine& l, const std::string& name, GameObject*& out) {
    out = engine_.Find(name);
    if (out) return StepOutcome::Ok;
    if (engine_.FindIncludingInactive(name)) return r_.Fail(l, Str(l.command, " ", name, ": the object is not active"));
    return r_.ScriptError(l, Str("no object \"", Abbreviate(name), "\""));
}

StepOutcome Bot::FaceObject(const ScenarioLine& l, GameObject& target) {
    const bool solid = target.GetComponentInChildren<Collider>() != nullptr;
    float pitchLeft = 0, yawLeft = 0;
    const double end = engine_.time().realTime + kFaceSeconds;
    while (true) {
        const Vector3 aim = AimPoint(target);
        yawLeft = AimStep(aim, false, 0, pitchLeft);
        Frame();
        if (sceneChanged_) return SceneLeft(l);
        // Caught while turning: the view is the catch camera's now, and the hand is empty.
        if (VariblesGlobal::PlayerHide != 0 && !engine_.Find("icoShowMe"))
            return r_.Fail(l, Str(l.command, " ", target.name, ": ", HeldBy(), Screenshot(l)));
        Transform* eye = Eye();
        if (!eye) return r_.Fail(l, Str(l.command, " ", target.name, ": there is no camera"));
        Vector3 to = AimPoint(target) - eye->position();
        yawLeft = WrapAngle(YawOf(to) - YawOf(eye->forward()));
        pitchLeft = PitchOf(to) - PitchOf(eye->forward());
        bool aimed = std::fabs(yawLeft) < kAimTolerance && std::fabs(pitchLeft) < kAimTolerance;
        GameObject* under = UnderCentre();
        if (solid ? IsWithin(under, target) : aimed) {
            // A drag shows in the view a frame or two late: let the view settle, and tap only if the target
            // is still under the centre (a key next to a saw must not become the saw).
            for (int i = 0; i < 2; ++i) {
                Frame();
                if (sceneChanged_) return SceneLeft(l);
            }
            if (!solid || IsWithin(UnderCentre(), target)) return StepOutcome::Ok;
        }
        if (engine_.time().realTime >= end) {
            std::string seen = under ? Str("\"", under->name, "\"") : std::string("nothing");
            GameObject* player = Player();
            return r_.Fail(l, Str(l.command, " ", target.name, ": after ", Fmt1(kFaceSeconds), " s the view is ",
                                  Fmt1(yawLeft), " deg off sideways and ", Fmt1(pitchLeft), " deg up/down; the centre shows ",
                                  seen, "; player at ", player ? Fmt(player->transform.position()) : "(none)",
                                  ", target at ", Fmt(target.transform.position()), Screenshot(l)));
        }
    }
}

StepOutcome Bot::Face(const ScenarioLine& l) {
    if (l.args.size() != 1) return r_.ScriptError(l, "usage: face OBJECT");
    GameObject* target = nullptr;
    if (StepOutcome o = NeedActive(l, l.args[0].text, target); o != StepOutcome::Ok) return o;
    return FaceObject(l, *target);
}

StepOutcome Bot::Walk(const ScenarioLine& l, GameObject& target, float arrive, const Vector3* spot) {
    GameObject* player = Player();
    if (!player) return r_.Fail(l, Str(l.command, ": there is no player (\"FPSController\") in scene ", engine_.activeSceneName()));
    NavWorld* nav = engine_.GetSystem<NavWorld>();
    if (!nav || !nav->hasNavMesh())
        return r_.Fail(l, Str(l.command, " ", target.name, ": scene ", engine_.activeSceneName(), " has no navigation mesh"));
    std::vector<Vector3> corners;
    size_t next = 0;
    bool reaches = false;
    Vector3 goal = spot ? *spot : target.transform.position();
    auto plan = [&]() -> std::string {
        Vector3 from = player->transform.position();
        goal = spot ? *spot : target.transform.position();
        reaches = nav->FindPath(from, Approach(*nav, from, target, goal, arrive), corners);
        next = corners.size() > 1 ? 1 : 0;
        if (corners.empty()) return Str("no navigation mesh near the player at ", Fmt(from));
        // The mesh snaps the target to its nearest floor, which may be the floor above or below it.
        if (!OnFloorOf(corners.back(), goal)) reaches = false;
        if (!reaches && (Flat(corners.back(), goal) > arrive || !OnFloorOf(corners.back(), goal)))
            return Str("no walk reaches it; the nearest reachable point is ", Fmt(corners.back()), ", ",
                       Fmt1(Flat(corners.back(), goal)), " m from it",
                       OnFloorOf(corners.back(), goal) ? "" : " on another storey");
        return "";
    };
    auto report = [&](const std::string& why) {
        input().SetScriptedMove({0, 0});
        Vector3 last = corners.empty() ? player->transform.position() : corners[std::min(next, corners.size() - 1)];
        return r_.Fail(l, Str(l.command, " ", target.name, ": ", why, "; player at ", Fmt(player->transform.position()),
                              ", target at ", Fmt(goal), " (", Fmt1(Flat(player->transform.position(), goal)),
                              " m away), last path point ", Fmt(last), " (corner ", next + 1, " of ", corners.size(), ")",
                              Screenshot(l)));
    };
    if (std::string why = plan(); !why.empty()) return report(why);

    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    // A slow crouching walk with room for turns and doors; a walk past that has lost its way.
    const double deadline = engine_.time().realTime + length / 1.0f + 10.0f;
    double windowStart = engine_.time().realTime;
    float windowBest = Flat(player->transform.position(), corners[next]);
    int replans = 0;
    while (true) {
        Vector3 pos = player->transform.position();
        bool close = Flat(pos, goal) <= arrive && OnFloorOf(pos, goal);
        if (close && next + 1 >= corners.size()) break;
        if (close && Flat(pos, goal) <= arrive * 0.5f) break;
        while (next + 1 < corners.size() && AtCorner(pos, corners[next])) {
            ++next;
            windowBest = Flat(pos, corners[next]);
            windowStart = engine_.time().realTime;
        }
        // The walk's end is the floor nearest the target; a thing on a shelf or a block is as near as it gets.
        if (next + 1 >= corners.size() && AtCorner(pos, corners[next])) {
            if (close || (reaches && Flat(corners.back(), goal) <= std::max(arrive, 1.0f))) break;
            return report("the path ends here, short of the target");
        }
        if (VariblesGlobal::PlayerHide != 0) {
            if (caughtEndsWalk_ && !engine_.Find("icoShowMe")) break;
            return report(HeldBy());
        }
        if (engine_.time().timeScale <= 0) {
            // The found-item tip that came up late: a player closes it and walks on.
            GameObject* close = engine_.Find("PropsTipClose");
            if (close && DrawnItem(*close)) {
                input().SetScriptedMove({0, 0});
                if (StepOutcome o = TapUi(l, *close); o != StepOutcome::Ok) return o;
                if (sceneChanged_) return SceneLeft(l);
                continue;
            }
            return report("the game is paused (time scale 0)" + PanelsShowing());
        }
        if (engine_.time().realTime >= deadline) return report(Str("no arrival within ", Fmt1(length + 10), " s"));
        if (GameObject* hunter = HunterTooNear()) {
            // Steps back from the hunter until the offer is taken again (or stands, when it is behind).
            Vector3 away = pos - hunter->transform.position();
            away.y = 0;
            Vector2 stick{0, 0};
            if (Flat(pos, hunter->transform.position()) < kKeptClear - 0.5f && away.magnitude() > 1e-3f) {
                Vector3 local = player->transform.InverseTransformDirection(away.normalized());
                stick = Vector2{local.x, local.z};
                if (stick.magnitude() > 1e-4f) stick = stick * (1.0f / stick.magnitude());
            }
            input().SetScriptedMove(stick);
            Frame();
            if (sceneChanged_) return SceneLeft(l);
            windowStart = engine_.time().realTime;
            continue;
        }

        // The stick points at a spot a little ahead on the leg between two corners, in the body's own
        // frame, so a body pushed aside comes back onto the line rather than sliding along an edge; the
        // view turns to the way ahead.
        Vector3 dir = Ahead(next > 0 ? corners[next - 1] : pos, corners[next], pos) - pos;
        dir.y = 0;
        dir = dir.normalized();
        // The navmesh does not know where the hunters stand: the stick leans away from a body close ahead.
        // It steps round the body on the side away from it, not back from it.
        for (GameObject* body : engine_.FindAllWithTag("Bot")) {
            Vector3 to = body->transform.position() - pos;
            to.y = 0;
            float d = to.magnitude();
            if (d < 1e-3f || d > kAvoid || Vector3::Dot(dir, to) < 0) continue;
            Vector3 side{dir.z, 0, -dir.x};
            if (Vector3::Dot(side, to) > 0) side = side * -1.0f;
            dir = dir + side * ((kAvoid - d) / kAvoid * 2.0f);
        }
        dir.y = 0;
        Vector3 local = player->transform.InverseTransformDirection(dir.normalized());
        Vector2 stick{local.x, local.z};
        if (stick.magnitude() > 1e-4f) stick = stick * (1.0f / stick.magnitude());
        input().SetScriptedMove(stick);
        float pitchLeft = 0;
        AimStep(corners[next] + Vector3{0, 1.5f, 0}, true, 0, pitchLeft);
        Frame();
        if (sceneChanged_) return SceneLeft(l);

        float d = Flat(player->transform.position(), corners[next]);
        if (d < windowBest - kStuckProgress) {
            windowBest = d;
            windowStart = engine_.time().realTime;
        } else if (engine_.time().realTime - windowStart >= kStuckWindow) {
            // A hunter standing on the corner: go round him to the next one.
            if (next + 1 < corners.size()) {
                bool occupied = false;
                for (GameObject* body : engine_.FindAllWithTag("Bot"))
                    occupied = occupied || Flat(body->transform.position(), corners[next]) < 1.3f;
                if (occupied) {
                    ++next;
                    windowStart = engine_.time().realTime;
                    windowBest = Flat(player->transform.position(), corners[next]);
                    continue;
                }
            }
            // A shut door across the way: a player taps it open and walks on.
            if (GameObject* door = ShutDoorAhead(player->transform.position(), corners[next])) {
                input().SetScriptedMove({0, 0});
                if (StepOutcome o = FaceObject(l, *door); o != StepOutcome::Ok) return o;
                Tap(Centre());
                if (!StepUntil(0.5f, [&] { return !IsShutDoor(*door); }) && sceneChanged_) return SceneLeft(l);
                if (IsShutDoor(*door))
                    return report(Str("the door \"", door->name, "\" across the way stays shut (locked?)"));
                windowStart = engine_.time().realTime;
                continue;
            }
            if (++replans > kReplans) return report(Str("stuck for ", Fmt1(kStuckWindow * kReplans), " s"));
            // Caught on an edge the navmesh does not know (a rail, a hunter): back off towards the corner
            // last passed, a little further each time, then plan again from there.
            Vector3 back = (next > 0 ? corners[next - 1] : pos) - player->transform.position();
            back.y = 0;
            if (back.magnitude() > 0.05f) {
                Vector3 local = player->transform.InverseTransformDirection(back.normalized());
                Vector2 away{local.x, local.z};
                if (away.magnitude() > 1e-4f) away = away * (1.0f / away.magnitude());
                for (int i = 0; i < 12 * replans && !sceneChanged_; ++i) {
                    input().SetScriptedMove(away);
                    Frame();
                }
                if (sceneChanged_) return SceneLeft(l);
                input().SetScriptedMove({0, 0});
            }
            if (std::string why = plan(); !why.empty()) return report(why);
            windowStart = engine_.time().realTime;
            windowBest = Flat(player->transform.position(), corners[next]);
        }
    }
    input().SetScriptedMove({0, 0});
    Frame();
    if (sceneChanged_) return SceneLeft(l);
    return StepOutcome::Ok;
}

StepOutcome Bot::WalkTo(const ScenarioLine& l) {
    float arrive = kDefaultArrive;
    ScenarioLine line = l;
    // "until caught": the walk is meant to end in a hunter's hands (a bad ending is played for);
    // "until scene": it may end in the next scene (an exit walked into), which is then no failure.
    const bool until = line.args.size() >= 3 && line.args[line.args.size() - 2].text == "until";
    const bool untilCaught = until && line.args.back().text == "caught";
    const bool untilScene = until && line.args.back().text == "scene";
    if (untilCaught || untilScene) line.args.resize(line.args.size() - 2);
    bool ok = line.args.size() == 1 || (line.args.size() == 3 && line.args[1].text == "within" &&
                                        ScenarioRunner::ParseFloat(line.args[2], arrive) && arrive > 0);
    if (!ok) return r_.ScriptError(l, "usage: walk-to OBJECT [within METRES] [until caught|until scene]");
    GameObject* target = nullptr;
    if (StepOutcome o = NeedActive(l, line.args[0].text, target); o != StepOutcome::Ok) return o;
    if (untilScene) {
        const std::string name = target->name;
        sceneEndsWalk_ = true;
        StepOutcome o = Walk(l, *target, arrive);
        sceneEndsWalk_ = false;
        if (sceneChanged_) {
            r_.out() << "walk-to " << name << ": went on into scene " << engine_.activeSceneName() << "\n";
            return StepOutcome::Ok;
        }
        return o;
    }
    if (!untilCaught) return Walk(l, *target, arrive);
    caughtEndsWalk_ = true;
    StepOutcome o = Walk(l, *target, arrive);
    caughtEndsWalk_ = false;
    if (o != StepOutcome::Ok) return o;
    if (VariblesGlobal::PlayerHide == 0 || engine_.Find("icoShowMe"))
        return r_.Fail(l, Str("walk-to ", target->name, " until caught: arrived and nobody caught the player"));
    return StepOutcome::Ok;
}

const ui::DrawItem* Bot::DrawnItem(const GameObject& o) {
    for (const ui::DrawItem& item : ui::EventSystem::Of(engine_).DrawList())
        if (item.object == &o) return &item;
    return nullptr;
}

bool Bot::SafePixel(const GameObject& control, const ui::DrawItem& item, Vector2& out) {
    const ui::Rect& r = item.screenRect;
    Camera* camera = Camera::Main(engine_);
    const Vector2 screen = ui::EventSystem::Of(engine_).screenSize();
    for (Vector2 f : {Vector2{0.5f, 0.5f}, Vector2{0.25f, 0.5f}, Vector2{0.75f, 0.5f}, Vector2{0.5f, 0.25f},
                      Vector2{0.5f, 0.75f}, Vector2{0.2f, 0.2f}, Vector2{0.8f, 0.2f}, Vector2{0.2f, 0.8f},
                      Vector2{0.8f, 0.8f}}) {
        Vector2 pixel{r.x + r.width * f.x, r.y + r.height * f.y};
        GameObject* top = ui::EventSystem::Of(engine_).Raycast(pixel);
        if (top && !IsWithin(top, control)) continue;
        if (camera) {
            Ray ray = camera->ScreenPointToRay(pixel, screen);
            RaycastHit hit;
            if (Physics::Raycast(ray.origin, ray.direction, hit) && hit.object && IsTappable(*hit.object)) continue;
        }
        out = pixel;
        return true;
    }
    return false;
}

StepOutcome Bot::TapUi(const ScenarioLine& l, GameObject& o) {
    const ui::DrawItem* item = DrawnItem(o);
    Vector2 pixel = item->screenRect.center();
    GameObject* top = ui::EventSystem::Of(engine_).Raycast(pixel);
    if (top && !IsWithin(top, o))
        return r_.Fail(l, Str(l.command, " ", o.name, ": the middle of the control is covered by \"", top->name, "\""));
    // Where a world thing to tap lies behind the middle, a thumb presses another part of the control.
    SafePixel(o, *item, pixel);
    Tap(pixel);
    return StepOutcome::Ok;
}

StepOutcome Bot::Use(const ScenarioLine& l) {
    if (l.args.size() != 1) return r_.ScriptError(l, "usage: use OBJECT");
    GameObject* target = nullptr;
    if (StepOutcome o = NeedActive(l, l.args[0].text, target); o != StepOutcome::Ok) return o;
    if (DrawnItem(*target)) return TapUi(l, *target);
    if (StepOutcome o = FaceObject(l, *target); o != StepOutcome::Ok) return o;
    Tap(Centre());
    return StepOutcome::Ok;
}

StepOutcome Bot::Posture(const ScenarioLine& l, bool crouch) {
    if (!l.args.empty()) return r_.ScriptError(l, Str("usage: ", l.command));
    if (VariblesGlobal::PositionUP != crouch) return StepOutcome::Ok;  // already there
    const char* button = crouch ? "IcoDown" : "IcoUp";
    GameObject* o = engine_.Find(button);
    if (!o || !DrawnItem(*o)) return r_.Fail(l, Str(l.command, ": the button \"", button, "\" is not on screen"));
    if (StepOutcome s = TapUi(l, *o); s != StepOutcome::Ok) return s;
    if (!StepUntil(0.5f, [&] { return VariblesGlobal::PositionUP != crouch; })) {
        if (sceneChanged_) return SceneLeft(l);
        GameObject* player = Player();
        return r_.Fail(l, Str(l.command, ": tapped \"", button, "\" but the posture did not change (a low roof?); player at ",
                              player ? Fmt(player->transform.position()) : "(none)"));
    }
    return StepOutcome::Ok;
}

StepOutcome Bot::Hide(const ScenarioLine& l) {
    if (l.args.size() > 1) return r_.ScriptError(l, "usage: hide [CABINET]");
    const ClassInfo* cabinetClass = Registry::Instance().Find("CameraHide");
    if (!cabinetClass) return r_.ScriptError(l, "hide: this build has no hiding places (no class CameraHide)");
    GameObject* player = Player();
    if (!player) return r_.Fail(l, "hide: there is no player (\"FPSController\")");
    GameObject* cabinet = nullptr;
    if (l.args.size() == 1) {
        if (StepOutcome o = NeedActive(l, l.args[0].text, cabinet); o != StepOutcome::Ok) return o;
    } else {
        // The nearest cabinet by the walk to it, not by the straight line through walls and floors.
        NavWorld* nav = engine_.GetSystem<NavWorld>();
        float best = 1e30f;
        for (const auto& obj : engine_.objects()) {
            if (!obj->activeInHierarchy()) continue;
            bool isCabinet = std::any_of(obj->components().begin(), obj->components().end(),
                                         [&](const auto& c) { return c->classInfo() == cabinetClass; });
            if (!isCabinet) continue;
            float d = nav ? nav->PathLength(player->transform.position(), obj->transform.position()) : -1;
            if (d < 0) d = 1e20f + Vector3::Distance(player->transform.position(), obj->transform.position());
            if (d < best) best = d, cabinet = obj.get();
        }
        if (!cabinet) return r_.Fail(l, Str("hide: no hiding place in scene ", engine_.activeSceneName()));
    }
    return HideIn(l, *cabinet);
}

StepOutcome Bot::HideIn(const ScenarioLine& l, GameObject& cabinet) {
    GameObject* player = Player();
    if (!player) return r_.Fail(l, Str(l.command, ": there is no player (\"FPSController\")"));
    if (StepOutcome o = Walk(l, cabinet, 2.0f); o != StepOutcome::Ok) return o;
    if (StepOutcome o = FaceObject(l, cabinet); o != StepOutcome::Ok) return o;
    Tap(Centre());
    if (!StepUntil(0.5f, [] { return VariblesGlobal::PlayerHide != 0; })) {
        if (sceneChanged_) return SceneLeft(l);
        return r_.Fail(l, Str(l.command, " ", cabinet.name, ": tapped the cabinet but the player is not hidden (seen: MaSee ",
                              VariblesGlobal::MaSee, ", PaSee ", VariblesGlobal::PaSee, "); player at ",
                              Fmt(player->transform.position()), Screenshot(l)));
    }
    return StepOutcome::Ok;
}

StepOutcome Bot::Unhide(const ScenarioLine& l) {
    if (!l.args.empty()) return r_.ScriptError(l, "usage: unhide");
    if (VariblesGlobal::PlayerHide == 0) return r_.Fail(l, "unhide: the player is not hidden");
    GameObject* button = engine_.Find("icoShowMe");
    if (!button || !DrawnItem(*button)) return r_.Fail(l, "unhide: the button \"icoShowMe\" is not on screen");
    if (StepOutcome o = TapUi(l, *button); o != StepOutcome::Ok) return o;
    if (!StepUntil(0.5f, [] { return VariblesGlobal::PlayerHide == 0; })) {
        if (sceneChanged_) return SceneLeft(l);
        return r_.Fail(l, "unhide: tapped \"icoShowMe\" but the player is still hidden");
    }
    return StepOutcome::Ok;
}

StepOutcome Bot::WaitUntil(const ScenarioLine& l) {
    ScenarioLine cond = l;
    float timeout = kDefaultWaitTimeout;
    if (cond.args.size() >= 2 && cond.args[cond.args.size() - 2].text == "timeout" && !cond.args[cond.args.size() - 2].quoted) {
        if (!ScenarioRunner::ParseFloat(cond.args.back(), timeout) || timeout <= 0 || timeout > 3600)
            return r_.ScriptError(l, "wait-until: timeout needs a number of seconds from 0 to 3600");
        cond.args.resize(cond.args.size() - 2);
    }
    const std::string usage = "usage: wait-until TARGET OP VALUE [timeout SECONDS]";
    if (cond.args.size() < 3) return r_.ScriptError(l, usage);
    std::function<StepOutcome(ScenarioRunner::Check&)> check;
    if (cond.args[0].text == "scene" && !cond.args[0].quoted) {
        const std::string& op = cond.args[1].text;
        if (cond.args.size() != 3 || (op != "==" && op != "!="))
            return r_.ScriptError(l, "usage: wait-until scene == NAME (or !=)");
        check = [&, op](ScenarioRunner::Check& c) {
            c.actual = engine_.activeSceneName();
            c.expected = cond.args[2].text;
            c.holds = (c.actual == c.expected) == (op == "==");
            return StepOutcome::Ok;
        };
    } else {
        // While a scene loads, the object the target names may be gone for a while: that is "not yet",
        // not a script error (the first check, before any frame, still refuses a bad target).
        const std::string& text = cond.args[0].text;
        check = [&, text, first = true](ScenarioRunner::Check& c) mutable {
            if (!first && !TargetObjectPresent(text)) {
                c.holds = false;
                c.actual = "(its object is not in the scene)";
                return StepOutcome::Ok;
            }
            first = false;
            return r_.Evaluate(cond, 0, c);
        };
    }
    ScenarioRunner::Check c;
    if (StepOutcome o = check(c); o != StepOutcome::Ok) return o;
    const double end = engine_.time().realTime + timeout;
    while (!c.holds) {
        if (engine_.time().realTime >= end) {
            GameObject* player = Player();
            std::string where = player ? Str("; player at ", Fmt(player->transform.position())) : std::string();
            return r_.Fail(l, Str("wait-until ", cond.args[0].text, " ", cond.args[1].text, " ", c.expected,
                                  ": still not so after ", Fmt1(timeout), " s; actual value ", c.actual, " in scene ",
                                  engine_.activeSceneName(), where,
                                  engine_.time().timeScale <= 0 ? "; paused" + PanelsShowing() : std::string(),
                                  Screenshot(l)));
        }
        Frame();
        // The target may live in the scene that just loaded: resolve it again every frame.
        if (StepOutcome o = check(c); o == StepOutcome::ScriptError) return o;
    }
    return StepOutcome::Ok;
}

StepOutcome Bot::Take(const ScenarioLine& l) {
    float arrive = kDefaultArrive;
    bool ok = l.args.size() == 1 ||
              (l.args.size() == 3 && l.args[1].text == "within" && ScenarioRunner::ParseFloat(l.args[2], arrive) && arrive > 0);
    if (!ok) return r_.ScriptError(l, "usage: take ITEM [within METRES]");
    GameObject* item = nullptr;
    if (StepOutcome o = NeedActive(l, l.args[0].text, item); o != StepOutcome::Ok) return o;
    if (StepOutcome o = Walk(l, *item, arrive); o != StepOutcome::Ok) return o;
    if (StepOutcome o = FaceObject(l, *item); o != StepOutcome::Ok) return o;
    const std::string before = VariblesGlobal::SelectObject;
    Tap(Centre());
    const std::string name = l.args[0].text;
    if (!StepUntil(0.5f, [&] { return !engine_.Find(name); })) {
        if (sceneChanged_) return SceneLeft(l);
        GameObject* player = Player();
        return r_.Fail(l, Str("take ", name, ": tapped it but it is still there (in hand: \"", VariblesGlobal::SelectObject,
                              "\"); player at ", player ? Fmt(player->transform.position()) : "(none)", ", ",
                              Fmt1(player ? Vector3::Distance(player->transform.position(), item->transform.position()) : 0),
                              " m from it", Screenshot(l)));
    }
    // The found-item tip comes up a frame or two later and pauses the game: a player closes it.
    StepUntil(0.3f, [&] { return engine_.Find("PropsTipPanel") != nullptr; });
    if (sceneChanged_) return SceneLeft(l);
    if (GameObject* close = engine_.Find("PropsTipClose"); close && DrawnItem(*close)) {
        if (StepOutcome o = TapUi(l, *close); o != StepOutcome::Ok) return o;
        if (engine_.Find("PropsTipPanel")) return r_.Fail(l, Str("take ", name, ": tapped \"PropsTipClose\" but the tip stays"));
    }
    return StepOutcome::Ok;
}

StepOutcome Bot::TypeCode(const ScenarioLine& l) {
    if (l.args.size() != 1) return r_.ScriptError(l, "usage: type-code TEXT_OBJECT");
    GameObject* note = nullptr;
    if (StepOutcome o = NeedActive(l, l.args[0].text, note); o != StepOutcome::Ok) return o;
    // What the note shows, read as the player reads it; each digit is a tap on its key "CODE<digit>".
    std::string shown;
    bool hasText = false;
    for (const auto& c : note->components()) {
        const ClassInfo* cls = c->classInfo();
        const FieldInfo* f = cls ? cls->FindField("text") : nullptr;
        if (!f || f->type != FieldType::String) continue;
        shown = std::get<std::string>(f->get(c.get()));
        hasText = true;
        break;
    }
    if (!hasText) return r_.ScriptError(l, Str("type-code: object \"", note->name, "\" shows no text"));
    std::string digits;
    for (char ch : shown)
        if (ch >= '0' && ch <= '9') digits += ch;
    if (digits.empty()) return r_.Fail(l, Str("type-code ", note->name, ": the note shows no digits (\"", Abbreviate(shown), "\")"));
    // A code is a few digits; a page of them is not one (and would tap for hours).
    constexpr size_t kMaxDigits = 16;
    if (digits.size() > kMaxDigits)
        return r_.Fail(l, Str("type-code ", note->name, ": the note shows ", digits.size(), " digits, more than a code has (",
                              kMaxDigits, ")"));
    // Square in front of the keypad, so that the ray through the screen centre meets each small key head-on.
    GameObject* first = nullptr;
    if (StepOutcome o = NeedActive(l, Str("CODE", digits[0]), first); o != StepOutcome::Ok) return o;
    Transform* pad = first->transform.parent() ? first->transform.parent() : &first->transform;
    // The keys stand out of the keypad along its own x axis.
    Vector3 out = pad->right();
    out.y = 0;
    if (out.magnitude() > 0.05f) {
        Vector3 spot = pad->position() + out.normalized() * 0.8f;
        if (StepOutcome o = Walk(l, pad->gameObject(), 0.3f, &spot); o != StepOutcome::Ok) return o;
    }
    for (char d : digits) {
        const std::string key = Str("CODE", d);
        GameObject* button = nullptr;
        if (StepOutcome o = NeedActive(l, key, button); o != StepOutcome::Ok) return o;
        if (StepOutcome o = FaceObject(l, *button); o != StepOutcome::Ok) return o;
        Tap(Centre());
        if (sceneChanged_) return SceneLeft(l);
    }
    return StepOutcome::Ok;
}

StepOutcome Bot::WaitPresence(const ScenarioLine& l, bool present) {
    float timeout = kDefaultWaitTimeout;
    bool ok = l.args.size() == 1 || (l.args.size() == 3 && l.args[1].text == "timeout" &&
                                     ScenarioRunner::ParseFloat(l.args[2], timeout) && timeout > 0 && timeout <= 3600);
    if (!ok) return r_.ScriptError(l, Str("usage: ", l.command, " NAME [timeout SECONDS]"));
    const std::string name = l.args[0].text;
    // Found by name every frame, so the wait may run across a scene load.
    const double end = engine_.time().realTime + timeout;
    while ((engine_.Find(name) != nullptr) != present) {
        if (engine_.time().realTime >= end) break;
        Frame();
    }
    if ((engine_.Find(name) != nullptr) == present) return StepOutcome::Ok;
    GameObject* player = Player();
    return r_.Fail(l, Str(l.command, " ", name, ": still ", present ? "not on screen" : "there", " after ", Fmt1(timeout),
                          " s in scene ", engine_.activeSceneName(),
                          player ? Str("; player at ", Fmt(player->transform.position())) : std::string(), Screenshot(l)));
}

StepOutcome Bot::WaitDistance(const ScenarioLine& l, bool near) {
    float metres = 0, timeout = kDefaultWaitTimeout;
    bool ok = (l.args.size() == 3 || (l.args.size() == 5 && l.args[3].text == "timeout" &&
                                      ScenarioRunner::ParseFloat(l.args[4], timeout) && timeout > 0 && timeout <= 3600)) &&
              ScenarioRunner::ParseFloat(l.args[2], metres) && metres >= 0;
    if (!ok) return r_.ScriptError(l, Str("usage: ", l.command, " A B METRES [timeout SECONDS]"));
    GameObject* a = r_.FindObject(l.args[0].text);
    GameObject* b = r_.FindObject(l.args[1].text);
    if (!a || !b) return r_.ScriptError(l, Str("no object \"", Abbreviate(l.args[a ? 1 : 0].text), "\""));
    auto distance = [&] { return Vector3::Distance(a->transform.position(), b->transform.position()); };
    if (StepUntil(timeout, [&] { return near ? distance() <= metres : distance() >= metres; })) return StepOutcome::Ok;
    if (sceneChanged_) return SceneLeft(l);
    return r_.Fail(l, Str(l.command, " ", a->name, " ", b->name, " ", Fmt1(metres), ": after ", Fmt1(timeout), " s they are ",
                          Fmt1(distance()), " m apart; ", a->name, " at ", Fmt(a->transform.position()), ", ", b->name,
                          " at ", Fmt(b->transform.position()), Screenshot(l)));
}

StepOutcome Bot::Lure(const ScenarioLine& l) {
    // lure HUNTER CABINET [within METRES] [tries N]
    float within = 4.0f, triesValue = 6;
    bool ok = l.args.size() >= 2 && l.args.size() % 2 == 0;
    for (size_t i = 2; ok && i + 1 < l.args.size(); i += 2) {
        if (l.args[i].text == "within") ok = ScenarioRunner::ParseFloat(l.args[i + 1], within) && within > 0;
        else if (l.args[i].text == "tries") ok = ScenarioRunner::ParseFloat(l.args[i + 1], triesValue) && triesValue >= 1 && triesValue <= 50;
        else ok = false;
    }
    if (!ok) return r_.ScriptError(l, "usage: lure HUNTER CABINET [within METRES] [tries N]");
    GameObject* hunter = nullptr;
    GameObject* cabinet = nullptr;
    if (StepOutcome o = NeedActive(l, l.args[0].text, hunter); o != StepOutcome::Ok) return o;
    if (StepOutcome o = NeedActive(l, l.args[1].text, cabinet); o != StepOutcome::Ok) return o;
    GameObject* player = Player();
    if (!player) return r_.Fail(l, "lure: there is no player (\"FPSController\")");
    // Hiding may be heard: a hunter then comes to search the cabinet. Each try waits hidden for her steps
    // to come near; when they do not, the player steps out and hides again.
    constexpr float kListen = 20.0f;
    const int tries = static_cast<int>(triesValue);
    auto distance = [&] { return Vector3::Distance(hunter->transform.position(), player->transform.position()); };
    // A call heard while she stands searching is forgotten when she picks her next spot: the player hides
    // while her steps are heard (her walk is what the scene shows and plays).
    auto walking = [&] {
        for (const auto& c : hunter->components()) {
            const ClassInfo* cls = c->classInfo();
            const FieldInfo* f = cls ? cls->FindField("AnimT2") : nullptr;
            if (f && f->type == FieldType::String) return std::get<std::string>(f->get(c.get())) == "walk";
        }
        return true;
    };
    for (int t = 0; t < tries; ++t) {
        if (StepOutcome o = Walk(l, *cabinet, 2.0f); o != StepOutcome::Ok) return o;
        StepUntil(kListen, walking);
        if (sceneChanged_) return SceneLeft(l);
        if (StepOutcome o = HideIn(l, *cabinet); o != StepOutcome::Ok) return o;
        // Near on the same storey: steps on the floor below are not hers coming to the cabinet.
        auto coming = [&] {
            return distance() <= within && std::fabs(hunter->transform.position().y - player->transform.position().y) < 2.0f;
        };
        if (StepUntil(kListen, coming)) return StepOutcome::Ok;
        if (sceneChanged_) return SceneLeft(l);
        GameObject* button = engine_.Find("icoShowMe");
        if (!button || !DrawnItem(*button)) return r_.Fail(l, "lure: the button \"icoShowMe\" is not on screen");
        if (StepOutcome o = TapUi(l, *button); o != StepOutcome::Ok) return o;
        StepUntil(0.5f, [] { return VariblesGlobal::PlayerHide == 0; });
        if (sceneChanged_) return SceneLeft(l);
    }
    return r_.Fail(l, Str("lure ", hunter->name, " ", cabinet->name, ": hid ", tries, " times and ", hunter->name,
                          " never came within ", Fmt1(within), " m on this floor; she is ", Fmt1(distance()), " m away at ",
                          Fmt(hunter->transform.position()), Screenshot(l)));
}

}  // namespace

void AddBotCommands(ScenarioRunner& runner) {
    auto bot = std::make_shared<Bot>(runner);
    auto wallStart = std::chrono::steady_clock::now();
    runner.AddCommand("walk-to", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->WalkTo(l); });
    runner.AddCommand("face", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->Face(l); });
    runner.AddCommand("use", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->Use(l); });
    runner.AddCommand("crouch", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->Posture(l, true); });
    runner.AddCommand("stand", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->Posture(l, false); });
    runner.AddCommand("hide", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->Hide(l); });
    runner.AddCommand("unhide", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->Unhide(l); });
    runner.AddCommand("wait-until", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->WaitUntil(l); });
    runner.AddCommand("wait-until-active", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->WaitPresence(l, true); });
    runner.AddCommand("wait-until-absent", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->WaitPresence(l, false); });
    runner.AddCommand("wait-until-near", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->WaitDistance(l, true); });
    runner.AddCommand("wait-until-far", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->WaitDistance(l, false); });
    runner.AddCommand("lure", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->Lure(l); });
    // The runner's own frames and wait, stepped by the bot so that a kept control goes on being tapped.
    runner.AddCommand("frames", [bot](ScenarioRunner&, const ScenarioLine& l) { return bot->Frames(l, false); });
    runner.AddCommand("wait", [bot](ScenarioRunner&, const ScenarioLine& l) { return bot->Frames(l, true); });
    runner.AddCommand("keep-tapping", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->KeepTapping(l); });
    runner.AddCommand("take", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->Take(l); });
    runner.AddCommand("type-code", [bot](ScenarioRunner&, const ScenarioLine& l) { bot->Begin(); return bot->TypeCode(l); });
    runner.AddCommand("times", [wallStart](ScenarioRunner& r, const ScenarioLine& l) {
        if (!l.args.empty()) return r.ScriptError(l, "usage: times");
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        double game = r.engine().time().realTime;
        r.out() << "game time " << Fmt1(static_cast<float>(game)) << " s, wall time " << Fmt1(static_cast<float>(wall))
                << " s\n";
        return StepOutcome::Ok;
    });
}

}  // namespace hush
