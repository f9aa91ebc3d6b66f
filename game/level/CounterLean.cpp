// Leaning the character at the counter toward the drawer view.
#include "game/level/CounterLean.h"

#include "game/store/CharacterAnimation.h"
#include "game/store/Customer.h"
#include "platform/engine/World.h"

// Recomputes every character's lean each frame, so one that walks off or changes clip returns to 0
// without any event.
void CounterLean::Update() {
    const bool drawerView = cameraController && cameraController->IsGameView();
    for (CharacterAnimation* rig : engine::World::Get().ObjectsOfType<CharacterAnimation>()) {
        const engine::Vector3 at = rig->GetTransform().Position() - Customer::CounterPosition;
        // Squared distances, height ignored: 0.1 off in both x and z gives 0.02, within 0.0225.
        const bool leans = drawerView && rig->CurrentClip() == CharacterAnimation::Clip::Idle &&
                           at.x * at.x + at.z * at.z <= AtCounterDistance * AtCounterDistance;
        rig->counterLean = leans ? 1.0f : 0.0f;
    }
}
