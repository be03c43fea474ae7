/*
 * Registers the publisher's behaviours by calling their Register functions. Constant and
 * RewardNode register on each call, while the others sit in the initializer of a static and
 * register on the first call only.
 */
#include "publisher/PublisherBehaviours.h"

#include "publisher/ButtonMgr.h"
#include "publisher/ButtonScaleEff.h"
#include "publisher/Constant.h"
#include "publisher/GameReward.h"
#include "publisher/Health.h"
#include "publisher/IcoPresent.h"
#include "publisher/LocalizationImage.h"
#include "publisher/LocalizationText.h"
#include "publisher/PropsTips.h"
#include "publisher/PublisherButtonStack.h"
#include "publisher/RewardCanvas.h"
#include "publisher/RewardController.h"
#include "publisher/RewardNode.h"
#include "publisher/RewardPanel.h"
#include "publisher/UI_policy.h"
#include "publisher/max.h"

namespace hush {

void RegisterPublisherBehaviours() {
    // Repeated calls reach these two every time, so their Register functions have to tolerate
    // running again.
    Constant::Register();
    RewardNode::Register();
    // The language runs this initializer once and makes concurrent first callers wait for it, so a
    // Register call added inside runs once per process.
    static const bool done = [] {
        Health::Register();
        ButtonMgr::Register();
        UI_policy::Register();
        LocalizationText::Register();
        LocalizationImage::Register();
        GameReward::Register();
        PropsTips::Register();
        RewardController::Register();
        RewardCanvas::Register();
        RewardPanel::Register();
        IcoPresent::Register();
        ButtonScaleEff::Register();
        max::Register();
        PublisherButtonStack::Register();
        return true;
    }();
    (void)done;
}

}  // namespace hush
