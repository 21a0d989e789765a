// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card-back chooser: the two card-back designs side by side and, at the
// right, a sample of the current choice; under the designs the Four-Colour
// Deck switch (clubs green, diamonds blue) with a club and a diamond in the
// colours it chooses. A click on a design, the keys 1 and 2, or Ctrl with
// the arrows move the choice; OK stores it and the deck colours in the
// settings at once and tells the options dialog, which shows the card back
// as its sample; Cancel, Escape and the close button leave everything as it
// was. Opened from the options dialog's Change button.
//
// To assistive technology the two designs are a pair of choices named
// "Card back 1 (blue)" and "Card back 2 (red)", the one the sample shows
// checked, described by the words under them; the sample is named after it.
// The pair is one stop of the tab order (the design chosen), before the
// Four-Colour Deck switch, OK and Cancel: the plain arrows go to the other design and choose it,
// Space or Enter chooses the one with the focus. The window says what it shows when it opens, and a
// design chosen without the focus on it (1, 2, Ctrl with the arrows, a click) is announced; F1
// opens its help topic.

#include "dialogs/DialogDeps.h"
#include "ui/SkinnedWindow.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace kestrel::ui {
class CheckBox;
class Image;
class PictureButton;
class TransparentPicture;
} // namespace kestrel::ui

namespace kestrel::dialogs {

const ui::FormDesign& CardBackDesign();

// The words under the designs, also the choices' description.
inline const QString kCardBackHint = QStringLiteral("Click on card back image (or press 1 or 2)");

// What the Four-Colour Deck switch does, also its description.
inline const QString kFourColourDeckHint =
    QStringLiteral("Print the clubs green and the diamonds blue");
// The deck colours in words, as the sample beside the switch shows them:
// "Clubs green, diamonds blue" or "Clubs black, diamonds red".
QString DeckColoursWords(bool fourColourDeck);

// A card-back design in words: "Card back 1 (blue)" for design 0, "Card back 2
// (red)" for design 1; empty for a design that does not exist.
QString CardBackWords(int design);
// What the window says when it opens with `design` chosen: "Card back 1
// (blue) is chosen. Click on card back image (or press 1 or 2)."
QString CardBackDialogWords(int design);

class CardBackDialog : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    // The controls the dialog works, bound once from its design.
    struct Handles {
        std::array<ui::TransparentPicture*, 2> designs{}; // the choices, design 0 and 1
        ui::TransparentPicture* sample = nullptr;
        ui::CheckBox* fourColourDeck = nullptr; // the deck colours' switch
        ui::Image* deckColoursSample = nullptr; // a club and a diamond in them
        ui::PictureButton* ok = nullptr;
        ui::PictureButton* cancel = nullptr;
    };
    // Every handle bound to its control; ui::BindError names the first
    // control the loaded design lacks or holds with another type.
    static Handles BindHandles(const ui::ControlCollection& controls);

    // `stored` is called with the design OK has just stored in the settings
    // (the options dialog shows it as its sample); it may be empty.
    CardBackDialog(const DialogDeps& deps, std::function<void(int cardBack)> stored,
                   QWidget* parent = nullptr);

    // The index of the design the sample shows, as the sample remembers it
    // (text, for example "1").
    const QString& SampleTag() const { return sampleTag_; }

    // Makes design 0 or 1 the choice the sample shows.
    void ChooseDesign(int design);
    // Every key pressed in the window reaches it first (key preview),
    // whichever control has the focus; the control then handles the key as
    // usual.
    bool InterceptKeyPress(const QKeyEvent& key) override;
    // OK: stores the choice and the deck colours and closes, accepted.
    void StoreAndClose();
    void Cancel();

  protected:
    void OnOpen() override;

  private:
    // The remembered index read as a whole number (0 when it is not one).
    int RememberedIndex() const;
    // The sample's and the choices' words follow the design shown.
    void DescribeChoice(int design);
    // The deck colours' sample follows the switch.
    void ShowDeckColours();

    // The choice of design 0 or 1; null for any other number.
    ui::TransparentPicture* Design(int design) const;

    DialogDeps deps_;
    Handles ui_;
    std::function<void(int)> stored_;
    QString sampleTag_;
};

} // namespace kestrel::dialogs
