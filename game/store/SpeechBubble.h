// The bubble over the customer: what a scale customer wants weighed (a fruit icon and a weight) or what a
// thief demands (an amount). It stands in the 3D scene; its parts are laid out in bubble units (one unit is
// one reference-canvas pixel of the bubble's design), so "20 units up" means the same as on the canvas.
#pragma once

#include "game/config/FruitType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <optional>
#include <string>
#include <vector>

class SpeechBubble : public engine::Component {
public:
    // How far a bubble shown downside moves its background up, in bubble units.
    static constexpr float DownsideOffset = 20.0f;

    // Scene-wired.
    engine::Ref<engine::TextMesh> text;
    engine::Ref<engine::TextMesh> moneyText;
    engine::Ref<engine::SceneObject> imageRect;
    engine::Ref<engine::MeshRenderer> iconImage;
    // Indexed by FruitType.
    std::vector<engine::Material> iconSprites;
    engine::Ref<engine::SceneObject> fruitNode;
    engine::Ref<engine::SceneObject> theftNode;
    // The background's local position, remembered when the bubble is made.
    engine::Vector3 initialBgPos{};
    // Where a money bubble shown downside stands and how it leans (local position, rotation about X), when
    // set: below the thief, where the counter view shows it. Shown upside it is back above the customer.
    std::optional<engine::Vector3> moneyDownsidePosition;
    float moneyDownsidePitch = 62.8f;

    void Show(FruitType fruitType, float weight, bool downside);
    void Show(double money, bool downside);
    void Hide();

    // "2.5lb" in English, "2,5kg" in German: the device's number format and unit.
    static std::string WeightText(float weight);
    // "12" for whole amounts, else "12.50".
    static std::string MoneyText(double money);

protected:
    void Awake() override;

private:
    void Arrange(bool downside);

    engine::Vector3 _upsidePosition{};
    engine::Vector3 _upsideEuler{};
};
