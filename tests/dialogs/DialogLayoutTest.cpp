// SPDX-License-Identifier: GPL-3.0-or-later
// What the four dialogs share: their size from the skin and their place in
// the middle of the screen, the table's icons, and the help topic their help
// button opens.
#include "dialogs/CardBackDialog.h"
#include "dialogs/Dialogs.h"
#include "dialogs/GameDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/StatisticsWindow.h"
#include "tests/dialogs/DialogFixture.h"
#include "ui/HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kestrel::dialogs {
namespace {

using namespace test;

enum class Kind { Options, Display, Chooser, Game };

std::unique_ptr<ui::SkinnedWindow> Make(Kind kind, const DialogDeps& deps) {
    switch (kind) {
    case Kind::Options:
        return std::make_unique<OptionsDialog>(deps);
    case Kind::Display:
        return std::make_unique<StatisticsWindow>(deps, StatisticsWindow::Page::Statistics);
    case Kind::Chooser:
        return std::make_unique<CardBackDialog>(deps, nullptr);
    case Kind::Game:
        return std::make_unique<GameDialog>(deps, deps.Settings);
    }
    return nullptr;
}

// ---- Size and centring -------------------------------------------------------------

struct PlaceCase {
    const char* name;
    Kind kind;
    int screenWidth, screenHeight; // pixels
    double width, height;          // twips
    double left, top;              // twips
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Placement : public DialogTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, SizedToTheSkinAndCentredWithHalvesDropped) {
    const PlaceCase& c = GetParam();
    deps.Metrics.ScreenWidthPx = c.screenWidth;
    deps.Metrics.ScreenHeightPx = c.screenHeight;
    auto dialog = Make(c.kind, deps);
    ASSERT_TRUE(dialog->Open());
    EXPECT_DOUBLE_EQ(dialog->Width(), c.width);
    EXPECT_DOUBLE_EQ(dialog->Height(), c.height);
    EXPECT_DOUBLE_EQ(dialog->Left(), c.left);
    EXPECT_DOUBLE_EQ(dialog->Top(), c.top);
    // On any screen it fits, it is wholly on the screen.
    const double screenWidth = c.screenWidth * 15.0, screenHeight = c.screenHeight * 15.0;
    if (c.width <= screenWidth && c.height <= screenHeight) {
        EXPECT_GE(dialog->Left(), 0);
        EXPECT_GE(dialog->Top(), 0);
        EXPECT_LE(dialog->Left() + dialog->Width(), screenWidth);
        EXPECT_LE(dialog->Top() + dialog->Height(), screenHeight);
    }
    EXPECT_EQ(hook.Hooked(), dialog.get());
    dialog->Close();
    EXPECT_EQ(hook.Hooked(), nullptr);
}

// Options 440 x 290 skin: 6780 x 4530 twips; payoffs/statistics 300 x 240:
// 4680 x 3780; chooser 500 x 270: 7680 x 4230; game 460 x 394: 7080 x 6090.
INSTANTIATE_TEST_SUITE_P(
    Screens, Placement,
    ::testing::Values(
        PlaceCase{"Options", Kind::Options, 1024, 768, 6780, 4530, 4290, 3495},
        PlaceCase{"OptionsOddScreen", Kind::Options, 1023, 767, 6780, 4530, 4282, 3487},
        PlaceCase{"OptionsLargerThanScreen", Kind::Options, 401, 301, 6780, 4530, -382, -7},
        PlaceCase{"Display", Kind::Display, 1024, 768, 4680, 3780, 5340, 3870},
        PlaceCase{"DisplayOddScreen", Kind::Display, 1023, 767, 4680, 3780, 5332, 3862},
        PlaceCase{"Chooser", Kind::Chooser, 1024, 768, 7680, 4230, 3840, 3645},
        PlaceCase{"ChooserOddScreen", Kind::Chooser, 1023, 767, 7680, 4230, 3832, 3637},
        PlaceCase{"Game", Kind::Game, 1024, 768, 7080, 6090, 4140, 2715},
        PlaceCase{"GameOddScreen", Kind::Game, 1023, 767, 7080, 6090, 4132, 2707},
        // A small laptop screen, 1024 x 600: every dialog fits on it whole.
        PlaceCase{"OptionsSmallScreen", Kind::Options, 1024, 600, 6780, 4530, 4290, 2235},
        PlaceCase{"DisplaySmallScreen", Kind::Display, 1024, 600, 4680, 3780, 5340, 2610},
        PlaceCase{"ChooserSmallScreen", Kind::Chooser, 1024, 600, 7680, 4230, 3840, 2385},
        PlaceCase{"GameSmallScreen", Kind::Game, 1024, 600, 7080, 6090, 4140, 1455}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Icons --------------------------------------------------------------------------

void ExpectTableIcons(const ui::SkinnedWindow& dialog, const ui::SkinnedWindow& table) {
    EXPECT_EQ(dialog.windowIcon().cacheKey(), table.windowIcon().cacheKey())
        << dialog.objectName().toStdString();
    EXPECT_TRUE(SamePicture(CaptionIconOf(dialog), CaptionIconOf(table)))
        << dialog.objectName().toStdString();
}

TEST_F(DialogTest, EveryDialogShowsTheTablesIcons) {
    ASSERT_FALSE(CaptionIconOf(owner).isNull());
    int seen = 0;
    WhenOpen<StatisticsWindow>([&](StatisticsWindow& d) {
        ++seen;
        ExpectTableIcons(d, owner);
    });
    ShowStatistics(owner, deps, {});
    UntilModalClosed();
    WhenOpen<OptionsDialog>([&](OptionsDialog& d) {
        ++seen;
        ExpectTableIcons(d, owner);
        WhenOpen<CardBackDialog>([&](CardBackDialog& chooser) {
            ++seen;
            ExpectTableIcons(chooser, owner);
        });
        ClickOn(d.Ctl<ui::PictureButton>("changeButton"));
        UntilOnTopAgain(&d);
        WhenOpen<GameDialog>([&](GameDialog& game) {
            ++seen;
            ExpectTableIcons(game, owner);
        });
        ClickOn(d.Ctl<ui::PictureButton>("gameButton"));
    });
    ShowOptions(owner, deps);
    UntilModalClosed();
    EXPECT_EQ(seen, 4);
}

// ---- Help -----------------------------------------------------------------------------

struct HelpCase {
    const char* name;
    Kind kind;
    int context;
};

void PrintTo(const HelpCase& c, std::ostream* os) {
    *os << c.name;
}

class HelpButton : public DialogTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpButton, OpensTheDialogsTopicOfTheHelpFileInTheProgramFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(QDir(folder.path()).filePath("Kestrel.hlp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write("KESTREL-HELP 1\n@topic 0 Contents\nAll topics.\n"
               "@topic 2 Options\nThe options.\n@topic 3 Card back\nThe card backs.\n"
               "@topic 10 Games\nThe games and their pay tables.\n");
    file.close();
    HelpViewer viewer;
    deps.HelpFile = QDir(folder.path()).filePath("Kestrel.hlp");
    deps.Help = &viewer;
    const int context = GetParam().context;
    bool ran = false;
    WhenOpen<ui::SkinnedWindow>([&](ui::SkinnedWindow& d) {
        ran = true;
        ClickOn(d.Ctl<ui::CaptionButton>("helpButton"));
        EXPECT_TRUE(viewer.IsOpen());
        EXPECT_EQ(viewer.CurrentContext(), context);
        EXPECT_TRUE(viewer.LastMessage().isEmpty()) << viewer.LastMessage().toStdString();
    });
    owner.ShowModalDialog(Make(GetParam().kind, deps));
    UntilModalClosed();
    EXPECT_TRUE(ran);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, HelpButton,
                         ::testing::Values(HelpCase{"Options", Kind::Options, 2},
                                           HelpCase{"Chooser", Kind::Chooser, 3},
                                           HelpCase{"Game", Kind::Game, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace kestrel::dialogs
