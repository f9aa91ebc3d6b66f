// The chest key counter and the chest room of the level interface.
#pragma once

class UIController;

namespace engine {
class Transform;
}

// Builds the chest room (above what was built before it) and the key counter over it at the right edge,
// and wires both into the UIController.
void BuildChestUi(engine::Transform& canvas, UIController& ui);
