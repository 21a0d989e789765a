// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every dialog of the game is built with: the player's settings, the
// focus hook, the screen, the pictures, the card image store, the help viewer
// and the icons of the table window. The program makes one and hands it to
// the Show... functions of Dialogs.h; tests make their own.

#include "assets/Pictures.h"
#include "dialogs/ReturnCalculator.h"
#include "settings/GameSettings.h"
#include "ui/AppFocusHook.h"
#include "ui/FormDesign.h"
#include "ui/Units.h"

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <functional>

namespace kestrel {
class HelpViewer;
class MyCards;
} // namespace kestrel

namespace kestrel::ui {
class Form;
class Label;
class SkinnedWindow;
} // namespace kestrel::ui

namespace kestrel::dialogs {

struct DialogDeps {
    // The settings the options dialog and the card-back chooser change.
    GameSettings& Settings;
    ui::AppFocusHook& Hook;
    // The card image store: the two card-back designs.
    const MyCards& Cards;
    ui::ScreenMetrics Metrics = ui::ScreenMetrics::FromPrimaryScreen();
    ui::PictureSource Pictures = kestrel::Picture;
    // Help: the viewer (none: the help button does nothing) and the file;
    // an empty HelpFile means "Kestrel.hlp" in the program folder.
    HelpViewer* Help = nullptr;
    QString HelpFile{};
    // The table window's icon and the picture of its caption icon; a dialog
    // shows them as its own.
    QIcon WindowIcon{};
    QPixmap CaptionIcon{};
    // How the game dialog works out the break-even royal of the table shown,
    // away from the window's thread.
    ReturnCalculator::Analysis BreakEvenAnalysis = &ReturnCalculator::AnalyzeBreakEven;
};

// The help file of the game: "Kestrel.hlp" in the program folder.
QString HelpFilePath();
// The help file a dialog opens: deps.HelpFile, or the game's help file.
QString HelpFileOf(const DialogDeps& deps);

// The picture of a window's caption icon (captionIcon); null when it has none.
QPixmap CaptionIconOf(const ui::SkinnedWindow& window);
// deps with the window icon and caption icon of `owner` where deps has none.
DialogDeps WithOwnerIcons(const DialogDeps& deps, const ui::SkinnedWindow& owner);

// Gives a dialog the table's icons: window icon and caption icon picture.
void ShowOwnerIcons(ui::SkinnedWindow& dialog, const DialogDeps& deps);

// Widens a label whose text does not fit its designed width to the width of
// the text, growing away from its alignment edge (a right-aligned label keeps
// its right edge, a centred one its centre); a label wide enough, or sized by
// its text anyway, is left alone. The designed widths were measured for a
// narrower system font.
void FitLabelToText(ui::Label& label);
// The same for every label of a window.
void FitLabelsToText(ui::Form& form);

// What Escape does in a dialog, as in every desktop dialog: its Cancel (or,
// where it has only OK, its OK). Escape with any modifier does nothing.
void OnEscape(QWidget& dialog, std::function<void()> action);

// What a dialog shows, said to a screen reader as it opens or changes page
// (through its announcer, ui/Announcer.h): a few sentences, such as "Game
// Statistics. Hands Played: 12. ...".
void AnnounceContent(QWidget& dialog, const QString& words);

} // namespace kestrel::dialogs
