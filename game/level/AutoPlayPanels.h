// The automated player on the screens between two sales: the adverts, the rate-us prompt and the
// level-end panels. It looks at what is on the screen and picks the button a player would tap, by the
// session's choices: claim=plain|video, tips=video|lose, video=watch|skip, rate=close|rate. A choice that
// cannot be had (no video to watch, a video that failed) falls back to the other button.
//
// Only a button that is shown, interactable, fully faded in and on top at its centre is tapped; nothing is
// tapped while a delay, a video or a closing pause runs (the player waits them out).
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

#include <optional>
#include <string_view>

class UIController;
namespace engine {
class Button;
}

struct PanelTap {
    engine::Vector2 point;
    // What the tap is for ("claim", "video", "lose it", "next", "close advert"…), for logs and tests.
    std::string_view what;
};

// The centre of a button a finger can tap now (shown, interactable, on top there), or none.
std::optional<engine::Vector2> TappableButtonPoint(const engine::Ref<engine::Button>& button);

// The tap to make now on the level-end screens, or none.
std::optional<PanelTap> FindLevelEndTap(UIController& ui, const AutoPlayChoices& choices);
