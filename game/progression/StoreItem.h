// StoreItem: one cell of the cosmetics shop's grid — a money skin, a background or a drawer. Locked, it
// shows a grey plate with a question mark; owned, its picture on a light plate; in use, a gold frame. A tap
// reaches onClick only while the item is owned. The roulette lights locked items on and off. The scene builds
// an item locked (grey plate, question mark, no picture).
#pragma once

#include "game/progression/ShopItemType.h"
#include "game/ui/PlateLook.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Sprite.h"

#include <functional>

namespace engine {
class Button;
class Image;
} // namespace engine

class StoreItem : public engine::Component {
public:
    // [SECTION] Scene-wired
    engine::Event<StoreItem&> onClick;
    PlateLook enabledSprite;
    PlateLook disabledSprite;
    PlateLook selectedSprite;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::SceneObject> questionMark;
    // The plate the looks go on is the button's image.
    engine::Ref<engine::Button> button;

    int _id = 0;
    ShopItemType Type = ShopItemType::MoneyItem;
    bool IsUnlocked = false;

    // The picture, asked for when the item is first shown owned (pictures are painted when first needed).
    void SetIcon(std::function<engine::Sprite()> picture) { _picture = std::move(picture); }
    // Owned: picture shown, question mark hidden, the enabled plate.
    void SetUnlocked();
    // The gold frame of the item in use.
    void SetSelected();
    bool IsSelected() const { return _selected; }
    // The roulette's light: the enabled plate on, the disabled plate off.
    void SetHighlight(bool on);
    // Back to the enabled plate; locked items keep their look.
    void Deselect();
    // Bound to the button.
    void HandleClick();

private:
    void Apply(const PlateLook& look);

    std::function<engine::Sprite()> _picture;
    bool _selected = false;
};
