// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The payoffs and statistics window: one modal window with three pages, the
// first chosen when it opens: the pay table picture, the statistics of the
// run (hands played and won, winning percentage, starting score, winnings or
// losses), or its strategy record (hands judged and played perfectly,
// accuracy, coins lost to mistakes, return of the holds made, luck). S
// switches between the statistics and the strategy record; on the strategy
// record, Mistakes (or M) opens the review of the run's costliest mistakes.
// Each page shows the figures given when the window was made.
//
// To assistive technology the pay table picture is "Pay table", described
// line by line ("High pair 1 to 1, Two pair 2 to 1, ..."), and each figure
// of the statistics reads with its caption ("Hands Played: 12"); the
// captions themselves are left out of the accessible tree. The window says
// the page it shows when it opens and when S switches pages (PageWords).
// F1 opens the help topic of the page shown: the pay table (4), the
// statistics (6) or the trainer (11).

#include "dialogs/DialogDeps.h"
#include "engine/Game.h"
#include "engine/Machine.h"
#include "engine/StrategyRecord.h"
#include "ui/SkinnedWindow.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kestrel::ui {
class PictureButton;
class TransparentPicture;
} // namespace kestrel::ui

namespace kestrel::dialogs {

inline constexpr uint32_t kNavy = 0x00800000;
inline constexpr uint32_t kDarkRed = 0x00000080;
inline constexpr uint32_t kStatsTitleGreen = 0x00008000;
// The value column starts this far (twips) to the right of the captions.
inline constexpr double kValueColumnGap = 135;

const ui::FormDesign& StatisticsDesign();

// A whole number with the digit-group separator of the user's locale
// ("#,##0": 12,345 in an English locale).
QString FormatCount(int64_t value);
// The winning percentage shown: won / played * 100 rounded, halves up; 0 when
// no hand was won (or none was played).
double WinningPercentage(int32_t handsWon, int32_t handsPlayed);
// The pay table in words, as the picture lists it: "High pair 1 to 1, Two
// pair 2 to 1, ..., Royal flush 100 to 1" for today's machine; "... Royal
// flush 250 for 1 (800 for 1 at 5 coins)" in a game that always takes the
// bet and pays more for the full bet.
QString PayTableWords(const Game& game = DefaultGame(),
                      const GamePayTable& pays = DefaultGame().defaultPays);

// The figures of the strategy page, as shown: "12", "91.7 %", "3.42 coins",
// "98.61 %", "+5.20 coins" (luck signed).
struct StrategyFigures {
    QString handsJudged, handsPerfect, accuracy, coinsLost, returnOfHolds, luck;
};
StrategyFigures FormatStrategy(const StrategyRecord& record);

class StatisticsWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    enum class Page { PayTable, Statistics, Strategy };

    // A figure of a page and the caption it reads with.
    struct Row {
        ui::Label* caption = nullptr;
        ui::Label* value = nullptr;
    };
    // The rows of the statistics page, in the order they are read.
    enum StatisticsRow : size_t { HandsPlayed, HandsWon, Percent, Start, Winnings };
    // The controls the window works, bound once from its design.
    struct Handles {
        ui::Label* captionText = nullptr;
        ui::PictureButton* ok = nullptr;
        ui::PictureButton* mistakes = nullptr;
        ui::TransparentPicture* payTable = nullptr;
        ui::Label* statisticsTitle = nullptr;
        std::array<Row, 5> statistics{}; // by StatisticsRow
        ui::Label* strategyTitle = nullptr;
        // Hands judged, played perfectly, accuracy, lost to mistakes, return
        // of holds, luck.
        std::array<Row, 6> strategy{};
    };
    // Every handle bound to its control; ui::BindError names the first
    // control the loaded design lacks or holds with another type.
    static Handles BindHandles(const ui::ControlCollection& controls);

    // The pay table page shows `game` with `pays` (today's machine unless
    // told).
    StatisticsWindow(const DialogDeps& deps, Page page, const RunStatistics& run = {},
                     const Game& game = DefaultGame(),
                     const GamePayTable& pays = DefaultGame().defaultPays,
                     const StrategyRecord& strategy = {}, QWidget* parent = nullptr);

    Page ShownPage() const { return page_; }
    // The page shown in words, as the window says it: its title, then each
    // figure with its caption ("Game Statistics. Hands Played: 12. ..."), or
    // the pay table line by line.
    QString PageWords() const;
    // S: the statistics page shows the strategy record, and back.
    void SwitchStatisticsPage();
    // Mistakes: the review of the costliest mistakes, over this window.
    void ShowMistakes();

  protected:
    void OnOpen() override;

  private:
    void ShowStatisticsPage();
    void ShowPayoffsPage();
    void ShowStrategyPage();
    void ShowPage(Page page);
    // Writes the window's caption, in its title and its caption strip.
    void ShowCaption(const QString& caption);

    DialogDeps deps_;
    Handles ui_;
    Page page_;
    RunStatistics run_;
    Game game_;
    GamePayTable pays_;
    StrategyRecord strategy_;
    double okLeft_ = 0; // where OK stands on the first two pages
};

} // namespace kestrel::dialogs
