// CareerRankRowView: one row of the career popup — the rank's number and what it brings, on a background
// that turns gold once the rank is reached.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

#include <string>

class CareerRankRowView : public engine::Component {
public:
    // The background's tint of a reached rank, (247, 181, 0).
    static constexpr engine::Color HighlightColor = engine::Color::FromRgb(247, 181, 0);
    static constexpr const char* HighlightTextColor = "#F7B500";

    // Scene-wired.
    engine::Ref<engine::Image> RankBackground;
    engine::Sprite Highlighted;
    engine::Sprite NotHighlighted;
    engine::Ref<engine::Label> Rank;
    engine::Ref<engine::Label> Description;

    // The description is gold when both highlighted and highlightText, else white.
    void Render(const std::string& rankText, const std::string& description, bool isHighlighted,
                bool highlightText);

    bool IsHighlighted() const { return _isHighlighted; }

private:
    bool _isHighlighted = false;
};
