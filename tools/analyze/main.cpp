// kestrel-analyze: exact expected values of Kestrel's draw, for the machine
// as a whole or for one dealt hand, with any pay table.
#include "tools/analyze/CommandLine.h"
#include "tools/analyze/Report.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kHelp =
    R"(Usage: kestrel-analyze [--paytable LIST] [--hand CARDS] [--json]

Exact expected values of Kestrel's draw under optimal play: every draw of the
missing cards from the 47 cards not dealt is counted.

With no --hand: the return of the machine, as a percentage of the bet, when
every one of the 2,598,960 deals is played with its best hold, with the
probability of each final hand under that play and its share of the return.
With --hand: the expected value per coin of all 32 holds of one dealt hand,
best first, with the probability of each final hand.

Options:
  --paytable LIST  nine whole multipliers 0 to 1000000000, separated by commas,
                   for jacks or better, two pair, three of a kind, straight,
                   flush, full house, four of a kind, straight flush, royal
                   flush. Default: Kestrel's 1,2,3,4,5,8,25,50,100
  --hand CARDS     five cards such as "AS KS QS JS 9H": rank A K Q J T (or 10)
                   9 to 2, suit S H D C, any case, spaces or commas between
  --json           print a JSON document instead of a table
  -h, --help       print this help

Best first means: higher expected value, then the hold that keeps more cards,
then the one with more royal flushes, straight flushes, ... (highest final
hand first), then the hold of the earlier slots. The whole-machine figures
use the same order to choose between equal holds.

JSON, whole machine: "paytable" (the nine multipliers), "expected_return"
(per coin, 1 = 100 %), "expected_return_percent", "deals", "deal_classes"
(deals told apart up to renaming suits), "categories" (royal flush first, each
with "index" 0..9, "name", "pays", "probability", "weight", "contribution" =
pays x probability, "return_share" = contribution / expected_return) and
"weight_denominator" (probability = weight / weight_denominator, exactly).
JSON, one hand: "hand", "paytable", "holds" (best first, each with "place",
"hold_mask" (bit 0 = first card), "held", "discarded", "draws",
"expected_value", "probabilities" and "counts" (draws ending in each final
hand, by name)).

Exit status: 0 on success, 2 for a mistake in the arguments.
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
    if (request.help) {
        std::cout << kHelp;
        return 0;
    }
    try {
        if (request.hand) {
            const HandAnalysis analysis = AnalyzeHand(*request.hand, request.payTable);
            if (request.json)
                PrintHandJson(std::cout, analysis, request.payTable);
            else
                PrintHand(std::cout, analysis, request.payTable);
        } else {
            MachineAnalysis analysis;
            {
                ProgressBar bar;
                MachineAnalysisOptions options;
                options.progress = [&bar](double fraction) { bar.Show(fraction); };
                analysis = AnalyzeMachine(request.payTable, options);
            }
            if (request.json)
                PrintMachineJson(std::cout, analysis);
            else
                PrintMachine(std::cout, analysis);
        }
    } catch (const std::exception& error) {
        std::cerr << "kestrel-analyze: " << error.what() << '\n';
        return 1;
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
