// TipboxBonusLabel: one slot of the tip-box bonus panel: a store level's number and the tip bonus it
// brings (or "New store" / "Coming soon" on the last slot), blue text on its active plate for the levels
// reached, white on the passive plate for the levels still to come.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class Label;
} // namespace engine

class TipboxBonusLabel : public engine::Component {
public:
    static constexpr engine::Color ActiveTextColor{0.29f, 0.56f, 0.88f, 1};
    static constexpr float PopScale = 1.2f;
    static constexpr float PopUp = 0.15f, PopDown = 0.25f;

    // Scene-wired; bonusText may be absent.
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Label> bonusText;
    engine::Ref<engine::Image> indexBg;
    engine::Sprite activeSprite;
    engine::Sprite passiveSprite;
    // The plate's tint with each sprite.
    engine::Color activeColor = engine::Color::White();
    engine::Color passiveColor = engine::Color::White();

    void SetLevel(int level);
    // "+N% tips", followed by one blank.
    void SetBonus(int percentage);
    void SetNewStore();
    void SetComingSoon();
    void SetActive();
    void SetPassive();
    // Pops: to 1.2 in 0.15 s, back to 1 in 0.25 s.
    void Animate();

    bool IsActiveSlot() const { return _active; }

private:
    bool _active = false;
};
