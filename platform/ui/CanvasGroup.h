// CanvasGroup: fades and switches off a whole branch of the interface at once.
//
// The alphas of every group above an element multiply its colour. An element under a group that is not
// interactable still catches touches but its buttons ignore them; under a group that does not block
// raycasts it is transparent to touches, which then reach whatever lies below (other interface elements or
// the 3D view). A group with ignoreParentGroups starts afresh: groups above it no longer count.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
