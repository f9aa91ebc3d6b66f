// Weight texts in the device's format.
#include "game/store/WeightText.h"

#include <fmt/format.h>

namespace weight_text {

// Writes a weight with the decimal mark and unit of the device's language. Bubble and Display ask
// for the language on each call, format the number with a point, let InDeviceFormat swap the mark
// and append the unit. The number itself is not converted between pounds and kilograms. A language
// not listed here gets the comma.
bool UsesDecimalComma(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
    case SystemLanguage::English:
    case SystemLanguage::Thai:
    case SystemLanguage::Arabic:
    case SystemLanguage::Hebrew:
    case SystemLanguage::Hindi:
    case SystemLanguage::Japanese:
    case SystemLanguage::Korean:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
    case SystemLanguage::Unknown:
        return false;
    default:
        return true;
    }
}

const char* Unit(engine::SystemLanguage language) {
    return language == engine::SystemLanguage::English ? "lb" : "kg";
}

namespace {
// Replacing the point is enough, because the formats used here write no thousands separators:
// "1250.00" becomes "1250,00".
std::string InDeviceFormat(std::string number, engine::SystemLanguage language) {
    if (UsesDecimalComma(language))
        for (char& c : number)
            if (c == '.')
                c = ',';
    return number;
}
} // namespace

std::string Bubble(float weight) {
    const engine::SystemLanguage language = engine::DeviceInfo::LanguageId();
    // The shortest text that reads back as the same float, as the device's default format writes it.
    return InDeviceFormat(fmt::format("{}", weight), language) + Unit(language);
}

std::string Display(float weight) {
    const engine::SystemLanguage language = engine::DeviceInfo::LanguageId();
    // Rounds to two decimals, so 2.456 shows as "2.46 lb" in English.
    return InDeviceFormat(fmt::format("{:.2f}", weight), language) + " " + Unit(language);
}

} // namespace weight_text
