// The plot price label.
#include "game/town/BuildCostGrabber.h"

#include "game/town/ConfigAPI.h"
#include "platform/ui/Label.h"

#include <string>

// Writes the configured plot price into the label once; with either reference missing, the label
// stays untouched.
void BuildCostGrabber::Start() {
    if (priceLabel && configAPI)
        priceLabel->text = PricePrefix + std::to_string(configAPI->GetPlotPrice());
}
