// DefaultCosmeticsSetter: on the very first start, gives the player a money skin, a background and a drawer
// to use ("default_money" and "default_background" from the remote configuration, ids outside 0–5 meaning
// 0; drawer 0), each owned and selected. Once any selection is saved it never changes anything again.
// Runs once, when its scene object is created, before the cosmetics helper puts the looks on.
#pragma once

#include "platform/engine/Component.h"

class DefaultCosmeticsSetter : public engine::Component {
public:
    // The check and the defaults; safe to call again (it then does nothing).
    static void Apply();

protected:
    void Awake() override;
};
