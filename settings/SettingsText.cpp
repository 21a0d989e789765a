// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsText.h"

#include "platform/Log.h"
#include "platform/ProfileFile.h"

#include <QString>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kestrel {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number taken apart exactly: value = ±0.digits × 10^pointAt,
// with `digits` free of leading zeros (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    long long pointAt = 0; // how many of `digits` lie before the decimal point
};

// Accepts blanks, an optional sign, digits with an optional '.', at least one
// digit, and an optional exponent ("e" or "E", optional sign, digits), then
// blanks. Nothing else: no hexadecimal, no thousands separators.
std::optional<Decimal> ParseDecimal(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    Decimal d;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        d.negative = s[i++] == '-';
    bool anyDigit = false;
    bool seenPoint = false;
    long long beforePoint = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (d.digits.empty() && c == '0') {
                if (seenPoint)
                    --beforePoint; // 0.05: the 5 lies one place further down
                continue;
            }
            d.digits += c;
            if (!seenPoint)
                ++beforePoint;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativeExponent = s[i++] == '-';
        if (i >= s.size() || !IsDigit(s[i]))
            return std::nullopt;
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            if (exponent < 100000) // far beyond any 16-bit value either way
                exponent = exponent * 10 + (s[i] - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    if (i != s.size())
        return std::nullopt;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    d.pointAt = d.digits.empty() ? 0 : beforePoint + exponent;
    return d;
}

// Rounds to the nearest integer, an exact half to the even one; nothing when
// the result leaves -32768..32767.
std::optional<int16_t> RoundToInt16(const Decimal& d) {
    if (d.digits.empty())
        return int16_t{0};
    if (d.pointAt > 6)
        return std::nullopt;
    long long whole = 0;
    for (long long k = 0; k < d.pointAt; ++k) {
        const std::size_t at = static_cast<std::size_t>(k);
        whole = whole * 10 + (at < d.digits.size() ? d.digits[at] - '0' : 0);
    }
    // The fraction's first digit and whether anything follows it.
    const long long firstFraction = d.pointAt;
    int roundingDigit = 0;
    bool moreAfter = false;
    if (firstFraction >= 0) {
        const auto at = static_cast<std::size_t>(firstFraction);
        roundingDigit = at < d.digits.size() ? d.digits[at] - '0' : 0;
        moreAfter = at + 1 < d.digits.size();
    } else {
        moreAfter = true; // below 0.1 and not zero: less than a half
    }
    const bool up = roundingDigit > 5 || (roundingDigit == 5 && (moreAfter || whole % 2 == 1));
    if (up)
        ++whole;
    const long long value = d.negative ? -whole : whole;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<int16_t>(value);
}

bool SameLetters(std::string_view a, std::string_view lowerCase) {
    if (a.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerCase[i])
            return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

std::optional<bool> TextToBoolean(const std::string& text) {
    const std::string_view t = TrimBlanks(text);
    if (SameLetters(t, "true"))
        return true;
    if (SameLetters(t, "false"))
        return false;
    const std::optional<Decimal> d = ParseDecimal(t);
    if (!d)
        return std::nullopt;
    return !d->digits.empty();
}

std::optional<int16_t> TextToInt16(const std::string& text) {
    const std::optional<Decimal> d = ParseDecimal(text);
    if (!d)
        return std::nullopt;
    return RoundToInt16(*d);
}

std::string BooleanToText(bool value) {
    return value ? "True" : "False";
}

std::string Int16ToText(int16_t value) {
    return std::to_string(value);
}

} // namespace kestrel
