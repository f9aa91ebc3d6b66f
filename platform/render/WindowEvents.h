// WindowEvents: what happens to the game's window besides input: it loses the player's focus (another
// window in front, the program sent to the background) and gets it back. The display backend reports it
// from its event pump at a frame start; tests and headless runs report it themselves.
#pragma once

#include "platform/engine/Event.h"

namespace engine {

class WindowEvents {
public:
    // Raised with false when the window loses focus, true when it has it again; only on a change.
    static Event<bool>& FocusChanged();
    static bool HasFocus();
    static void ReportFocus(bool focused);
    // Focused again, every handler dropped (tests).
    static void Reset();
};

} // namespace engine
