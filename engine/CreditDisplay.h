// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six-place credit read-out: which digit picture each place shows and
// whether it is lit.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr int kDigitPlaces = 6;
inline constexpr int kMinusGlyph = 10; // glyphs 0..9 are the digits

struct DigitPlace {
    int glyph = 0;
    bool visible = false;
    friend bool operator==(const DigitPlace&, const DigitPlace&) = default;
};
using CreditReadout = std::array<DigitPlace, kDigitPlaces>;

// Decimal text of a whole number the way the read-out receives it: a blank in
// front of a number that is not negative (" 4250"), a minus otherwise.
std::string NumberText(int64_t value);

// Shows a number given as its decimal text (one leading blank allowed) right
// aligned with blank leading zeros; zero shows as a single 0 in the last
// place. A text of more than six digits (or one that is not a plain
// non-negative number) leaves the read-out as it was and returns false.
bool ShowNumberText(std::string_view text, CreditReadout& readout);

// Shows the balance: its absolute value, then a minus sign in the leftmost
// place when it is negative. A negative balance of six digits has no free
// place for the sign; rather than put the minus over its leading digit (which
// would read as a different number) every place then shows the minus sign.
void ShowBalance(int32_t credits, CreditReadout& readout);

// The read-out as text, for tests and diagnostics: '-' for the minus sign,
// ' ' for a dark place ("     7", "-    3").
std::string ReadoutText(const CreditReadout& readout);

} // namespace kestrel
