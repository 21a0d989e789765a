// SPDX-License-Identifier: GPL-3.0-or-later
// kestrel-analyze: exact expected values of the draw in any of the machine's
// games, for the game as a whole or for one dealt hand, with any pay table.
#include "tools/analyze/CommandLine.h"
#include "tools/analyze/Report.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <sstream>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kHelp =
    R"(Usage: kestrel-analyze [--game NAME] [PAYS] [--hand CARDS] [--json]
       kestrel-analyze --strategy [--check] [--game NAME] [PAYS] [--json]
       kestrel-analyze --break-even [--game NAME] [PAYS] [--json]
       kestrel-analyze --list-games [--json]
       kestrel-analyze --list-tables [--game NAME] [--json]

Each form takes the options shown with it and refuses any other. PAYS is
--paytable LIST or --table NAME (the game's standard table without either).

Exact expected values of the draw under optimal play, in any of Kestrel's
games: every draw of the missing cards from the cards not dealt (47, 48 with
the joker, 49 with two jokers) is counted.

With no --hand: the return of the game, as a percentage of the bet, when
every one of its deals (2,598,960; 2,869,685 with the joker; 3,162,510 with
two jokers) is played with
its best hold, the variance of that return per coin (in coins squared), and
the probability of each final hand under that play with its share of the
return. With --hand: the expected value per coin of all 32 holds of one
dealt hand, best first, with the probability of each final hand. Figures are
per coin with five coins bet.

With --strategy: a strategy chart for the game and pay table, made from the
exact analysis of every deal: a numbered list of hold patterns in players'
words ("Four to a royal flush", "Low pair", "Suited queen-jack", ...). A deal
is played by holding the first line of the list that it contains; where a
line fits more than one hold, the one that keeps more cards, then the lower
cards (the ace high). In games with wild cards every wild card dealt is kept
and each line names the wild cards dealt ("One deuce: ..."). A gap in a
straight or straight flush draw is a straight the cards cannot make that
cards in a row could: 9-10-J has none, 9-J-Q one, A-2-3 two (in Deuces Wild a
straight with a 2 in it counts as a gap). With --check every deal is then
played by the chart: its return, the return of optimal play and the loss
against it (in % of the bet). The chart aims at 40 lines and a loss of at
most 0.02 % in Kestrel and Jacks or Better, 60 lines and 0.1 % in the other
games.

Options:
  --game NAME      the game: kestrel (the default), jacks-or-better,
                   bonus-poker, double-double-bonus, deuces-wild,
                   joker-poker, double-bonus, bonus-poker-deluxe,
                   triple-double-bonus, aces-and-faces, double-joker or
                   super-aces; --list-games shows them with their tables
  --paytable LIST  the game's multipliers, whole numbers 0 to 1000000000
                   separated by commas, one for each final hand that pays,
                   from the lowest (jacks or better in Kestrel) up to the
                   royal flush; as many as the game has (9 in Kestrel,
                   Jacks or Better and Bonus Poker Deluxe, 11 in Bonus Poker,
                   Double Bonus, Super Aces, Aces and Faces and Joker Poker,
                   13 in Double Double Bonus and Triple Double Bonus, 10 in
                   Deuces Wild and Double Joker). Default: the game's
                   standard table (Kestrel's 1,2,3,4,5,8,25,50,100)
  --table NAME     one of the game's well-known tables by the name players
                   know it by ("9/6", "Not So Ugly", any case) instead of
                   --paytable; --list-tables shows them
  --hand CARDS     five cards such as "AS KS QS JS 9H": rank A K Q J T (or 10)
                   9 to 2, suit S H D C, JK for the joker (in joker-poker;
                   in double-joker JK twice for both jokers), any case,
                   spaces or commas between
  --json           print a JSON document instead of a table
  --list-games     print every game: its name for --game, its deck and wild
                   cards, its final hands and their standard pays
  --list-tables    print the well-known tables of the game (of every game
                   without --game) with their return and variance
  --break-even     print the royal flush, a coin with five coins bet, with
                   which the table returns 100 %: the smallest whole pay that
                   does, every other pay as it stands (up to 1000000 a coin;
                   0 when the table returns 100 % whatever the royal pays).
                   A line "Break-even royal: N a coin" gives it
  --strategy       print the strategy chart of the game and pay table
  --check          with --strategy: play every deal by the chart and print
                   its return and its loss against optimal play
  -h, --help       print this help

Best first means: higher expected value, then the hold that keeps more cards,
then the one with more of the highest final hand, then the next, ... then the
hold of the earlier slots. The whole-game figures use the same order to choose
between equal holds.

JSON, whole game: "game" (its name for --game), "game_name", "deck",
"paytable" (the multipliers as given), "expected_return" (per coin, 1 =
100 %), "expected_return_percent", "variance" (of the return per coin, coins
squared), "standard_deviation", "deals", "deal_classes" (deals told apart up
to renaming suits), "categories" (highest first, each with "index" 0 (losing
hand) upwards, "name", "pays", "probability", "weight", "contribution" = pays
x probability, "return_share" = contribution / expected_return) and
"weight_denominator" (probability = weight / weight_denominator, exactly).
JSON, one hand: "game", "hand", "paytable", "holds" (best first, each with
"place", "hold_mask" (bit 0 = first card), "held", "discarded", "draws",
"expected_value", "probabilities" and "counts" (draws ending in each final
hand, by name)).
JSON, --strategy: "game", "game_name", "paytable", "lines" (in order, each
with "line" (1 up), "wild_cards" (the wild cards dealt that it is for; 0 in
games without) and "words"); with --check also "check": "chart_return",
"chart_return_percent", "optimal_return", "optimal_return_percent",
"loss_percent" (optimal - chart, in % of the bet), "deals" and
"deals_below_best" (deals where the chart keeps a hold worth less than the
best).
JSON, --list-tables: "tables", each with "game", "name", "standard" (the
game's standard table), "paytable", "expected_return",
"expected_return_percent" and "variance".
JSON, --break-even: "game", "paytable", "break_even" (false when no royal up
to 1000000 a coin brings the table to 100 %), "royal_per_coin",
"royal_at_five_coins", "expected_return" and "expected_return_percent" (with
that royal).
JSON, --list-games: "games", each with "name", "display_name", "deck",
"wild" (none, deuces, joker or jokers), "default", "paytable" and "categories" (each
with "index", "name", "caption" and "pays").

Exit status: 0 on success, 1 when the output cannot be written or the
analysis fails, 2 for a mistake in the arguments (one line on standard error
says what went wrong).
)";

// A bar on stderr, shown only when stderr is a terminal and the work has
// taken more than a second.
class ProgressBar {
  public:
    ProgressBar() : enabled_(isatty(STDERR_FILENO) == 1) {}
    ~ProgressBar() {
        if (drawn_)
            std::fprintf(stderr, "\r%*s\r", 60, "");
    }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void Show(double fraction) {
        if (!enabled_)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now - start_ < std::chrono::seconds(1) ||
            (drawn_ && now - lastDrawn_ < std::chrono::milliseconds(100) && fraction < 1.0))
            return;
        constexpr int kWidth = 40;
        const int filled = static_cast<int>(fraction * kWidth);
        std::fprintf(stderr, "\rAnalysing [%.*s%*s] %3d%%", filled,
                     "########################################", kWidth - filled, "",
                     static_cast<int>(fraction * 100.0));
        std::fflush(stderr);
        drawn_ = true;
        lastDrawn_ = now;
    }

  private:
    bool enabled_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDrawn_{};
};

// Writes the whole text to standard output. Returns 0, or the errno of the
// write that failed: a full disk, a closed standard output, a reader gone
// (where SIGPIPE is ignored; otherwise that signal ends the program).
int WriteOut(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

// The output, or one line on stderr and exit status 1 where it cannot be
// written.
int Emit(std::string_view text) {
    if (const int error = WriteOut(text); error != 0) {
        std::cerr << "kestrel-analyze: cannot write to standard output: " << std::strerror(error)
                  << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    using namespace kestrel;
    using namespace kestrel::analyze;
    Request request;
    try {
        request = ParseArguments(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const UsageError& error) {
        std::cerr << "kestrel-analyze: " << error.what() << " (see --help)\n";
        return 2;
    }
    if (request.help)
        return Emit(kHelp);
    // The whole report is made before a byte of it is written.
    std::ostringstream out;
    try {
        const Game& game = *request.game;
        if (request.listGames) {
            if (request.json)
                PrintGamesJson(out);
            else
                PrintGames(out);
        } else if (request.listTables) {
            std::vector<NamedTableFigures> tables;
            for (const Game& each : kGames)
                if (request.allGames || each == game)
                    for (const NamedPayTable& table : each.tables)
                        tables.push_back({&each, &table});
            {
                ProgressBar bar;
                for (size_t t = 0; t < tables.size(); ++t) {
                    MachineAnalysisOptions options;
                    options.progress = [&](double fraction) {
                        bar.Show((static_cast<double>(t) + fraction) /
                                 static_cast<double>(tables.size()));
                    };
                    const GameAnalysis analysis =
                        AnalyzeGame(*tables[t].game, tables[t].table->pays, options);
                    tables[t].expectedReturn = analysis.expectedReturn;
                    tables[t].variance = analysis.variance;
                }
            }
            if (request.json)
                PrintTablesJson(out, tables);
            else
                PrintTables(out, tables);
        } else if (request.breakEven) {
            const std::optional<BreakEvenRoyal> royal = FindBreakEvenRoyal(game, request.payTable);
            if (request.json)
                PrintBreakEvenJson(out, game, request.payTable, royal);
            else
                PrintBreakEven(out, game, request.payTable, royal);
        } else if (request.strategy) {
            StrategyChart chart;
            std::optional<ChartCheck> check;
            {
                // Building takes about three quarters of the time a check adds to.
                const double building = request.check ? 0.75 : 1.0;
                ProgressBar bar;
                ChartOptions options;
                options.progress = [&](double fraction) { bar.Show(building * fraction); };
                chart = BuildStrategyChart(game, request.payTable, options);
                if (request.check) {
                    MachineAnalysisOptions checking;
                    checking.progress = [&](double fraction) {
                        bar.Show(building + (1.0 - building) * fraction);
                    };
                    check = CheckStrategyChart(chart, checking);
                }
            }
            const ChartCheck* checked = check ? &*check : nullptr;
            if (request.json)
                PrintChartJson(out, chart, checked);
            else
                PrintChart(out, chart, checked);
        } else if (request.hand) {
            const GameHandAnalysis analysis = AnalyzeHand(game, *request.hand, request.payTable);
            if (request.json)
                PrintHandJson(out, game, analysis, request.payTable);
            else
                PrintHand(out, game, analysis, request.payTable);
        } else {
            GameAnalysis analysis;
            {
                ProgressBar bar;
                MachineAnalysisOptions options;
                options.progress = [&bar](double fraction) { bar.Show(fraction); };
                analysis = AnalyzeGame(game, request.payTable, options);
            }
            if (request.json)
                PrintMachineJson(out, analysis);
            else
                PrintMachine(out, analysis);
        }
    } catch (const std::exception& error) {
        std::cerr << "kestrel-analyze: " << error.what() << '\n';
        return 1;
    }
    return Emit(out.view());
}
