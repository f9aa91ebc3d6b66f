// UpgradeStoreButton: the look of the main menu's store upgrade button. It shows the cost bright when the
// player can pay it, greyed when not, the video icon instead when a video pays for it, or the grey
// "coming soon" design once there is nothing more to buy. Taps reach OnTapped only while `isEnabled`.
#pragma once

#include "platform/base/Decimal.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

class UpgradeStoreButton : public engine::Component {
public:
    static constexpr float FadeDuration = 0.25f;

    // [SECTION] Scene-wired
    engine::Ref<engine::Label> Title;
    // The cost when affordable, and when not.
    engine::Ref<engine::Label> ActiveCostLabel;
    engine::Ref<engine::Label> PassiveCostLabel;
    // The button's plate, and its look for no further upgrades.
    engine::Ref<engine::Image> plate;
    engine::Sprite disabledSprite;
    engine::Color disabledColor = engine::Color::FromHex("#B8BCC6");
    // The video icon, shown instead of a cost when a video pays.
    engine::Ref<engine::SceneObject> rewardedVideo;
    engine::Ref<engine::Button> button;

    // Raised by HandleTapped while enabled.
    engine::Event<> OnTapped;
    bool isEnabled = false;

    // Draws the offer of the next upgrade and fades the button in.
    void Render(const engine::Decimal& cost, bool hasEnoughMoney, bool offerRewarded);
    // "COMING SOON" on the grey design.
    void SetDisabledDesign();
    // Bound to the button.
    void HandleTapped();
    void SetEnable(bool state) { isEnabled = state; }

private:
    void FadeIn();
};
