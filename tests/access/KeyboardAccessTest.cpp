// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game from the keyboard, as a screen reader user plays it: the tab
// order of every window with every stop named, the cards and the card-back
// choices taking the focus, F1 and Alt+Space in every skinned window, and
// Play on the splash handing the focus to nothing on its way out.

#include "app/SplashWindow.h"
#include "assets/HelpTopics.h"
#include "dialogs/CardBackDialog.h"
#include "dialogs/GameDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/StatisticsWindow.h"
#include "tests/access/AccessTesting.h"
#include "tests/support/VirtualClock.h"
#include "tests/table/TableHarness.h"
#include "ui/Announcer.h"
#include "ui/HelpViewer.h"
#include "ui/SkinnedWindow.h"

#include <QDeadlineTimer>
#include <QMenu>
#include <QTest>
#include <functional>
#include <memory>

namespace kestrel::access::test {
namespace {

using dialogs::CardBackDialog;
using dialogs::DialogDeps;
using dialogs::GameDialog;
using dialogs::OptionsDialog;
using dialogs::StatisticsWindow;
using kestrel::test::C;
using kestrel::test::CardOf;
using kestrel::test::CaseName;
using kestrel::test::D;
using kestrel::test::H;
using kestrel::test::S;
using kestrel::test::TableHarness;

const std::vector<int> kQueenTenAceTwoKing = {CardOf(12, D), CardOf(10, S), CardOf(1, H),
                                              CardOf(2, C), CardOf(13, D)};
const QStringList kQueenTenAceTwoKingWords = {"Queen of diamonds", "Ten of spades", "Ace of hearts",
                                              "Two of clubs", "King of diamonds"};

QWidget* Focus() {
    return QApplication::focusWidget();
}

QString FocusName() {
    QWidget* focus = Focus();
    return focus ? Name(focus) : QStringLiteral("(no focus)");
}

// A key pressed and released where the keyboard focus is (on the window when
// nothing in it has the focus), shortcuts included.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Focus() ? Focus() : window, key, modifiers);
    QCoreApplication::processEvents();
}

// Shown, then asked again and again to become active until it is: a request
// made before the window system has mapped the window is lost, and on a busy
// machine that is often.
bool MakeActive(QWidget* window) {
    window->show();
    if (!QTest::qWaitForWindowExposed(window, 30000))
        return false;
    QDeadlineTimer deadline(30000);
    do {
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window, 1000))
            return true;
    } while (!deadline.hasExpired());
    return false;
}

// A splash whose artwork time passes on a clock the test moves, and which is
// the only copy running.
class SoleCopy : public InstanceGuardCalls {
  public:
    InstanceHandle TakeInstanceMark(const std::string&, bool& heldElsewhere) override {
        heldElsewhere = false;
        return 42;
    }
};

// Every window of the game, each opened, shown and made active by a case.
class Windows : public ::testing::Test {
  public:
    void TearDown() override {
        help.Help(nullptr, {}, HelpCommand::Quit, 0);
        if (dialog && dialog->IsOpen())
            dialog->Close();
    }

    // The splash once its artwork time is over and Play and Exit show.
    SplashWindow* OpenSplash() {
        splash = std::make_unique<SplashWindow>(ui::ScreenMetrics::Standard(), kestrel::Picture,
                                                settingsPath, mark, clock, guard);
        splash->Open();
        clock.RunUntilIdle();
        return MakeActive(splash.get()) ? splash.get() : nullptr;
    }
    ui::Form* OpenTable() {
        table.Open();
        return MakeActive(table.table.get()) ? table.table.get() : nullptr;
    }
    template <class W, class... Args> ui::Form* OpenDialog(Args&&... args) {
        dialog = std::make_unique<W>(deps, std::forward<Args>(args)...);
        if (!dialog->Open())
            return nullptr;
        return MakeActive(dialog.get()) ? dialog.get() : nullptr;
    }

    HelpViewer help;
    TableHarness table{1, {}, ui::ScreenMetrics::Standard(), &help};
    GameSettings settings;
    ui::AppFocusHook hook;
    DialogDeps deps{.Settings = settings,
                    .Hook = hook,
                    .Cards = MyCards::Instance(),
                    .Metrics = ui::ScreenMetrics::Standard(),
                    .Help = &help};
    std::unique_ptr<ui::Form> dialog;
    std::string settingsPath;
    InstanceHandle mark = kNoInstance;
    kestrel::test::VirtualClock clock;
    SoleCopy guard;
    std::unique_ptr<SplashWindow> splash;
};

struct WindowCase {
    std::string name;
    // Opens the window in the state the case reads, shown and active.
    std::function<ui::Form*(Windows&)> open;
    // What Tab visits from where the window puts the focus (from the first
    // stop when it puts it nowhere), by name, until it comes round again.
    QStringList stops;
    // The help topic F1 opens (skinned windows).
    int helpTopic = -1;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryWindow : public Windows, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EveryWindow, TabVisitsEachStopInOrderAndRoundAgain) {
    ui::Form* window = GetParam().open(*this);
    ASSERT_NE(window, nullptr) << "the window did not open and become active";
    const QStringList& stops = GetParam().stops;
    if (!Focus() || Focus()->window() != window)
        Press(window, Qt::Key_Tab);

    QStringList forward;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        ASSERT_NE(Focus(), nullptr);
        EXPECT_TRUE(Accessible(Focus())->state().focused) << FocusName().toStdString();
        forward.append(FocusName());
        Press(window, Qt::Key_Tab);
    }
    EXPECT_EQ(forward, stops);
    EXPECT_EQ(FocusName(), stops.first()) << "Tab comes round to the first stop";

    QStringList backward;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        Press(window, Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(FocusName());
    }
    EXPECT_EQ(backward, stops) << "Shift+Tab goes the same way back";
}

TEST_P(EveryWindow, NothingThatTakesTheFocusIsUnnamedOrOutOfTheTree) {
    ui::Form* window = GetParam().open(*this);
    ASSERT_NE(window, nullptr);
    for (QAccessibleInterface* node : Descendants(Accessible(window))) {
        const QAccessible::State state = node->state();
        if (state.focusable && !state.invisible) {
            EXPECT_FALSE(node->text(QAccessible::Name).trimmed().isEmpty())
                << "an unnamed " << node->object()->metaObject()->className() << " "
                << node->object()->objectName().toStdString();
        }
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(window) && (widget->focusPolicy() & Qt::TabFocus)) {
            EXPECT_TRUE(InTree(window, widget))
                << widget->objectName().toStdString() << " takes the focus out of the tree";
        }
    }
}

const WindowCase kSplash{"Splash", [](Windows& w) { return w.OpenSplash(); }, {"Play", "Exit"}};
const WindowCase kTableAtOpen{
    "TableBeforeTheFirstDeal",
    [](Windows& w) { return w.OpenTable(); },
    {"Deal", "Raise bet", "Lower bet", "Options", "Statistics", "Payoffs", "Sound on/off", "Exit"},
    0};
const WindowCase kTableHolding{
    "TableWhileHolding",
    [](Windows& w) {
        ui::Form* table = w.OpenTable();
        w.table.Deal(kQueenTenAceTwoKing);
        return table;
    },
    QStringList{"Draw"} + kQueenTenAceTwoKingWords +
        QStringList{"Options", "Statistics", "Payoffs", "Sound on/off", "Exit"},
    0};
const WindowCase kTableBetweenHands{"TableBetweenHands",
                                    [](Windows& w) {
                                        ui::Form* table = w.OpenTable();
                                        w.table.Deal(kQueenTenAceTwoKing);
                                        w.table.Draw({1, 2, 3, 4, 5});
                                        return table;
                                    },
                                    QStringList{"Deal"} + kQueenTenAceTwoKingWords +
                                        QStringList{"Raise bet", "Lower bet", "Options",
                                                    "Statistics", "Payoffs", "Sound on/off",
                                                    "Exit"},
                                    0};
const WindowCase kOptions{"Options",
                          [](Windows& w) {
                              w.settings.cardSpeed = 2;
                              return w.OpenDialog<OptionsDialog>();
                          },
                          {"OK", "Cancel", "Fast", "Shuffle & Card Flips", "Coin Payoff", "Change",
                           "Show Card Key Labels", "Flash Winner Display", "Stats On Exit", "Game"},
                          help::kOptionsTopic};
const WindowCase kCardBack{"CardBack",
                           [](Windows& w) {
                               w.settings.cardBack = 1;
                               return w.OpenDialog<CardBackDialog>(nullptr);
                           },
                           {"OK", "Cancel", "Card back 2 (red)", "Four-Colour Deck"},
                           help::kCardBackTopic};
// The game dialog of today's machine: its lists, which read as the game and
// the table chosen, the warning's switch, a box for each of its winning
// hands, the buttons.
QStringList GameDialogStops() {
    const Game& game = DefaultGame();
    QStringList names{QString::fromUtf8(game.name), QString::fromUtf8(game.tables.front().name),
                      "Warn Before A Weaker Draw"};
    for (int category = 1; category < game.CategoryCount(); ++category) {
        const std::string_view name = game.categories[size_t(category)].name;
        names.append(QString::fromUtf8(name) + QStringLiteral(", pays a coin"));
    }
    return names + QStringList{"Default", "OK", "Cancel"};
}
const WindowCase kGame{"Game", [](Windows& w) { return w.OpenDialog<GameDialog>(w.settings); },
                       GameDialogStops(), help::kGamesTopic};
const WindowCase kStatistics{
    "Statistics",
    [](Windows& w) { return w.OpenDialog<StatisticsWindow>(StatisticsWindow::Page::Statistics); },
    {"OK"},
    help::kStatisticsTopic};
const WindowCase kStrategy{
    "StrategyRecord",
    [](Windows& w) { return w.OpenDialog<StatisticsWindow>(StatisticsWindow::Page::Strategy); },
    {"OK", "Mistakes"},
    help::kTrainerTopic};
const WindowCase kPayoffs{
    "Payoffs",
    [](Windows& w) { return w.OpenDialog<StatisticsWindow>(StatisticsWindow::Page::PayTable); },
    {"OK"},
    help::kPayTableTopic};

INSTANTIATE_TEST_SUITE_P(Game, EveryWindow,
                         ::testing::Values(kSplash, kTableAtOpen, kTableHolding, kTableBetweenHands,
                                           kOptions, kCardBack, kGame, kStatistics, kStrategy,
                                           kPayoffs),
                         CaseName());

// ---- F1 and Alt+Space --------------------------------------------------------------

class EverySkinnedWindow : public Windows, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(EverySkinnedWindow, F1OpensTheHelpAtTheWindowsTopic) {
    ui::Form* window = GetParam().open(*this);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(help.IsOpen());
    Press(window, Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return help.IsOpen(); }, 30000));
    EXPECT_EQ(help.CurrentContext(), GetParam().helpTopic);
    EXPECT_TRUE(help.LastMessage().isEmpty()) << help.LastMessage().toStdString();
}

TEST_P(EverySkinnedWindow, AltSpaceOpensTheWindowMenuAndPressesNothing) {
    ui::Form* window = GetParam().open(*this);
    ASSERT_NE(window, nullptr);
    auto* skinned = qobject_cast<ui::SkinnedWindow*>(window);
    ASSERT_NE(skinned, nullptr);
    QWidget* focus = Focus();
    const HandPhase phase = table.machine.Phase();
    Press(window, Qt::Key_Space, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([skinned] { return skinned->SystemMenu()->isVisible(); }, 30000));
    // Below the caption icon, where a right click on it opens the menu.
    QWidget* icon = skinned->Ctl<QWidget>(QStringLiteral("captionIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(skinned->SystemMenu()->pos(), icon->mapToGlobal(QPoint(0, icon->height())));
    QStringList items;
    for (QAction* action : skinned->SystemMenu()->actions())
        if (!action->isSeparator())
            items.append(action->text().remove(QLatin1Char('&')));
    EXPECT_EQ(items, QStringList({"Restore", "Move", "Minimize", "Close"}));
    // The first item that can be chosen is highlighted (Restore cannot be).
    ASSERT_NE(skinned->SystemMenu()->activeAction(), nullptr);
    EXPECT_EQ(skinned->SystemMenu()->activeAction()->text().remove(QLatin1Char('&')), "Move");
    skinned->SystemMenu()->close();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(Focus(), focus);
    EXPECT_EQ(table.machine.Phase(), phase) << "the Space of Alt+Space pressed the button";
}

INSTANTIATE_TEST_SUITE_P(Game, EverySkinnedWindow,
                         ::testing::Values(kTableAtOpen, kTableHolding, kOptions, kCardBack, kGame,
                                           kStatistics, kStrategy, kPayoffs),
                         CaseName());

// ---- the cards -----------------------------------------------------------------------

class TableCards : public Windows {
  protected:
    void SetUp() override {
        ASSERT_NE(OpenTable(), nullptr);
        table.Deal(kQueenTenAceTwoKing);
        ASSERT_EQ(Focus(), Card(0));
    }
    QWidget* Card(int slot) const {
        return slot == 0 ? table.Widget("drawButton") : table.Widget("cardSlot", slot);
    }
    TableWindow& Table() const { return *table.table; }
};

TEST_F(TableCards, TabReachesThemArrowsGoRoundAndSpaceOrEnterHolds) {
    Press(&Table(), Qt::Key_Tab);
    EXPECT_EQ(Table().FocusedCard(), 1);
    // Right and Down go on, Left and Up back, round the five.
    const std::vector<std::pair<Qt::Key, int>> moves = {
        {Qt::Key_Right, 2}, {Qt::Key_Down, 3}, {Qt::Key_Right, 4}, {Qt::Key_Right, 5},
        {Qt::Key_Right, 1}, {Qt::Key_Left, 5}, {Qt::Key_Up, 4}};
    for (const auto& [key, card] : moves) {
        Press(&Table(), key);
        EXPECT_EQ(Table().FocusedCard(), card) << QKeySequence(key).toString().toStdString();
    }
    Press(&Table(), Qt::Key_Space);
    EXPECT_TRUE(Table().Held(4));
    EXPECT_TRUE(Accessible(Card(4))->state().checked);
    Press(&Table(), Qt::Key_Space);
    EXPECT_FALSE(Table().Held(4));
    Press(&Table(), Qt::Key_Return);
    EXPECT_TRUE(Table().Held(4));
    EXPECT_EQ(Table().FocusedCard(), 4) << "holding keeps the focus on the card";
    for (int k : {1, 2, 3, 5})
        EXPECT_FALSE(Table().Held(k)) << k;
    // Ctrl with an arrow leaves the focus where it is.
    Press(&Table(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Table().FocusedCard(), 4);
}

TEST_F(TableCards, AClickHoldsAndLeavesTheFocusOnDraw) {
    table.ClickCard(3);
    EXPECT_TRUE(Table().Held(3));
    EXPECT_EQ(Focus(), Card(0));
}

TEST_F(TableCards, AFocusedCardLooksAsItDidAndTheTableAsBeforeOnceTheFocusLeaves) {
    const QImage before = Table().grab().toImage();
    const QImage cardBefore = Card(1)->grab().toImage();
    Press(&Table(), Qt::Key_Tab);
    ASSERT_EQ(Table().FocusedCard(), 1);
    EXPECT_EQ(Card(1)->grab().toImage(), cardBefore) << "the focus drew on the card";
    Press(&Table(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focus(), Card(0));
    EXPECT_EQ(Table().grab().toImage(), before);
}

// ---- the card-back choices -----------------------------------------------------------

TEST_F(Windows, CardBackChoicesAreOneStopTheArrowsChooseAndTheHintDescribesThem) {
    settings.cardBack = 0;
    auto* chooser = static_cast<CardBackDialog*>(OpenDialog<CardBackDialog>(nullptr));
    ASSERT_NE(chooser, nullptr);
    QWidget* blue = chooser->Ctl<QWidget>(QStringLiteral("cardBackDesign"), 0);
    QWidget* red = chooser->Ctl<QWidget>(QStringLiteral("cardBackDesign"), 1);
    for (QWidget* choice : {blue, red}) {
        EXPECT_EQ(Description(choice), "Click on card back image (or press 1 or 2)");
        EXPECT_TRUE(Accessible(choice)->state().focusable);
    }

    Press(chooser, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(FocusName(), "Four-Colour Deck") << "Shift+Tab from OK lands on the switch";
    Press(chooser, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(Focus(), blue) << "and again on the design chosen";
    Press(chooser, Qt::Key_Right);
    EXPECT_EQ(Focus(), red);
    EXPECT_EQ(chooser->SampleTag(), "1");
    EXPECT_TRUE(Accessible(red)->state().checked);
    Press(chooser, Qt::Key_Left);
    EXPECT_EQ(Focus(), blue);
    EXPECT_EQ(chooser->SampleTag(), "0");

    // The key 2 chooses red while the focus stays on blue; Tab then finds
    // only the design chosen.
    Press(chooser, Qt::Key_2);
    EXPECT_EQ(chooser->SampleTag(), "1");
    Press(chooser, Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "Four-Colour Deck");
    Press(chooser, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), red);
    // Space on a design chooses it; Enter too.
    Press(chooser, Qt::Key_1);
    Press(chooser, Qt::Key_Space);
    EXPECT_EQ(chooser->SampleTag(), "1");
    Press(chooser, Qt::Key_1);
    Press(chooser, Qt::Key_Enter);
    EXPECT_EQ(chooser->SampleTag(), "1");
}

// ---- the splash ---------------------------------------------------------------------------

// Records every accessibility focus event and every focus the widget gets.
class FocusWatch : public QObject {
  public:
    int focusIns = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            ++focusIns;
        return false;
    }
};

TEST_F(Windows, PlayOnTheSplashGivesExitNoFocusOnItsWayOut) {
    SplashWindow* shown = OpenSplash();
    ASSERT_NE(shown, nullptr);
    QWidget* play = shown->Ctl<QWidget>(QStringLiteral("playButton"));
    QWidget* exit = shown->Ctl<QWidget>(QStringLiteral("exitButton"));
    play->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(Focus(), play);
    int loads = 0;
    shown->SetLoadTable([&loads] { ++loads; });
    FocusWatch watch;
    exit->installEventFilter(&watch);
    EventLog::Clear();

    Press(shown, Qt::Key_Space);
    clock.RunUntilIdle();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(exit->isHidden());
    EXPECT_EQ(watch.focusIns, 0);
    EXPECT_EQ(EventLog::Count(exit, QAccessible::Focus), 0);
    EXPECT_NE(Focus(), exit);
    // What the strip says is said to a screen reader.
    ui::Announcer& announcer = ui::AnnouncerOf(shown);
    announcer.Flush();
    EXPECT_EQ(announcer.Words(), "Loading the table, please wait...");
}

} // namespace
} // namespace kestrel::access::test
