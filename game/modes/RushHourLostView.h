// RushHourLostView: the card that opens when a rush hour's countdown runs out: extra seconds for a
// rewarded video, or giving up. It passes the answer on (true: extra time asked for).
#pragma once

#include "game/modes/RushHourView.h"
#include "platform/ui/Button.h"

#include <functional>

class RushHourLostView : public RushHourView {
public:
    // Scene-wired.
    engine::Ref<engine::Label> RejectLabel;
    engine::Ref<engine::Button> AcceptButton;
    engine::Ref<engine::Button> RejectButton;

    void Listen(std::function<void(bool)> onResponse) { _onResponse = std::move(onResponse); }
    void HandleAcceptTapped();
    void HandleRejectTapped();

protected:
    void SetTexts() override;

private:
    void Respond(bool retry);

    std::function<void(bool)> _onResponse;
};
