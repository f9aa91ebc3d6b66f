// CostSpriteHandler: switches the inline icons of an upgrade's cost label, so that its one "<sprite=0>" tag
// shows a video icon when the upgrade is offered for a video and a gem when it is paid with gems.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"

#include <vector>

namespace engine {
class Label;
}
class UpgradableObject;

class CostSpriteHandler : public engine::Component {
public:
    engine::Ref<engine::Label> costLabel;
    engine::Ref<UpgradableObject> upgradableObject;
    // The label's inline sprites for each case (entry N for <sprite=N>).
    std::vector<engine::Sprite> gemSprite;
    std::vector<engine::Sprite> adSprite;

protected:
    void Start() override;

private:
    void Use(const std::vector<engine::Sprite>& sprites);
};
