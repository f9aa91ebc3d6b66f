// Showing and arranging the speech bubble.
#include "game/store/SpeechBubble.h"

#include "game/store/WeightText.h"

#include <cmath>
#include <fmt/format.h>

// Fills the bubble with a fruit and its weight or with an amount of money, then turns its
// background over when asked. Awake records the resting places first, because the Show methods
// position things from those records and not from where they currently are.
void SpeechBubble::Awake() {
    if (imageRect)
        initialBgPos = imageRect->GetTransform().LocalPosition();
    _upsidePosition = GetTransform().LocalPosition();
    _upsideEuler = GetTransform().LocalEulerAngles();
}

std::string SpeechBubble::WeightText(float weight) {
    return weight_text::Bubble(weight);
}

std::string SpeechBubble::MoneyText(double money) {
    // Cents appear as soon as there is any fraction, so 12.999 reads "13.00" and not "13".
    return money == std::floor(money) ? fmt::format("{:.0f}", money) : fmt::format("{:.2f}", money);
}

void SpeechBubble::Show(FruitType fruitType, float weight, bool downside) {
    const auto index = static_cast<std::size_t>(fruitType);
    // A fruit type without a sprite leaves the previous icon in place.
    if (iconImage && index < iconSprites.size())
        iconImage->material = iconSprites[index];
    GetSceneObject().SetActive(true);
    if (text)
        text->text = WeightText(weight);
    Arrange(downside);
}

void SpeechBubble::Show(double money, bool downside) {
    if (fruitNode)
        fruitNode->SetActive(false);
    if (theftNode)
        theftNode->SetActive(true);
    GetSceneObject().SetActive(true);
    if (moneyText)
        moneyText->text = MoneyText(money);
    if (moneyDownsidePosition) {
        GetTransform().SetLocalPosition(downside ? *moneyDownsidePosition : _upsidePosition);
        GetTransform().SetLocalEulerAngles(downside ? engine::Vector3{moneyDownsidePitch, 0, 0}
                                                    : _upsideEuler);
    }
    Arrange(downside);
}

void SpeechBubble::Hide() {
    GetSceneObject().SetActive(false);
}

void SpeechBubble::Arrange(bool downside) {
    // Only ever flips: a bubble once shown downside stays so for the rest of the level.
    if (!downside || !imageRect)
        return;
    engine::Transform& background = imageRect->GetTransform();
    background.SetLocalScale({1, -1, 1});
    // Measured from the remembered position, so repeated calls do not climb: a background resting
    // at y 5 lands on 25 each time.
    background.SetLocalPosition(initialBgPos + engine::Vector3{0, DownsideOffset, 0});
}
