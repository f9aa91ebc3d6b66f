// The balance label.
#include "game/town/GemDisplay.h"

#include "game/town/GemWallet.h"
#include "platform/ui/Label.h"

#include <string>

// Shows the stored balance, reading it anew on each wallet event; without a wallet reference the
// first drawing still works.
void GemDisplay::Start() {
    if (gemWallet)
        gemWallet->OnWalletUpdated.AddListener(*this, [this] { Render(); });
    Render();
}

void GemDisplay::Render() {
    if (gemText)
        gemText->text = std::to_string(GemWallet::GetGemCount());
}
