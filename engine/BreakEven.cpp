// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BreakEven.h"

#include <algorithm>

namespace kestrel {

namespace {

__extension__ using Wide = __int128;

// One exact whole-game analysis with the royal paying `royal` a coin.
struct Point {
    int64_t royal = 0;
    Wide surplus = 0;        // returned minus bet, in weight units: >= 0 breaks even
    int64_t royalWeight = 0; // how often the play makes a royal, in the same units
    double expectedReturn = 0;
};

class Search {
  public:
    Search(const Game& game, const GamePayTable& pays, const MachineAnalysisOptions& options)
        : game_(game), pays_(pays), options_(options) {}

    Point At(int64_t royal) {
        GamePayTable pays = pays_;
        pays[static_cast<size_t>(game_.NaturalRoyal())] = royal;
        const GameAnalysis analysis = AnalyzeGame(game_, pays, options_);
        ++analyses_;
        Point point;
        point.royal = royal;
        point.expectedReturn = analysis.expectedReturn;
        point.royalWeight = analysis.categoryWeight[static_cast<size_t>(game_.NaturalRoyal())];
        for (size_t c = 0; c < pays.size(); ++c)
            point.surplus += static_cast<Wide>(analysis.categoryWeight[c]) * analysis.returns[c];
        point.surplus -= analysis.weightDenominator;
        return point;
    }

    int Analyses() const { return analyses_; }

  private:
    const Game& game_;
    GamePayTable pays_;
    const MachineAnalysisOptions& options_;
    int analyses_ = 0;
};

// The royal at which the return's tangent at `point` reaches 100 %, rounded
// up to a whole coin and kept within 0..kMaxRoyalPay. The return is convex
// in the royal's pay (the best of many plays, each a straight line in it),
// so the tangent lies under it: from below, the step lands on a royal that
// breaks even; from above, on one that still does, closer to the smallest.
int64_t TangentStep(const Point& point) {
    if (point.royalWeight == 0)
        return point.surplus < 0 ? kMaxRoyalPay : point.royal;
    const Wide weight = point.royalWeight;
    const Wide missing = -point.surplus; // > 0 below break-even
    Wide step = missing / weight;
    if (missing % weight != 0 && missing > 0)
        ++step; // round up, toward the side that breaks even
    const Wide target = static_cast<Wide>(point.royal) + step;
    return static_cast<int64_t>(std::clamp<Wide>(target, 0, kMaxRoyalPay));
}

} // namespace

std::optional<BreakEvenRoyal> FindBreakEvenRoyal(const Game& game, const GamePayTable& pays,
                                                 const MachineAnalysisOptions& options) {
    CheckPayTable(game, pays, kMaxMultiplier);
    Search search(game, pays, options);
    const int64_t start =
        std::clamp<int64_t>(pays[static_cast<size_t>(game.NaturalRoyal())], 0, kMaxRoyalPay);
    Point point = search.At(start);
    // Up to the first royal that breaks even.
    while (point.surplus < 0) {
        if (point.royal == kMaxRoyalPay)
            return std::nullopt;
        point = search.At(std::max(TangentStep(point), point.royal + 1));
    }
    // Down to the smallest: every point visited breaks even; the step stops
    // moving only next to the answer, which the royal one coin lower shows.
    for (;;) {
        const int64_t lower = std::min(TangentStep(point), point.royal);
        if (lower < point.royal) {
            const Point next = search.At(lower);
            if (next.surplus >= 0) {
                point = next;
                continue;
            }
        }
        if (point.royal == 0)
            break;
        const Point below = search.At(point.royal - 1);
        if (below.surplus < 0)
            break;
        point = below;
    }
    return BreakEvenRoyal{point.royal, point.expectedReturn, search.Analyses()};
}

} // namespace kestrel
