// One aspect's panel.
#include "game/town/UpgradePanel.h"

#include "game/town/UpgradableObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// Copies each drawing of its upgradable object into whichever labels, button and plate are set. It
// listens from its start on and keeps nothing between drawings.
void UpgradePanel::Start() {
    if (upgradableObject)
        upgradableObject->OnUpgradeRender.AddListener(
            *this, [this](TownUpgradeType type, const std::string& cost, const std::string& level) {
                Render(type, cost, level);
            });
}

void UpgradePanel::Render(TownUpgradeType type, const std::string& cost, const std::string& level) {
    if (itemNameUI)
        itemNameUI->text = std::string(TownUpgradeTypeName(type));
    if (upgradeCostUI)
        upgradeCostUI->text = cost;
    if (levelUI)
        levelUI->text = "LVL " + level;
    // The highest level is recognised by the cost text alone, so CostText must return exactly
    // MaxText there. Any other text makes the button usable again and restores its colour.
    const bool atTop = cost == UpgradableObject::MaxText;
    if (upgradeButton)
        upgradeButton->interactable = !atTop;
    if (buttonPlate)
        buttonPlate->color = atTop ? maxColor : buttonColor;
}
