// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/analyze/Report.h"

#include "engine/StrategyChart.h"
#include "tools/analyze/CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel::analyze {

namespace {

// The pieces one after the other. Strings are joined by appending rather than
// with "text" + std::string(...): GCC 12 at -O3 warns (-Wrestrict) on the
// latter, wrongly, and the release build treats warnings as errors.
std::string Joined(std::initializer_list<std::string_view> pieces) {
    size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();
    std::string text;
    text.reserve(size);
    for (std::string_view piece : pieces)
        text += piece;
    return text;
}

std::string Format(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string Padded(std::string_view text, size_t width, bool right) {
    std::string padding(width > text.size() ? width - text.size() : 0, ' ');
    return right ? padding + std::string(text) : std::string(text) + padding;
}

// Rows of cells printed in columns, each at least its usual width. A column
// aligned to the right is wider than its longest cell by two spaces at least,
// so that no figure or heading, however long, runs into the column before
// it; one aligned to the left is as wide as its longest cell at least.
class TextTable {
  public:
    struct Column {
        size_t width; // the usual width
        bool right;   // aligned to the right
    };
    explicit TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

    void Add(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

    void Print(std::ostream& out) const {
        std::vector<size_t> widths;
        for (size_t i = 0; i < columns_.size(); ++i) {
            size_t longest = 0;
            for (const std::vector<std::string>& row : rows_)
                if (i < row.size())
                    longest = std::max(longest, row[i].size());
            widths.push_back(std::max(columns_[i].width, longest + (columns_[i].right ? 2 : 0)));
        }
        for (const std::vector<std::string>& row : rows_) {
            for (size_t i = 0; i < columns_.size(); ++i)
                out << Padded(i < row.size() ? row[i] : "", widths[i], columns_[i].right);
            out << '\n';
        }
    }

  private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// 2598960 -> "2,598,960".
std::string WithThousands(int64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-')
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lowered;
}

// Shortest text that reads back as the same double: valid JSON for every
// finite value.
std::string JsonNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string JsonString(std::string_view text) {
    return Joined({"\"", text, "\""});
}

std::string PayTableJson(const GamePayTable& payTable) {
    return Joined({"[", PayTableText(payTable), "]"});
}

struct WildCardsNames {
    std::string_view text; // in the reports
    std::string_view key;  // in JSON
};

WildCardsNames WildCardsOf(const Game& game) {
    switch (game.wild) {
    case WildCards::Deuces:
        return {"every 2 wild", "deuces"};
    case WildCards::Joker:
        if (game.deckCount > kJokerDeckCount)
            return {"both jokers wild", "jokers"};
        return {"the joker wild", "joker"};
    case WildCards::None:
        break;
    }
    return {"nothing wild", "none"};
}

// How the game settles the bet, in the words of the report.
std::string SettlementLine(const Game& game) {
    if (game.payRule == PayRule::WinOnTopOfStake)
        return "Settled: a win pays its multiple of the bet on top of the bet, which is kept\n"
               "(\"to 1\": a hand paying 8 gives back 9 a coin); a losing hand takes the bet.";
    return "Settled: the bet is taken and a win gives back its pay times the bet\n"
           "(\"for 1\": a hand paying 8 gives back 8 a coin, a hand paying 1 the bet).";
}

std::string_view SettlementKey(const Game& game) {
    return game.payRule == PayRule::WinOnTopOfStake ? "win_on_top_of_stake" : "stake_always_taken";
}

std::string GameLine(const Game& game) {
    return Joined({"Game: ", game.name, " (", game.key, "), ", std::to_string(game.deckCount),
                   " cards, ", WildCardsOf(game).text});
}

// "(jacks or better up to royal flush)": what a pay table lists.
std::string PayTableSpan(const Game& game) {
    return Joined({"(", Lowered(game.categories[1].name), " up to ",
                   Lowered(game.categories.back().name), ")"});
}

std::string CardsText(const std::array<uint8_t, kSlotCount>& faces, unsigned slots) {
    std::string text;
    for (size_t slot = 0; slot < kSlotCount; ++slot) {
        if (slot > 0)
            text += ' ';
        text += ((slots >> slot) & 1u) ? CardName(faces[slot]) : "--";
    }
    return text;
}

std::string CardsJson(const std::array<uint8_t, kSlotCount>& faces, unsigned slots) {
    std::string text = "[";
    bool first = true;
    for (size_t slot = 0; slot < kSlotCount; ++slot)
        if ((slots >> slot) & 1u) {
            text += (first ? "" : ", ") + JsonString(CardName(faces[slot]));
            first = false;
        }
    return text + "]";
}

} // namespace

void PrintMachine(std::ostream& out, const GameAnalysis& analysis) {
    const Game& game = analysis.game;
    out << GameLine(game) << '\n'
        << "Expected return under optimal play: " << Format("%.6f", analysis.expectedReturn * 100.0)
        << " %\n"
        << "Variance of the return per coin: " << Format("%.6f", analysis.variance)
        << " (coins squared; standard deviation " << Format("%.6f", std::sqrt(analysis.variance))
        << ")\n"
        << "Pay table " << PayTableSpan(game) << ": " << PayTableText(analysis.pays) << '\n'
        << SettlementLine(game) << "\n\n"
        << "Every one of the " << WithThousands(analysis.deals)
        << " deals is played with the hold of highest expected value;\n"
        << "equal values go to the hold that keeps more cards, then to the one with more of\n"
        << "the higher final hands.";
    if (game.royalBonusAtMaxCoins)
        out << " Pays are per coin with five coins bet (below five coins a\n"
            << "natural royal flush pays at most " << kRoyalPayBelowMaxCoins << " a coin).";
    out << "\n\n";

    size_t nameWidth = 17;
    for (const CategoryName& category : game.categories)
        nameWidth = std::max(nameWidth, category.name.size() + 2);
    // Where a win keeps the bet, what a hand gives back differs from its pay
    // and has a column of its own.
    const bool backColumn = game.payRule == PayRule::WinOnTopOfStake;
    std::vector<TextTable::Column> columns{{nameWidth, false}, {11, true}};
    if (backColumn)
        columns.push_back({12, true});
    columns.insert(columns.end(), {{15, true}, {13, true}, {17, true}});
    const auto row = [backColumn](std::vector<std::string> cells, std::string back) {
        if (backColumn)
            cells.insert(cells.begin() + 2, std::move(back));
        return cells;
    };
    TextTable table(columns);
    table.Add(
        row({"Final hand", "Pays", "Probability", "Return %", "Share of return"}, "Gives back"));
    double probabilities = 0;
    for (size_t c = game.categories.size(); c-- > 0;) {
        probabilities += analysis.probability[c];
        table.Add(row({std::string(game.categories[c].name), std::to_string(analysis.pays[c]),
                       Format("%.9f", analysis.probability[c]),
                       Format("%.6f", analysis.contribution[c] * 100.0),
                       Format("%.2f %%", analysis.returnShare[c] * 100.0)},
                      std::to_string(analysis.returns[c])));
    }
    table.Add(row({"Total", "", Format("%.9f", probabilities),
                   Format("%.6f", analysis.expectedReturn * 100.0),
                   analysis.expectedReturn > 0 ? "100.00 %" : "0.00 %"},
                  ""));
    table.Print(out);
}

void PrintMachineJson(std::ostream& out, const GameAnalysis& analysis) {
    const Game& game = analysis.game;
    out << "{\n"
        << "  \"game\": " << JsonString(game.key) << ",\n"
        << "  \"game_name\": " << JsonString(game.name) << ",\n"
        << "  \"deck\": " << game.deckCount << ",\n"
        << "  \"paytable\": " << PayTableJson(analysis.pays) << ",\n"
        << "  \"settlement\": " << JsonString(SettlementKey(game)) << ",\n"
        << "  \"expected_return\": " << JsonNumber(analysis.expectedReturn) << ",\n"
        << "  \"expected_return_percent\": " << JsonNumber(analysis.expectedReturn * 100.0) << ",\n"
        << "  \"variance\": " << JsonNumber(analysis.variance) << ",\n"
        << "  \"standard_deviation\": " << JsonNumber(std::sqrt(analysis.variance)) << ",\n"
        << "  \"deals\": " << analysis.deals << ",\n"
        << "  \"deal_classes\": " << analysis.dealClasses << ",\n"
        << "  \"categories\": [\n";
    for (size_t c = game.categories.size(); c-- > 0;) {
        out << "    {\"index\": " << c << ", \"name\": " << JsonString(game.categories[c].key)
            << ", \"pays\": " << analysis.pays[c] << ", \"returns\": " << analysis.returns[c]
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

void PrintHand(std::ostream& out, const Game& game, const GameHandAnalysis& analysis,
               const GamePayTable& payTable) {
    out << GameLine(game) << '\n'
        << "Dealt: " << CardsText(analysis.faces, 31) << "    pay table: " << PayTableText(payTable)
        << "\n"
        << SettlementLine(game) << '\n'
        << "Every hold, best first: expected value per coin (what comes back a coin bet, the\n"
           "bet included), then the probability of each final hand.\n\n";
    // The place and the cards held share the first column.
    std::vector<TextTable::Column> columns{{19, false}, {12, true}};
    std::vector<std::string> heading{Joined({Padded("#", 3, true), "  Held"}), "EV"};
    for (size_t c = game.categories.size(); c-- > 0;) {
        columns.push_back({10, true});
        heading.emplace_back(game.categories[c].brief);
    }
    TextTable table(std::move(columns));
    table.Add(std::move(heading));
    int place = 0;
    for (const GameHoldOutcome& outcome : analysis.holds) {
        std::vector<std::string> row{Joined({Padded(std::to_string(++place), 3, true), "  ",
                                             CardsText(analysis.faces, outcome.hold)}),
                                     Format("%.6f", outcome.expectedValue)};
        for (size_t c = game.categories.size(); c-- > 0;)
            row.push_back(outcome.finals[c] == 0
                              ? "-"
                              : Format("%.6f", outcome.Probability(static_cast<int>(c))));
        table.Add(std::move(row));
    }
    table.Print(out);
}

void PrintHandJson(std::ostream& out, const Game& game, const GameHandAnalysis& analysis,
                   const GamePayTable& payTable) {
    out << "{\n"
        << "  \"game\": " << JsonString(game.key) << ",\n"
        << "  \"hand\": " << CardsJson(analysis.faces, 31) << ",\n"
        << "  \"paytable\": " << PayTableJson(payTable) << ",\n"
        << "  \"holds\": [\n";
    for (size_t i = 0; i < analysis.holds.size(); ++i) {
        const GameHoldOutcome& outcome = analysis.holds[i];
        out << "    {\"place\": " << i + 1 << ", \"hold_mask\": " << int{outcome.hold}
            << ", \"held\": " << CardsJson(analysis.faces, outcome.hold)
            << ", \"discarded\": " << CardsJson(analysis.faces, 31u & ~unsigned{outcome.hold})
            << ", \"draws\": " << outcome.draws
            << ", \"expected_value\": " << JsonNumber(outcome.expectedValue) << ",\n"
            << "     \"probabilities\": {";
        for (size_t c = game.categories.size(); c-- > 0;)
            out << JsonString(game.categories[c].key) << ": "
                << JsonNumber(outcome.Probability(static_cast<int>(c))) << (c > 0 ? ", " : "");
        out << "},\n     \"counts\": {";
        for (size_t c = game.categories.size(); c-- > 0;)
            out << JsonString(game.categories[c].key) << ": " << outcome.finals[c]
                << (c > 0 ? ", " : "");
        out << "}}" << (i + 1 < analysis.holds.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
}

void PrintGames(std::ostream& out) {
    out << "Games for --game, with their standard pay tables (a coin, five coins bet):\n";
    for (const Game& game : kGames) {
        out << '\n'
            << Padded(game.key, 21, false) << game.name << ", " << game.deckCount << " cards, "
            << WildCardsOf(game).text << (&game == &DefaultGame() ? " (the default)" : "") << '\n'
            << "  --paytable " << PayTableText(game.defaultPays) << "  " << PayTableSpan(game)
            << '\n';
        // The categories with their pay, wrapped to the terminal's width.
        std::string line = " ";
        for (size_t c = 1; c < game.categories.size(); ++c) {
            const std::string item = Joined({" ", Lowered(game.categories[c].name), " ",
                                             std::to_string(game.defaultPays[c]),
                                             c + 1 < game.categories.size() ? "," : ""});
            if (line.size() + item.size() > 78) {
                out << line << '\n';
                line = ' ';
            }
            line += item;
        }
        out << line << '\n';
    }
}

void PrintGamesJson(std::ostream& out) {
    out << "{\n  \"games\": [\n";
    for (size_t g = 0; g < kGames.size(); ++g) {
        const Game& game = kGames[g];
        out << "    {\"name\": " << JsonString(game.key)
            << ", \"display_name\": " << JsonString(game.name) << ", \"deck\": " << game.deckCount
            << ", \"wild\": " << JsonString(WildCardsOf(game).key)
            << ", \"default\": " << (&game == &DefaultGame() ? "true" : "false")
            << ", \"paytable\": " << PayTableJson(game.defaultPays) << ",\n"
            << "     \"categories\": [";
        for (size_t c = 0; c < game.categories.size(); ++c)
            out << (c > 0 ? ", " : "") << "{\"index\": " << c
                << ", \"name\": " << JsonString(game.categories[c].key)
                << ", \"caption\": " << JsonString(game.categories[c].caption)
                << ", \"pays\": " << game.defaultPays[c] << "}";
        out << "]}" << (g + 1 < kGames.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
}

void PrintChart(std::ostream& out, const StrategyChart& chart, const ChartCheck* check) {
    const Game& game = chart.ChartGame();
    out << GameLine(game) << '\n'
        << "Pay table " << PayTableSpan(game) << ": " << PayTableText(chart.Pays()) << "\n\n"
        << "Strategy: hold the first line of the list that the deal contains. Where a line\n"
        << "fits more than one hold, keep the one with more cards, then the lower cards.\n";
    if (game.wild != WildCards::None)
        out << "Every wild card dealt is kept; the lines are listed by the wild cards dealt.\n";
    out << '\n';
    for (const std::string& line : chart.Text())
        out << line << '\n';
    if (check == nullptr)
        return;
    const double deals = static_cast<double>(check->chart.deals);
    out << "\nEvery one of the " << WithThousands(check->chart.deals)
        << " deals played by the chart:\n"
        << "Return of the chart:      " << Format("%.6f", check->chart.expectedReturn * 100.0)
        << " %\n"
        << "Return of optimal play:   " << Format("%.6f", check->optimal.expectedReturn * 100.0)
        << " %\n"
        << "Loss against optimal:     " << Format("%.6f", check->LossPercent()) << " % of the bet\n"
        << "Deals held below the best: " << WithThousands(check->dealsBelowBest) << " ("
        << Format("%.4f", 100.0 * static_cast<double>(check->dealsBelowBest) / deals) << " %)\n";
}

void PrintChartJson(std::ostream& out, const StrategyChart& chart, const ChartCheck* check) {
    const Game& game = chart.ChartGame();
    out << "{\n"
        << "  \"game\": " << JsonString(game.key) << ",\n"
        << "  \"game_name\": " << JsonString(game.name) << ",\n"
        << "  \"paytable\": " << PayTableJson(chart.Pays()) << ",\n"
        << "  \"lines\": [\n";
    const auto& lines = chart.Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        out << "    {\"line\": " << i + 1 << ", \"wild_cards\": " << lines[i].section
            << ", \"words\": " << JsonString(lines[i].words) << "}"
            << (i + 1 < lines.size() ? ",\n" : "\n");
    out << "  ]";
    if (check != nullptr)
        out << ",\n  \"check\": {\"chart_return\": " << JsonNumber(check->chart.expectedReturn)
            << ", \"chart_return_percent\": " << JsonNumber(check->chart.expectedReturn * 100.0)
            << ", \"optimal_return\": " << JsonNumber(check->optimal.expectedReturn)
            << ", \"optimal_return_percent\": " << JsonNumber(check->optimal.expectedReturn * 100.0)
            << ", \"loss_percent\": " << JsonNumber(check->LossPercent())
            << ", \"deals\": " << check->chart.deals
            << ", \"deals_below_best\": " << check->dealsBelowBest << "}";
    out << "\n}\n";
}

namespace {

// "9/6 (standard)" in the reports: the table's name, marked where it is the
// game's standard table.
std::string TableTitle(const NamedTableFigures& figures) {
    const bool standard = figures.table->pays == figures.game->defaultPays;
    return Joined({figures.table->name, standard ? " (standard)" : ""});
}

} // namespace

void PrintTables(std::ostream& out, std::span<const NamedTableFigures> tables) {
    out << "Well-known tables for --table, a coin with five coins bet, with their return\n"
           "and variance under optimal play:\n";
    const Game* shown = nullptr;
    std::optional<TextTable> table;
    const auto flush = [&] {
        if (table)
            table->Print(out);
    };
    for (const NamedTableFigures& figures : tables) {
        if (figures.game != shown) {
            flush();
            shown = figures.game;
            out << '\n'
                << shown->name << " (--game " << shown->key << ") " << PayTableSpan(*shown)
                << ":\n";
            table.emplace(
                std::vector<TextTable::Column>{{24, false}, {36, false}, {10, true}, {10, true}});
            table->Add({"  Table", "Pays", "Return %", "Variance"});
        }
        table->Add({"  " + TableTitle(figures), PayTableText(figures.table->pays),
                    Format("%.4f", figures.expectedReturn * 100.0),
                    Format("%.2f", figures.variance)});
    }
    flush();
}

void PrintTablesJson(std::ostream& out, std::span<const NamedTableFigures> tables) {
    out << "{\n  \"tables\": [\n";
    for (size_t t = 0; t < tables.size(); ++t) {
        const NamedTableFigures& figures = tables[t];
        out << "    {\"game\": " << JsonString(figures.game->key)
            << ", \"name\": " << JsonString(figures.table->name) << ", \"standard\": "
            << (figures.table->pays == figures.game->defaultPays ? "true" : "false")
            << ", \"paytable\": " << PayTableJson(figures.table->pays)
            << ", \"expected_return\": " << JsonNumber(figures.expectedReturn)
            << ", \"expected_return_percent\": " << JsonNumber(figures.expectedReturn * 100.0)
            << ", \"variance\": " << JsonNumber(figures.variance) << "}"
            << (t + 1 < tables.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
}

void PrintBreakEven(std::ostream& out, const Game& game, const GamePayTable& pays,
                    const std::optional<BreakEvenRoyal>& royal) {
    out << GameLine(game) << '\n'
        << "Pay table " << PayTableSpan(game) << ": " << PayTableText(pays) << '\n';
    if (!royal) {
        out << "No royal flush up to " << WithThousands(kMaxRoyalPay)
            << " a coin brings this table to 100 %.\n";
        return;
    }
    out << "Break-even royal: " << royal->perCoin << " a coin ("
        << WithThousands(royal->perCoin * kMaxCoins) << " coins at five coins bet)\n"
        << "Return with that royal under optimal play: "
        << Format("%.6f", royal->expectedReturn * 100.0) << " %\n";
    if (royal->perCoin == 0)
        out << "(The table returns 100 % or more whatever the royal flush pays.)\n";
    else
        out << "(A royal of " << royal->perCoin - 1
            << " a coin, every other pay as it stands, returns less than 100 %.)\n";
}

void PrintBreakEvenJson(std::ostream& out, const Game& game, const GamePayTable& pays,
                        const std::optional<BreakEvenRoyal>& royal) {
    out << "{\n  \"game\": " << JsonString(game.key) << ",\n  \"paytable\": " << PayTableJson(pays)
        << ",\n  \"break_even\": " << (royal ? "true" : "false");
    if (royal)
        out << ",\n  \"royal_per_coin\": " << royal->perCoin
            << ",\n  \"royal_at_five_coins\": " << royal->perCoin * kMaxCoins
            << ",\n  \"expected_return\": " << JsonNumber(royal->expectedReturn)
            << ",\n  \"expected_return_percent\": " << JsonNumber(royal->expectedReturn * 100.0);
    out << "\n}\n";
}

} // namespace kestrel::analyze
