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
#include <array>
#include <cstdint>

namespace kestrel::ui {
class PictureButton;
class TransparentPicture;
} // namespace kestrel::ui

namespace kestrel::dialogs {

// Label colours: the row with the keyboard focus, and every other row.
inline constexpr uint32_t kFocusLabelColour = 32201; // 0x00007DC9, amber
inline constexpr uint32_t kLabelColour = 0x00800000; // navy

const ui::FormDesign& OptionsDesign();

class OptionsDialog : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // The check-box rows, in the order of their handles.
    enum CheckRow : size_t { StatsOnExit, BlinkWins, KeyLabels, DealSounds, CoinSounds };
    // A row of the dialog: the value control (out of sight; it takes the
    // focus and the keys), the picture of its value and its words.
    template <class Value> struct Row {
        Value* value = nullptr;
        ui::Image* mark = nullptr;
        ui::Label* label = nullptr;
    };
    // The controls the dialog works, bound once from its design.
    struct Handles {
        std::array<Row<ui::CheckBox>, 5> checks{};     // by CheckRow
        std::array<Row<ui::OptionButton>, 3> speeds{}; // by card speed 0..2
        // The pictures of a value: unticked and ticked, unselected and selected.
        std::array<ui::Image*, 2> checkPictures{};
        std::array<ui::Image*, 2> optionPictures{};
        ui::TransparentPicture* cardBackSample = nullptr;
        ui::PictureButton* ok = nullptr;
        ui::PictureButton* cancel = nullptr;
        ui::PictureButton* change = nullptr;
        ui::PictureButton* game = nullptr;
    };
    // Every handle bound to its control; ui::BindError names the first
    // control the loaded design lacks or holds with another type.
    static Handles BindHandles(const ui::ControlCollection& controls);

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

    // A row's value: flips a check row; selects card speed 0..2 (slow,
    // medium, fast).
    void FlipCheck(CheckRow row);
    void SelectSpeed(size_t speed);

  protected:
    void OnOpen() override;

  private:
    class ArrowKeys;

    void ConnectRows();
    // Shows the picture of a check row's value.
    void ShowCheck(CheckRow row);
    void ShowSpeedPictures(size_t selected);
    // Amber for the row with the keyboard focus, navy otherwise.
    void ToggleLabelHighlight(ui::Label* label);
    // Arrow keys on a value control: the neighbouring option of the speed
    // group, or the next / previous tab stop from a check box.
    bool ArrowKey(QWidget* control, Qt::Key arrow);

    ui::CheckBox* Check(CheckRow row) const { return ui_.checks[row].value; }
    QPixmap CheckPicture(bool checked) const;
    QPixmap OptionPicture(bool selected) const;

    DialogDeps deps_;
    Handles ui_;
    // The game, tables and warning as the game dialog left them.
    GameSettings gameChoice_;
};

} // namespace kestrel::dialogs
