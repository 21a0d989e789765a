#pragma once
// The eight player settings and the file they live in between runs: the
// text conversions, reading them all when the table is built and writing
// back, at the end, only those that changed during the run.

#include "engine/PlayerVariables.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kestrel {

// One value of the settings file, or `defaultValue` when the file, the
// section or the key is missing; "" for a key with an empty value.
std::string ReadIni(const std::string& file, const std::string& section, const std::string& key,
                    const std::string& defaultValue);
// Stores one value. A failure is silent for the program; the result is for
// tests.
bool WriteIni(const std::string& file, const std::string& section, const std::string& key,
              const std::string& value);

// "True"/"False" in any letter case, or a decimal number (0 is false, any
// other number true). Nothing for text that is neither.
std::optional<bool> TextToBoolean(const std::string& text);
// A decimal number (optional sign, fraction and exponent, blanks around it)
// rounded to the nearest integer, an exact half to the even neighbour, that
// fits in -32768..32767. Nothing for anything else.
std::optional<int16_t> TextToInt16(const std::string& text);

std::string BooleanToText(bool value);  // "True" / "False"
std::string Int16ToText(int16_t value); // plain decimal

// The eight settings as they stood at one moment.
struct SettingsSnapshot {
    bool Audio = false;
    int16_t CardSpeed = 0;
    int16_t CardBack = 0;
    bool CardLabels = false;
    bool FlashLED = false;
    bool StatsOnExit = false;
    bool Flip = false;
    bool CoinPayoff = false;
    bool operator==(const SettingsSnapshot&) const = default;
};

// Reads the eight keys in order from vars.IniFile, section vars.IniSection,
// with their defaults; the file is read once. A value that does not convert
// leaves its field as it was. CardBack is stored as read, not forced into
// range. A file that cannot be used reads as a missing one, with a log line.
void ReadSettings(PlayerVariables& vars);

SettingsSnapshot TakeSettingsSnapshot(const PlayerVariables& vars);

// Writes, in the reading order, only the settings whose value differs from
// `atLoad`, all in one replacement of the file. A failure is logged; the
// result is for tests.
bool WriteChangedSettings(const PlayerVariables& vars, const SettingsSnapshot& atLoad);

} // namespace kestrel
