// Choosing the language at start-up.
#include "game/services/LocalisationInitializer.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/services/LanguageForcer.h"
#include "game/services/Localiser.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/Log.h"

// Settles the language at start-up and hands it to the text loader. Awake passes on the first
// answer ChooseLanguage reaches, so the order of its checks is the order of priority.
engine::SystemLanguage LocalisationInitializer::ChooseLanguage() {
    if (std::optional<engine::SystemLanguage> chosen = engine::DeviceInfo::LanguageOverride())
        return *chosen;
    if (!RemoteConfigAPI::IsLocalised())
        return engine::SystemLanguage::English;
    auto& store = engine::KeyValueStore::Instance();
    // The key is tested first, so that an absent setting falls through to the device's language
    // instead of being read as a number.
    if (store.HasKey(LanguageForcer::kForcedLanguageKey))
        return engine::LanguageFromNumber(store.GetInt(LanguageForcer::kForcedLanguageKey));
    return engine::DeviceInfo::LanguageId();
}

void LocalisationInitializer::Awake() {
    engine::SystemLanguage language = ChooseLanguage();
    Localiser::Init(language);
    engine::Log::Info("Texts shown in {}", engine::LanguageName(language));
}
