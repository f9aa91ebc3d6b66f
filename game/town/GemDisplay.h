// GemDisplay: the gem balance as a plain number, drawn when it starts and on every change of the wallet.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Label;
}
class GemWallet;

class GemDisplay : public engine::Component {
public:
    engine::Ref<engine::Label> gemText;
    engine::Ref<GemWallet> gemWallet;

protected:
    void Start() override;

private:
    void Render();
};
