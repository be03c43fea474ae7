#include "publisher/PublisherBehaviours.h"

#include "publisher/Constant.h"
#include "publisher/RewardNode.h"

namespace hush {

void RegisterPublisherBehaviours() {
    Constant::Register();
    RewardNode::Register();
}

}  // namespace hush
