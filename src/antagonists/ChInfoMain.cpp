/*
 * Switches the gallery between its models. Start looks the three up by name and hides two, and
 * each Select method then clears the stage through HideAll before showing its own. Nothing records
 * the current choice; it lives only in which model is active.
 */
#include "antagonists/ChInfoMain.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace hush {

namespace {
// A model that was not found is skipped, so the other buttons keep working.
void Show(GameObject* model, bool shown) {
    if (model) model->SetActive(shown);
}
}  // namespace

void ChInfoMain::Start() {
    // Start overwrites Ma, Pa and Dog, so values a scene gives these fields do not last.
    Ma = engine().FindRequired("GrandMA", gameObject().name);
    Pa = engine().FindRequired("GrandPA", gameObject().name);
    Dog = engine().FindRequired("DogGrandPa", gameObject().name);
    // The grandmother is not switched on here, so she must be active in the scene to be seen on
    // entry.
    Show(Pa.get(), false);
    Show(Dog.get(), false);
}

void ChInfoMain::HideAll() {
    Show(Ma.get(), false);
    Show(Pa.get(), false);
    Show(Dog.get(), false);
}

void ChInfoMain::SelectMa() {
    // Choosing the model already shown turns it off and on again.
    HideAll();
    Show(Ma.get(), true);
}

void ChInfoMain::SelectPa() {
    HideAll();
    Show(Pa.get(), true);
}

void ChInfoMain::SelectDog() {
    HideAll();
    Show(Dog.get(), true);
}

void ChInfoMain::SelectSon() { HideAll(); }

void ChInfoMain::BackMenu() { engine().LoadScene("main"); }

void ChInfoMain::Register() {
    static const bool done = [] {
        // The action names are the text by which the methods can be called, so renaming one means
        // changing whatever uses it.
        Registry::Instance()
            .Add<ChInfoMain>("ChInfoMain")
            .Field("Ma", &ChInfoMain::Ma)
            .Field("Pa", &ChInfoMain::Pa)
            .Field("Dog", &ChInfoMain::Dog)
            .Field("Son", &ChInfoMain::Son)
            .Action("SelectMa", &ChInfoMain::SelectMa)
            .Action("SelectPa", &ChInfoMain::SelectPa)
            .Action("SelectDog", &ChInfoMain::SelectDog)
            .Action("SelectSon", &ChInfoMain::SelectSon)
            .Action("BackMenu", &ChInfoMain::BackMenu)
            .Action("HideAll", &ChInfoMain::HideAll);
        return true;
    }();
    (void)done;
}

}  // namespace hush
