// SPDX-License-Identifier: GPL-3.0-or-later
// The game table as assistive technology reads it: the cards by name with
// their holds, the buttons by their words, the read-outs by their values, and
// an event for every change a screen reader should hear of.

#include "table/TableDesign.h"
#include "tests/access/AccessTesting.h"
#include "tests/table/TableHarness.h"
#include "ui/AccessibleText.h"

#include <QAccessibleWidget>
#include <algorithm>

namespace kestrel::access::test {
namespace {

using kestrel::test::C;
using kestrel::test::CardOf;
using kestrel::test::CaseName;
using kestrel::test::D;
using kestrel::test::H;
using kestrel::test::S;
using kestrel::test::TableHarness;

// The card places as the tree lists them: the buttons described as a card.
std::vector<QAccessibleInterface*> CardPlaces(QWidget* table) {
    std::vector<QAccessibleInterface*> places;
    for (QAccessibleInterface* node : Descendants(Accessible(table))) {
        if (node->text(QAccessible::Description).startsWith(QStringLiteral("Card ")))
            places.push_back(node);
    }
    return places;
}

QStringList NamesOf(const std::vector<QAccessibleInterface*>& nodes) {
    QStringList names;
    for (QAccessibleInterface* node : nodes)
        names.append(node->text(QAccessible::Name));
    return names;
}

class TableAccess : public ::testing::Test {
  protected:
    void SetUp() override {
        h.Open();
        EventLog::Clear();
    }
    QWidget* Card(int slot) const { return h.Widget("cardSlot", slot); }
    QStringList CardNames() const { return NamesOf(CardPlaces(h.table.get())); }

    TableHarness h;
};

const std::vector<int> kQueenTenAceTwoKing = {CardOf(12, D), CardOf(10, S), CardOf(1, H),
                                              CardOf(2, C), CardOf(13, D)};

TEST_F(TableAccess, TheTreeAfterADealNamesTheFiveCardsAndTheirHolds) {
    h.Deal(kQueenTenAceTwoKing);
    h.ClickCard(1);
    h.ClickCard(3);

    const std::vector<QAccessibleInterface*> places = CardPlaces(h.table.get());
    ASSERT_EQ(places.size(), 5u);
    EXPECT_EQ(NamesOf(places), QStringList({"Queen of diamonds", "Ten of spades", "Ace of hearts",
                                            "Two of clubs", "King of diamonds"}));
    const bool held[] = {true, false, true, false, false};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k + 1);
        QAccessibleInterface* place = places[size_t(k)];
        EXPECT_EQ(place->object(), Card(k + 1)) << "the tree lists the places in order";
        EXPECT_EQ(place->role(), QAccessible::Button);
        EXPECT_TRUE(place->state().checkable);
        EXPECT_EQ(place->state().checked, held[k]);
        EXPECT_EQ(place->text(QAccessible::Description),
                  QStringLiteral("Card %1, key %1").arg(k + 1) +
                      (held[k] ? QStringLiteral(", held") : QString()));
        EXPECT_TRUE(Offers(place, QAccessibleActionInterface::pressAction()));
    }
    // The hold marks and key labels only repeat what the cards say.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(InTree(h.table.get(), h.Widget("holdMark", k)));
        EXPECT_FALSE(InTree(h.table.get(), h.Widget("keyLabel", k)));
    }
}

TEST_F(TableAccess, CardsReadFaceDownBeforeTheFirstDealAndWhileTurnedDown) {
    EXPECT_EQ(CardNames(), QStringList(5, table::kFaceDownWords));

    h.Deal(kQueenTenAceTwoKing);
    h.ClickCard(2);
    // While the discards lie face down, before the replacements turn.
    QStringList duringDraw;
    std::vector<bool> heldDuringDraw;
    h.clock.onPause = [&](int ms) {
        if (ms != table::kDrawSettleMs)
            return;
        duringDraw = CardNames();
        for (QAccessibleInterface* place : CardPlaces(h.table.get()))
            heldDuringDraw.push_back(place->state().checked);
    };
    h.Draw({}, {CardOf(3, S), CardOf(4, S), CardOf(5, S), CardOf(6, S)});

    EXPECT_EQ(duringDraw,
              QStringList({table::kFaceDownWords, "Ten of spades", table::kFaceDownWords,
                           table::kFaceDownWords, table::kFaceDownWords}));
    // The held card has lost its mark by then, and reads so.
    EXPECT_EQ(heldDuringDraw, std::vector<bool>(5, false));
    EXPECT_EQ(CardNames(), QStringList({"Three of spades", "Ten of spades", "Four of spades",
                                        "Five of spades", "Six of spades"}));
}

TEST_F(TableAccess, ACardOrHoldChangeRaisesItsEvent) {
    h.Deal(kQueenTenAceTwoKing);
    for (int k = 1; k <= 5; ++k)
        EXPECT_GE(EventLog::Count(Card(k), QAccessible::NameChanged), 1) << k;

    EventLog::Clear();
    h.ClickCard(4);
    const std::vector<RecordedEvent> held = EventLog::Of(Card(4), QAccessible::StateChanged);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_TRUE(held[0].changed.checked);
    EXPECT_EQ(EventLog::Count(Card(4), QAccessible::DescriptionChanged), 1);
    EXPECT_EQ(EventLog::Count(Card(4), QAccessible::NameChanged), 0) << "the card is the same";
    for (int k : {1, 2, 3, 5})
        EXPECT_EQ(EventLog::Count(Card(k), QAccessible::StateChanged), 0) << k;

    EventLog::Clear();
    h.ClickCard(4);
    EXPECT_EQ(EventLog::Count(Card(4), QAccessible::StateChanged), 1);
    EXPECT_FALSE(Accessible(Card(4))->state().checked);
}

// ---- buttons -------------------------------------------------------------------

struct ButtonCase {
    std::string name;
    const char* control;
    QString words;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class TableButtons : public TableAccess, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TableButtons, ReadTheirWordsAsPushButtons) {
    QWidget* button = h.Widget(GetParam().control);
    ASSERT_TRUE(InTree(h.table.get(), button)) << "not reachable from the window";
    QAccessibleInterface* node = Accessible(button);
    EXPECT_EQ(node->text(QAccessible::Name), GetParam().words);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_NE(node->text(QAccessible::Description), GetParam().words) << "read twice";
    // Only a button on show can be pressed.
    EXPECT_EQ(node->state().invisible, !button->isVisible());
    EXPECT_EQ(Offers(node, QAccessibleActionInterface::pressAction()), button->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, TableButtons,
                         ::testing::Values(ButtonCase{"Deal", "dealButton", "Deal"},
                                           ButtonCase{"Draw", "drawButton", "Draw"},
                                           ButtonCase{"RaiseBet", "betUpButton", "Raise bet"},
                                           ButtonCase{"LowerBet", "betDownButton", "Lower bet"},
                                           ButtonCase{"Options", "optionsButton", "Options"},
                                           ButtonCase{"Statistics", "statisticsButton",
                                                      "Statistics"},
                                           ButtonCase{"Payoffs", "payoffsButton", "Payoffs"},
                                           ButtonCase{"Exit", "exitButton", "Exit"},
                                           ButtonCase{"Sound", "soundButton", "Sound on/off"},
                                           ButtonCase{"Help", "helpButton", "Help"},
                                           ButtonCase{"Minimize", "minimizeButton", "Minimize"},
                                           ButtonCase{"Close", "closeButton", "Close"}),
                         CaseName());

TEST_F(TableAccess, AButtonReadsPressedWhileHeldDownAndDrawShowsOnlyInAHand) {
    QWidget* up = h.Widget("betUpButton");
    const QPoint middle = up->rect().center();
    QTest::mousePress(up, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(Accessible(up)->state().pressed);
    ASSERT_EQ(EventLog::Count(up, QAccessible::StateChanged), 1);
    EXPECT_TRUE(EventLog::Of(up, QAccessible::StateChanged)[0].changed.pressed);
    QTest::mouseRelease(up, Qt::LeftButton, {}, middle);
    EXPECT_FALSE(Accessible(up)->state().pressed);
    EXPECT_EQ(EventLog::Count(up, QAccessible::StateChanged), 2);

    EXPECT_TRUE(Accessible(h.Widget("drawButton"))->state().invisible);
    h.Deal(kQueenTenAceTwoKing);
    EXPECT_FALSE(Accessible(h.Widget("drawButton"))->state().invisible);
    EXPECT_TRUE(Accessible(h.Widget("dealButton"))->state().invisible);
}

TEST_F(TableAccess, TheSoundButtonIsCheckedWhileTheSoundIsOn) {
    QWidget* sound = h.Widget("soundButton");
    EXPECT_TRUE(Accessible(sound)->state().checkable);
    EXPECT_EQ(Accessible(sound)->state().checked, h.settings.sound);
    const bool was = h.settings.sound;
    h.Key(Qt::Key_F12);
    EXPECT_EQ(Accessible(sound)->state().checked, !was);
    ASSERT_EQ(EventLog::Count(sound, QAccessible::StateChanged), 1);
    EXPECT_TRUE(EventLog::Of(sound, QAccessible::StateChanged)[0].changed.checked);
    // The indicator beside it says no more.
    EXPECT_FALSE(InTree(h.table.get(), h.Widget("soundIndicator")));
}

// ---- read-outs -------------------------------------------------------------------

struct HandCase {
    std::string name;
    int bet;
    std::vector<int> cards; // all held at the draw
    QString result;
    QString winLose;
    QString credits;
    double creditValue;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadOuts : public TableAccess, public ::testing::WithParamInterface<HandCase> {};

TEST_P(ReadOuts, SayTheResultOfAHandAndAnnounceIt) {
    const HandCase& c = GetParam();
    QObject* credits = ui::GroupOf(h.Widget("creditDigit", 5));
    ASSERT_NE(credits, nullptr);
    QWidget* bet = h.Widget("betDigit");
    QWidget* result = h.Widget("resultCaption");
    QWidget* winLose = h.Widget("winLoseText");
    EXPECT_EQ(Name(credits), "Credits: 0");
    EXPECT_EQ(Name(bet), "Bet: 1 coin");

    while (h.machine.Bet() < c.bet)
        h.table->RaiseBet();
    EXPECT_EQ(Name(bet),
              c.bet == 1 ? QString("Bet: 1 coin") : QStringLiteral("Bet: %1 coins").arg(c.bet));
    EXPECT_EQ(Accessible(bet)->valueInterface()->currentValue().toInt(), c.bet);
    EXPECT_EQ(EventLog::Count(bet, QAccessible::NameChanged), c.bet - 1);
    EXPECT_EQ(EventLog::Count(bet, QAccessible::ValueChanged), c.bet - 1);

    h.Deal(c.cards);
    // Nothing in the strip between the deal and the result.
    EXPECT_EQ(Name(result), QString());
    EventLog::Clear();
    h.Draw({1, 2, 3, 4, 5});

    EXPECT_EQ(Name(result), c.result);
    EXPECT_EQ(Accessible(result)->role(), QAccessible::StaticText);
    EXPECT_EQ(Name(winLose), c.winLose);
    EXPECT_EQ(Name(credits), c.credits);
    EXPECT_EQ(Accessible(credits)->role(), QAccessible::StaticText);
    EXPECT_EQ(Accessible(credits)->valueInterface()->currentValue().toDouble(), c.creditValue);
    EXPECT_GE(EventLog::Count(result, QAccessible::NameChanged), 1);
    EXPECT_GE(EventLog::Count(winLose, QAccessible::NameChanged), 1);
    EXPECT_EQ(EventLog::Count(credits, QAccessible::NameChanged), 1);
    ASSERT_EQ(EventLog::Count(credits, QAccessible::ValueChanged), 1);
    EXPECT_EQ(EventLog::Of(credits, QAccessible::ValueChanged)[0].value.toDouble(), c.creditValue);

    // The next deal clears the strip, and says so.
    EventLog::Clear();
    h.Deal(c.cards);
    EXPECT_EQ(Name(result), QString());
    EXPECT_EQ(EventLog::Count(result, QAccessible::NameChanged), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, ReadOuts,
    ::testing::Values(
        HandCase{"Lose",
                 1,
                 {CardOf(2, S), CardOf(5, D), CardOf(7, C), CardOf(9, H), CardOf(11, S)},
                 "You lose",
                 "You lose",
                 "Credits: -1",
                 -1},
        HandCase{"FullHouse",
                 3,
                 {CardOf(13, S), CardOf(13, D), CardOf(13, H), CardOf(3, C), CardOf(3, D)},
                 "Full house",
                 "YOU WIN!  Payoff is 24",
                 "Credits: 24",
                 24},
        HandCase{"RoyalFlush",
                 5,
                 {CardOf(10, H), CardOf(11, H), CardOf(12, H), CardOf(13, H), CardOf(1, H)},
                 "Royal flush",
                 "YOU WIN!  Payoff is 500",
                 "Credits: 500",
                 500}),
    CaseName());

TEST_F(TableAccess, TheCreditPlacesReadAsOneNumberWhereTheFirstPlaceStands) {
    h.SetBalance(-123456);
    h.table->ShowBalance();
    QObject* credits = ui::GroupOf(h.Widget("creditDigit", 0));
    ASSERT_NE(credits, nullptr);
    // Six minus signs on the screen; the words give the number.
    EXPECT_EQ(h.ReadoutShown(), "------");
    EXPECT_EQ(Name(credits), "Credits: -123456");

    QWidget* skin = h.Widget("skin");
    const std::vector<QObject*> inTree = ObjectsInTree(h.table.get());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::count(inTree.begin(), inTree.end(), h.Widget("creditDigit", i)), 0) << i;
    EXPECT_EQ(std::count(inTree.begin(), inTree.end(), credits), 1);
    // Between what stands before and after the places in the design.
    QAccessibleInterface* skinNode = Accessible(skin);
    const int at = skinNode->indexOfChild(Accessible(credits));
    ASSERT_GE(at, 1);
    EXPECT_EQ(skinNode->child(at - 1)->object(), h.Widget("resultCaption"));
    EXPECT_EQ(Accessible(credits)->parent()->object(), skin);

    QRect places;
    for (int i = 0; i < 6; ++i) {
        QWidget* place = h.Widget("creditDigit", i);
        places |= QRect(place->mapToGlobal(QPoint(0, 0)), place->size());
    }
    EXPECT_EQ(Accessible(credits)->rect(), places);
}

// ---- pressing through assistive technology ------------------------------------------

TEST_F(TableAccess, PressingThroughAssistiveTechnologyClicksLikeTheMouse) {
    h.cards.queue.assign(kQueenTenAceTwoKing.begin(), kQueenTenAceTwoKing.end());
    PressThroughAccessibility(h.Widget("dealButton"));
    h.Run();
    EXPECT_EQ(h.machine.Phase(), HandPhase::Holding);
    EXPECT_EQ(CardNames()[0], "Queen of diamonds");

    PressThroughAccessibility(Card(2));
    EXPECT_TRUE(h.machine.Held(2));
    EXPECT_TRUE(Accessible(Card(2))->state().checked);
}

TEST_F(TableAccess, APressWhileAHandIsDealtIsDroppedLikeAClick) {
    int OptionsWanted = 0;
    QObject::connect(h.table.get(), &TableWindow::OptionsWanted, [&] { ++OptionsWanted; });
    bool pressed = false;
    h.clock.onPause = [&](int) {
        if (pressed)
            return;
        pressed = true;
        PressThroughAccessibility(h.Widget("optionsButton"));
    };
    h.Deal(kQueenTenAceTwoKing);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(OptionsWanted, 0);

    h.clock.onPause = nullptr;
    PressThroughAccessibility(h.Widget("optionsButton"));
    EXPECT_EQ(OptionsWanted, 1);
}

TEST_F(TableAccess, LinesWithNothingToSayAreLeftOutAndTheKeyCapsAreNamedThoughLeftOut) {
    QWidget* info = h.Widget("messageText");
    QWidget* winLose = h.Widget("winLoseText");
    EXPECT_TRUE(InTree(h.table.get(), info));
    EXPECT_FALSE(InTree(h.table.get(), winLose)) << "no hand played yet";

    h.settings.keyLabels = true;
    // While the discards lie face down the instructions are empty.
    bool infoInTreeDuringDraw = true;
    h.clock.onPause = [&](int ms) {
        if (ms == table::kDrawSettleMs)
            infoInTreeDuringDraw = InTree(h.table.get(), info);
    };
    h.Deal(kQueenTenAceTwoKing);
    for (int k = 1; k <= 5; ++k) {
        QWidget* cap = h.Widget("keyLabel", k);
        EXPECT_TRUE(cap->isVisible()) << k;
        EXPECT_EQ(Name(cap), QStringLiteral("Key %1").arg(k));
        EXPECT_FALSE(InTree(h.table.get(), cap)) << "the card says its key";
        EXPECT_EQ(Name(h.Widget("holdMark", k)), "Hold");
    }
    h.Draw({});
    EXPECT_FALSE(infoInTreeDuringDraw);
    EXPECT_TRUE(InTree(h.table.get(), info));
    ASSERT_TRUE(InTree(h.table.get(), winLose));
    EXPECT_FALSE(Name(winLose).isEmpty());

    h.Deal(kQueenTenAceTwoKing);
    EXPECT_FALSE(InTree(h.table.get(), winLose)) << "cleared by the deal";
}

TEST_F(TableAccess, TheWindowIsNamedByItsTitleAndItsDecorationsAreLeftOut) {
    QAccessibleInterface* window = Accessible(h.table.get());
    EXPECT_EQ(window->text(QAccessible::Name), "Brindle");
    EXPECT_EQ(window->role(), QAccessible::Window);
    for (const char* decoration : {"captionIcon", "captionText", "playerText"})
        EXPECT_FALSE(InTree(h.table.get(), h.Widget(decoration))) << decoration;
    for (int k = 0; k <= 9; ++k)
        EXPECT_FALSE(InTree(h.table.get(), h.Widget("digitPicture", k))) << k;
    // The skin holds the controls as a pane.
    EXPECT_EQ(Accessible(h.Widget("skin"))->role(), QAccessible::Pane);
}

} // namespace
} // namespace kestrel::access::test
