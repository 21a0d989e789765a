// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog: card speed, the two sound options, the key
// labels under the cards, the flashing win read-out, statistics on leaving
// the table, the card back (through the card-back chooser), and the game
// with its pay table (through the game dialog, GameDialog.h).
//
// The dialog edits copies of the settings in its own controls and writes them
// into the settings only on OK; Cancel, Escape and the close button discard
// them. The game dialog stores its choice (the game, the tables, the warning
// before a weaker draw) in the dialog's copy of those settings, which OK
// writes with the rest. Only the card back is different:
// the chooser stores it at once.
//
// Every option row is three controls working as one, named after the row:
// a value control ("<row>Value", a check box or option button) that holds the
// value and takes the keyboard focus but lies below the visible part of the
// window, a state picture ("<row>Mark"), and a label ("<row>Label"). The
// label of the row holding the focus is amber, the others navy.
//
// To assistive technology a row is its value control alone, named with the
// row's words ("Show Card Key Labels", "Slow"); the picture and the label
// that show it are left out of the accessible tree, so nothing is read twice.
// The card-back sample is named after the design it shows.

#include "dialogs/DialogDeps.h"
#include "ui/SkinnedWindow.h"

#include <QString>
#include <cstdint>

namespace kestrel::ui {
class CheckBox;
class Label;
class OptionButton;
} // namespace kestrel::ui

namespace kestrel::dialogs {

// Label colours: the row with the keyboard focus, and every other row.
inline constexpr uint32_t kFocusLabelColour = 32201; // 0x00007DC9, amber
inline constexpr uint32_t kLabelColour = 0x00800000; // navy

const ui::FormDesign& OptionsDesign();

class OptionsDialog : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    explicit OptionsDialog(const DialogDeps& deps, QWidget* parent = nullptr);

    // Shows card-back design `cardBack` as the sample (empty when the store
    // has no such design). The chooser calls it when its OK stores a design.
    void ShowCardSample(int cardBack);

    // OK: the settings take the values shown; the dialog closes, accepted.
    void ApplyAndClose();
    // Cancel, Escape and the close button: nothing is kept (but a card back
    // the chooser stored).
    void Cancel();
    // Change: the card-back chooser, over this dialog.
    void ChooseCardBack();
    // Game: the game dialog, over this dialog; the focus comes back
    // to the button when it closes.
    void ChooseGame();

    // A row's value: flips a check row ("keyLabels", "blinkWins",
    // "statsOnExit", "dealSounds", "coinSounds"); selects speed 1..3.
    void FlipCheck(const QString& row);
    void SelectSpeed(int n);

  protected:
    void OnOpen() override;

  private:
    class ArrowKeys;

    void BindRows();
    // Shows the picture of a check row's value.
    void ShowCheck(const QString& row);
    void ShowSpeedPictures(int selected);
    // Amber for the row with the keyboard focus, navy otherwise.
    void ToggleLabelHighlight(ui::Label* label);
    // Arrow keys on a value control: the neighbouring option of the speed
    // group, or the next / previous tab stop from a check box.
    bool ArrowKey(QWidget* control, Qt::Key arrow);

    ui::CheckBox* Check(const QString& row) const;
    ui::OptionButton* Speed(int n) const;
    QPixmap CheckPicture(bool checked) const;
    QPixmap OptionPicture(bool selected) const;

    DialogDeps deps_;
    // The game, tables and warning as the game dialog left them.
    GameSettings gameChoice_;
};

} // namespace kestrel::dialogs
