#pragma once
// What kestrel-analyze is asked to do, read from its arguments.

#include "engine/Cards.h"
#include "engine/StrategyAnalyzer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::analyze {

// A mistake in the arguments: the message is one line for the user.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Request {
    PayTable payTable = kKestrelPayTable;
    std::optional<std::array<uint8_t, kSlotCount>> hand; // analyse one dealt hand
    bool json = false;
    bool help = false;
};

// Reads the arguments (without the program name). Throws UsageError.
Request ParseArguments(const std::vector<std::string_view>& arguments);

// Five cards such as "AS KS QS JS 9H" (ranks A K Q J T or 10, 9..2; suits
// S H D C; any case; separated by spaces or commas) in slot order.
// Throws UsageError for a wrong name, a card given twice or not five cards.
std::array<uint8_t, kSlotCount> ParseHand(std::string_view text);

// Nine whole multipliers 0..kMaxMultiplier separated by commas, for result
// indices 1 to 9. Throws UsageError otherwise.
PayTable ParsePayTable(std::string_view text);

// "AS", "TD", "9H": the name of a face index.
std::string CardName(int face);

} // namespace kestrel::analyze
