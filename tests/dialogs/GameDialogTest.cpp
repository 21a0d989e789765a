// SPDX-License-Identifier: GPL-3.0-or-later
// The game dialog through its real controls: reading a typed pay, the
// message beside a wrong one, OK storing nothing while any entry is wrong,
// Default, the exact return of the table as typed, switching games, the
// keyboard, and the ways to close it without storing.
#include "dialogs/GameDialog.h"

#include "engine/BreakEven.h"
#include "engine/StrategyAnalyzer.h"
#include "settings/GameChoice.h"
#include "tests/dialogs/DialogFixture.h"
#include "ui/Announcer.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QTest>
#include <QWindow>
#include <optional>
#include <vector>

namespace kestrel::dialogs {
namespace {

using namespace test;

const Game& GameNamed(std::string_view key) {
    const Game* game = FindGame(key);
    EXPECT_NE(game, nullptr) << key;
    return game ? *game : DefaultGame();
}

// The category of a game by its key ("full_house").
int CategoryOf(const Game& game, std::string_view key) {
    for (int c = 0; c < game.CategoryCount(); ++c)
        if (game.categories[static_cast<size_t>(c)].key == key)
            return c;
    ADD_FAILURE() << "no category " << key << " in " << game.name;
    return 1;
}

ui::TextBox* Box(const GameDialog& d, int category) {
    return d.Ctl<ui::TextBox>("payValue", category);
}

QString Message(const GameDialog& d, int category) {
    return d.Ctl<ui::Label>("payMessage", category)->Caption();
}

QString ReturnShown(const GameDialog& d) {
    return d.Ctl<ui::Label>("returnText")->Caption();
}

// Replaces what a box holds with `text`, typed key by key.
void Type(ui::TextBox* box, const QString& text) {
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// What the boxes of the game shown hold, the losing hand first as 0.
std::vector<QString> BoxTexts(const GameDialog& d) {
    std::vector<QString> texts;
    for (int c = 1; c < d.ShownGame().CategoryCount(); ++c)
        texts.push_back(Box(d, c)->text());
    return texts;
}

std::vector<QString> TextsOf(const GamePayTable& pays) {
    std::vector<QString> texts;
    for (size_t c = 1; c < pays.size(); ++c)
        texts.push_back(QString::number(pays[c]));
    return texts;
}

// The return as the dialog should show it, from the analyzer itself.
QString ExpectedReturn(const Game& game, const GamePayTable& pays) {
    const GameAnalysis analysis = AnalyzeGame(game, pays);
    return QString::asprintf("Return %.4f %%  (variance %.2f)", analysis.expectedReturn * 100,
                             analysis.variance);
}

// Runs the event loop until the read-out shows the figures of the table as
// it now stands (the dialog drops every older result).
QString SettledReturn(const GameDialog& d) {
    const bool settled = QTest::qWaitFor(
        [&d] { return !ReturnShown(d).startsWith("Return being worked out"); }, 300000);
    EXPECT_TRUE(settled) << "the return never arrived";
    return ReturnShown(d);
}

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

class GameDialogTest : public DialogTest {
  protected:
    // Opens the game dialog over the table, storing into `choice`, and runs
    // `inside` while it is open.
    void Open(std::function<void(GameDialog&)> inside) {
        bool ran = false;
        WhenOpen<GameDialog>([&](GameDialog& d) {
            ran = true;
            inside(d);
        });
        owner.ShowModalDialog(std::make_unique<GameDialog>(deps, choice),
                              [this](ui::DialogResult r) { result = r; });
        UntilModalClosed();
        EXPECT_TRUE(ran);
    }
    GameSettings choice;
    std::optional<ui::DialogResult> result;
};

// ---- Reading a pay --------------------------------------------------------------

struct EntryCase {
    const char* name;
    const char* typed;
    std::optional<int64_t> value;
    const char* message; // "" when the pay reads
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

const EntryCase kEntries[] = {
    {"Empty", "", std::nullopt, "Enter a pay"},
    {"Blanks", "   ", std::nullopt, "Enter a pay"},
    {"MinusOne", "-1", std::nullopt, "Less than 0"},
    {"OneOverTheLimit", "100001", std::nullopt, "More than 100000"},
    {"MoreDigitsThanAnyNumber", "99999999999999999999", std::nullopt, "More than 100000"},
    {"FarBelowZero", "-99999999999999999999", std::nullopt, "Less than 0"},
    {"Fraction", "2.5", std::nullopt, "Not a whole number"},
    {"Letters", "abc", std::nullopt, "Not a whole number"},
    {"DigitsThenLetters", "12a", std::nullopt, "Not a whole number"},
    {"DigitGrouping", "1,000", std::nullopt, "Not a whole number"},
    {"MinusAlone", "-", std::nullopt, "Not a whole number"},
    {"TheLimit", "100000", 100000, ""},
    {"Zero", "0", 0, ""},
    {"MinusZero", "-0", 0, ""},
    {"LeadingZeros", "007", 7, ""},
    {"BlanksAround", " 42 ", 42, ""},
};

class PayEntries : public GameDialogTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(PayEntries, ReadAsAPayOrToldWhatIsWrong) {
    const EntryCase& c = GetParam();
    const PayEntry entry = ReadPayEntry(c.typed);
    EXPECT_EQ(entry.value, c.value);
    EXPECT_EQ(entry.message, c.message);
    if (c.value) {
        EXPECT_TRUE(entry.description.isEmpty());
    } else {
        EXPECT_EQ(entry.description,
                  QString(c.message) + ": a pay is a whole number from 0 to 100000");
    }
}

// Typed into the full house's box: the message beside it and in its
// description; OK stores the table with a pay that reads, and nothing,
// staying open with the focus on the box, with one that does not.
TEST_P(PayEntries, TypedIntoABoxOkStoresOnlyAPayThatReads) {
    const EntryCase& c = GetParam();
    const Game& jacks = GameNamed("jacks-or-better");
    choice.game = "jacks-or-better";
    const GameSettings before = choice;
    const int fullHouse = CategoryOf(jacks, "full_house");
    Open([&](GameDialog& d) {
        Type(Box(d, fullHouse), c.typed);
        EXPECT_EQ(Message(d, fullHouse), c.message);
        const QString description = Box(d, fullHouse)->accessibleDescription();
        if (c.value) {
            EXPECT_EQ(description, "A pay is a whole number from 0 to 100000");
        } else {
            EXPECT_TRUE(description.startsWith(QString(c.message) + ": "))
                << description.toStdString();
            EXPECT_EQ(ReturnShown(d), "Return: correct the pays marked");
        }
        // The other rows have nothing to say.
        for (int other = 1; other < jacks.CategoryCount(); ++other) {
            if (other != fullHouse) {
                EXPECT_EQ(Message(d, other), "") << other;
            }
        }
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
        EXPECT_EQ(d.IsClosed(), c.value.has_value());
        if (!c.value) {
            EXPECT_EQ(choice, before);
            EXPECT_EQ(FocusName(), QStringLiteral("payValue(%1)").arg(fullHouse));
            // Put right, the same OK stores it.
            Type(Box(d, fullHouse), "8");
            EXPECT_EQ(Message(d, fullHouse), "");
            ClickOn(d.Ctl<ui::PictureButton>("okButton"));
            EXPECT_TRUE(d.IsClosed());
        }
    });
    GamePayTable expected = jacks.defaultPays;
    expected[static_cast<size_t>(fullHouse)] = c.value.value_or(8);
    EXPECT_EQ(choice.game, "jacks-or-better");
    EXPECT_EQ(StoredPayTable(choice, jacks), expected);
    EXPECT_EQ(result, ui::DialogResult::Accepted);
}

INSTANTIATE_TEST_SUITE_P(Entries, PayEntries, ::testing::ValuesIn(kEntries),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameDialogTest, SeveralWrongEntriesEachKeepTheirMessageAndOkWaitsForTheLast) {
    const Game& jacks = GameNamed("jacks-or-better");
    choice.game = "jacks-or-better";
    const GameSettings before = choice;
    Open([&](GameDialog& d) {
        Type(Box(d, 2), "abc");
        Type(Box(d, 5), "-1");
        EXPECT_EQ(Message(d, 2), "Not a whole number");
        EXPECT_EQ(Message(d, 5), "Less than 0");
        // Enter in a box is OK.
        KeyToFocus(Qt::Key_Return);
        EXPECT_FALSE(d.IsClosed());
        EXPECT_EQ(FocusName(), "payValue(2)");
        Type(Box(d, 2), "2");
        EXPECT_EQ(Message(d, 2), "");
        EXPECT_EQ(Message(d, 5), "Less than 0");
        KeyToFocus(Qt::Key_Return);
        EXPECT_FALSE(d.IsClosed());
        EXPECT_EQ(choice, before);
        EXPECT_EQ(FocusName(), "payValue(5)");
        Type(Box(d, 5), "5");
        KeyToFocus(Qt::Key_Return);
        EXPECT_TRUE(d.IsClosed());
    });
    GamePayTable expected = jacks.defaultPays;
    expected[5] = 5;
    EXPECT_EQ(StoredPayTable(choice, jacks), expected);
    EXPECT_EQ(*choice.pays.Of("jacks-or-better"), "1,2,3,4,5,9,25,50,800");
}

// ---- What it opens with, Default, OK -----------------------------------------------

TEST_F(GameDialogTest, OpensWithTheStoredGameAndTableAndOnlyItsRowsShown) {
    const Game& deuces = GameNamed("deuces-wild");
    choice.game = "deuces-wild";
    *choice.pays.Of("deuces-wild") = "1,2,3,4,4,10,15,25,200,800";
    Open([&](GameDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Brindle - Game and Pay Table");
        EXPECT_EQ(d.ShownGame(), deuces);
        EXPECT_EQ(d.Ctl<ui::ComboBox>("gameList")->currentText(), "Deuces Wild");
        EXPECT_EQ(d.Ctl<ui::ComboBox>("gameList")->count(), static_cast<int>(kGames.size()));
        EXPECT_EQ(BoxTexts(d), TextsOf(ParsePayTable(deuces, *choice.pays.Of("deuces-wild"))));
        for (int c = 1; c <= kPayRows; ++c) {
            const bool used = c < deuces.CategoryCount();
            EXPECT_EQ(Box(d, c)->isVisible(), used) << c;
            EXPECT_EQ(d.Ctl<ui::Label>("payName", c)->isVisible(), used) << c;
            if (used) {
                const QString name = QString::fromUtf8(
                    deuces.categories[static_cast<size_t>(c)].name.data(),
                    static_cast<qsizetype>(deuces.categories[static_cast<size_t>(c)].name.size()));
                EXPECT_EQ(d.Ctl<ui::Label>("payName", c)->Caption(), name);
                EXPECT_EQ(Box(d, c)->accessibleName(), name + ", pays a coin");
            }
        }
        EXPECT_EQ(FocusName(), "gameList");
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

TEST_F(GameDialogTest, DefaultShowsTheGamesOwnTableAndOkThenStoresItAsNoTableAtAll) {
    const Game& jacks = GameNamed("jacks-or-better");
    choice.game = "jacks-or-better";
    *choice.pays.Of("jacks-or-better") = "1,2,3,4,5,8,25,50,800";
    Open([&](GameDialog& d) {
        EXPECT_EQ(BoxTexts(d), TextsOf(ParsePayTable(jacks, *choice.pays.Of("jacks-or-better"))));
        Type(Box(d, 9), "abc");
        Type(Box(d, 1), "3");
        ClickOn(d.Ctl<ui::PictureButton>("defaultButton"));
        EXPECT_EQ(BoxTexts(d), TextsOf(jacks.defaultPays));
        for (int c = 1; c < jacks.CategoryCount(); ++c)
            EXPECT_EQ(Message(d, c), "") << c;
        EXPECT_EQ(*choice.pays.Of("jacks-or-better"),
                  "1,2,3,4,5,8,25,50,800"); // nothing stored yet
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(choice.game, "jacks-or-better");
    EXPECT_EQ(*choice.pays.Of("jacks-or-better"), "");
    EXPECT_EQ(StoredPayTable(choice, jacks), jacks.defaultPays);
}

// ---- The well-known tables and the break-even royal --------------------------------

QString TableShown(const GameDialog& d) {
    return d.Ctl<ui::ComboBox>("tableList")->currentText();
}

QString BreakEvenShown(const GameDialog& d) {
    return d.Ctl<ui::Label>("breakEvenText")->Caption();
}

// The list holds the game's tables by name and "Custom"; choosing one fills
// the pays with it, typing names the table typed or calls it the player's
// own, and OK stores a table other than the game's own as any edited one.
TEST_F(GameDialogTest, ATableChosenByNameFillsThePaysAndTypingNamesTheTableTyped) {
    const Game& jacks = GameNamed("jacks-or-better");
    const Game& deuces = GameNamed("deuces-wild");
    choice.game = "jacks-or-better";
    Open([&](GameDialog& d) {
        auto* tables = d.Ctl<ui::ComboBox>("tableList");
        ASSERT_EQ(tables->count(), static_cast<int>(jacks.tables.size()) + 1);
        for (size_t t = 0; t < jacks.tables.size(); ++t)
            EXPECT_EQ(tables->itemText(static_cast<int>(t)),
                      QString::fromUtf8(jacks.tables[t].name));
        EXPECT_EQ(tables->itemText(tables->count() - 1), "Custom");
        EXPECT_EQ(TableShown(d), "9/6");

        tables->SetListIndex(tables->findText("8/5"));
        const NamedPayTable* eightFive = FindNamedTable(jacks, "8/5");
        EXPECT_EQ(BoxTexts(d), TextsOf(eightFive->pays));
        EXPECT_EQ(SettledReturn(d), ExpectedReturn(jacks, eightFive->pays));

        Type(Box(d, 6), "7"); // a full house paying 7: 7/5
        EXPECT_EQ(TableShown(d), "7/5");
        Type(Box(d, 6), "10");
        EXPECT_EQ(TableShown(d), "Custom");
        Type(Box(d, 6), "x");
        EXPECT_EQ(TableShown(d), "Custom");
        EXPECT_EQ(BreakEvenShown(d), "");
        Type(Box(d, 6), "8");
        EXPECT_EQ(TableShown(d), "8/5");

        d.ShowGame(deuces);
        EXPECT_EQ(TableShown(d), "Full pay");
        EXPECT_EQ(tables->count(), static_cast<int>(deuces.tables.size()) + 1);
        tables->SetListIndex(tables->findText("Not So Ugly"));
        EXPECT_EQ(BoxTexts(d), TextsOf(FindNamedTable(deuces, "Not So Ugly")->pays));
        d.ShowGame(jacks); // what was chosen for a game stays with it
        EXPECT_EQ(TableShown(d), "8/5");
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(choice.game, "jacks-or-better");
    EXPECT_EQ(*choice.pays.Of("jacks-or-better"), "1,2,3,4,5,8,25,50,800");
    EXPECT_EQ(*choice.pays.Of("deuces-wild"), "");
}

// Under the return, the royal with which the table returns 100 %: the
// smallest whole pay a coin that does, as the analyzer finds it.
TEST_F(GameDialogTest, ShowsAndSaysTheBreakEvenRoyalOfTheTableShown) {
    deps.BreakEvenAnalysis = &ReturnCalculator::AnalyzeBreakEven;
    const Game& jacks = GameNamed("jacks-or-better");
    choice.game = "jacks-or-better";
    const NamedPayTable* eightFive = FindNamedTable(jacks, "8/5");
    const std::optional<BreakEvenRoyal> royal = FindBreakEvenRoyal(jacks, eightFive->pays);
    ASSERT_TRUE(royal.has_value());
    const QString expected =
        QStringLiteral("Pays 100 % with a royal of %1 a coin")
            .arg(QLocale(QLocale::English).toString(static_cast<qlonglong>(royal->perCoin)));
    Open([&](GameDialog& d) {
        auto* tables = d.Ctl<ui::ComboBox>("tableList");
        tables->SetListIndex(tables->findText("8/5"));
        ASSERT_TRUE(QTest::qWaitFor([&d] { return !BreakEvenShown(d).isEmpty(); }, 300000));
        EXPECT_EQ(BreakEvenShown(d), expected);
        EXPECT_EQ(d.Ctl<ui::Label>("breakEvenText")->accessibleName(), expected);
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

// The break-even royal is said after the return it follows from, however
// soon it is worked out.
TEST_F(GameDialogTest, SaysTheBreakEvenRoyalAfterTheReturn) {
    deps.BreakEvenAnalysis = [](const Game&, const GamePayTable&) {
        return ReturnFigures{.breakEvenKnown = true, .breakEvenRoyal = 976};
    };
    const Game& jacks = GameNamed("jacks-or-better");
    choice.game = "jacks-or-better";
    QStringList said;
    Open([&](GameDialog& d) {
        QObject::connect(&ui::AnnouncerOf(&d), &ui::Announcer::Announced,
                         [&said](const QString& words) { said.append(words); });
        ClickOn(d.Ctl<ui::PictureButton>("defaultButton"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&said] { return said.join(' ').contains("Pays 100 % with a royal of 976 a coin"); },
            300000));
        const QString all = said.join(' ');
        const qsizetype returnAt = all.indexOf(ExpectedReturn(jacks, jacks.defaultPays));
        ASSERT_GE(returnAt, 0) << all.toStdString();
        EXPECT_LT(returnAt, all.indexOf("Pays 100 %")) << all.toStdString();
        EXPECT_EQ(BreakEvenShown(d), "Pays 100 % with a royal of 976 a coin");
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

struct BreakEvenWordsCase {
    const char* name;
    ReturnFigures figures;
    const char* words;
};

void PrintTo(const BreakEvenWordsCase& c, std::ostream* os) {
    *os << c.name;
}

class BreakEvenWords : public ::testing::TestWithParam<BreakEvenWordsCase> {};

TEST_P(BreakEvenWords, SayWhatTheRoyalMustPay) {
    EXPECT_EQ(BreakEvenText(GetParam().figures), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, BreakEvenWords,
    ::testing::Values(
        BreakEvenWordsCase{"NotWorkedOut", {}, ""},
        BreakEvenWordsCase{"Found",
                           {.breakEvenKnown = true, .breakEvenRoyal = 4880},
                           "Pays 100 % with a royal of 4,880 a coin"},
        BreakEvenWordsCase{"AnyRoyal",
                           {.breakEvenKnown = true, .breakEvenRoyal = 0},
                           "Pays 100 % or more whatever the royal pays"},
        BreakEvenWordsCase{
            "NoRoyal", {.breakEvenKnown = true}, "No royal up to 1,000,000 a coin pays 100 %"},
        BreakEvenWordsCase{"Failed", {.error = "refused", .breakEvenKnown = true}, ""}),
    [](const auto& p) { return std::string(p.param.name); });

// OK on what is already stored writes nothing, even a table stored in
// another spelling, or a game name the program does not know (Kestrel
// stands in for it).
TEST_F(GameDialogTest, OkWithoutAChangeLeavesTheStoredTextsAsTheyAre) {
    for (const auto& [game, pays] :
         {std::pair<std::string, std::string>{"bonus-poker", " 1, 2,3 ,4,5,8,25,40,80,50,800 "},
          {"no-such-game", ""},
          {"", ""}}) {
        choice = {};
        choice.game = game;
        *choice.pays.Of("bonus-poker") = pays;
        const GameSettings before = choice;
        Open([&](GameDialog& d) { ClickOn(d.Ctl<ui::PictureButton>("okButton")); });
        EXPECT_EQ(choice, before) << game;
        EXPECT_EQ(result, ui::DialogResult::Accepted);
    }
}

TEST_F(GameDialogTest, OkStoresOnlyTheGivenCopyNotTheSettingsOfTheDeps) {
    const GameSettings settingsBefore = settings;
    Open([&](GameDialog& d) {
        Type(Box(d, 1), "2");
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(settings, settingsBefore);
    EXPECT_EQ(choice.game, "");
    EXPECT_EQ(*choice.pays.Of("kestrel"), "2,2,3,4,5,8,25,50,100");
}

// ---- The return ----------------------------------------------------------------------

// The read-out's place in the design, twips.
const QRectF kReturnPlace(3405, 825, 3390, 210);

TEST_F(GameDialogTest, ShowsTheReturnOfTheStoredTableOnOpening) {
    choice.game = "jacks-or-better";
    Open([&](GameDialog& d) {
        EXPECT_EQ(SettledReturn(d), "Return 99.5439 %  (variance 19.51)");
        auto* readOut = d.Ctl<ui::Label>("returnText");
        EXPECT_EQ(readOut->accessibleName(), ReturnShown(d));
        // In its designed place and font.
        EXPECT_EQ(readOut->font(), ui::DefaultControlFont(0, true));
        EXPECT_EQ(readOut->geometry(), ui::ScreenMetrics::Standard().ToPixels(kReturnPlace));
        EXPECT_TRUE(readOut->toolTip().isEmpty());
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

// A read-out's text in the room it has: whole in its designed letter where
// it fits, else whole in a letter down to 7 points, else the shorter form
// down to 6, at 6 points cut short. The rooms are measured from the texts,
// so the cases hold whatever fonts the machine has.
enum class Letter { Designed, Smaller, Any };

struct FitCase {
    const char* name;
    const char* measure; // the text the room is measured from: "whole" or "short"
    double points;       // in that letter (0: the designed one)
    double share;        // the room as a share of that width
    int less;            // then pixels less
    const char* shows;   // "whole", "short" or "cut"
    Letter letter;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadOutFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ReadOutFit, ShowsAsMuchAsTheRoomTakes) {
    const FitCase& c = GetParam();
    const QFont designed = ui::DefaultControlFont(0, true);
    const QString whole = "Return 4783326.0869 %  (variance 2495305241.54)";
    const QString shorter = "Return 4.78 million %  (variance 2.50 billion)";
    auto width = [](const QString& text, const QFont& font) {
        const QFontMetrics metrics(font);
        return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
    };
    QFont measured = designed;
    if (c.points > 0)
        measured.setPointSizeF(c.points);
    const int room =
        int(width(std::string(c.measure) == "whole" ? whole : shorter, measured) * c.share) -
        c.less;
    const FittedText fitted = FitText(room, designed, whole, shorter);
    EXPECT_LE(width(fitted.text, fitted.font), room);
    if (c.letter != Letter::Any) {
        EXPECT_EQ(fitted.font == designed, c.letter == Letter::Designed)
            << fitted.font.pointSizeF();
    }
    EXPECT_TRUE(fitted.font.bold());
    EXPECT_GE(fitted.font.pointSizeF(), 6.0);
    const std::string shows = c.shows;
    if (shows == "whole")
        EXPECT_EQ(fitted.text, whole);
    else if (shows == "short")
        EXPECT_EQ(fitted.text, shorter);
    else
        EXPECT_TRUE(fitted.text.endsWith(QChar(0x2026)) &&
                    shorter.startsWith(fitted.text.chopped(1)))
            << fitted.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, ReadOutFit,
    ::testing::Values(FitCase{"RoomToSpare", "whole", 0, 1.5, 0, "whole", Letter::Designed},
                      FitCase{"JustRoom", "whole", 0, 1.0, 0, "whole", Letter::Designed},
                      FitCase{"ALittleShort", "whole", 0, 0.95, 0, "whole", Letter::Smaller},
                      FitCase{"NoRoomForTheWholeAtSevenPoints", "whole", 7, 1.0, 1, "short",
                              Letter::Any},
                      FitCase{"JustRoomForTheShorterFormAtSixPoints", "short", 6, 1.0, 0, "short",
                              Letter::Smaller},
                      FitCase{"NoRoomForEither", "short", 6, 0.6, 0, "cut", Letter::Smaller}),
    [](const auto& p) { return std::string(p.param.name); });

// The largest pays make the largest figures: they are shown whole within
// the read-out's place, in a smaller letter or a shorter form, and said
// whole to a screen reader, which also hears them in full as they change.
class LargestPays : public GameDialogTest, public ::testing::WithParamInterface<const Game*> {};

TEST_P(LargestPays, ShowTheirReturnWithinTheReadOutsPlace) {
    const Game& game = *GetParam();
    GamePayTable pays = game.defaultPays;
    for (int c = 1; c < game.CategoryCount(); ++c)
        pays[static_cast<size_t>(c)] = kMaxPlayMultiplier;
    StoreChoice(choice, game, pays);
    Open([&](GameDialog& d) {
        const QString shown = SettledReturn(d);
        auto* readOut = d.Ctl<ui::Label>("returnText");
        const QString whole = ExpectedReturn(game, pays);
        EXPECT_EQ(readOut->accessibleName(), whole);
        EXPECT_EQ(readOut->toolTip(), whole);
        const QRect place = ui::ScreenMetrics::Standard().ToPixels(kReturnPlace);
        EXPECT_GE(readOut->x(), place.left());
        EXPECT_LE(readOut->geometry().right(), place.right()) << shown.toStdString();
        EXPECT_LE(QFontMetrics(readOut->font()).horizontalAdvance(shown),
                  readOut->contentsRect().width())
            << shown.toStdString() << " in " << readOut->font().pointSizeF() << " points";
        // Readable still.
        EXPECT_GE(readOut->font().pointSizeF(), 6.0);
        EXPECT_TRUE(readOut->font().bold());
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

INSTANTIATE_TEST_SUITE_P(EveryGame, LargestPays, ::testing::ValuesIn([] {
                             std::vector<const Game*> games;
                             for (const Game& game : kGames)
                                 games.push_back(&game);
                             return games;
                         }()),
                         [](const auto& p) {
                             std::string name(p.param->key);
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(GameDialogTest, TheReturnFollowsTheTableAsTypedKeyByKey) {
    const Game& bonus = GameNamed("bonus-poker");
    choice.game = "bonus-poker";
    const int fourAces = CategoryOf(bonus, "four_aces");
    Open([&](GameDialog& d) {
        (void)SettledReturn(d);
        // "1", "12", "120" typed at once: only the last table's figures show.
        Type(Box(d, fourAces), "120");
        EXPECT_EQ(ReturnShown(d), "Return being worked out...");
        GamePayTable typed = bonus.defaultPays;
        typed[static_cast<size_t>(fourAces)] = 120;
        EXPECT_EQ(SettledReturn(d), ExpectedReturn(bonus, typed));
        EXPECT_EQ(d.AwaitedRequest(), d.Calculator().LatestRequest());
        EXPECT_FALSE(d.Calculator().Busy());

        // A wrong entry, then put right: the figures of the corrected table.
        Type(Box(d, 1), "x");
        EXPECT_EQ(ReturnShown(d), "Return: correct the pays marked");
        Type(Box(d, 1), "2");
        typed[1] = 2;
        EXPECT_EQ(SettledReturn(d), ExpectedReturn(bonus, typed));
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

// A result that arrives for a table no longer shown is not shown: a wrong
// entry typed while the figures were being worked out keeps its words.
TEST_F(GameDialogTest, FiguresOfATableLeftBehindAreNotShown) {
    Open([&](GameDialog& d) {
        Type(Box(d, 1), "3");
        Type(Box(d, 1), "3.");
        ASSERT_TRUE(d.Calculator().Busy());
        ASSERT_TRUE(QTest::qWaitFor([&d] { return !d.Calculator().Busy(); }, 300000));
        QCoreApplication::processEvents();
        EXPECT_EQ(ReturnShown(d), "Return: correct the pays marked");
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

// ---- Switching games -----------------------------------------------------------------

// What is typed for a game stays while the dialog is open: the arrow keys
// pass through the games, and coming back shows the game as it was left,
// wrong entries and all. OK stores the game shown, with its table; what was
// typed for the others goes with the dialog.
TEST_F(GameDialogTest, EachGameKeepsWhatWasTypedForItUntilTheDialogCloses) {
    const Game& jacks = GameNamed("jacks-or-better");
    const Game& joker = GameNamed("joker-poker");
    *choice.pays.Of("jacks-or-better") = "1,2,3,4,5,8,25,50,800";
    *choice.pays.Of("joker-poker") = "1,1,2,3,5,7,20,50,100,200,940";
    Open([&](GameDialog& d) {
        EXPECT_EQ(d.ShownGame(), DefaultGame());
        EXPECT_EQ(BoxTexts(d), TextsOf(DefaultGame().defaultPays));
        Type(Box(d, 1), "7");
        std::vector<QString> kestrelTyped = TextsOf(DefaultGame().defaultPays);
        kestrelTyped[0] = "7";
        // The arrow keys on the list move through the games.
        auto* list = d.Ctl<ui::ComboBox>("gameList");
        list->setFocus(Qt::OtherFocusReason);
        KeyToFocus(Qt::Key_Down);
        EXPECT_EQ(d.ShownGame(), jacks);
        EXPECT_EQ(BoxTexts(d), TextsOf(ParsePayTable(jacks, *choice.pays.Of("jacks-or-better"))));
        EXPECT_EQ(SettledReturn(d),
                  ExpectedReturn(jacks, ParsePayTable(jacks, *choice.pays.Of("jacks-or-better"))));
        Type(Box(d, 2), "x");
        std::vector<QString> jacksTyped =
            TextsOf(ParsePayTable(jacks, *choice.pays.Of("jacks-or-better")));
        jacksTyped[1] = "x";
        list->setFocus(Qt::OtherFocusReason);
        KeyToFocus(Qt::Key_Up);
        EXPECT_EQ(d.ShownGame(), DefaultGame());
        EXPECT_EQ(BoxTexts(d), kestrelTyped);
        GamePayTable kestrelPays = DefaultGame().defaultPays;
        kestrelPays[1] = 7;
        EXPECT_EQ(SettledReturn(d), ExpectedReturn(DefaultGame(), kestrelPays));
        KeyToFocus(Qt::Key_Down);
        EXPECT_EQ(BoxTexts(d), jacksTyped);
        EXPECT_EQ(Message(d, 2), "Not a whole number");
        EXPECT_EQ(ReturnShown(d), "Return: correct the pays marked");
        // Default puts the game's own table in its boxes; that is what the
        // game then holds.
        ClickOn(d.Ctl<ui::PictureButton>("defaultButton"));
        list->setCurrentIndex(static_cast<int>(&joker - kGames.data()));
        EXPECT_EQ(d.ShownGame(), joker);
        EXPECT_EQ(BoxTexts(d), TextsOf(ParsePayTable(joker, *choice.pays.Of("joker-poker"))));
        EXPECT_EQ(Box(d, joker.CategoryCount())->isVisible(), false);
        list->setCurrentIndex(static_cast<int>(&jacks - kGames.data()));
        EXPECT_EQ(BoxTexts(d), TextsOf(jacks.defaultPays));
        list->setCurrentIndex(static_cast<int>(&joker - kGames.data()));
        Type(Box(d, 1), "2");
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(choice.game, "joker-poker");
    EXPECT_EQ(*choice.pays.Of("joker-poker"), "2,1,2,3,5,7,20,50,100,200,940");
    // The tables of the games passed by stay as stored.
    EXPECT_EQ(*choice.pays.Of("jacks-or-better"), "1,2,3,4,5,8,25,50,800");
    EXPECT_EQ(*choice.pays.Of("kestrel"), "");
    // Opened again, the dialog shows what is stored.
    Open([&](GameDialog& d) {
        d.Ctl<ui::ComboBox>("gameList")->setCurrentIndex(0);
        EXPECT_EQ(BoxTexts(d), TextsOf(DefaultGame().defaultPays));
        ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
    });
}

TEST_F(GameDialogTest, ChoosingKestrelWithItsOwnTableStoresTheDefaultsAgain) {
    choice.game = "deuces-wild";
    *choice.pays.Of("deuces-wild") = "1,2,2,3,5,9,15,25,200,900";
    Open([&](GameDialog& d) {
        d.Ctl<ui::ComboBox>("gameList")->setCurrentIndex(0);
        ClickOn(d.Ctl<ui::PictureButton>("okButton"));
    });
    EXPECT_EQ(choice.game, "");
    EXPECT_EQ(*choice.pays.Of("kestrel"), "");
    EXPECT_EQ(*choice.pays.Of("deuces-wild"), "1,2,2,3,5,9,15,25,200,900");
}

// ---- Keyboard --------------------------------------------------------------------------

TEST_F(GameDialogTest, TabVisitsTheListsTheSwitchEveryShownRowThenTheButtonsAndRoundAgain) {
    for (const Game* game : {&DefaultGame(), &GameNamed("double-double-bonus")}) {
        choice.game = *game == DefaultGame() ? "" : std::string(game->key);
        Open([&](GameDialog& d) {
            std::vector<QString> order;
            for (int c = 1; c < game->CategoryCount(); ++c)
                order.push_back(QStringLiteral("payValue(%1)").arg(c));
            order.insert(order.end(),
                         {"defaultButton", "okButton", "cancelButton", "gameList", "tableList"});
            order.insert(order.begin(), {"tableList", "warnWeakerDraw"});
            ASSERT_EQ(FocusName(), "gameList");
            for (const QString& stop : order) {
                KeyToFocus(Qt::Key_Tab);
                EXPECT_EQ(FocusName(), stop) << game->name;
            }
            KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
            KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(FocusName(), "cancelButton");
            // Tab is never typed into a box.
            Box(d, 1)->setFocus(Qt::OtherFocusReason);
            KeyToFocus(Qt::Key_Tab);
            EXPECT_EQ(Box(d, 1)->text(), QString::number(game->defaultPays[1]));
            ClickOn(d.Ctl<ui::PictureButton>("cancelButton"));
        });
    }
}

// Escape on the open list closes the list only, as the window system sends
// it (to the window with the focus): the game and what was typed stay, and
// the next Escape is the dialog's Cancel.
TEST_F(GameDialogTest, EscapeOnTheOpenListClosesTheListOnly) {
    choice.game = "bonus-poker";
    const GameSettings before = choice;
    Open([&](GameDialog& d) {
        Type(Box(d, 3), "4");
        auto* list = d.Ctl<ui::ComboBox>("gameList");
        list->setFocus(Qt::OtherFocusReason);
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->view()->isVisible(); }));
        ASSERT_EQ(QGuiApplication::focusWindow(), d.windowHandle());
        QTest::keyPress(d.windowHandle(), Qt::Key_Escape);
        ASSERT_FALSE(d.IsClosed()) << "Escape on the list closed the dialog";
        QTest::keyRelease(d.windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(list->view()->isVisible());
        // (The offscreen platform lets the list take the activation, and
        // gives it back to no window; a window manager never moves it.)
        d.activateWindow();
        ASSERT_TRUE(
            QTest::qWaitFor([&d] { return QGuiApplication::focusWindow() == d.windowHandle(); }));
        EXPECT_EQ(d.ShownGame().key, "bonus-poker");
        EXPECT_EQ(Box(d, 3)->text(), "4");
        EXPECT_EQ(FocusName(), "gameList");
        // (A key sent to the window runs the event loop, which may already
        // delete the closed dialog.)
        QPointer<GameDialog> dialog(&d);
        QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(!dialog || dialog->IsClosed());
    });
    EXPECT_EQ(choice, before);
    EXPECT_EQ(result, ui::DialogResult::Rejected);
}

// ---- The warning before a weaker draw -------------------------------------------------

struct WarnCase {
    const char* name;
    bool stored;
    int flips;            // clicks on the switch
    const char* wrongPay; // typed into a box first ("" for none)
    const char* control;  // closing the dialog
    bool expected;
};

void PrintTo(const WarnCase& c, std::ostream* os) {
    *os << c.name;
}

class WarnSwitch : public GameDialogTest, public ::testing::WithParamInterface<WarnCase> {};

TEST_P(WarnSwitch, OpensAsStoredAndOnlyOkStoresIt) {
    const WarnCase& c = GetParam();
    choice.warnWeakerDraw = c.stored;
    Open([&](GameDialog& d) {
        auto* warn = d.Ctl<ui::CheckBox>("warnWeakerDraw");
        EXPECT_EQ(warn->isChecked(), c.stored);
        for (int i = 0; i < c.flips; ++i) {
            warn->setFocus(Qt::OtherFocusReason);
            KeyToFocus(Qt::Key_Space);
        }
        EXPECT_EQ(warn->isChecked(), c.stored != (c.flips % 2 == 1));
        if (*c.wrongPay) {
            Type(Box(d, 1), c.wrongPay);
            ClickOn(d.Ctl<ui::PictureButton>("okButton"));
            EXPECT_FALSE(d.IsClosed());
            EXPECT_EQ(choice.warnWeakerDraw, c.stored);
        }
        ClickOn(d.findChild<QWidget*>(c.control));
    });
    EXPECT_EQ(choice.warnWeakerDraw, c.expected);
    EXPECT_EQ(choice.game, "");
    EXPECT_EQ(*choice.pays.Of("kestrel"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WarnSwitch,
    ::testing::Values(WarnCase{"SwitchedOnOk", false, 1, "", "okButton", true},
                      WarnCase{"SwitchedOffOk", true, 1, "", "okButton", false},
                      WarnCase{"FlippedTwiceOk", true, 2, "", "okButton", true},
                      WarnCase{"SwitchedOnCancel", false, 1, "", "cancelButton", false},
                      WarnCase{"SwitchedOnWithAWrongPayThenCancel", false, 1, "x", "cancelButton",
                               false}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- Closing without storing ---------------------------------------------------------

struct ClosingCase {
    const char* name;
    const char* control; // "Escape" for the key
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
    *os << c.name;
}

class GameClosingWays : public GameDialogTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(GameClosingWays, KeepNothingOfWhatWasChosenOrTyped) {
    choice.game = "bonus-poker";
    const GameSettings before = choice;
    Open([&](GameDialog& d) {
        d.Ctl<ui::ComboBox>("gameList")->setCurrentIndex(1);
        Type(Box(d, 3), "4");
        if (std::string(GetParam().control) == "Escape")
            KeyToFocus(Qt::Key_Escape);
        else
            ClickOn(d.findChild<QWidget*>(GetParam().control));
        EXPECT_TRUE(d.IsClosed());
    });
    EXPECT_EQ(choice, before);
    EXPECT_EQ(result, ui::DialogResult::Rejected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameClosingWays,
                         ::testing::Values(ClosingCase{"Cancel", "cancelButton"},
                                           ClosingCase{"CloseButton", "closeButton"},
                                           ClosingCase{"EscapeKey", "Escape"}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace kestrel::dialogs
