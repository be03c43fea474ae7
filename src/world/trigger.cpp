/*
 * Runs the end sequence as a small state machine. Start fills the texts, stores the panels and
 * hides them; a collision or trigger contact then sets State2, which lets Update run. Update fades
 * the sound and counts Timer2 down, and State1 makes the switch to the second panel happen once.
 */
#include "world/trigger.h"

#include <algorithm>

#include "menus/VariblesGlobalText.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"
#include "world/WorldCalls.h"

namespace hush {

namespace {
// A missing object, or a missing or empty text, leaves the display as it was.
void SetTextFromKey(hush::Engine& e, const char* object, const char* key, const std::string& from) {
    GameObject* o = e.FindRequired(object, from);
    const std::string* text = VariblesGlobalText::Entry(key);
    if (o && text && !text->empty()) SetDisplayedText(*o, *text);
}
}  // namespace

void trigger::Start() {
    hush::Engine& e = engine();
    const std::string& me = gameObject().name;
    if (GameObject* car = e.FindRequired("BMWX54", me)) Engine = car->GetComponent<AudioSource>();
    SetOwnRenderer(gameObject(), false);
    SetTextFromKey(e, "FinishText", "Text29", me);
    SetTextFromKey(e, "TextRate", "Text30", me);
    SetTextFromKey(e, "TextMain", "Text31", me);
    Panel = e.FindRequired("Panel", me);
    Panel2 = e.FindRequired("Panel2", me);
    ImageText = e.FindRequired("ImageText", me);
    if (Panel2) Panel2->SetActive(false);
    if (Panel) Panel->SetActive(false);
}

// Repeated contacts are harmless to the countdown, because Timer2 is not reset here.
void trigger::Reached() {
    if (Panel) Panel->SetActive(true);
    State2 = 1;
}

void trigger::OnCollisionEnter(GameObject& other) {
    if (other.name == "Player") Reached();
}

void trigger::OnTriggerEnter(GameObject& other) {
    if (other.CompareTag("Player")) Reached();
}

void trigger::Update() {
    if (State2 != 1) return;
    const float dt = Time::deltaTime();
    // Clamped at zero: with a 0.1 s frame, 0.05 becomes 0, not -0.05. It stands before the State1
    // check, so a fade still running continues after the second panel appears.
    if (Engine && Engine->volume > 0) Engine->volume = std::max(0.0f, Engine->volume - dt);
    if (State1 != 0) return;
    Timer2 -= dt;
    if (Timer2 > 0) return;
    State1 = 1;
    if (ImageText) engine().Destroy(ImageText);
    ImageText = nullptr;
    if (Panel2) Panel2->SetActive(true);
}

void trigger::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<trigger>("trigger")
            .Field("Panel", &trigger::Panel)
            .Field("Panel2", &trigger::Panel2)
            .Field("ImageText", &trigger::ImageText)
            .Field("Timer2", &trigger::Timer2)
            .Field("State1", &trigger::State1)
            .Field("State2", &trigger::State2);
        return true;
    }();
    (void)done;
}

}  // namespace hush
