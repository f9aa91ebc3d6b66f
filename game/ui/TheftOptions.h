// TheftOptions: the choice after the alarm was missed: hand the demanded money over, or watch a rewarded
// video that stalls the thief until the police arrive. Pay answers once; stall asks for a video only when
// one can be had, and only a watched video answers. After a failed video the stall button stays off and
// pay still works.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <functional>

class TheftOptions : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float FadeDuration = 0.25f;

    // Scene-wired.
    engine::Ref<engine::Button> stallButton;
    engine::Ref<engine::Button> payButton;
    engine::Ref<engine::Label> payText;
    engine::Ref<engine::Label> stallText;

    // Stores the callbacks, makes both buttons answer and shows the panel.
    void Show(Callback onStall, Callback onPay);
    void Hide();
    bool IsShown() const;
    void OnClickedStall();
    void OnClickedPay();

protected:
    void Awake() override;

private:
    Callback _onStall;
    Callback _onPay;
    bool _answered = false;
};
