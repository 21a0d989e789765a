// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The review of a run's costliest mistakes, over the statistics window: on
// the left the mistakes, costliest first, each with the hand dealt, the hold
// made, the best hold and what the mistake cost in coins; on the right every
// one of the 32 holds of the mistake picked, best first, with what each
// returns a coin at the bet played (the figures of kestrel-analyze --hand
// for that game and table).
//
// Made of standard widgets, so a screen reader reads the list and the table
// as it reads any other; Escape and Close close it.

#include "engine/StrategyRecord.h"

#include <QDialog>
#include <QString>
#include <vector>

class QListWidget;
class QTableWidget;

namespace kestrel::dialogs {

// A card in two characters: "A♠", "10♥" in three, "Joker".
QString ShortCardText(Card card);
// The hand with the held cards in brackets: "[A♠] [K♠] 7♦ 2♣ 9♥".
QString HandWithHold(std::span<const uint8_t, kSlotCount> faces, unsigned hold);
// One mistake as the list shows it: "Hand 12: [Q♠] [J♠] 7♦ 2♣ 9♥ — best:
// [Q♠] [J♠] [10♠] 7♦ 2♣ — cost 0.42 coins".
QString MistakeLine(const StrategyMistake& mistake);

class MistakesWindow : public QDialog {
    Q_OBJECT
  public:
    explicit MistakesWindow(std::vector<StrategyMistake> mistakes, QWidget* parent = nullptr);

    // Shows every hold of mistake `row` (0 = the costliest) in the table.
    void ShowHoldsOf(int row);
    QListWidget* MistakeList() const { return list_; }
    QTableWidget* HoldTable() const { return holds_; }

  private:
    std::vector<StrategyMistake> mistakes_;
    QListWidget* list_ = nullptr;
    QTableWidget* holds_ = nullptr;
};

} // namespace kestrel::dialogs
