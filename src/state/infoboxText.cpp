#include "state/infoboxText.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

void infoboxText::Awake() {
    latest_ = this;
    showFor_ = TimeLeft;
}

void infoboxText::OnEnable() {
    if (!parked_) return;  // switched on with its canvas: the box goes on where it was
    // Handed out again for a new message (Start does not run twice).
    parked_ = false;
    latest_ = this;
    TimeLeft = showFor_;
    ShowMessage();
}

void infoboxText::OnDestroy() {
    if (latest_ == this) latest_ = nullptr;
}

infoboxText* infoboxText::Showing() {
    infoboxText* box = latest_.get();
    return box && box->gameObject().activeInHierarchy() && box->gameObject().name == "infobox" ? box : nullptr;
}

void infoboxText::Start() { ShowMessage(); }

void infoboxText::ShowMessage() {
    // The box's own text first, so that a second box elsewhere can never take this one's message.
    Transform* own = transform().Find("infoboxText");
    GameObject* label = own ? &own->gameObject() : engine().FindRequired("infoboxText", gameObject().name);
    if (!label) return;
    if (!SetDisplayedText(*label, VariblesGlobal::infoboxText))
        Log::Error(Str("'infoboxText' has no text to show the message on (from '", gameObject().name, "')"));
}

void infoboxText::Update() {
    TimeLeft -= Time::deltaTime();
    if (TimeLeft > 0) return;
    parked_ = true;
    engine().Recycle(&gameObject());
}

void infoboxText::Register() {
    static const bool done = [] {
        Registry::Instance().Add<infoboxText>("infoboxText").Field("TimeLeft", &infoboxText::TimeLeft);
        return true;
    }();
    (void)done;
}

}  // namespace hush
