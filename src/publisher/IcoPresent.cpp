/*
 * Sends one network probe when the icon starts and destroys the icon's object on a network error,
 * or once the shared flag ADrewadShowed reads 1. A click raises the shared flag ShowADrewad. A
 * nonzero request_ means the probe is still under way, which is how OnDestroy knows there is
 * something to cancel.
 */
#include "publisher/IcoPresent.h"

#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "state/VariblesGlobal.h"

namespace hush {

std::string IcoPresent::Address() {
    if (addressOverride) return *addressOverride;
    return PlayerPrefs::GetString("PresentUrl", kProbePage);
}

void IcoPresent::Start() {
    // The shared prefab carries no binding (it may be placed under any name): the icon binds its own.
    if (ui::Button* own = gameObject().GetComponent<ui::Button>(); own && own->onClick.empty())
        own->AddListener([self = ComponentRef<IcoPresent>(this)] {
            if (self) self->ShowRewad();
        });
    const std::string address = Address();
    if (address.empty()) return;
    HttpClient& http = HttpClient::Of(engine());
    request_ = http.Get(address, [this](const HttpResponse& r) {
        // Cleared first, so that OnDestroy finds no finished request to cancel when the icon is
        // removed below.
        request_ = 0;
        if (!r.isNetworkError()) return;
        Log::Info(Str("网络错误: ", r.errorText));
        engine().Destroy(&gameObject());
    }, kTimeout);
}

void IcoPresent::Update() {
    if (VariblesGlobal::ADrewadShowed == 1) engine().Destroy(&gameObject());
}

void IcoPresent::OnDestroy() {
    // The callback holds a plain this, so a probe still running must not outlive the component.
    if (request_ && Engine::HasCurrent())
        if (HttpClient* http = engine().GetSystem<HttpClient>()) http->Cancel(request_);
    request_ = 0;
}

void IcoPresent::ShowRewad() { VariblesGlobal::ShowADrewad = true; }

void IcoPresent::Register() {
    Registry::Instance().Add<IcoPresent>("IcoPresent").Action("ShowRewad", &IcoPresent::ShowRewad);
}

}  // namespace hush
