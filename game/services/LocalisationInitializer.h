// LocalisationInitializer: chooses the game's language and loads its texts as soon as it is created.
#pragma once

#include "platform/engine/Component.h"
#include "platform/services/DeviceInfo.h"

class LocalisationInitializer : public engine::Component {
public:
    // A language chosen on the command line wins. Otherwise English unless the remote switch "localised"
    // is on; with it on, the language forced by the debug tool ("FORCE_LANGUAGE"), else the device's.
    static engine::SystemLanguage ChooseLanguage();

protected:
    void Awake() override;
};
