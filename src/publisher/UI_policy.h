#pragma once
// The privacy screen of scene "Policy": the notice (Panel1), the partners list (Panel2) and the page shown
// after a refusal (Panel3). Agreeing or refusing stores the choice of personalised ads (AdmobNPA) in the
// save file; both roads end in "main".
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class UI_policy : public Behaviour {
public:
    void Start() override;
    std::string ValidateSceneValues() const override;

    ObjectRef Panel1;
    ObjectRef Panel2;
    ObjectRef Panel3;

    void btnShowParntners();
    void btnPanel2Back();
    void btnPanel3Back();
    void btnYes();
    void btnNo();
    void btnPanel3Agree();
    void btnPolicyWeb();

    static void Register();

private:
    void Show(const ObjectRef& panel);
};

}  // namespace hush
