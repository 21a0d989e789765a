#pragma once
// The payoffs and statistics window: one modal window with two pages, chosen
// when it opens: the pay table picture, or the statistics of the run (hands
// played and won, winning percentage, starting score, winnings or losses).
// The page is built once, when the window loads, from the figures given.
//
// To assistive technology the pay table picture is "Pay table", described
// line by line ("High pair 1 to 1, Two pair 2 to 1, ..."), and each figure
// of the statistics reads with its caption ("Hands Played: 12"); the
// captions themselves are left out of the accessible tree.

#include "dialogs/DialogDeps.h"
#include "engine/Machine.h"
#include "ui/SkinnedWindow.h"

#include <QString>
#include <cstdint>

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
// The pay table in words, in the order the picture lists it: "High pair 1 to
// 1, Two pair 2 to 1, ..., Royal flush 100 to 1".
QString PayTableWords();

class StatisticsWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    enum class Page { PayTable, Statistics };

    StatisticsWindow(const DialogDeps& deps, Page page, const RunStatistics& run = {},
                     QWidget* parent = nullptr);

    Page ShownPage() const { return page_; }

  protected:
    void OnOpen() override;

  private:
    void ShowStatisticsPage();
    void ShowPayoffsPage();

    DialogDeps deps_;
    Page page_;
    RunStatistics run_;
};

} // namespace kestrel::dialogs
