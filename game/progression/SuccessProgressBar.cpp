// The next category's progress on the level-complete panel.
#include "game/progression/SuccessProgressBar.h"

#include "game/config/ItemCategory.h"
#include "game/ui/CategoryPictures.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace {

// Rounds to the nearest whole number rather than cutting off, so 66.7 reads 67%.
std::string Percent(float value) {
    return fmt::format("{}%", static_cast<int>(std::lround(value)));
}

} // namespace

// Takes the sale just made as one step of the category's range. With a range of 10 to 20 and 15
// sales the width is 10, the bar starts at (15 - 10 - 1) / 10 = 0.4 and fills to 0.5.
void SuccessProgressBar::SetData(int totalSaleCount, const CategoryConfig& nextCategory) {
    const std::optional<ItemCategory> category = ParseItemCategory(nextCategory.name);
    // A name that doesn't parse leaves both pictures as they were; the fractions are still worked
    // out.
    if (category) {
        if (fillImage)
            fillImage->sprite = CategoryPictures::Picture(*category);
        if (backgroundImage)
            backgroundImage->sprite = CategoryPictures::Silhouette(*category);
    }

    const int width = nextCategory.rangeEnd - nextCategory.rangeStart;
    // Avoids dividing by zero.
    if (width == 0) {
        _start = _target = 1;
    } else {
        const float w = static_cast<float>(width);
        // At a count equal to rangeStart the previous sale would come out at -1, so the start is
        // held at 0.
        _start = static_cast<float>(std::max(0, totalSaleCount - nextCategory.rangeStart - 1)) / w;
        _target = static_cast<float>(totalSaleCount - nextCategory.rangeStart) / w;
    }

    if (fillImage) {
        // A fill left from an earlier call would go on writing fillAmount over the new start.
        engine::tween::Kill(*fillImage);
        fillImage->fillAmount = _start;
        engine::tween::FillAmount(*fillImage, _target, FillDuration).SetDelay(FillDelay);
    }
    if (percentText)
        percentText->text = fmt::format("{}%", static_cast<int>(std::ceil(_start * 100.0f)));
    // Two counts running at once would write different numbers into the same label.
    StopRoutine(_count);
    if (IsActiveAndEnabled())
        _count = StartRoutine(CountUp(_start, _target));
}

engine::Routine SuccessProgressBar::CountUp(float start, float target) {
    float value = start * 100.0f;
    // Only the number is raised to 100: at 0.99 the picture still fills to 0.99.
    const float end = target > 0.98f ? 100.0f : target * 100.0f;
    co_await engine::WaitForSeconds{FillDelay};
    while (value <= end) {
        if (percentText)
            percentText->text = Percent(value);
        value += 1;
        co_await engine::WaitForSeconds{CountStep};
    }
    // Whole steps can stop short of a fractional end: from 33.3 to 66.7 the last step is 66.3,
    // shown as 66, and this line makes it 67.
    if (percentText)
        percentText->text = Percent(end);
}
