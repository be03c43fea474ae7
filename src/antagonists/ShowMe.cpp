/*
 * A single action undoes the hiding: it clears the global PlayerHide, switches off the camera in
 * Cam if there is one, and destroys the button's own object.
 */
#include "antagonists/ShowMe.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "state/VariblesGlobal.h"

namespace hush {

void ShowMe::ShowMePls() {
    VariblesGlobal::PlayerHide = 0;
    if (Cam) Cam->SetEnabled(false);
    engine().Destroy(&gameObject());
}

void ShowMe::Register() {
    static const bool done = [] {
        Registry::Instance().Add<ShowMe>("ShowMe").Field("Cam", &ShowMe::Cam).Action("ShowMePls", &ShowMe::ShowMePls);
        return true;
    }();
    (void)done;
}

}  // namespace hush
