// ShopTab: one tab of the cosmetics shop (banknotes, floors, drawers). The chosen tab shows a white icon on
// its enabled plate; the others a black icon on the disabled plate.
#pragma once

#include "game/ui/PlateLook.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Image;
} // namespace engine

class ShopTab : public engine::Component {
public:
    // [SECTION] Scene-wired
    engine::Event<> onClick;
    engine::Ref<engine::Image> icon;
    PlateLook enableSprite;
    PlateLook disableSprite;
    engine::Ref<engine::Button> _button;

    void SetChosen(bool chosen);
    bool IsChosen() const { return _chosen; }

private:
    bool _chosen = false;
};
