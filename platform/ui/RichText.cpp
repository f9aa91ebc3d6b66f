// Rich text: tags to styled atoms, atoms to wrapped lines, lines to positioned runs and sprites.
#include "platform/ui/RichText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace engine {

namespace {

// [SECTION] Tags

struct AtomStyle {
    FontStyle fontStyle = FontStyle::Regular;
    int pixelSize = 0;
    Color color = Color::White();
    // Part of the comparison, so text tagged with the same colour as the untagged text beside it
    // still gets a run of its own, and the tagged flag of each run stays true to its source.
    bool tagged = false;
    friend bool operator==(const AtomStyle&, const AtomStyle&) = default;
};

// Text and Sprite atoms that touch form one word; Space is where a line may wrap, Break where it
// must end.
enum class AtomKind { Text, Space, Sprite, Break };

// The parser leaves width at 0; Layout measures each atom before the lines are built, since
// wrapping adds these widths up. The sprite index only means something for the Sprite kind.
struct Atom {
    AtomKind kind = AtomKind::Text;
    std::string text;
    AtomStyle style;
    int sprite = 0;
    float width = 0;
};

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Takes a lower-case name or #RRGGBB or #RRGGBBAA, with or without double quotes around it.
// Anything else gives no colour, which makes the whole tag show as text.
std::optional<Color> ParseColor(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    // The usual colour names, as rich-text labels commonly take them.
    static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
        {"black", "#000000"}, {"blue", "#0000FF"},   {"green", "#008000"},
        {"grey", "#808080"},  {"orange", "#FFA500"}, {"purple", "#A020F0"},
        {"red", "#FF0000"},   {"white", "#FFFFFF"},  {"yellow", "#FFFF00"}};
    for (const auto& [name, hex] : kNamed)
        if (value == name)
            return Color::FromHex(hex);
    if (value.empty() || value[0] != '#' || (value.size() != 7 && value.size() != 9))
        return std::nullopt;
    if (!std::all_of(value.begin() + 1, value.end(), IsHex))
        return std::nullopt;
    return Color::FromHex(value);
}

// A plain decimal number ("12", "50.5"): digits with an optional fraction, read the same in every locale.
std::optional<float> ParseNumber(std::string_view value) {
    // scale doubles as the parser's state: 0 while reading whole digits, 1 at the point, then a
    // tenth of itself per digit. "50.5" builds 50, then adds 0.1 * 5. A second point finds scale
    // non-zero and is refused, as is a sign.
    float number = 0, scale = 0;
    bool digits = false;
    for (char c : value) {
        if (c == '.' && scale == 0) {
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                number = number * 10 + static_cast<float>(c - '0');
            } else {
                scale /= 10;
                number += scale * static_cast<float>(c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // An empty value or a lone point has no digits and is no number; "5." is 5.
    return digits ? std::optional<float>(number) : std::nullopt;
}

// Turns text into atoms in one pass. Open tags live in a bold counter and two stacks, from which
// Restyle works out the current style. Keeps a reference to the style, which must outlive it, and
// serves one Parse call, as the atoms are moved out at the end.
class Parser {
public:
    explicit Parser(const RichTextStyle& style) : _base(style) {
        _current.fontStyle = style.fontStyle;
        _current.pixelSize = style.pixelSize;
        _current.color = style.color;
        _pendingStyle = _current;
    }

    std::vector<Atom> Parse(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            char c = text[i];
            if (c == '<' && _base.richText) {
                // When the tag is refused or never closed, only the '<' becomes text and scanning
                // goes on right behind it. In "a < <b>x" the first '<' finds the tag " <b", which
                // is unknown, yet the real <b> is still recognised a step later.
                std::size_t close = text.find('>', i + 1);
                if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            if (c == '\n') {
                Flush();
                _atoms.push_back({AtomKind::Break, {}, _current});
            } else if (c == ' ' || c == '\t') {
                if (_pendingKind != AtomKind::Space)
                    Flush();
                _pendingKind = AtomKind::Space;
                // A tab counts as one space. Neighbouring blanks gather in one atom, so their
                // number is kept.
                _pending += ' ';
            } else if (c != '\r') {
                if (_pendingKind != AtomKind::Text)
                    Flush();
                _pendingKind = AtomKind::Text;
                // Works byte by byte: the characters tested above are all ASCII, so the bytes of a
                // longer UTF-8 sequence pass through together. Carriage returns are dropped, which
                // leaves one break for "\r\n".
                _pending += c;
            }
            ++i;
        }
        Flush();
        return std::move(_atoms);
    }

private:
    void Flush() {
        if (!_pending.empty())
            _atoms.push_back({_pendingKind, std::move(_pending), _pendingStyle});
        // A moved-from string has no guaranteed content, so it is cleared before it gathers the
        // next atom.
        _pending.clear();
        _pendingStyle = _current;
        _pendingKind = AtomKind::Text;
    }
    // The style changes: what was gathered so far keeps the old one.
    void Restyle() {
        Flush();
        // Closing the last <b> returns to the label's own style, so a label that is bold to begin
        // with stays bold.
        _current.fontStyle = _bold > 0 ? FontStyle::Bold : _base.fontStyle;
        _current.pixelSize = _sizes.empty() ? _base.pixelSize : _sizes.back();
        _current.color = _colors.empty() ? _base.color : _colors.back();
        _current.tagged = !_colors.empty();
        // Flush has just copied the old style here, so it is set again now that the current one
        // has changed.
        _pendingStyle = _current;
    }

    // Returns false for an unknown or malformed tag, and must then have changed nothing, because
    // the caller goes on to show the tag as text. Style tags end in Restyle; breaks and sprites
    // add their atom and return early, as the style stays the same.
    bool ApplyTag(std::string_view tag) {
        auto valueOf = [&](std::string_view name) -> std::optional<std::string_view> {
            if (tag.size() > name.size() && tag.substr(0, name.size()) == name && tag[name.size()] == '=')
                return tag.substr(name.size() + 1);
            return std::nullopt;
        };
        if (tag == "b") {
            // Counted rather than switched, so in <b><b>x</b>y</b> the y is still bold. Closing
            // tags with nothing open are swallowed without effect.
            ++_bold;
        } else if (tag == "/b") {
            _bold = std::max(0, _bold - 1);
        } else if (tag == "/color") {
            if (!_colors.empty())
                _colors.pop_back();
        } else if (tag == "/size") {
            if (!_sizes.empty())
                _sizes.pop_back();
        } else if (tag == "br") {
            Flush();
            _atoms.push_back({AtomKind::Break, {}, _current});
            return true;
        } else if (auto color = valueOf("color")) {
            auto parsed = ParseColor(*color);
            if (!parsed)
                return false;
            _colors.push_back(*parsed);
        } else if (auto size = valueOf("size")) {
            bool percent = !size->empty() && size->back() == '%';
            auto number = ParseNumber(percent ? size->substr(0, size->size() - 1) : *size);
            if (!number)
                return false;
            // A percentage applies to the size in force, so it compounds when nested: from 80,
            // <size=50%> gives 40 and a second one inside gives 20. A plain number is in canvas
            // units: 30 at 1.5 pixels per unit gives 45. The result is then held within the font
            // cache's limits.
            float px = percent ? static_cast<float>(_current.pixelSize) * *number / 100
                               : *number * _base.pixelsPerUnit;
            _sizes.push_back(std::clamp(static_cast<int>(std::lround(px)), FontCache::kMinPixelSize,
                                        FontCache::kMaxPixelSize));
        } else if (auto sprite = valueOf("sprite")) {
            auto number = ParseNumber(*sprite);
            // "2.0" is accepted as sprite 2, while "1.5" is not a whole index and shows as
            // written.
            if (!number || *number != std::floor(*number))
                return false;
            // Text gathered so far must become an atom first, or the sprite would land in front of
            // it.
            Flush();
            Atom atom{AtomKind::Sprite, {}, _current};
            atom.sprite = static_cast<int>(*number);
            _atoms.push_back(std::move(atom));
            return true;
        } else {
            return false;
        }
        Restyle();
        return true;
    }

    const RichTextStyle& _base;
    AtomStyle _current;
    AtomStyle _pendingStyle;
    std::string _pending;
    AtomKind _pendingKind = AtomKind::Text;
    std::vector<Atom> _atoms;
    int _bold = 0;
    std::vector<int> _sizes;
    std::vector<Color> _colors;
};

// [SECTION] Measuring

class Measure {
public:
    // Looks each style and size up once per layout. The reference stays valid while more entries
    // are added, since a std::map does not move its elements.
    const FontMetrics& Metrics(FontStyle style, int size) {
        auto key = std::make_pair(style, size);
        auto found = _metrics.find(key);
        if (found == _metrics.end())
            found = _metrics.emplace(key, FontCache::Metrics(style, size)).first;
        return found->second;
    }
    float Width(std::string_view text, FontStyle style, int size) {
        return static_cast<float>(FontCache::MeasureText(text, style, size).width);
    }
    // A sprite is a square as high as its line.
    float SpriteSize(int size) { return static_cast<float>(Metrics(FontStyle::Regular, size).lineHeight); }

private:
    std::map<std::pair<FontStyle, int>, FontMetrics> _metrics;
};

// Length of a UTF-8 sequence from its first byte: 0xC3 >> 5 is 6, so two bytes. A stray
// continuation byte or an invalid one counts as 1, so the caller moves forward on any input.
std::size_t CodepointLength(unsigned char lead) {
    return lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
}

// [SECTION] Lines

struct Line {
    std::vector<Atom> atoms;
    float width = 0; // sum of the atoms' widths
};

// Fills lines greedily, word by word. Spaces are held back until the next word is placed: they go
// in front of it on the same line, or vanish when it wraps.
class LineBuilder {
public:
    LineBuilder(const RichTextBox& box, Measure& measure) : _box(box), _measure(measure) {}

    std::vector<Line> Build(std::vector<Atom>& atoms) {
        // There is a line from the start, so empty text still gives one line with a height.
        _lines.emplace_back();
        for (std::size_t i = 0; i < atoms.size();) {
            Atom& atom = atoms[i];
            if (atom.kind == AtomKind::Break) {
                _pendingSpaces.clear();
                _lines.emplace_back();
                // Spaces after an explicit break are kept as an indent, unlike those at a wrap. A
                // break at the very end leaves an empty last line: "a\n" makes two.
                _wrapped = false;
                ++i;
            } else if (atom.kind == AtomKind::Space) {
                _pendingSpaces.push_back(atom);
                ++i;
            } else {
                // A word: text and sprites with no space between, kept on one line when it fits.
                std::size_t end = i;
                while (end < atoms.size() &&
                       (atoms[end].kind == AtomKind::Text || atoms[end].kind == AtomKind::Sprite))
                    ++end;
                PlaceWord(atoms, i, end);
                i = end;
            }
        }
        return std::move(_lines);
    }

private:
    // A box without width cannot wrap, so its text is laid out as if wrapping were off.
    bool Wraps() const { return _box.wrap == TextWrap::Wrap && _box.width > 0; }
    float SpacesWidth() const {
        float w = 0;
        for (const Atom& s : _pendingSpaces)
            w += s.width;
        return w;
    }
    void NewWrappedLine() {
        _lines.emplace_back();
        _pendingSpaces.clear();
        _wrapped = true;
    }
    void Append(const Atom& atom) {
        Line& line = _lines.back();
        // Spaces that open a wrapped line are the break itself; they do not show.
        if (!line.atoms.empty() || !_wrapped)
            for (const Atom& s : _pendingSpaces) {
                line.atoms.push_back(s);
                line.width += s.width;
            }
        _pendingSpaces.clear();
        line.atoms.push_back(atom);
        line.width += atom.width;
    }

    // Places atoms begin to end as one word: on the current line if it fits, else on a new one,
    // else cut up. In a box 100 wide, a line of 60, a space of 5 and a word of 40 make 105, so the
    // word moves down whole. The half pixel of slack absorbs rounding.
    void PlaceWord(std::vector<Atom>& atoms, std::size_t begin, std::size_t end) {
        float width = 0;
        for (std::size_t k = begin; k < end; ++k)
            width += atoms[k].width;
        // Adding a line can move the vector's elements and leave this reference dangling, so the
        // code after the wrap asks for _lines.back() again.
        Line& line = _lines.back();
        if (Wraps() && !line.atoms.empty() && line.width + SpacesWidth() + width > _box.width + 0.5f)
            NewWrappedLine();
        if (!Wraps() || width <= _box.width + 0.5f) {
            for (std::size_t k = begin; k < end; ++k)
                Append(atoms[k]);
            return;
        }
        // Longer than a whole line: break it between characters.
        for (std::size_t k = begin; k < end; ++k) {
            const Atom& atom = atoms[k];
            if (atom.kind == AtomKind::Sprite || atom.width + _lines.back().width <= _box.width + 0.5f) {
                // A sprite is not cut. It moves to a new line when it does not fit, but one wider
                // than the box stays on an empty line, where wrapping would gain nothing.
                if (!_lines.back().atoms.empty() && atom.width + _lines.back().width > _box.width + 0.5f)
                    NewWrappedLine();
                Append(atom);
                continue;
            }
            std::string_view rest = atom.text;
            while (!rest.empty()) {
                float room = _box.width - _lines.back().width;
                std::size_t take = 0;
                float takenWidth = 0;
                while (take < rest.size()) {
                    std::size_t next = take + CodepointLength(static_cast<unsigned char>(rest[take]));
                    // Measures the whole prefix each time instead of adding up characters, so
                    // kerning counts. With characters 30 wide and a box of 100, three fit (90) and
                    // the fourth (120) does not; a word of ten is cut into 3, 3, 3 and 1.
                    float w =
                        _measure.Width(rest.substr(0, next), atom.style.fontStyle, atom.style.pixelSize);
                    // On an empty line the first character is taken even if it is wider than the
                    // box; without that the loop would open new lines forever.
                    if (w > room + 0.5f && (take > 0 || !_lines.back().atoms.empty()))
                        break;
                    // A sequence cut short at the end of the text would step past it.
                    take = std::min(next, rest.size());
                    takenWidth = w;
                }
                // Not even one character fits beside what is already there, so the same rest is
                // tried again on an empty line.
                if (take == 0) {
                    NewWrappedLine();
                    continue;
                }
                Atom piece = atom;
                piece.text = std::string(rest.substr(0, take));
                piece.width = takenWidth;
                Append(piece);
                rest.remove_prefix(take);
                // After the last piece the line stays open, so whatever follows the word can
                // continue on it.
                if (!rest.empty())
                    NewWrappedLine();
            }
        }
    }

    const RichTextBox& _box;
    Measure& _measure;
    std::vector<Line> _lines;
    std::vector<Atom> _pendingSpaces;
    bool _wrapped = false;
};

// [SECTION] Sprite table

std::map<int, Sprite>& Sprites() {
    // Shared by all labels and built on first use, so it is ready even for a call made during
    // static initialisation.
    static std::map<int, Sprite> sprites{{0, Sprite::FromIcon(UiIcon::Coin)}};
    return sprites;
}

} // namespace

// Parses, measures, breaks into lines, then places each line from the left and the top. Alignment
// comes afterwards as a shift, because it needs the finished width of the line and height of the
// text.
RichTextLayout RichText::Layout(std::string_view text, const RichTextStyle& style, const RichTextBox& box) {
    RichTextStyle clamped = style;
    clamped.pixelSize = std::clamp(style.pixelSize, FontCache::kMinPixelSize, FontCache::kMaxPixelSize);
    Measure measure;
    std::vector<Atom> atoms = Parser(clamped).Parse(text);
    for (Atom& atom : atoms) {
        if (atom.kind == AtomKind::Sprite)
            atom.width = measure.SpriteSize(atom.style.pixelSize);
        else if (atom.kind != AtomKind::Break)
            atom.width = measure.Width(atom.text, atom.style.fontStyle, atom.style.pixelSize);
    }
    std::vector<Line> lines = LineBuilder(box, measure).Build(atoms);

    RichTextLayout layout;
    layout.lineCount = static_cast<int>(lines.size());
    float top = 0;
    float lastBottom = 0;
    // A negative spacing would stack lines upwards; at 0 they share one top.
    const float spacing = std::max(0.0f, style.lineSpacing);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        Line& line = lines[index];
        // Trailing spaces take no room at the end of a line (alignment ignores them).
        while (!line.atoms.empty() && line.atoms.back().kind == AtomKind::Space)
            line.atoms.pop_back();

        // The tallest ascent on the line sets a baseline shared by all its sizes: beside text with
        // an ascent of 30, text with 15 starts 15 pixels lower.
        FontMetrics metrics{};
        auto include = [&](FontStyle fs, int size) {
            const FontMetrics& m = measure.Metrics(fs, size);
            metrics.ascent = std::max(metrics.ascent, m.ascent);
            metrics.descent = std::max(metrics.descent, m.descent);
            metrics.lineHeight = std::max(metrics.lineHeight, m.lineHeight);
        };
        // An empty line, or one that held only spaces, takes the label's own font height, so blank
        // lines keep their room.
        if (line.atoms.empty())
            include(clamped.fontStyle, clamped.pixelSize);
        for (const Atom& atom : line.atoms)
            include(atom.style.fontStyle, atom.style.pixelSize);
        const float baseline = top + static_cast<float>(metrics.ascent);

        // Neighbouring atoms of one style become one run, measured whole so kerning holds across them.
        std::size_t firstRun = layout.runs.size(), firstSprite = layout.sprites.size();
        float x = 0;
        for (std::size_t k = 0; k < line.atoms.size();) {
            const Atom& atom = line.atoms[k];
            if (atom.kind == AtomKind::Sprite) {
                const FontMetrics& m = measure.Metrics(FontStyle::Regular, atom.style.pixelSize);
                float size = atom.width;
                float glyphTop = baseline - static_cast<float>(m.ascent);
                // Centres the square on the text's height. With ascent 30, descent 10 and line
                // height 46, it reaches 3 pixels above the glyphs and 3 below.
                float y = glyphTop + (static_cast<float>(m.ascent + m.descent) - size) / 2;
                layout.sprites.push_back({atom.sprite, x, y, size, static_cast<int>(index)});
                x += size;
                ++k;
                continue;
            }
            TextRun run;
            run.fontStyle = atom.style.fontStyle;
            run.pixelSize = atom.style.pixelSize;
            run.color = atom.style.color;
            run.tagged = atom.style.tagged;
            run.line = static_cast<int>(index);
            // The first atom matches itself, so k moves on at least once. Space atoms join in,
            // which keeps a phrase of one style in a single run.
            while (k < line.atoms.size() && line.atoms[k].kind != AtomKind::Sprite &&
                   line.atoms[k].style == atom.style) {
                run.text += line.atoms[k].text;
                ++k;
            }
            const FontMetrics& m = measure.Metrics(run.fontStyle, run.pixelSize);
            run.width = measure.Width(run.text, run.fontStyle, run.pixelSize);
            run.height = static_cast<float>(m.ascent + m.descent);
            run.x = x;
            run.y = baseline - static_cast<float>(m.ascent);
            x += run.width;
            // A run of blanks moves what follows but draws nothing.
            if (run.text.find_first_not_of(' ') != std::string::npos)
                layout.runs.push_back(std::move(run));
        }
        // Taken from the measured runs rather than Line::width, which still includes the trailing
        // spaces and ignores kerning between atoms.
        const float lineWidth = x;
        layout.width = std::max(layout.width, lineWidth);
        // Negative when the line is wider than the box: centred, 340 in a box of 300 starts at -20
        // and sticks out evenly on both sides.
        float offset = box.alignment == TextAlignment::Center  ? (box.width - lineWidth) / 2
                       : box.alignment == TextAlignment::Right ? box.width - lineWidth
                                                               : 0;
        for (std::size_t r = firstRun; r < layout.runs.size(); ++r)
            layout.runs[r].x += offset;
        for (std::size_t s = firstSprite; s < layout.sprites.size(); ++s)
            layout.sprites[s].x += offset;

        // The height ends at the last line's descent, so spacing only counts between lines. With
        // ascent 30, descent 10 and line height 46, two lines are 46 + 40 = 86 high, and 69 + 40 =
        // 109 at spacing 1.5.
        lastBottom = baseline + static_cast<float>(metrics.descent);
        top += static_cast<float>(metrics.lineHeight) * spacing;
    }
    layout.height = lastBottom;

    float vertical = box.verticalAlignment == VerticalAlignment::Middle   ? (box.height - layout.height) / 2
                     : box.verticalAlignment == VerticalAlignment::Bottom ? box.height - layout.height
                                                                          : 0;
    for (TextRun& run : layout.runs)
        run.y += vertical;
    for (SpritePlacement& sprite : layout.sprites)
        sprite.y += vertical;
    // Width can fail even with wrapping on, when a single character or sprite is wider than the
    // box.
    layout.fits = layout.width <= box.width + 0.5f && layout.height <= box.height + 0.5f;
    return layout;
}

void RichText::SetSprite(int index, Sprite sprite) {
    Sprites()[index] = std::move(sprite);
}

// Uses find, as indexing the map would add an empty entry for every unknown number asked for.
Sprite RichText::GetSprite(int index) {
    auto found = Sprites().find(index);
    return found == Sprites().end() ? Sprite{} : found->second;
}

} // namespace engine
