// SimpleProgressBar: a bar whose fill image shows a share from 0 to 1.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
}

class SimpleProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> FillBar;

    // A whole percentage, 0–100 (50 fills half the bar).
    void SetPercent(int percent);
    // A share, 0–1; values outside are clamped.
    void SetPercent(float fraction);
};
