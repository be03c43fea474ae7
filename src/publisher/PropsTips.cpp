#include "publisher/PropsTips.h"

#include <string>

#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "publisher/Constant.h"

namespace hush {

void PropsTips::OnEnable() {
    if (!Constant::instance || !Constant::instance->PropsTips) return;
    const int count = PlayerPrefs::GetInt("PropsNum") + 1;
    PlayerPrefs::SetInt("PropsNum", count);
    // Built in place: the buffers of the last find take this one, so a find builds no new text.
    if (ui::Text* t = PropsNum ? PropsNum->GetComponent<ui::Text>() : nullptr)
        t->text.assign("已找到").append(std::to_string(count)).append("个道具");
    line_.assign("当前找到的道具数量").append(std::to_string(count));
    Log::Info(line_);
    if (!PropsTipPanel) {
        Log::Error(Str("'PropsTipPanel' not found (from '", gameObject().name, "')"));
        return;
    }
    PropsTipPanel->SetActive(true);
    Constant::instance->changeState(10);
    Time::SetTimeScale(0);
    open_ = true;
}

void PropsTips::OnDisable() {
    if (!open_) return;
    open_ = false;
    if (Constant::instance) Constant::instance->PropsTips = false;
    // Going away with its scene the panel goes too; only a tip hidden in play puts its panel away.
    if (PropsTipPanel && !gameObject().isDestroyed()) PropsTipPanel->SetActive(false);
    Time::SetTimeScale(1);
}

void PropsTips::CloseTipPanel() {
    open_ = false;
    if (Constant::instance) Constant::instance->PropsTips = false;
    if (PropsTipPanel) PropsTipPanel->SetActive(false);
    Time::SetTimeScale(1);
}

void PropsTips::Register() {
    Registry::Instance()
        .Add<PropsTips>("PropsTips")
        .Field("PropsTipPanel", &PropsTips::PropsTipPanel)
        .Field("PropsNum", &PropsTips::PropsNum)
        .Action("CloseTipPanel", &PropsTips::CloseTipPanel);
}

}  // namespace hush
