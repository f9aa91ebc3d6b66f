// TextPlate: the decorations of a label (its plate, an icon beside it) that are drawn only while the label
// has text, so clearing a prompt clears everything that goes with it.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <vector>

namespace engine {
class Graphic;
class Label;
} // namespace engine

class TextPlate : public engine::Component {
public:
    engine::Ref<engine::Label> label;
    std::vector<engine::Ref<engine::Graphic>> decorations;

protected:
    void LateUpdate() override;
};
