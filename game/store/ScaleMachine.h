// The weighing scale: pieces of produce dropped on it take the free place nearest to them, and its display
// shows the weight collected: yellow below the customer's target, red above it, green when it matches
// (within 0.05), and each weighing that matches reports it.
#pragma once

#include "game/config/LevelConfig.h"
#include "game/store/Fruit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <vector>

class ScaleMachine : public engine::Component {
public:
    static constexpr float Tolerance = 0.05f;
    static constexpr float GoLeftDistance = 3.0f;
    static constexpr float GoLeftDuration = 1.0f;

    // Scene-wired.
    std::vector<engine::Ref<engine::SceneObject>> positions;
    engine::Ref<engine::TextMesh> weightText;
    engine::Ref<engine::MeshRenderer> screenMesh;
    engine::Material greenMat;
    engine::Material redMat;
    engine::Material yellowMat;

    engine::Event<> onComplete;
    engine::Event<> onItemPlaced;

    // One per place: taken.
    std::vector<bool> positionState;
    ScaleLevelConfig config;
    float collectedWeight = 0;

    // The level's scale values; the display starts at zero.
    void SetConfig(const ScaleLevelConfig& scaleConfig);
    // Takes the free place nearest to the piece (the earlier one on a tie) for it and returns its position;
    // with none free, the first place's.
    engine::Vector3 GetClosestSlot(Fruit& fruit);
    // The piece lies on the scale: its weight counts.
    void IncreaseAmount(Fruit& fruit);
    // The piece left the scale: its weight no longer counts and its place is free again.
    void DecreaseAmount(Fruit& fruit);
    void GoLeft();
    // Where place `index` is (the first place's for an index out of range).
    engine::Vector3 PlacePosition(int index) const;

    bool IsComplete() const;

protected:
    void Awake() override;

private:
    void UpdateDisplay();
    void CheckForSuccess();
};
