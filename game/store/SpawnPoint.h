// A place in the store where an idle shopper may stand, with the range of directions it may face.
#pragma once

#include "platform/engine/Component.h"

class SpawnPoint : public engine::Component {
public:
    // Yaw in whole degrees: from MinAngle up to but excluding MaxAngle.
    int MinAngle = 0;
    int MaxAngle = 360;
};
