/*
 * Shows a hint's text when the player enters its volume, then destroys the volume. The base class
 * does the work; a subclass supplies the text key, and its Register adds it to the registry once.
 */
#include "antagonists/HelpHint.h"

#include "antagonists/CameraZone.h"
#include "menus/VariblesGlobalText.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/InfoBox.h"

namespace hush {

void HelpHint::Start() { HideOwnMesh(gameObject()); }

void HelpHint::OnTriggerEnter(GameObject& other) {
    if (!other.CompareTag("Player") || gameObject().isDestroyed()) return;
    if (const std::string* text = VariblesGlobalText::Entry(TextKey()); text && !engine().Find("infobox"))
        ShowInfoBox(*text);
    // Outside the condition on purpose: the volume goes even when the text is missing or another
    // message kept it from showing.
    engine().Destroy(&gameObject());
}

// Replaces the base handler entirely, so this volume is not destroyed on entry.
void HelpSafeZona2::OnTriggerEnter(GameObject& /*other*/) {}

namespace {
template <class C>
void RegisterHint(const char* name) {
    Registry::Instance().Add<C>(name);
}
}  // namespace

void HelpShkaff::Register() {
    static const bool done = (RegisterHint<HelpShkaff>("HelpShkaff"), true);
    (void)done;
}
void HelpCar::Register() {
    static const bool done = (RegisterHint<HelpCar>("HelpCar"), true);
    (void)done;
}
void HelpDiraPol::Register() {
    static const bool done = (RegisterHint<HelpDiraPol>("HelpDiraPol"), true);
    (void)done;
}
void HelpSafeZona::Register() {
    static const bool done = (RegisterHint<HelpSafeZona>("HelpSafeZona"), true);
    (void)done;
}
void HelpSafeZona2::Register() {
    static const bool done = (RegisterHint<HelpSafeZona2>("HelpSafeZona2"), true);
    (void)done;
}

}  // namespace hush
