#pragma once
// The options dialog (frmOption): card speed, the two sound options, the key
// labels under the cards, the flashing win read-out, statistics on leaving
// the table, and the card back (through the card-back chooser).
//
// The dialog edits copies of the settings in its own controls and writes them
// into PlayerVariables only on OK; Cancel and the close button discard them.
// Only the card back is different: the chooser stores it at once.
//
// Every option row is three controls working as one: a value control (check
// box or option button) that holds the value and takes the keyboard focus but
// lies below the visible part of the window, a state picture, and a label.
// The label of the row holding the focus is amber, the others navy.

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
// The dialog's topic in the help file.
inline constexpr int kOptionsHelpContext = 2;

const ui::FormDesign& OptionsDesign();

class OptionsDialog : public ui::SkinnedWindow {
    Q_OBJECT
  public:
    explicit OptionsDialog(const DialogDeps& deps, QWidget* parent = nullptr);

    // Shows card-back design `cardBack` as the sample (empty when the store
    // has no such design). The chooser calls it when its OK stores a design.
    void ShowCardSample(int cardBack);

    void cmdOK_Click();
    void cmdExit_Click();
    void cmdChange_Click();
    void ToggleFocus(ui::Label* fCtl);

    void cStats_Click() { ShowCheck(QStringLiteral("Stats")); }
    void cFlash_Click() { ShowCheck(QStringLiteral("Flash")); }
    void cLabels_Click() { ShowCheck(QStringLiteral("Labels")); }
    void cSound1_Click() { ShowCheck(QStringLiteral("Sound1")); }
    void cSound2_Click() { ShowCheck(QStringLiteral("Sound2")); }
    void ckStats_Click() { FlipCheck(QStringLiteral("Stats")); }
    void ckFlash_Click() { FlipCheck(QStringLiteral("Flash")); }
    void ckLabels_Click() { FlipCheck(QStringLiteral("Labels")); }
    void ckSound1_Click() { FlipCheck(QStringLiteral("Sound1")); }
    void ckSound2_Click() { FlipCheck(QStringLiteral("Sound2")); }
    void lblStats_Click() { ckStats_Click(); }
    void lblFlash_Click() { ckFlash_Click(); }
    void lblLabels_Click() { ckLabels_Click(); }
    void lblSound1_Click() { ckSound1_Click(); }
    void lblSound2_Click() { ckSound2_Click(); }

    void oSpeed1_Click() { SelectSpeed(1); }
    void oSpeed2_Click() { SelectSpeed(2); }
    void oSpeed3_Click() { SelectSpeed(3); }
    void optSpeed1_Click() { oSpeed1_Click(); }
    void optSpeed2_Click() { oSpeed2_Click(); }
    void optSpeed3_Click() { oSpeed3_Click(); }
    void lblSpeed1_Click() { oSpeed1_Click(); }
    void lblSpeed2_Click() { oSpeed2_Click(); }
    void lblSpeed3_Click() { oSpeed3_Click(); }

  protected:
    void Form_Load() override;

  private:
    class ArrowKeys;

    void BindRows();
    // The check-box family of row `row` ("Stats", "Flash", ...).
    void ShowCheck(const QString& row);
    void FlipCheck(const QString& row);
    // The speed family: option n = 1..3.
    void SelectSpeed(int n);
    void ShowSpeedPictures(int selected);
    // Arrow keys on a value control: the neighbouring option of the speed
    // group, or the next / previous tab stop from a check box.
    bool ArrowKey(QWidget* control, int keyCode);

    ui::CheckBox* Check(const QString& row) const;
    ui::OptionButton* Speed(int n) const;
    QPixmap CheckPicture(bool checked) const;
    QPixmap OptionPicture(bool selected) const;

    DialogDeps deps_;
};

} // namespace kestrel::dialogs
