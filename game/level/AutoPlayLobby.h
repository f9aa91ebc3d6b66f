// The automated player's steps in the lobby, before the start tap, in the order it takes them: each step
// looks at the main menu and, while it has something to do there, names the screen point to tap. The start
// tap waits until no step has anything left.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/engine/Math.h"

#include <optional>

class FadeInOutBehaviour;
namespace engine {
class Component;
}

// The centre of an interface element when a tap there reaches it (nothing covers it); none otherwise.
std::optional<engine::Vector2> UiTapPoint(const engine::Component& element);

// What the lobby asks of the player next: nothing more (the start tap may come), a tap at a point, or a
// moment's wait (a popup still fading).
struct LobbyAction {
    enum class Kind { Done, Tap, Wait };
    Kind kind = Kind::Done;
    engine::Vector2 point{};
};

LobbyAction NextLobbyAction(const AutoPlayChoices& choices);
// A tap at the point, or a wait when there is none (the element is covered or not there yet).
LobbyAction TapAt(std::optional<engine::Vector2> point);
// A fading panel that is fully shown and answers taps.
bool IsFullyShown(FadeInOutBehaviour& panel);
