// SPDX-License-Identifier: GPL-3.0-or-later
// A look at the dialogs over a bare table window, with the game's own
// pictures. Run it under an X server (for instance
// /work/shared/tools/look.sh) and look:
//
//   dialogs_demo options | chooser | payoffs | statistics [played won credits]
//
// "chooser" opens the options dialog and then its Change button.
#include "assets/MyCards.h"
#include "assets/Pictures.h"
#include "dialogs/CardBackDialog.h"
#include "dialogs/Dialogs.h"
#include "dialogs/OptionsDialog.h"
#include "platform/SystemColors.h"
#include "ui/AppFocusHook.h"
#include "ui/HelpViewer.h"
#include "ui/PictureButton.h"
#include "ui/SkinnedWindow.h"

#include <QApplication>
#include <QTimer>

using namespace kestrel;
using namespace kestrel::ui;

namespace {

class DemoTable : public SkinnedWindow {
  public:
    explicit DemoTable(AppFocusHook& hook)
        : SkinnedWindow(hook, ScreenMetrics::FromPrimaryScreen()) {
        FormDesign d{.Name = "tableWindow",
                     .Caption = "Kestrel",
                     .Width = 7800,
                     .Height = 6300,
                     .BackColor = SystemColorRef(2),
                     .Icon = "icons/app_32"};
        d.Controls = {
            {.Name = "skin",
             .Kind = ControlKind::TransparentPicture,
             .Left = 75,
             .Top = 75,
             .Width = 7665,
             .Height = 6150,
             .MaskColor = 0x00FF0000,
             .Picture = "table/skin"},
            {.Name = "captionIcon",
             .Kind = ControlKind::Image,
             .Left = 105,
             .Top = 60,
             .Width = 240,
             .Height = 240,
             .Picture = "icons/caption"},
            {.Name = "captionText",
             .Kind = ControlKind::Label,
             .Left = 480,
             .Top = 60,
             .Width = 1500,
             .Height = 195,
             .Text = "Kestrel",
             .ForeColor = SystemColorRef(9),
             .Bold = true},
        };
        LoadDesign(d, kestrel::Picture);
    }

  protected:
    void OnOpen() override {
        ApplySkin();
        Move(300, 300);
        HookSelf();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString which = args.size() > 1 ? args.at(1) : QStringLiteral("options");

    AppFocusHook hook;
    HelpViewer help;
    GameSettings settings;
    RunStatistics run;
    settings.cardSpeed = 1;
    settings.cardBack = 1;
    settings.dealSounds = true;
    settings.statsOnExit = true;
    run.handsPlayed = args.size() > 2 ? args.at(2).toInt() : 1234;
    run.handsWon = args.size() > 3 ? args.at(3).toInt() : 567;
    run.balance = args.size() > 4 ? args.at(4).toInt() : -12500;

    DemoTable table(hook);
    table.Open();
    table.show();

    const dialogs::DialogDeps deps{
        .Settings = settings, .Hook = hook, .Cards = MyCards::Instance(), .Help = &help};
    QTimer::singleShot(300, &table, [&] {
        if (which == QLatin1String("payoffs")) {
            dialogs::ShowPayoffs(table, deps);
        } else if (which == QLatin1String("statistics")) {
            dialogs::ShowStatistics(table, deps, run);
        } else {
            if (which == QLatin1String("chooser")) {
                QTimer::singleShot(300, &table, [] {
                    if (auto* options = qobject_cast<dialogs::OptionsDialog*>(
                            QApplication::activeModalWidget()))
                        options->ChooseCardBack();
                });
            }
            dialogs::ShowOptions(table, deps);
        }
        app.quit();
    });
    return app.exec();
}
