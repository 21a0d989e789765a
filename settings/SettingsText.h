// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the settings file spells a value: "True" / "False" for a switch, plain
// decimal text for a number, and how such text is read back.

#include <cstdint>
#include <optional>
#include <string>

namespace kestrel {

// "True"/"False" in any letter case, or a decimal number (0 is false, any
// other number true). Nothing for text that is neither.
std::optional<bool> TextToBoolean(const std::string& text);
// A decimal number (optional sign, fraction and exponent, blanks around it)
// rounded to the nearest integer, an exact half to the even neighbour, that
// fits in -32768..32767. Nothing for anything else.
std::optional<int16_t> TextToInt16(const std::string& text);

std::string BooleanToText(bool value);  // "True" / "False"
std::string Int16ToText(int16_t value); // plain decimal

} // namespace kestrel
