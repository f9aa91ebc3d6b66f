// CareerUpgradeButtonView: the main menu's "Promotion" button — the career title held and the price of the
// next rank, drawn grey while the balance does not cover it. It only reports taps; the purchase is the
// career processor's.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class CareerUpgradeButtonView : public engine::Component {
public:
    // Scene-wired: the button and its top part (enabled together), the labels, and the value label's
    // colours when the rank is affordable and when not.
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Button> ButtonTop;
    engine::Ref<engine::Label> Title;
    engine::Ref<engine::Label> Rank;
    engine::Ref<engine::Label> Value;
    engine::Color EnabledText = engine::Color::White();
    engine::Color DisabledText = engine::Color::FromHex("#D5D9E0");

    // Raised by HandleTapped.
    engine::Event<> OnTapped;

    // The title of `currentRank` and "<sprite=0> cost".
    void Render(int currentRank, int cost);
    // Both buttons interactable (or not) and the value drawn in the matching colour.
    void SetIsEnabled(bool enabled);
    bool IsEnabled() const { return _isEnabled; }
    // Bound to both buttons.
    void HandleTapped();

protected:
    void OnEnable() override;

private:
    bool _isEnabled = false;
};
