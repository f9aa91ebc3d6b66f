// The scale's places, weight and display.
#include "game/store/ScaleMachine.h"

#include "game/store/WeightText.h"
#include "platform/base/Log.h"
#include "platform/engine/Tween.h"

#include <cmath>

// Adds up the weight of the pieces on the scale and colours the screen by how the sum compares
// with the target. GetClosestSlot reserves a place and notes it in the piece, IncreaseAmount
// counts the weight, and DecreaseAmount takes back both. positionState runs parallel to positions,
// so it is sized again whenever the scale is reset.
void ScaleMachine::Awake() {
    positionState.assign(positions.size(), false);
    UpdateDisplay();
    if (screenMesh)
        screenMesh->material = yellowMat;
}

void ScaleMachine::SetConfig(const ScaleLevelConfig& scaleConfig) {
    config = scaleConfig;
    collectedWeight = 0;
    positionState.assign(positions.size(), false);
    UpdateDisplay();
    if (screenMesh)
        screenMesh->material = yellowMat;
}

engine::Vector3 ScaleMachine::GetClosestSlot(Fruit& fruit) {
    const engine::Vector3 at = fruit.GetTransform().Position();
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positionState[i] || !positions[i])
            continue;
        const float distance = engine::Vector3::Distance(positions[i]->GetTransform().Position(), at);
        // The first free place is taken whatever its distance, so the starting 0 in bestDistance
        // is never compared.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    fruit.IsPlacedOnScale = true;
    fruit.scalePlace = best;
    // With no free place, best stays -1: nothing is reserved, and DecreaseAmount later has no
    // place to release.
    if (best >= 0)
        positionState[static_cast<std::size_t>(best)] = true;
    return PlacePosition(best);
}

engine::Vector3 ScaleMachine::PlacePosition(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < positions.size() &&
        positions[static_cast<std::size_t>(index)])
        return positions[static_cast<std::size_t>(index)]->GetTransform().Position();
    return positions.empty() || !positions.front() ? GetTransform().Position()
                                                   : positions.front()->GetTransform().Position();
}

void ScaleMachine::IncreaseAmount(Fruit& fruit) {
    // As a child of the scale, the piece travels along when GoLeft slides it away.
    fruit.GetTransform().SetParent(&GetTransform(), true);
    // DecreaseAmount subtracts the same product, so the piece's size must not change in between. A
    // pieceWeight of 0.5 and a size of 2 count as 1.0.
    collectedWeight += config.pieceWeight * fruit.Size();
    UpdateDisplay();
    CheckForSuccess();
    // Raised after the check, so for the piece that completes the weighing, listeners hear
    // onComplete first.
    onItemPlaced();
}

void ScaleMachine::DecreaseAmount(Fruit& fruit) {
    collectedWeight -= config.pieceWeight * fruit.Size();
    // Its place is free again, so the next piece does not end up inside another.
    if (fruit.scalePlace >= 0 && static_cast<std::size_t>(fruit.scalePlace) < positionState.size())
        positionState[static_cast<std::size_t>(fruit.scalePlace)] = false;
    // Forgotten so that this piece cannot later free a place that another one has taken.
    fruit.scalePlace = -1;
    UpdateDisplay();
    CheckForSuccess();
}

void ScaleMachine::GoLeft() {
    engine::tween::MoveX(GetTransform(), GetTransform().Position().x - GoLeftDistance, GoLeftDuration);
}

bool ScaleMachine::IsComplete() const {
    // Float sums seldom hit the target exactly. For a target of 1.5, a sum of 1.46 matches and
    // 1.44 does not.
    return std::fabs(config.targetWeight - collectedWeight) < Tolerance;
}

void ScaleMachine::UpdateDisplay() {
    if (weightText)
        weightText->text = weight_text::Display(collectedWeight);
}

void ScaleMachine::CheckForSuccess() {
    if (IsComplete()) {
        engine::Log::Info("Scale Complete!");
        if (screenMesh)
            screenMesh->material = greenMat;
        onComplete();
        // Leaves here so that the colour choice below does not overwrite the green.
        return;
    }
    if (screenMesh)
        screenMesh->material = collectedWeight > config.targetWeight ? redMat : yellowMat;
}
