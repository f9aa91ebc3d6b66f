// The newspaper pictures of a thief level's end, painted in code: the thief behind bars, the police car
// arriving with its lights on, the thief running off with a bag of money.
#pragma once

#include "platform/ui/Sprite.h"

namespace theft_news {

engine::Sprite CaughtPicture();
engine::Sprite StalledPicture();
engine::Sprite RobbedPicture();

} // namespace theft_news
