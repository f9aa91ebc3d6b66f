// CrashReporterInitialiser: the crash reporter's start-up.
#include "game/services/CrashReporterInitialiser.h"

#include "platform/base/DataDirectory.h"
#include "platform/services/CrashReporter.h"

// Gives the crash reporter its data directory first, then enables it and turns on the handling of
// unhandled exceptions.
void CrashReporterInitialiser::Awake() {
    engine::CrashReporter::Initialize(engine::DataDirectory::Path());
    engine::CrashReporter::SetEnabled(true);
    engine::CrashReporter::HandleUnhandledExceptions(true, true);
}
