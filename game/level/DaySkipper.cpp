// The developer day skipper.
#include "game/level/DaySkipper.h"

#include "platform/base/KeyValueStore.h"
#include "platform/base/Saturating.h"

#include <algorithm>
#include <fmt/format.h>

namespace {
// Keeps the button's label in step with the saved day, which is read afresh for both label and
// skip. A missing day, or one below 1, counts as 1, so the label then offers day 2.
int SavedDay() {
    return std::max(engine::KeyValueStore::Instance().GetInt("dayv3", 1), 1);
}
} // namespace

std::string DaySkipper::LabelText() const {
    return fmt::format("Skip to day {}", engine::SaturatingAdd(SavedDay(), 1));
}

void DaySkipper::Start() {
    onLabelChanged.Invoke(LabelText());
}

void DaySkipper::HandleSkipDayTapped() {
    auto& store = engine::KeyValueStore::Instance();
    store.SetInt("dayv3", engine::SaturatingAdd(SavedDay(), 1));
    store.SetInt("levelv3", 1);
    onLabelChanged.Invoke(LabelText());
}
