#pragma once
// The payoffs and statistics window (frmDisp): one modal window with two
// pages, chosen by DispMode before it opens: 1 shows the pay table picture,
// any other value the statistics of the run (hands played and won, winning
// percentage, starting score, winnings or losses). The page is built once,
// when the window loads, from the values as they stand then.

#include "dialogs/DialogDeps.h"
#include "ui/SkinnedWindow.h"

#include <QString>
#include <cstdint>

namespace kestrel::dialogs {

inline constexpr uint32_t kNavy = 0x00800000;
inline constexpr uint32_t kDarkRed = 0x00000080;
inline constexpr uint32_t kStatsTitleGreen = 0x00008000;
// The value column starts this far (twips) to the right of the captions.
inline constexpr double kValueColumnGap = 135;

const ui::FormDesign& DisplayDesign();

// A whole number with the digit-group separator of the user's locale
// ("#,##0": 12,345 in an English locale).
QString FormatCount(int64_t value);
// The winning percentage shown: won / played * 100 rounded, halves up; 0 when
// no hand was won (or none was played).
double WinningPercentage(int32_t handsWon, int32_t handsPlayed);

class DisplayWindow : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    explicit DisplayWindow(const DialogDeps& deps, QWidget* parent = nullptr);

    void cmdOK_Click();

  protected:
    void Form_Load() override;

  private:
    void ShowStatisticsPage();
    void ShowPayoffsPage();

    DialogDeps deps_;
};

} // namespace kestrel::dialogs
