// CrashReporterInitialiser: starts the crash reporter when it is created, writing reports to the data
// directory and reporting unhandled exceptions with their messages.
#pragma once

#include "platform/engine/Component.h"

class CrashReporterInitialiser : public engine::Component {
protected:
    void Awake() override;
};
