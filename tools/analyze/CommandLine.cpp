#include "tools/analyze/CommandLine.h"

#include <cctype>
#include <charconv>

namespace kestrel::analyze {

namespace {

constexpr std::string_view kRankLetters = "A23456789TJQK"; // face % 13
constexpr std::string_view kSuitLetters = "SDCH";          // face / 13

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find_first_of(separators, start), text.size());
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

int ParseCard(std::string_view name) {
    const auto bad = [&] {
        return UsageError("'" + std::string(name) +
                          "' is not a card: use a rank A K Q J T (or 10) 9 to 2 and a suit "
                          "S H D C, as in AS or 10h");
    };
    if (name.size() < 2 || name.size() > 3)
        throw bad();
    const std::string_view rankText = name.substr(0, name.size() - 1);
    const char suitLetter =
        static_cast<char>(std::toupper(static_cast<unsigned char>(name.back())));
    size_t rank = std::string_view::npos;
    if (rankText == "10")
        rank = kRankLetters.find('T');
    else if (rankText.size() == 1)
        rank = kRankLetters.find(
            static_cast<char>(std::toupper(static_cast<unsigned char>(rankText.front()))));
    const size_t suit = kSuitLetters.find(suitLetter);
    if (rank == std::string_view::npos || suit == std::string_view::npos)
        throw bad();
    return static_cast<int>(suit * 13 + rank);
}

} // namespace

std::string CardName(int face) {
    return {kRankLetters[static_cast<size_t>(face % 13)],
            kSuitLetters[static_cast<size_t>(face / 13)]};
}

std::array<uint8_t, kSlotCount> ParseHand(std::string_view text) {
    std::vector<int> faces;
    for (std::string_view field : Split(text, " \t,")) {
        if (field.empty())
            continue;
        const int face = ParseCard(field);
        for (int earlier : faces)
            if (earlier == face)
                throw UsageError("the card " + CardName(face) + " is given twice");
        faces.push_back(face);
    }
    if (faces.size() != kSlotCount)
        throw UsageError("a hand is five cards, got " + std::to_string(faces.size()) + " in '" +
                         std::string(text) + "'");
    std::array<uint8_t, kSlotCount> hand{};
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        hand[slot] = static_cast<uint8_t>(faces[slot]);
    return hand;
}

PayTable ParsePayTable(std::string_view text) {
    const auto fields = Split(text, ",");
    if (fields.size() != 9)
        throw UsageError("a pay table is nine multipliers (jacks or better up to royal flush) "
                         "separated by commas, got " +
                         std::to_string(fields.size()) + " in '" + std::string(text) + "'");
    std::array<int64_t, 9> multipliers{};
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string_view field = Trim(fields[i]);
        if (field.empty())
            throw UsageError("multiplier " + std::to_string(i + 1) + " of the pay table is empty");
        if (field.front() == '-')
            throw UsageError("multiplier '" + std::string(field) + "' is negative");
        int64_t value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (error == std::errc::invalid_argument || end != field.data() + field.size())
            throw UsageError("multiplier '" + std::string(field) +
                             "' is not a whole number of coins");
        if (error == std::errc::result_out_of_range || value > kMaxMultiplier)
            throw UsageError("multiplier " + std::string(field) + " is above " +
                             std::to_string(kMaxMultiplier));
        multipliers[i] = value;
    }
    return MakePayTable(multipliers);
}

Request ParseArguments(const std::vector<std::string_view>& arguments) {
    Request request;
    bool payTableGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view option = arguments[i];
        std::optional<std::string_view> value;
        if (const size_t equals = option.find('=');
            option.starts_with("--") && equals != option.npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        const auto takeValue = [&]() -> std::string_view {
            if (value)
                return *value;
            if (i + 1 >= arguments.size())
                throw UsageError("option " + std::string(option) + " needs a value");
            return arguments[++i];
        };
        const auto noValue = [&] {
            if (value)
                throw UsageError("option " + std::string(option) + " takes no value");
        };
        if (option == "--help" || option == "-h") {
            noValue();
            request.help = true;
        } else if (option == "--json") {
            noValue();
            request.json = true;
        } else if (option == "--hand") {
            if (request.hand)
                throw UsageError("option --hand is given twice");
            request.hand = ParseHand(takeValue());
        } else if (option == "--paytable") {
            if (payTableGiven)
                throw UsageError("option --paytable is given twice");
            request.payTable = ParsePayTable(takeValue());
            payTableGiven = true;
        } else if (option.starts_with("-")) {
            throw UsageError("unknown option '" + std::string(arguments[i]) + "'");
        } else {
            throw UsageError("unexpected argument '" + std::string(option) +
                             "': a hand goes after --hand, in quotes");
        }
    }
    return request;
}

} // namespace kestrel::analyze
