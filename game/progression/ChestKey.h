// ChestKey: one key icon of the chest key counter (and of the chest room): gold while the key is held,
// grey while it is not.
//
// The image's sprite and colour when the key first wakes are its enabled look; Disable swaps in
// disabledSprite (the same picture when empty) and disabledColor.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
}

class ChestKey : public engine::Component {
public:
    // Scene-wired.
    engine::Ref<engine::Image> image;
    engine::Sprite disabledSprite;
    engine::Color disabledColor{0.8f, 0.8f, 0.8f, 1};

    void Enable();
    void Disable();
    bool IsEnabled() const { return _enabled; }

protected:
    void Awake() override;

private:
    // Remembers the enabled look once, before the first change (Enable may come before Awake).
    void Remember();

    bool _remembered = false;
    bool _enabled = true;
    engine::Sprite _enabledSprite;
    engine::Color _enabledColor;
};
