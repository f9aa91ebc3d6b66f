// A row of the career popup.
#include "game/progression/CareerRankRowView.h"

// Fills a row's texts and background, skipping parts that are not set. The background follows
// isHighlighted alone, while the description takes the highlight colour only if highlightText is
// set too.
void CareerRankRowView::Render(const std::string& rankText, const std::string& description,
                               bool isHighlighted, bool highlightText) {
    _isHighlighted = isHighlighted;
    if (Rank)
        Rank->text = rankText;
    // Both branches open a colour tag, which the shared suffix closes.
    if (Description)
        Description->text =
            (isHighlighted && highlightText ? std::string("<color=") + HighlightTextColor + ">"
                                            : std::string("<color=white>")) +
            description + "</color>";
    if (RankBackground) {
        RankBackground->color = isHighlighted ? HighlightColor : engine::Color::White();
        RankBackground->sprite = isHighlighted ? Highlighted : NotHighlighted;
    }
}
