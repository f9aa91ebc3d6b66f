// A localisation file: every line a key, a comma and a text. Its texts are filled with arguments the way
// the interface fills them.
#include "fuzz/FuzzSupport.h"
#include "game/services/Localiser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    Localiser::Table table{};
    Localiser::Parse(fuzz::Text(data, size), table);
    for (const std::string& text : table) {
        if (text.empty())
            continue;
        FormatText(text, {1, "two", engine::Decimal::Parse("3.456"), 4.5f});
    }
    return 0;
}
