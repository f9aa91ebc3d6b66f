// The developer day skipper.
#include "game/level/DaySkipper.h"

#include "platform/base/KeyValueStore.h"

#include <fmt/format.h>

namespace {
int SavedDay() {
    return engine::KeyValueStore::Instance().GetInt("dayv3", 1);
}
} // namespace

std::string DaySkipper::LabelText() const {
    return fmt::format("Skip to day {}", SavedDay() + 1);
}

void DaySkipper::Start() {
    onLabelChanged.Invoke(LabelText());
}

void DaySkipper::HandleSkipDayTapped() {
    auto& store = engine::KeyValueStore::Instance();
    store.SetInt("dayv3", SavedDay() + 1);
    store.SetInt("levelv3", 1);
    onLabelChanged.Invoke(LabelText());
}
