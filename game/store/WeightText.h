// How weights read on the speech bubble and on the scale's display, in the device's number format and unit:
// pounds on an English device, kilograms on every other.
#pragma once

#include "platform/services/DeviceInfo.h"

#include <string>

namespace weight_text {

// Whether the language writes decimals with a comma (2,5) rather than a point (2.5).
bool UsesDecimalComma(engine::SystemLanguage language);
// "lb" in English, "kg" otherwise.
const char* Unit(engine::SystemLanguage language);
// The bubble: the shortest text of the weight and the unit, no space ("1.5lb", "1,5kg").
std::string Bubble(float weight);
// The display: two decimals, a space and the unit ("1.50 lb", "1,50 kg").
std::string Display(float weight);

} // namespace weight_text
