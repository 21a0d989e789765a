#include "settings/Settings.h"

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

std::string ReadIni(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& defaultValue) {
    return ReadProfileString(file, section, key, defaultValue);
}

bool WriteIni(const std::string& file, const std::string& section, const std::string& key,
              const std::string& value) {
    return WriteProfileString(file, section, key, value);
}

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

namespace {

// The settings file is shared by every user of the machine: a new one is
// readable and writable by all.
constexpr mode_t kSharedFileMode = 0666;

template <typename T, typename Convert>
void ReadInto(const ProfileText& file, const PlayerVariables& vars, const char* key,
              const char* defaultValue, T& field, Convert convert) {
    if (const auto v = convert(file.Get(vars.IniSection, key, defaultValue)))
        field = *v;
}

template <typename T>
void AddIfChanged(std::vector<ProfileEntry>& entries, const char* key, T now, T atLoad) {
    if (now == atLoad)
        return;
    if constexpr (std::is_same_v<T, bool>)
        entries.push_back({key, BooleanToText(now)});
    else
        entries.push_back({key, Int16ToText(now)});
}

} // namespace

void ReadSettings(PlayerVariables& vars) {
    // Saves of this user's that were killed midway leave their temporary
    // file; no other copy of ours is saving now.
    RemoveStaleSaveFiles(vars.IniFile);
    const ProfileText file = ProfileText::Read(vars.IniFile);
    if (file.Status() != ProfileStatus::Ok && file.Status() != ProfileStatus::Missing)
        qCWarning(logSettings).noquote()
            << "Ignoring the settings file" << QString::fromStdString(vars.IniFile) << "-"
            << DescribeProfileStatus(file.Status()) << "- the game starts with the defaults";
    ReadInto(file, vars, "Audio", "True", vars.Audio, TextToBoolean);
    ReadInto(file, vars, "CardSpeed", "1", vars.CardSpeed, TextToInt16);
    ReadInto(file, vars, "CardBack", "0", vars.CardBack, TextToInt16);
    ReadInto(file, vars, "CardLabels", "True", vars.CardLabels, TextToBoolean);
    ReadInto(file, vars, "FlashLED", "True", vars.FlashLED, TextToBoolean);
    ReadInto(file, vars, "StatsOnExit", "False", vars.StatsOnExit, TextToBoolean);
    ReadInto(file, vars, "Flip", "True", vars.Flip, TextToBoolean);
    ReadInto(file, vars, "CoinPayoff", "True", vars.CoinPayoff, TextToBoolean);
}

SettingsSnapshot TakeSettingsSnapshot(const PlayerVariables& vars) {
    return {vars.Audio,    vars.CardSpeed,   vars.CardBack, vars.CardLabels,
            vars.FlashLED, vars.StatsOnExit, vars.Flip,     vars.CoinPayoff};
}

bool WriteChangedSettings(const PlayerVariables& vars, const SettingsSnapshot& atLoad) {
    std::vector<ProfileEntry> changed;
    AddIfChanged(changed, "Audio", vars.Audio, atLoad.Audio);
    AddIfChanged(changed, "CardSpeed", vars.CardSpeed, atLoad.CardSpeed);
    AddIfChanged(changed, "CardBack", vars.CardBack, atLoad.CardBack);
    AddIfChanged(changed, "CardLabels", vars.CardLabels, atLoad.CardLabels);
    AddIfChanged(changed, "FlashLED", vars.FlashLED, atLoad.FlashLED);
    AddIfChanged(changed, "StatsOnExit", vars.StatsOnExit, atLoad.StatsOnExit);
    AddIfChanged(changed, "Flip", vars.Flip, atLoad.Flip);
    AddIfChanged(changed, "CoinPayoff", vars.CoinPayoff, atLoad.CoinPayoff);
    if (changed.empty())
        return true;
    // All changed keys in one replacement of the file: a run's changes reach
    // it all together or not at all.
    const ProfileStatus status =
        WriteProfileStrings(vars.IniFile, vars.IniSection, changed, kSharedFileMode);
    if (status == ProfileStatus::Ok)
        return true;
    qCWarning(logSettings).noquote()
        << "Cannot save the settings to" << QString::fromStdString(vars.IniFile) << "-"
        << DescribeProfileStatus(status);
    return false;
}

} // namespace kestrel
