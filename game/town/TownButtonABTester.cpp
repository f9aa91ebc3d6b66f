// Hiding the town button.
#include "game/town/TownButtonABTester.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/ui/SideButton.h"
#include "platform/engine/SceneObject.h"

// With the town switched off, disables the button through its SideButton when there is one,
// otherwise deactivates the whole object.
void TownButtonABTester::Start() {
    if (RemoteConfigAPI::IsTownEnabled())
        return;
    if (SideButton* button = GetComponent<SideButton>())
        button->SetEnable(false);
    else
        GetSceneObject().SetActive(false);
}
