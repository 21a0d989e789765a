// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game dialog ("Game and Pay Table"): which game the machine plays and
// what each of its winning hands pays a coin, and whether a DRAW weaker than
// the best is stopped with a warning (the trainer's switch). Opened from the
// options dialog's Game button.
//
// A drop-down list holds the games, and below it another the game's
// well-known tables by name ("9/6", "Not So Ugly"): choosing one fills the
// pays with it, and the list names the table typed, or "Custom" for one of
// the player's own. Below, one row for each winning hand of the game shown:
// the hand's name, its pay a coin in a text box, and a message beside the
// box while what is typed there is no pay (not a whole number, or outside
// 0..100000). Above the rows the exact return of the table as typed, played
// perfectly, with its variance: worked out anew after every change away
// from the window's thread (ReturnCalculator.h), the latest table only;
// under it, once worked out too, the royal flush with which the table
// returns 100 % ("Pays 100 % with a royal of 976 a coin"), the figure a
// player of a progressive royal looks for. Choosing another game shows that
// game's stored table, or what was typed for it since the dialog opened:
// each game keeps what was typed for it (wrong entries too) until the
// dialog closes. Default shows the game's own table.
//
// OK (or Enter in a box) stores the game shown, its table and the switch in
// the settings it was given, the options dialog's copy, which the options
// dialog's OK writes into the player's settings; while any entry is wrong OK
// stores nothing,
// keeps the dialog open and puts the focus on the first wrong box. A game and
// table that are already the stored ones are not stored again, and a stored
// table that reads as the one typed keeps its text. Cancel, Escape and the
// close button keep nothing (Escape on the open list closes the list).
//
// To assistive technology each row is its text box, named with the hand
// ("Full house, pays a coin") and described with what is wrong with it, or
// else with the pays it takes; the name and message labels are left out of
// the tree. The list is labelled "Game" (and reads as the game chosen). The
// return read-out is named with what it shows, and what it shows is
// announced each time it changes (the figures once worked out, or that a pay
// must be corrected), the first time as the dialog opens. F1 opens its help
// topic, Alt+Space its window menu.

#include "dialogs/DialogDeps.h"
#include "dialogs/ReturnCalculator.h"
#include "engine/Game.h"
#include "ui/SkinnedWindow.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace kestrel::ui {
class PictureButton;
} // namespace kestrel::ui

namespace kestrel::dialogs {

// The most rows a game needs: one for each of its winning hands.
inline constexpr int kPayRows = [] {
    int most = 0;
    for (const Game& game : kGames)
        most = std::max(most, game.CategoryCount() - 1);
    return most;
}();

// The message colour: red.
inline constexpr uint32_t kPayMessageColour = 0x000000C0;

const ui::FormDesign& GameDesign();

// One pay as typed: its value, or what is wrong with it.
struct PayEntry {
    std::optional<int64_t> value;
    // Beside the box: "Not a whole number"; empty when the pay reads.
    QString message;
    // For a screen reader: the message with what a pay may be.
    QString description;
};

// Reads a pay a coin: a whole number from 0 to kMaxPlayMultiplier, in digits
// with an optional minus sign, blanks around it ignored.
PayEntry ReadPayEntry(const QString& text);

// What a read-out `room` pixels wide shows of a text: the text whole in the
// designed letter where it fits, else whole in a letter down to 7 points,
// else `shorter` (the text when none is given) down to 6 points, cut short
// with an ellipsis at 6 points as a last resort.
struct FittedText {
    QString text;
    QFont font;
};
FittedText FitText(int room, const QFont& designed, const QString& whole,
                   const QString& shorter = {});

class GameDialog : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // A row of the pay table: the hand's name, the box its pay is typed in
    // and what is wrong with what was typed.
    struct PayRow {
        ui::Label* name = nullptr;
        ui::TextBox* value = nullptr;
        ui::Label* message = nullptr;
    };
    // The controls the dialog works, bound once from its design.
    struct Handles {
        ui::Label* gameLabel = nullptr;
        ui::ComboBox* gameList = nullptr;
        ui::Label* tableLabel = nullptr;
        ui::ComboBox* tableList = nullptr;
        // The rows from 0: pays[0] is category 1, the lowest winning hand
        // (the design numbers the rows by category, 1..kPayRows).
        std::array<PayRow, kPayRows> pays{};
        ui::Label* returnText = nullptr;
        ui::Label* breakEvenText = nullptr;
        ui::CheckBox* warnWeakerDraw = nullptr;
        ui::PictureButton* restoreDefault = nullptr;
        ui::PictureButton* ok = nullptr;
        ui::PictureButton* cancel = nullptr;
    };
    // Every handle bound to its control; ui::BindError names the first
    // control the loaded design lacks or holds with another type.
    static Handles BindHandles(const ui::ControlCollection& controls);

    // OK stores the choice in `choice`.
    GameDialog(const DialogDeps& deps, GameSettings& choice, QWidget* parent = nullptr);

    const Game& ShownGame() const { return *game_; }
    // Shows `game` with its stored table; the list follows.
    void ShowGame(const Game& game);
    // Default: the game's own table in every box.
    void RestoreDefault();
    // The table as typed; nothing while any entry is wrong.
    std::optional<GamePayTable> TypedTable() const;
    // OK: stores the game and table and closes, accepted; with a wrong entry
    // it stores nothing and stays open.
    void StoreAndClose();
    void Cancel();

    const ReturnCalculator& Calculator() const { return calculator_; }
    // The number of the request whose figures the read-out waits for; 0
    // while an entry is wrong.
    uint64_t AwaitedRequest() const { return awaited_; }

  protected:
    void OnOpen() override;

  private:
    // Fills the boxes from a table, then checks them once.
    void ShowTable(const GamePayTable& pays);
    // Fills the boxes with texts as typed, then checks them once.
    void ShowTexts(const QStringList& texts);
    // What the boxes of the game shown hold.
    QStringList BoxTexts() const;
    // Checks every box, shows the messages and asks for the return of the
    // table when every entry reads.
    void TableEdited();
    void ShowReturn(uint64_t request, const ReturnFigures& figures);
    // Shows and says the break-even royal of the latest table, once its
    // return is shown.
    void ShowBreakEven(uint64_t request, const ReturnFigures& figures);
    void ShowBreakEvenText(const QString& text);
    // Shows `text` in the read-out's place: as designed where it fits, else
    // in a smaller letter, else `shorter` (in a smaller letter if need be);
    // a screen reader and the tooltip have `text` whole.
    void SetReturnText(const QString& text, const QString& shorter = {});
    // Says the read-out's words to a screen reader when they differ from
    // those said last.
    void AnnounceReturn(const QString& text);

    // The row of a winning hand, category 1..kPayRows.
    const PayRow& Row(int category) const { return ui_.pays[static_cast<size_t>(category - 1)]; }
    ui::TextBox* PayBox(int category) const { return Row(category).value; }

    DialogDeps deps_;
    Handles ui_;
    GameSettings& choice_;
    const Game* game_;
    // What the boxes held for each game when another was chosen.
    std::array<std::optional<QStringList>, kGames.size()> typed_;
    ReturnCalculator calculator_;
    uint64_t awaited_ = 0;
    ReturnCalculator breakEvenCalculator_;
    uint64_t awaitedBreakEven_ = 0;
    bool returnShown_ = false; // the return of the latest table is shown
    QString breakEvenWaiting_; // its break-even words, come before it
    bool filling_ = false;
    QString returnSaid_; // the read-out's words said last
    QFont returnFont_;   // the read-out's letter as designed
};

} // namespace kestrel::dialogs
