// Upper case by code point.
#include "game/services/TextCase.h"

namespace {

char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z')
        return c - 0x20;
    // Latin-1: à…þ but the division sign; ÿ has its capital in Latin Extended-A.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    // Latin Extended-A pairs capital and small letters, capital first, except in two runs and a few
    // letters of their own.
    if (c == 0x131)
        return U'I';
    if (c == 0x17F)
        return U'S';
    if (c >= 0x100 && c <= 0x17E && c != 0x138 && c != 0x149) {
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        const bool isSmall = oddCapitals ? (c % 2 == 0) : (c % 2 == 1);
        return isSmall ? c - 1 : c;
    }
    // Cyrillic: а…я, then ѐ…џ.
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string ToUpperText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // Two- and three-byte sequences hold every letter this changes; anything else is copied as it is.
        if (b0 >= 0xC0 && b0 < 0xE0 && i + 1 < text.size()) {
            const char32_t c = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            Append(out, UpperOf(c));
            i += 2;
        } else if (b0 < 0x80) {
            Append(out, UpperOf(b0));
            ++i;
        } else {
            out += text[i++];
        }
    }
    return out;
}
