/*
 * Gives world objects short ways to the engine, the registry and the text table. Functions with no
 * object to start from use Engine::Current(), and lookups that may fail are checked, so a missing
 * target leaves the call without effect. The finale pair works together: VillageFinaleFilm picks
 * one film from game2_Final, and a film that is not picked passes itself to RemoveFinaleFilm, as
 * game2WalkFinish does.
 */
#include "world/WorldCalls.h"

#include <string>

#include "menus/VariblesGlobalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/nav/NavArea.h"
#include "platform/render/MeshRenderer.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

void CallGrandmother(Vector3 where) {
    static bool warned = false;
    const ClassInfo* ma = Registry::Instance().Find("HumanMa");
    const FieldInfo* goal = ma ? ma->FindField("PositionGo") : nullptr;
    // The field is reached by name, so its kind and type are checked first: the set below passes
    // no instance and a Vector3, which fits only a static Vector3 field.
    if (!goal || !goal->isStatic || goal->type != FieldType::Vector3) {
        if (!warned) Log::Warning("HumanMa.PositionGo is not registered: noises call nobody");
        warned = true;
        return;
    }
    goal->set(nullptr, where);
}

void PlaySound(std::string_view path) { Engine::Current().Instantiate(path); }

void PlaySound(std::string_view path, Vector3 where) {
    Engine::Current().Instantiate(path, where, Quaternion::identity());
}

GameObject* CreateUnderCanvas(std::string_view path, std::string_view name) {
    Engine& e = Engine::Current();
    GameObject* canvas = e.FindRequired("Canvas", name);
    if (!canvas) return nullptr;
    GameObject* piece = e.Instantiate(path, &canvas->transform);
    if (piece) piece->name = std::string(name);
    return piece;
}

void SetOwnRenderer(GameObject& object, bool on) {
    if (MeshRenderer* r = object.GetComponent<MeshRenderer>()) r->SetEnabled(on);
}

void SetNavArea(GameObject& object, bool open) {
    if (NavArea* area = object.GetComponent<NavArea>()) area->SetOpen(open);
}

VillageFilm VillageFinaleFilm() {
    const int flag = VariblesGlobal::game2_Final;
    if (flag == 1) return VillageFilm::Walk;
    // A value such as 2 is logged, then falls through to the canoe like 0.
    if (flag != 0) Log::Warning(Str("game2_Final is ", flag, ", neither the canoe (0) nor the bridge (1): the canoe's film plays"));
    return VillageFilm::Canoe;
}

void RemoveFinaleFilm(Behaviour& film, std::string_view camera) {
    Engine& e = film.engine();
    if (GameObject* view = e.Find(camera)) e.Destroy(view);
    e.Destroy(&film.gameObject());
}

void SetTextFromKey(std::string_view object, std::string_view key, std::string_view from) {
    GameObject* o = Engine::Current().FindRequired(object, from);
    const std::string* text = VariblesGlobalText::Entry(key);
    // An absent or empty text keeps the wording already on the object.
    if (o && text && !text->empty()) SetDisplayedText(*o, *text);
}

}  // namespace hush
