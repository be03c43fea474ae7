/*
 * Builds the player's test scene as JSON text and drives it through touches, moves and queries by
 * object name. The constructor puts the static game state back and writes the prefabs, so both are
 * in place before a test loads anything. LoadRig then joins the fixed rig, the hand models and the
 * test's own objects into one scene. The other helpers look objects up in that scene, so they need
 * LoadRig to have run. Counting prefabs works in two steps: take a mark, act, then ask how many
 * came from a path since.
 */
#include "PlayerFixture.h"

#include <algorithm>
#include <sstream>

#include "menus/VariblesGlobalText.h"
#include "platform/app/Application.h"
#include "platform/physics/CharacterBody.h"
#include "player/HeldItems.h"
#include "state/VariblesGlobal.h"
#include "world/WorldBehaviours.h"

namespace hush::test {

namespace {
const auto& kHands = kHandModels;

// Writes a JSON array, so {0, 0.9, 0} becomes [0, 0.9, 0].
std::string Vec(Vector3 v) {
    std::ostringstream s;
    s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return s.str();
}

// These values are static and outlive a fixture, so whatever one test sets would otherwise reach
// the next. A new static that tests change belongs here too.
void ResetGlobals() {
    using VG = VariblesGlobal;
    VG::SelectObject.clear();
    VG::SelectObjectOld.clear();
    VG::ActionDropDown = 0;
    VG::BankaEnergy = 0;
    VG::BankaEnergyTime = 0;
    VG::EnergySpeed = 0;
    VG::PlayerHide = 0;
    // Starts crouched; tests that need walking speed set this to true themselves.
    VG::PositionUP = false;
    VG::MouseLookControll = true;
    // Degrees of turn per dragged pixel: the look tests count on 100 pixels making 40 degrees.
    VG::Sensitivity = 0.4f;
    VG::tCanvasBlood = 0;
    VG::tCanvasUpDown = 0;
    VG::carBenzin = 0;
    VG::Ammo = 0;
    VG::Achievement4 = 0;
    VG::game2_Gvozdi = 0;
    VG::game2_meatCoor = {};
    VG::CODEnumberGenerate = "4321";
}
}  // namespace

PlayerFixture::PlayerFixture() {
    ResetGlobals();
    VariblesGlobalText::Rebuild("en", "English", "English");

    // The prefab paths must stay equal to the ones given to Made, which compares them as whole
    // strings.
    WritePrefab("Sound/SoundPut", R"({"objects": [{"name": "SoundPut", "components": [{"type": "Destroy", "DestroyTimer": 0.5}]}]})");
    WritePrefab("Sound/SoundDrink", R"({"objects": [{"name": "SoundDrink", "components": [{"type": "Destroy", "DestroyTimer": 0.5}]}]})");
    WritePrefab("UI/infobox", R"({"objects": [{"name": "infobox", "rect": {}, "components": [{"type": "infoboxText"}]},
      {"name": "infoboxText", "parent": "infobox", "text": {}}]})");
    // An onClick entry reads object/component/method, so renaming the object means changing the
    // entry as well.
    WritePrefab("UI/IcoBankaEnergy", R"({"objects": [{"name": "IcoBankaEnergy", "rect": {}, "image": {},
      "button": {"onClick": ["IcoBankaEnergy/IcoBankaEnergy/StartEnergy"]}, "components": [{"type": "IcoBankaEnergy"}]},
      {"name": "TextBankaEnergy", "parent": "IcoBankaEnergy", "text": {}}]})");
    WritePrefab("CameraLaddern", R"({"objects": [{"name": "CameraLaddern", "components": [{"type": "CameraLadderDefaultPos"}]}]})");
}

// The fields are raw JSON put inside the component after its type, for example "DestroyTimer":
// 0.5. The comma before them is added here, so the caller passes none. Names go in unescaped and
// must not hold quotes.
std::string PlayerFixture::Item(std::string_view name, std::string_view component, Vector3 position,
                                std::string_view fields) {
    std::ostringstream s;
    s << R"({"name": ")" << name << R"(", "position": )" << Vec(position)
      << R"(, "collider": {"size": [0.3, 0.3, 0.3]}, "components": [{"type": ")" << component << "\"";
    if (!fields.empty()) s << ", " << fields;
    s << "}]}";
    return s.str();
}

void PlayerFixture::LoadRig(std::string_view extra, Vector3 player, const std::string& sceneName) {
    std::ostringstream s;
    // The floor is 1 thick and centred at -0.5, which puts its top at y = 0. The bridge is in test
    // mode, so video rewards are granted at once.
    s << R"({"objects": [
  {"name": "Constant", "components": [{"type": "Constant", "isTest": true}]},
  {"name": "Floor", "position": [0, -0.5, 0], "collider": {"size": [200, 1, 200]}},
  {"name": "FPSController", "tag": "Player", "layer": "Player", "position": )" << Vec(player) << R"(,
   "character": {"center": [0, 0, 0], "height": 1.8, "radius": 0.3}, "audio": {"playOnAwake": false},
   "components": [{"type": "MeHuman", "PropsTipsPanel": "PropsTips"}, {"type": "FirstPersonController"}, {"type": "MoveScript"}],
   "children": [
    {"name": "PlayerHead", "tag": "PlayerHead", "layer": "PlayerHead", "position": [0, 0.8, 0], "collider": {"shape": "sphere", "radius": 0.25, "trigger": true}},
    {"name": "FPSimpulse", "position": [0, 0, 1]},
    {"name": "FirstPersonCharacter", "position": [0, 0.8, 0], "children": [
      {"name": "BulletPos", "position": [0, 0, 0.5]},
      {"name": "FPSHand2", "animator": {"rig": "hand"}, "children": [)";
    for (size_t i = 0; i < std::size(kHands); ++i) {
        // The separator goes before each model but the first, since JSON allows no trailing comma.
        s << (i ? ", " : "") << R"({"name": ")" << kHands[i] << "\"";
        // Wrapped in a string_view to compare the characters; two plain char pointers would
        // compare addresses.
        if (std::string_view(kHands[i]) == "FPS_tabcode")
            s << R"(, "children": [{"name": "FPS_textcode", "text": {}}])";
        s << "}";
    }
    // Closes the hand, the camera and the player in turn, so the canvas is a root object beside
    // them. The touch field starts at 0.4 of the width, leaving the left side to the joystick.
    s << R"(]}]}]},
  {"name": "Canvas", "canvas": {}, "children": [
    {"name": "Fixed Joystick", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [250, -250], "sizeDelta": [300, 300]}, "image": {}, "joystick": {}},
    {"name": "TouchField", "rect": {"anchorMin": [0.4, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "image": {}, "dragField": {}, "components": [{"type": "FixedTouchField"}]},
    {"name": "JoyButton", "rect": {}, "image": {}, "components": [{"type": "FixedButton"}]},
    {"name": "icoDownUp", "rect": {}, "components": [{"type": "IcoDown"}], "children": [
      {"name": "IcoDown", "rect": {}, "image": {}, "button": {"onClick": ["icoDownUp/IcoDown/HumanDown"]}},
      {"name": "IcoUp", "rect": {}, "image": {}, "button": {"onClick": ["icoDownUp/IcoDown/HumanUp"]}}]},
    {"name": "IcoShoot", "rect": {}, "image": {}},
    {"name": "IcoBullet", "rect": {}, "image": {}, "children": [{"name": "IcoBulletText", "rect": {}, "text": {}}]},
    {"name": "CanvasBlood", "rect": {}, "image": {}},
    {"name": "PropsTips", "active": false, "rect": {}},
    {"name": "IcoDropDown", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [200, 200]}, "image": {},
     "button": {"onClick": ["IcoDropDown/IcoDropDown/ClickIco"]}, "components": [{"type": "IcoDropDown"}]}]})";
    // Without extra objects the comma must be left out as well, or the array would end in one.
    if (!extra.empty()) s << ",\n" << extra;
    s << "\n]}";
    LoadScene(s.str(), sceneName);
}

void PlayerFixture::Press(std::string_view object) { engine().SendPointerDown(Get(object)); }
void PlayerFixture::Release(std::string_view object) {
    // Searches inactive objects too, because the press may have hidden the very object being
    // released.
    GameObject* o = engine().FindIncludingInactive(object);
    ASSERT_NE(o, nullptr) << object;
    engine().SendPointerUp(*o);
}
void PlayerFixture::Tap(std::string_view object, int framesBetween) {
    Press(object);
    RunFrames(framesBetween);
    Release(object);
}

// The cast is needed because engine() is not const; nothing is changed through it.
size_t PlayerFixture::Mark() const { return const_cast<PlayerFixture*>(this)->engine().instantiations().size(); }

int PlayerFixture::Made(std::string_view path, size_t since) const {
    const auto& all = const_cast<PlayerFixture*>(this)->engine().instantiations();
    // The mark is an index into the list: with mark 3 and 5 entries, the last two are examined. A
    // mark beyond the end is cut to the size and gives 0.
    return static_cast<int>(std::count_if(all.begin() + static_cast<std::ptrdiff_t>(std::min(since, all.size())),
                                          all.end(), [&](const Engine::Instantiation& i) { return i.path == path; }));
}

void PlayerFixture::MovePlayer(Vector3 position) {
    GameObject& p = Player();
    auto* body = p.GetComponent<CharacterBody>();
    // The body is off while the transform is written and on again afterwards, so the jump is a
    // placement and not a move of the active body.
    body->SetEnabled(false);
    p.transform.SetPosition(position);
    body->SetEnabled(true);
}

bool PlayerFixture::Shown(std::string_view name) {
    GameObject* o = engine().FindIncludingInactive(name);
    // False for a missing object as well as for a hidden one or one under a hidden parent, so a
    // misspelt name looks hidden.
    return o && o->activeInHierarchy();
}

}  // namespace hush::test
