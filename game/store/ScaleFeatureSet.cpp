// Setting up and clearing the scale station.
#include "game/store/ScaleFeatureSet.h"

// Runs the basket, the scale and the bag as one station. Enable switches the object on, gives
// basket and bag the same fruit template, configures the scale and passes its two events on as the
// station's own; GoBack later sends the three parts on their ways. A part that is not wired is
// skipped.
void ScaleFeatureSet::Enable(const ScaleLevelConfig& scaleConfig) {
    GetSceneObject().SetActive(true);
    const auto index = static_cast<std::size_t>(scaleConfig.fruitType);
    // A fruit type beyond the list gets a default template instead of a read past the end.
    const FruitTemplate fruitTemplate =
        index < fruitTemplates.size() ? fruitTemplates[index] : FruitTemplate{};
    if (fruitBasket)
        fruitBasket->Enable(fruitTemplate, scaleConfig.fruitType);
    if (fruitBag)
        fruitBag->Enable(fruitTemplate, scaleConfig.fruitType);
    if (ScaleMachine* scale = scaleMachine.Get()) {
        scale->SetConfig(scaleConfig);
        scale->onComplete.AddListener(*this, [this] { onComplete(); });
        scale->onItemPlaced.AddListener(*this, [this] { onItemPlaced(); });
    }
}

void ScaleFeatureSet::GoBack() {
    if (fruitBasket)
        fruitBasket->GoBack();
    if (scaleMachine)
        scaleMachine->GoLeft();
    if (fruitBag)
        fruitBag->ComeIn();
}

engine::Vector3 ScaleFeatureSet::GetScalePosition() const {
    return scaleMachine ? scaleMachine->GetTransform().Position() : GetTransform().Position();
}

engine::Vector3 ScaleFeatureSet::GetBasketPosition() const {
    return fruitBasket ? fruitBasket->GetTransform().Position() : GetTransform().Position();
}
