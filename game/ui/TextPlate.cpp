// Decorations that follow their label's text.
#include "game/ui/TextPlate.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

// Polls the label once a frame, so code that changes the text never has to notify the decorations.
void TextPlate::LateUpdate() {
    if (!label)
        return;
    const bool shown = !label->text.empty();
    for (const auto& decoration : decorations)
        if (decoration)
            decoration->SetEnabled(shown);
}
