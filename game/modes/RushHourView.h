// RushHourView: the card every rush-hour view is built on (the offer, the lost and the won card): the
// challenge's title, a header with its icon, the reward with its amount, and the main button's label.
// It fades in and out like every popup; each view writes its texts whenever it is enabled, the shared ones
// first.
#pragma once

#include "game/ui/FadeInOutBehaviour.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
class Label;
} // namespace engine

class RushHourView : public FadeInOutBehaviour {
public:
    // Scene-wired.
    engine::Ref<engine::Label> PanelTitle;
    engine::Ref<engine::Label> PopupTitle;
    engine::Ref<engine::Image> HeaderIcon;
    engine::Ref<engine::Label> HeaderLabel;
    engine::Ref<engine::Label> RewardLabel;
    engine::Ref<engine::Label> RewardAmount;
    engine::Ref<engine::Label> AcceptLabel;

    // The reward as a plain whole number ("45").
    void SetReward(int reward);

protected:
    void OnEnable() override;
    // The texts shared by the three views (the offer's); the views override some of them after these.
    virtual void SetTexts();
};
