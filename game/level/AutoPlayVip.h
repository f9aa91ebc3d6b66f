// The automated player's answer to a VIP customer's offer: "vip=accept" serves the customer (turning them
// away when no video can be had), "vip=reject" turns them away.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/engine/Math.h"

#include <optional>

class UIController;

// The screen point of the button the choices call for, once the offer's buttons answer; none before.
std::optional<engine::Vector2> AutoPlayVIPOfferTap(UIController& ui, const AutoPlayChoices& choices);
