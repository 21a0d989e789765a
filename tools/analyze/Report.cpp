#include "tools/analyze/Report.h"

#include "tools/analyze/CommandLine.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

namespace kestrel::analyze {

namespace {

struct CategoryName {
    std::string_view text;   // in the tables
    std::string_view column; // short column heading
    std::string_view key;    // in JSON
};

constexpr std::array<CategoryName, kCategoryCount> kNames{{
    {"Losing hand", "Lose", "losing_hand"},
    {"Jacks or better", "Jacks+", "jacks_or_better"},
    {"Two pair", "2 Pair", "two_pair"},
    {"Three of a kind", "Trips", "three_of_a_kind"},
    {"Straight", "Straight", "straight"},
    {"Flush", "Flush", "flush"},
    {"Full house", "FullHse", "full_house"},
    {"Four of a kind", "Quads", "four_of_a_kind"},
    {"Straight flush", "StrFlush", "straight_flush"},
    {"Royal flush", "Royal", "royal_flush"},
}};

std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string Padded(std::string_view text, size_t width, bool right) {
    std::string padding(width > text.size() ? width - text.size() : 0, ' ');
    return right ? padding + std::string(text) : std::string(text) + padding;
}

// Shortest text that reads back as the same double: valid JSON for every
// finite value.
std::string JsonNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string PayTableText(const PayTable& payTable) {
    std::string text;
    for (size_t c = 1; c < payTable.size(); ++c) {
        if (c > 1)
            text += ',';
        text += std::to_string(payTable[c]);
    }
    return text;
}

std::string PayTableJson(const PayTable& payTable) {
    std::string json = "[";
    json += PayTableText(payTable);
    json += ']';
    return json;
}

std::string HeldText(const HandAnalysis& analysis, const HoldOutcome& outcome) {
    std::string text;
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        if (slot > 0)
            text += ' ';
        text += ((outcome.hold >> slot) & 1u) ? CardName(analysis.faces[slot]) : "--";
    }
    return text;
}

std::string CardsJson(const HandAnalysis& analysis, unsigned slots) {
    std::string text = "[";
    bool first = true;
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        if ((slots >> slot) & 1u) {
            text += (first ? "\"" : ", \"") + CardName(analysis.faces[slot]) + "\"";
            first = false;
        }
    return text + "]";
}

} // namespace

void PrintMachine(std::ostream& out, const MachineAnalysis& analysis) {
    out << "Expected return under optimal play: " << Format("%.6f", analysis.expectedReturn * 100.0)
        << " %\n"
        << "Pay table (jacks or better up to royal flush): " << PayTableText(analysis.payTable)
        << "\n\n"
        << "Every one of the 2,598,960 deals is played with the hold of highest expected value;\n"
        << "equal values go to the hold that keeps more cards, then to the one with more of\n"
        << "the higher final hands.\n\n";
    out << Padded("Final hand", 17, false) << Padded("Pays", 11, true)
        << Padded("Probability", 15, true) << Padded("Return %", 13, true)
        << Padded("Share of return", 17, true) << '\n';
    double probabilities = 0;
    for (size_t c = kCategoryCount; c-- > 0;) {
        probabilities += analysis.probability[c];
        out << Padded(kNames[c].text, 17, false)
            << Padded(std::to_string(analysis.payTable[c]), 11, true)
            << Padded(Format("%.9f", analysis.probability[c]), 15, true)
            << Padded(Format("%.6f", analysis.contribution[c] * 100.0), 13, true)
            << Padded(Format("%.2f %%", analysis.returnShare[c] * 100.0), 17, true) << '\n';
    }
    out << Padded("Total", 17, false) << Padded("", 11, true)
        << Padded(Format("%.9f", probabilities), 15, true)
        << Padded(Format("%.6f", analysis.expectedReturn * 100.0), 13, true)
        << Padded(analysis.expectedReturn > 0 ? "100.00 %" : "0.00 %", 17, true) << '\n';
}

void PrintMachineJson(std::ostream& out, const MachineAnalysis& analysis) {
    out << "{\n"
        << "  \"paytable\": " << PayTableJson(analysis.payTable) << ",\n"
        << "  \"expected_return\": " << JsonNumber(analysis.expectedReturn) << ",\n"
        << "  \"expected_return_percent\": " << JsonNumber(analysis.expectedReturn * 100.0) << ",\n"
        << "  \"deals\": 2598960,\n"
        << "  \"deal_classes\": " << analysis.dealClasses << ",\n"
        << "  \"categories\": [\n";
    for (size_t c = kCategoryCount; c-- > 0;) {
        out << "    {\"index\": " << c << ", \"name\": \"" << kNames[c].key
            << "\", \"pays\": " << analysis.payTable[c]
            << ", \"probability\": " << JsonNumber(analysis.probability[c])
            << ", \"weight\": " << analysis.categoryWeight[c]
            << ", \"contribution\": " << JsonNumber(analysis.contribution[c])
            << ", \"return_share\": " << JsonNumber(analysis.returnShare[c]) << "}"
            << (c > 0 ? ",\n" : "\n");
    }
    out << "  ],\n"
        << "  \"weight_denominator\": " << analysis.weightDenominator << "\n"
        << "}\n";
}

void PrintHand(std::ostream& out, const HandAnalysis& analysis, const PayTable& payTable) {
    out << "Dealt: " << HeldText(analysis, HoldOutcome{31, 5, 1, {}, 0})
        << "    pay table: " << PayTableText(payTable) << "\n"
        << "Every hold, best first: expected value per coin, then the probability of each "
           "final hand.\n\n";
    out << Padded("#", 3, true) << "  " << Padded("Held", 15, false) << Padded("EV", 11, true);
    for (size_t c = kCategoryCount; c-- > 0;)
        out << Padded(kNames[c].column, 10, true);
    out << '\n';
    int place = 0;
    for (const HoldOutcome& outcome : analysis.holds) {
        out << Padded(std::to_string(++place), 3, true) << "  "
            << Padded(HeldText(analysis, outcome), 15, false)
            << Padded(Format("%.6f", outcome.expectedValue), 11, true);
        for (size_t c = kCategoryCount; c-- > 0;)
            out << Padded(outcome.finals[c] == 0
                              ? "-"
                              : Format("%.6f", outcome.Probability(static_cast<int>(c))),
                          10, true);
        out << '\n';
    }
}

void PrintHandJson(std::ostream& out, const HandAnalysis& analysis, const PayTable& payTable) {
    out << "{\n"
        << "  \"hand\": " << CardsJson(analysis, 31) << ",\n"
        << "  \"paytable\": " << PayTableJson(payTable) << ",\n"
        << "  \"holds\": [\n";
    for (size_t i = 0; i < analysis.holds.size(); ++i) {
        const HoldOutcome& outcome = analysis.holds[i];
        out << "    {\"place\": " << i + 1 << ", \"hold_mask\": " << int{outcome.hold}
            << ", \"held\": " << CardsJson(analysis, outcome.hold)
            << ", \"discarded\": " << CardsJson(analysis, 31u & ~unsigned{outcome.hold})
            << ", \"draws\": " << outcome.draws
            << ", \"expected_value\": " << JsonNumber(outcome.expectedValue) << ",\n"
            << "     \"probabilities\": {";
        for (size_t c = kCategoryCount; c-- > 0;)
            out << "\"" << kNames[c].key
                << "\": " << JsonNumber(outcome.Probability(static_cast<int>(c)))
                << (c > 0 ? ", " : "");
        out << "},\n     \"counts\": {";
        for (size_t c = kCategoryCount; c-- > 0;)
            out << "\"" << kNames[c].key << "\": " << outcome.finals[c] << (c > 0 ? ", " : "");
        out << "}}" << (i + 1 < analysis.holds.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
}

} // namespace kestrel::analyze
