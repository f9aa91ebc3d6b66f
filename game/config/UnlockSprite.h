// The pictures of one product category for the unlock panel and the progress bar (names of UI images).
#pragma once

#include <string>

struct UnlockSprite {
    std::string sprite;
    std::string progressSprite;
};
