// The cosmetics shop's card, the popup announcing a won cosmetic, and the glint on the main menu's Skin
// button, in the level interface's bright rounded look. Built after the main menu, so they draw above it.
#pragma once

#include "platform/engine/Transform.h"

struct LevelSceneObjects;
class UIController;

void BuildCosmeticShopUi(engine::Transform& canvas, UIController& ui, LevelSceneObjects& objects);
