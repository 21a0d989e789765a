// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CreditDisplay.h"

#include <algorithm>
#include <cstdlib>

namespace kestrel {

std::string NumberText(int64_t value) {
    std::string text = std::to_string(value);
    if (value >= 0)
        text.insert(text.begin(), ' ');
    return text;
}

bool ShowNumberText(std::string_view text, CreditReadout& readout) {
    if (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.empty() || text.size() > static_cast<size_t>(kDigitPlaces))
        return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;

    std::string six(static_cast<size_t>(kDigitPlaces) - text.size(), '0');
    six.append(text);
    bool metNonZero = false;
    for (int i = 0; i < kDigitPlaces; ++i) {
        const int d = six[static_cast<size_t>(i)] - '0';
        DigitPlace& place = readout[static_cast<size_t>(i)];
        place.glyph = d;
        if (d == 0 && !metNonZero) {
            place.visible = false;
        } else {
            place.visible = true;
            metNonZero = true;
        }
    }
    if (!readout.back().visible)
        readout.back().visible = true;
    return true;
}

void ShowBalance(int32_t credits, CreditReadout& readout) {
    const int64_t magnitude = std::llabs(static_cast<int64_t>(credits));
    if (credits < 0 && magnitude >= 100000) {
        for (DigitPlace& place : readout)
            place = {kMinusGlyph, true};
        return;
    }
    ShowNumberText(NumberText(magnitude), readout);
    if (credits < 0)
        readout.front() = {kMinusGlyph, true};
}

std::string ReadoutText(const CreditReadout& readout) {
    std::string text;
    for (const DigitPlace& place : readout) {
        if (!place.visible)
            text += ' ';
        else if (place.glyph == kMinusGlyph)
            text += '-';
        else
            text += static_cast<char>('0' + place.glyph);
    }
    return text;
}

} // namespace kestrel
