// The window's focus, as the display backend last reported it.
#include "platform/render/WindowEvents.h"

namespace engine {

namespace {
bool g_focused = true;
}

Event<bool>& WindowEvents::FocusChanged() {
    static Event<bool> focusChanged;
    return focusChanged;
}

bool WindowEvents::HasFocus() {
    return g_focused;
}

void WindowEvents::ReportFocus(bool focused) {
    if (focused == g_focused)
        return;
    g_focused = focused;
    FocusChanged().Invoke(focused);
}

void WindowEvents::Reset() {
    g_focused = true;
    FocusChanged().RemoveAllListeners();
}

} // namespace engine
