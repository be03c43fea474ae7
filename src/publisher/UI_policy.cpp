/*
 * Moves the player through the three panels and stores the ad choice. Panel changes go through
 * Show, which leaves at most one of them active. Agreeing saves and loads "main" at once; refusing
 * saves too, but shows Panel3 first, whose agree button then loads "main".
 */
#include "publisher/UI_policy.h"

#include "menus/SaveLoadG.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"

namespace hush {

std::string UI_policy::ValidateSceneValues() const {
    if (!Panel1 || !Panel2 || !Panel3) return "UI_policy needs its three panels Panel1, Panel2 and Panel3";
    return {};
}

// `panel` is compared with each member, so the match is switched on and the rest off.
void UI_policy::Show(const ObjectRef& panel) {
    // A panel destroyed since the scene loaded is skipped; the others still switch.
    for (const ObjectRef* p : {&Panel1, &Panel2, &Panel3})
        if (*p) (*p)->SetActive(*p == panel);
}

void UI_policy::Start() {
    // Loaded before a button can set AdmobNPA; a later load could overwrite the player's choice.
    SaveLoadG::LoadData();
    Show(Panel1);
}

void UI_policy::btnShowParntners() { Show(Panel2); }
void UI_policy::btnPanel2Back() { Show(Panel1); }
void UI_policy::btnPanel3Back() { Show(Panel1); }

void UI_policy::btnYes() {
    // 0 records agreement, 1 refusal; the save comes before the scene change.
    VariblesGlobal::AdmobNPA = 0;
    SaveLoadG::SaveData();
    engine().LoadScene("main");
}

void UI_policy::btnNo() {
    // Stored at once, so going back from Panel3 leaves the refusal saved until btnYes replaces it.
    VariblesGlobal::AdmobNPA = 1;
    SaveLoadG::SaveData();
    Show(Panel3);
}

void UI_policy::btnPanel3Agree() { engine().LoadScene("main"); }

// The publisher's web page is not part of this build: an empty address opens nothing.
void UI_policy::btnPolicyWeb() { Application::OpenURL(""); }

void UI_policy::Register() {
    Registry::Instance()
        .Add<UI_policy>("UI_policy")
        .Field("Panel1", &UI_policy::Panel1)
        .Field("Panel2", &UI_policy::Panel2)
        .Field("Panel3", &UI_policy::Panel3)
        .Action("btnShowParntners", &UI_policy::btnShowParntners)
        .Action("btnPanel2Back", &UI_policy::btnPanel2Back)
        .Action("btnPanel3Back", &UI_policy::btnPanel3Back)
        .Action("btnYes", &UI_policy::btnYes)
        .Action("btnNo", &UI_policy::btnNo)
        .Action("btnPanel3Agree", &UI_policy::btnPanel3Agree)
        .Action("btnPolicyWeb", &UI_policy::btnPolicyWeb);
}

}  // namespace hush
