/*
 * Turns a press and a release into one typed digit, with the typed and drawn codes in the global
 * record so that separate keys build one number. OnPointerDown pushes the key in and notes the
 * time; OnPointerUp then springs it back, leaves it in, or types through TakeObject. Start has to
 * come first, as it reads the resting x that each push is measured from.
 */
#include "world/CODE.h"

#include "player/ClickPickup.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

namespace {
// Slack for float rounding at both limits: a distance of 3.00005 still counts as within reach, and
// a hold of 0.30005 s still types.
constexpr float kTolerance = 1e-4f;
constexpr float kWindow = 0.3f;
constexpr size_t kDigits = 4;
}  // namespace

std::string CODE::ValidateSceneValues() const {
    // The size is tested first, so NameB[0] is read only from a one-character string: "7" passes,
    // "12" and "" are refused.
    if (NameB.size() != 1 || NameB[0] < '0' || NameB[0] > '9') return "NameB must be one decimal digit, got \"" + NameB + "\"";
    return {};
}

void CODE::Start() {
    Player = engine().FindRequired("FPSController", gameObject().name);
    PositionX = transform().position().x;
    CodeColorRed = engine().FindRequired("CodeColorRed", gameObject().name);
    CodeColorGreen = engine().FindRequired("CodeColorGreen", gameObject().name);
    if (CodeColorGreen) SetOwnRenderer(*CodeColorGreen, false);
}

bool CODE::WithinReach() const {
    return Player && Vector3::Distance(Player->transform.position(), transform().position()) <= kReach + kTolerance;
}

void CODE::SetX(float x) {
    Vector3 p = transform().position();
    transform().SetPosition({x, p.y, p.z});
}

void CODE::OnPointerDown() {
    pressed_ = false;
    if (PressedOnControl() || !WithinReach()) return;  // a touch on an on-screen control is not a key press
    // Measured from the resting x, not the current one, so pressing a key that is still in does
    // not push it deeper.
    SetX(PositionX + kPush);
    clickTime = Time::time();
    pressed_ = true;
}

void CODE::OnPointerUp() {
    if (!pressed_) return;
    // Lateness is tested before reach, so a slow release springs a pushed key back wherever the
    // player stands.
    if (Time::time() - clickTime > kWindow + kTolerance) {
        pressed_ = false;
        SetX(PositionX);
        return;
    }
    // Released out of reach: the key stays pushed in until a later release of it.
    if (!WithinReach()) return;
    pressed_ = false;
    SetX(PositionX);
    TakeObject();
}

void CODE::TakeObject() {
    using VG = VariblesGlobal;
    const Vector3 at = transform().position();
    if (!ActivateCode) {
        VG::CODEnumber += NameB;
        // A sliding window: "1234" plus "5" has five characters, drops the first and leaves
        // "2345", so wrong digits need no clearing.
        if (VG::CODEnumber.size() > kDigits) VG::CODEnumber = VG::CODEnumber.substr(VG::CODEnumber.size() - kDigits);
        if (VG::CODEnumber == VG::CODEnumberGenerate) {
            ActivateCode = true;
            if (CodeColorRed) SetOwnRenderer(*CodeColorRed, false);
            if (CodeColorGreen) SetOwnRenderer(*CodeColorGreen, true);
            VG::CODEnumberGenerateOpen = "OPEN";
            PlaySound("Sound/openCode", at);
        }
    }
    PlaySound("Sound/soundBeep", at);
}

void CODE::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<CODE>("CODE")
            .Field("NameB", &CODE::NameB)
            .Field("PositionX", &CODE::PositionX)
            .Field("ActivateCode", &CODE::ActivateCode)
            .Field("Player", &CODE::Player)
            .Field("CodeColorRed", &CODE::CodeColorRed)
            .Field("CodeColorGreen", &CODE::CodeColorGreen)
            .Field("clickTime", &CODE::clickTime)
            .Action("TakeObject", &CODE::TakeObject);
        return true;
    }();
    (void)done;
}

}  // namespace hush
