// Upper-casing the game's texts (UTF-8) for labels that shout: every Latin and Cyrillic letter of the
// shipped languages. Other characters pass through unchanged.
#pragma once

#include <string>
#include <string_view>

std::string ToUpperText(std::string_view text);
