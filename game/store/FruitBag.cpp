// The bag's pieces and its arrival.
#include "game/store/FruitBag.h"

#include "platform/engine/Tween.h"

void FruitBag::Enable(const FruitTemplate& fruitTemplate, FruitType type) {
    if (!fruitTemplate)
        return;
    for (const auto& position : positions) {
        if (!position)
            continue;
        engine::SceneObject& object = fruitTemplate(position->GetTransform());
        // A template may already have put a Fruit on its object, so one is added only when none is
        // found.
        Fruit* fruit = object.GetComponent<Fruit>();
        if (!fruit)
            fruit = &object.AddComponent<Fruit>();
        fruit->MyType = type;
    }
}

void FruitBag::ComeIn() {
    engine::Transform& t = GetTransform();
    const engine::Vector3 place = t.Position();
    // The place was read before this shift, so the slide starts 3 to the left and ends exactly
    // where the bag stood at the call.
    t.SetPosition(place - engine::Vector3{ComeInDistance, 0, 0});
    GetSceneObject().SetActive(true);
    engine::tween::MoveX(t, place.x, ComeInDuration);
}
