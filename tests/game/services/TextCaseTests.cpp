// Upper-casing the shipped languages' texts, letter by letter, leaving everything else as it is.
#include "game/services/TextCase.h"

#include <gtest/gtest.h>

TEST(TextCaseTest, EveryShippedLanguageShoutsItsComingSoon) {
    const std::pair<const char*, const char*> cases[] = {
        {"Coming soon", "COMING SOON"},
        {"Bientôt disponible", "BIENTÔT DISPONIBLE"},
        {"Demnächst", "DEMNÄCHST"},
        {"Już wkrótce", "JUŻ WKRÓTCE"},
        {"Próximamente", "PRÓXIMAMENTE"},
        {"Çok yakında", "ÇOK YAKINDA"},
        {"Скоро", "СКОРО"},
        {"ёжик", "ЁЖИК"},
        {"łódź ćma", "ŁÓDŹ ĆMA"},
        {"ÿ ß 9 € !", "Ÿ ß 9 € !"},
        {"", ""},
    };
    for (const auto& [text, upper] : cases)
        EXPECT_EQ(ToUpperText(text), upper) << text;
}
