// The cost label's icons.
#include "game/town/CostSpriteHandler.h"

#include "game/town/UpgradableObject.h"
#include "platform/ui/Label.h"

// Each of the upgrade's two sprite events swaps the label's whole sprite list and leaves its text
// alone; until the first event the label keeps the icons it has.
void CostSpriteHandler::Start() {
    if (!upgradableObject)
        return;
    upgradableObject->OnAdSpriteNeeded.AddListener(*this, [this] { Use(adSprite); });
    upgradableObject->OnGemSpriteNeeded.AddListener(*this, [this] { Use(gemSprite); });
}

void CostSpriteHandler::Use(const std::vector<engine::Sprite>& sprites) {
    if (costLabel)
        costLabel->sprites = sprites;
}
