// UpgradePanel: one aspect's panel: its name, "LVL " and the level, and the cost on its upgrade button,
// which turns grey and inert at the highest level.
#pragma once

#include "game/town/TownUpgradeType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

#include <string>

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine
class UpgradableObject;

class UpgradePanel : public engine::Component {
public:
    engine::Ref<engine::Label> itemNameUI;
    engine::Ref<engine::Label> upgradeCostUI;
    engine::Ref<engine::Label> levelUI;
    engine::Ref<UpgradableObject> upgradableObject;
    // The upgrade button and its plate; the plate takes `maxColor` at the highest level, else `buttonColor`.
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Image> buttonPlate;
    engine::Color buttonColor = engine::Color::White();
    engine::Color maxColor = engine::Color::White();

protected:
    void Start() override;

private:
    void Render(TownUpgradeType type, const std::string& cost, const std::string& level);
};
