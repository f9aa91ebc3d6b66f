// Progress bars.
#include "game/ui/SimpleProgressBar.h"

#include "platform/engine/Math.h"
#include "platform/ui/Image.h"

void SimpleProgressBar::SetPercent(int percent) {
    // Divided as a float: an integer division would show every percentage below 100 as an empty bar.
    SetPercent(static_cast<float>(percent) / 100.0f);
}

void SimpleProgressBar::SetPercent(float fraction) {
    if (FillBar)
        FillBar->fillAmount = engine::mathf::Clamp01(fraction);
}
