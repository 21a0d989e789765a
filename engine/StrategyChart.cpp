// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StrategyChart.h"

#include "engine/DealClasses.h"
#include "engine/HandsContainingTables.h"
#include "engine/HoldJudge.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <mutex>
#include <numeric>

namespace kestrel {

namespace {

constexpr unsigned kHolds = 32;
constexpr uint32_t kNowhere = std::numeric_limits<uint32_t>::max();

// ---- every deal's holds that have a pattern, with their values ------------

struct ScoredHold {
    uint32_t pattern;    // index into Scores::patterns
    uint32_t preference; // HoldPreference: the smaller first
    double value;        // expected value a coin
};

struct Scores {
    std::vector<HoldPattern> patterns;
    std::vector<double> weight;               // deals in each deal class
    std::vector<uint32_t> first;              // deal d's holds: [first[d], first[d + 1])
    std::vector<ScoredHold> holds;            // each deal's in order of preference
    std::vector<std::vector<uint32_t>> deals; // the deals with a hold of each pattern
    double totalWeight = 0;
};

Scores ScoreEveryDeal(const Game& game, const GamePayTable& pays, const ChartOptions& options) {
    struct Raw {
        HoldPattern pattern;
        uint32_t preference;
        double value;
    };
    const size_t classes = DealClassesUpToSuits(game.deckCount).size();
    std::vector<std::vector<Raw>> raw(classes);
    Scores scores;
    scores.weight.resize(classes);
    MachineAnalysisOptions analysis;
    analysis.threads = options.threads;
    if (options.progress)
        analysis.progress = [&](double done) { options.progress(0.5 * done); };
    AnalyzeEveryDealClass(
        game, pays,
        [&](size_t index, const DealClass& deal, const GameHandAnalysis& holds) {
            std::array<Raw, kHolds> mine;
            size_t count = 0;
            for (const GameHoldOutcome& outcome : holds.holds)
                if (const auto pattern = PatternOfHold(game, deal.faces, outcome.hold))
                    mine[count++] = {*pattern, HoldPreference(deal.faces, outcome.hold),
                                     outcome.expectedValue};
            std::sort(mine.begin(), mine.begin() + static_cast<ptrdiff_t>(count),
                      [](const Raw& a, const Raw& b) { return a.preference < b.preference; });
            raw[index].assign(mine.begin(), mine.begin() + static_cast<ptrdiff_t>(count));
            scores.weight[index] = deal.dealCount;
        },
        analysis);

    std::map<HoldPattern, uint32_t> ids;
    scores.first.reserve(classes + 1);
    for (size_t d = 0; d < classes; ++d) {
        scores.first.push_back(static_cast<uint32_t>(scores.holds.size()));
        scores.totalWeight += scores.weight[d];
        for (const Raw& hold : raw[d]) {
            const auto [at, added] =
                ids.emplace(hold.pattern, static_cast<uint32_t>(scores.patterns.size()));
            if (added) {
                scores.patterns.push_back(hold.pattern);
                scores.deals.emplace_back();
            }
            std::vector<uint32_t>& deals = scores.deals[at->second];
            if (deals.empty() || deals.back() != d)
                deals.push_back(static_cast<uint32_t>(d));
            scores.holds.push_back({at->second, hold.preference, hold.value});
        }
        raw[d] = {};
    }
    scores.first.push_back(static_cast<uint32_t>(scores.holds.size()));
    return scores;
}

// ---- the ranked lines and how to improve them ------------------------------

struct Line {
    int section = 0;
    PatternGroup group = PatternGroup::Discard;
    std::vector<uint32_t> patterns; // in the chart's order
    std::vector<uint32_t> deals;    // the deals with a hold on this line
    bool lastResort = false;        // the section's fallback: never dropped
};

// What the whole game returns (as sum of weight x value) when some lines
// are taken out and put back as one line at each place among the others.
struct Placement {
    double current = 0;     // the deals concerned, as the chart plays them now
    double without = 0;     // ... with the lines taken out and not put back
    double bestGain = 0;    // the most putting them back adds to `without`
    size_t bestPlace = 0;   // ... at this place among the other lines
    double gainInPlace = 0; // what they add where they are now
};

class ChartOptimizer {
  public:
    ChartOptimizer(const Game& game, const Scores& scores) : game_(game), scores_(scores) {
        lineOf_.resize(scores.patterns.size());
        for (uint32_t p = 0; p < scores.patterns.size(); ++p) {
            Line line;
            line.section = scores.patterns[p].section;
            line.group = scores.patterns[p].group;
            line.patterns = {p};
            line.deals = scores.deals[p];
            line.lastResort =
                line.group == PatternGroup::Discard || line.group == PatternGroup::WildOnly;
            lineOf_[p] = static_cast<int32_t>(lines_.size());
            lines_.push_back(std::move(line));
        }
        // Start from the lines' mean values, highest first.
        std::vector<double> mean(lines_.size(), 0.0);
        std::vector<double> weight(lines_.size(), 0.0);
        for (uint32_t d = 0; d + 1 < scores.first.size(); ++d)
            for (uint32_t h = scores.first[d]; h < scores.first[d + 1]; ++h) {
                const auto line = static_cast<size_t>(lineOf_[scores.holds[h].pattern]);
                mean[line] += scores.weight[d] * scores.holds[h].value;
                weight[line] += scores.weight[d];
            }
        order_.resize(lines_.size());
        std::iota(order_.begin(), order_.end(), 0u);
        std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
            return mean[a] / weight[a] > mean[b] / weight[b];
        });
        Renumber();
        minGain_ = 1e-13 * scores.totalWeight;
    }

    size_t LineCount() const { return order_.size(); }

    // Moves lines, one at a time, to where the game returns most.
    void ImproveOrder() {
        for (int sweep = 0; sweep < 100; ++sweep) {
            bool moved = false;
            const std::vector<uint32_t> snapshot = order_;
            for (uint32_t line : snapshot) {
                const Placement placement = Place({line}, lines_[line].deals);
                if (placement.bestGain - placement.gainInPlace > minGain_) {
                    Remove(line);
                    order_.insert(order_.begin() + static_cast<ptrdiff_t>(placement.bestPlace),
                                  line);
                    Renumber();
                    moved = true;
                }
            }
            if (!moved)
                return;
        }
    }

    // Merges or drops lines, cheapest first; false once the chart is no
    // longer than maxLines and every change would cost more than freeCost.
    bool Shorten(size_t maxLines, double freeCost) {
        struct Change {
            double cost;
            uint32_t a;
            uint32_t b;        // kNowhere: drop a
            size_t wordsSaved; // letters fewer on the chart
        };
        std::vector<Change> changes;
        for (const auto& [a, b] : MergeCandidates()) {
            std::vector<uint32_t> both = lines_[a].patterns;
            both.insert(both.end(), lines_[b].patterns.begin(), lines_[b].patterns.end());
            const size_t before =
                Words(lines_[a].patterns).size() + Words(lines_[b].patterns).size();
            changes.push_back({CostOf(a, b), a, b, before - std::min(before, Words(both).size())});
        }
        for (uint32_t line : order_)
            if (!lines_[line].lastResort)
                changes.push_back(
                    {CostOf(line, kNowhere), line, kNowhere, Words(lines_[line].patterns).size()});
        if (changes.empty())
            return false;
        // Free changes alike, those that shorten the words most first.
        for (Change& change : changes)
            change.cost = std::max(change.cost, 0.0) <= freeCost ? 0.0 : change.cost;
        std::stable_sort(changes.begin(), changes.end(), [](const Change& x, const Change& y) {
            return x.cost != y.cost ? x.cost < y.cost : x.wordsSaved > y.wordsSaved;
        });
        if (order_.size() <= maxLines && changes.front().cost > freeCost)
            return false;
        // The cheapest change, and with it every other free change that
        // touches other lines and is still free after those made before it
        // (two lines that play alike are each free to drop, not both).
        std::vector<bool> touched(lines_.size(), false);
        size_t applied = 0;
        for (const Change& change : changes) {
            if (applied > 0 && change.cost > freeCost)
                break;
            if (touched[change.a] || (change.b != kNowhere && touched[change.b]))
                continue;
            if (applied > 0 && CostOf(change.a, change.b) > freeCost)
                continue;
            touched[change.a] = true;
            if (change.b == kNowhere) {
                Drop(change.a);
            } else {
                touched[change.b] = true;
                Merge(change.a, change.b);
            }
            ++applied;
        }
        return true;
    }

    // The lines as chart lines, section by section (most wild cards first),
    // each in the order found.
    std::vector<ChartLine> Result() const {
        std::vector<uint32_t> ordered = order_;
        std::stable_sort(ordered.begin(), ordered.end(), [&](uint32_t a, uint32_t b) {
            return lines_[a].section > lines_[b].section;
        });
        std::vector<ChartLine> result;
        for (uint32_t id : ordered) {
            const Line& line = lines_[id];
            ChartLine chartLine;
            chartLine.section = line.section;
            chartLine.group = line.group;
            chartLine.items = ItemsOf(line.patterns);
            chartLine.words = Words(line.patterns);
            result.push_back(std::move(chartLine));
        }
        return result;
    }

    // Puts back on a line of their kind the patterns dropped from the chart
    // where that costs nothing and shortens the line's words: four to a flush
    // with three high cards always gives way to three to a royal flush, so
    // "Four to a flush" says as much as "Four to a flush with at most 2 high
    // cards" in fewer words.
    void Readmit(double freeCost) {
        for (uint32_t p = 0; p < scores_.patterns.size(); ++p) {
            if (lineOf_[p] >= 0)
                continue;
            uint32_t bestLine = kNowhere;
            size_t bestLength = 0;
            for (uint32_t line : order_) {
                if (lines_[line].section != scores_.patterns[p].section ||
                    lines_[line].group != scores_.patterns[p].group)
                    continue;
                std::vector<uint32_t> with = lines_[line].patterns;
                with.push_back(p);
                const size_t length = Words(with).size();
                if (length >= Words(lines_[line].patterns).size() ||
                    (bestLine != kNowhere && length >= bestLength))
                    continue;
                if (CostOfAdding(p, line) <= freeCost) {
                    bestLine = line;
                    bestLength = length;
                }
            }
            if (bestLine != kNowhere) {
                lines_[bestLine].patterns.push_back(p);
                lineOf_[p] = static_cast<int32_t>(bestLine);
                std::vector<uint32_t> deals;
                std::set_union(lines_[bestLine].deals.begin(), lines_[bestLine].deals.end(),
                               scores_.deals[p].begin(), scores_.deals[p].end(),
                               std::back_inserter(deals));
                lines_[bestLine].deals = std::move(deals);
            }
        }
    }

  private:
    // What dropping line a (b = kNowhere) or merging lines a and b costs the
    // game, the merged line put where it returns most.
    double CostOf(uint32_t a, uint32_t b) const {
        if (b == kNowhere) {
            const Placement placement = Place({a}, lines_[a].deals);
            return placement.current - placement.without;
        }
        std::vector<uint32_t> deals;
        std::set_union(lines_[a].deals.begin(), lines_[a].deals.end(), lines_[b].deals.begin(),
                       lines_[b].deals.end(), std::back_inserter(deals));
        const Placement placement = Place({a, b}, deals);
        return placement.current - placement.without - placement.bestGain;
    }

    // The value of the hold the chart keeps from deal d.
    double Chosen(uint32_t d) const {
        uint32_t chosenAt = kNowhere;
        double value = 0;
        for (uint32_t h = scores_.first[d]; h < scores_.first[d + 1]; ++h) {
            const int32_t line = lineOf_[scores_.holds[h].pattern];
            if (line >= 0 && position_[static_cast<size_t>(line)] < chosenAt) {
                chosenAt = position_[static_cast<size_t>(line)];
                value = scores_.holds[h].value;
            }
        }
        return value;
    }

    // What the game gives up when pattern p (on no line) joins `line`.
    double CostOfAdding(uint32_t p, uint32_t line) {
        double before = 0;
        for (uint32_t d : scores_.deals[p])
            before += scores_.weight[d] * Chosen(d);
        lineOf_[p] = static_cast<int32_t>(line);
        double after = 0;
        for (uint32_t d : scores_.deals[p])
            after += scores_.weight[d] * Chosen(d);
        lineOf_[p] = -1;
        return before - after;
    }

    std::vector<uint16_t> ItemsOf(const std::vector<uint32_t>& patterns) const {
        std::vector<uint16_t> items;
        for (uint32_t p : patterns)
            items.push_back(scores_.patterns[p].item);
        return items;
    }

    // The words of a line holding `patterns` (of one section and group).
    std::string Words(const std::vector<uint32_t>& patterns) const {
        const HoldPattern& first = scores_.patterns[patterns.front()];
        std::vector<uint16_t> possible;
        for (const HoldPattern& pattern : scores_.patterns)
            if (pattern.section == first.section && pattern.group == first.group)
                possible.push_back(pattern.item);
        return PatternWords(game_, first.section, first.group, ItemsOf(patterns), possible);
    }

    void Renumber() {
        position_.assign(lines_.size(), kNowhere);
        for (uint32_t i = 0; i < order_.size(); ++i)
            position_[order_[i]] = i;
    }

    void Remove(uint32_t line) { order_.erase(std::find(order_.begin(), order_.end(), line)); }

    void Drop(uint32_t line) {
        Remove(line);
        Renumber();
        for (uint32_t p : lines_[line].patterns)
            lineOf_[p] = -1;
    }

    void Merge(uint32_t a, uint32_t b) {
        if (position_[b] < position_[a])
            std::swap(a, b);
        Line merged;
        merged.section = lines_[a].section;
        merged.group = lines_[a].group;
        merged.patterns = lines_[a].patterns;
        merged.patterns.insert(merged.patterns.end(), lines_[b].patterns.begin(),
                               lines_[b].patterns.end());
        std::set_union(lines_[a].deals.begin(), lines_[a].deals.end(), lines_[b].deals.begin(),
                       lines_[b].deals.end(), std::back_inserter(merged.deals));
        const auto id = static_cast<uint32_t>(lines_.size());
        for (uint32_t p : merged.patterns)
            lineOf_[p] = static_cast<int32_t>(id);
        lines_.push_back(std::move(merged));
        Remove(a);
        Remove(b);
        Renumber();
        const Placement placement = Place({id}, lines_[id].deals);
        order_.insert(order_.begin() + static_cast<ptrdiff_t>(placement.bestPlace), id);
        Renumber();
    }

    // Pairs of lines of one section and group near each other among the
    // lines of that group.
    std::vector<std::pair<uint32_t, uint32_t>> MergeCandidates() const {
        constexpr size_t kReach = 3;
        std::map<std::pair<int, PatternGroup>, std::vector<uint32_t>> groups;
        for (uint32_t line : order_)
            groups[{lines_[line].section, lines_[line].group}].push_back(line);
        std::vector<std::pair<uint32_t, uint32_t>> pairs;
        for (const auto& [key, lines] : groups)
            for (size_t i = 0; i < lines.size(); ++i)
                for (size_t j = i + 1; j < lines.size() && j <= i + kReach; ++j)
                    if (!lines_[lines[i]].lastResort && !lines_[lines[j]].lastResort)
                        pairs.emplace_back(lines[i], lines[j]);
        return pairs;
    }

    // Takes `moving` (lines of the chart) out of the order and finds where one line
    // holding all their patterns would return most, over `deals` (every deal
    // with a hold on them).
    Placement Place(const std::vector<uint32_t>& moving, const std::vector<uint32_t>& deals) const {
        const auto isMoving = [&](int32_t line) {
            return line >= 0 && std::find(moving.begin(), moving.end(),
                                          static_cast<uint32_t>(line)) != moving.end();
        };
        // Each pattern's place in the order (kNowhere: on no placed line), and
        // whether it is on a moving line.
        std::vector<uint32_t> placeOf(scores_.patterns.size(), kNowhere);
        std::vector<char> moves(scores_.patterns.size(), 0);
        for (size_t p = 0; p < placeOf.size(); ++p) {
            const int32_t line = lineOf_[p];
            if (line >= 0)
                placeOf[p] = position_[static_cast<size_t>(line)];
            moves[p] = isMoving(line) ? 1 : 0;
        }
        // A place in the order as a place among the lines that stay.
        size_t others = order_.size();
        for (uint32_t line : moving)
            others -= position_[line] != kNowhere ? 1 : 0;
        std::vector<uint32_t> amongOthers(order_.size() + 1, 0);
        for (uint32_t place = 0, before = 0; place <= order_.size(); ++place) {
            amongOthers[place] = place - before;
            before +=
                place < order_.size() && isMoving(static_cast<int32_t>(order_[place])) ? 1 : 0;
        }
        uint32_t inPlace = kNowhere; // where the moving lines sit now
        for (uint32_t line : moving)
            inPlace = std::min(inPlace, position_[line]);

        std::vector<double> gain(others + 1, 0.0);
        Placement placement;
        for (uint32_t d : deals) {
            double movingValue = 0;
            bool found = false;
            uint32_t otherAt = kNowhere;
            double otherValue = 0;
            uint32_t chosenAt = kNowhere;
            double chosenValue = 0;
            for (uint32_t h = scores_.first[d]; h < scores_.first[d + 1]; ++h) {
                const ScoredHold& hold = scores_.holds[h];
                const uint32_t at = placeOf[hold.pattern];
                if (at < chosenAt) {
                    chosenAt = at;
                    chosenValue = hold.value;
                }
                if (moves[hold.pattern] != 0) {
                    if (!found) {
                        found = true;
                        movingValue = hold.value;
                    }
                } else if (at < otherAt) {
                    otherAt = at;
                    otherValue = hold.value;
                }
            }
            const double weight = scores_.weight[d];
            const size_t slot = otherAt == kNowhere ? others : amongOthers[otherAt];
            gain[slot] += weight * (movingValue - otherValue);
            placement.current += weight * chosenValue;
            placement.without += weight * otherValue;
        }
        // Put back at place p, the line comes before the others from p on.
        double suffix = 0;
        placement.bestGain = -std::numeric_limits<double>::infinity();
        const size_t current = inPlace == kNowhere ? others : amongOthers[inPlace];
        for (size_t p = others + 1; p-- > 0;) {
            suffix += gain[p];
            if (p == current)
                placement.gainInPlace = suffix;
            if (suffix >= placement.bestGain) {
                placement.bestGain = suffix;
                placement.bestPlace = p;
            }
        }
        placement.bestPlace = std::min(placement.bestPlace, others);
        return placement;
    }

    const Game& game_;
    const Scores& scores_;
    std::vector<Line> lines_;
    std::vector<int32_t> lineOf_;    // each pattern's line; -1 once dropped
    std::vector<uint32_t> order_;    // the lines of the chart, highest first
    std::vector<uint32_t> position_; // each line's place in order_
    double minGain_ = 0;
};

// The least common multiple of the draws of every hold size, and each
// size's share of it: weights in these units add exactly across holds.
struct DrawUnits {
    int64_t common = 1;
    std::array<int64_t, kSlotCount + 1> scale{};
};

DrawUnits UnitsOf(const Game& game) {
    const size_t unseen = static_cast<size_t>(game.deckCount - kSlotCount);
    DrawUnits units;
    for (size_t held = 0; held <= kSlotCount; ++held)
        units.common = std::lcm(units.common, int64_t{kCardBinomial[unseen][kSlotCount - held]});
    for (size_t held = 0; held <= kSlotCount; ++held)
        units.scale[held] = units.common / kCardBinomial[unseen][kSlotCount - held];
    return units;
}

} // namespace

StrategyChart::StrategyChart(const Game& game, const GamePayTable& pays,
                             std::vector<ChartLine> lines)
    : game_(game), pays_(pays), lines_(std::move(lines)) {
    for (size_t i = 0; i < lines_.size(); ++i)
        for (uint16_t item : lines_[i].items) {
            const HoldPattern pattern{static_cast<uint8_t>(lines_[i].section), lines_[i].group,
                                      item};
            lineOfPattern_.emplace(pattern.Key(), i);
        }
}

std::optional<size_t> StrategyChart::LineOf(const HoldPattern& pattern) const {
    const auto found = lineOfPattern_.find(pattern.Key());
    if (found == lineOfPattern_.end())
        return std::nullopt;
    return found->second;
}

unsigned StrategyChart::HoldFor(std::span<const uint8_t, kSlotCount> faces) const {
    size_t bestLine = std::numeric_limits<size_t>::max();
    uint32_t bestPreference = 0;
    unsigned best = 0;
    for (unsigned hold = 0; hold < kHolds; ++hold) {
        const auto pattern = PatternOfHold(game_, faces, hold);
        if (!pattern)
            continue;
        const auto line = LineOf(*pattern);
        if (!line)
            continue;
        const uint32_t preference = HoldPreference(faces, hold);
        if (*line < bestLine || (*line == bestLine && preference < bestPreference)) {
            bestLine = *line;
            bestPreference = preference;
            best = hold;
        }
    }
    return best;
}

std::vector<std::string> StrategyChart::Text() const {
    std::vector<std::string> text;
    const size_t width = std::to_string(lines_.size()).size();
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string number = std::to_string(i + 1);
        number.insert(0, width - number.size(), ' ');
        text.push_back(number + ". " + lines_[i].words);
    }
    return text;
}

ChartGoal GoalOf(const Game& game) {
    if (game.ranking == Ranking::JacksOrBetter)
        return {40, 0.02};
    return {60, 0.1};
}

StrategyChart BuildStrategyChart(const Game& game, const GamePayTable& pays,
                                 const ChartOptions& options) {
    const Scores scores = ScoreEveryDeal(game, pays, options);
    const size_t maxLines = options.maxLines > 0 ? options.maxLines : GoalOf(game).maxLines;
    // A change that costs less than this much return a coin is made even
    // when the chart is short enough: it only joins what plays alike.
    const double freeCost = 1e-8 * scores.totalWeight;
    ChartOptimizer optimizer(game, scores);
    optimizer.ImproveOrder();
    const size_t startLines = optimizer.LineCount();
    while (optimizer.Shorten(maxLines, freeCost)) {
        optimizer.ImproveOrder();
        if (options.progress && startLines > 0)
            options.progress(0.5 + 0.5 * static_cast<double>(startLines - optimizer.LineCount()) /
                                       static_cast<double>(startLines));
    }
    optimizer.Readmit(freeCost);
    if (options.progress)
        options.progress(1.0);
    return StrategyChart(game, pays, optimizer.Result());
}

ChartCheck CheckStrategyChart(const StrategyChart& chart, const MachineAnalysisOptions& options) {
    const Game& game = chart.ChartGame();
    const DrawUnits units = UnitsOf(game);
    ChartCheck check;
    std::mutex totals;
    AnalyzeEveryDealClass(
        game, chart.Pays(),
        [&](size_t, const DealClass& deal, const GameHandAnalysis& analysis) {
            const unsigned hold = chart.HoldFor(deal.faces);
            const GameHoldOutcome& best = analysis.holds.front();
            const GameHoldOutcome* played = &best;
            for (const GameHoldOutcome& outcome : analysis.holds)
                if (outcome.hold == hold)
                    played = &outcome;
            const std::lock_guard lock(totals);
            for (size_t c = 0; c < kMaxCategories; ++c) {
                check.chart.categoryWeight[c] += deal.dealCount *
                                                 units.scale[static_cast<size_t>(played->held)] *
                                                 played->finals[c];
                check.optimal.categoryWeight[c] +=
                    deal.dealCount * units.scale[static_cast<size_t>(best.held)] * best.finals[c];
            }
            if (best.expectedValue - played->expectedValue > kWeakerHoldTolerance)
                check.dealsBelowBest += deal.dealCount;
        },
        options);
    for (GameAnalysis* analysis : {&check.chart, &check.optimal}) {
        analysis->game = game;
        analysis->pays = chart.Pays();
        analysis->deals = DealCount(game);
        analysis->dealClasses = static_cast<int64_t>(DealClassesUpToSuits(game.deckCount).size());
        analysis->weightDenominator = analysis->deals * units.common;
        FinishAnalysis(*analysis);
    }
    return check;
}

std::vector<std::string> StrategyChartText(const Game& game, const GamePayTable& pays) {
    return BuildStrategyChart(game, pays).Text();
}

} // namespace kestrel
