// SPDX-License-Identifier: GPL-3.0-or-later
// DEAL, holds and DRAW on the real table: what is waited for, what is played
// and in which order, which cards are kept, where the focus goes, and that
// the table takes no input while a hand is being dealt or drawn.
#include "tests/table/TableHarness.h"

#include <QCloseEvent>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <utility>

namespace kestrel::test {
namespace {

class DealDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        h.OpenWithEverySound(0);
        h.settings.keyLabels = false;
        h.settings.blinkWins = false;
    }
    TableHarness h;
};

const std::vector<int> kJacksAndRags{CardOf(11, S), CardOf(11, D), CardOf(2, C), CardOf(5, H),
                                     CardOf(9, S)};
const std::vector<int> kNothing{CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H),
                                CardOf(13, S)};

TEST_F(DealDrawTest, FirstDealShowsTheCardsThenWaitsPlaysAndTurnsThemInOrder) {
    h.Deal(kJacksAndRags);
    const Timeline first{"yield", "Deal",      "yield", "pause 222", "stop", "pause 190",
                         "Card",  "pause 190", "Card",  "pause 190", "Card", "pause 190",
                         "Card",  "pause 190", "Card",  "yield"};
    EXPECT_EQ(h.timeline, first);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(h.Visible("cardSlot", k));
        EXPECT_EQ(h.ShownFace(k), kJacksAndRags[size_t(k - 1)]) << "slot " << k;
        EXPECT_EQ(h.machine.CardIn(k), Card{static_cast<uint8_t>(kJacksAndRags[size_t(k - 1)])});
    }
    EXPECT_EQ(h.cards.reseeds, 1);

    // A later DEAL finds the places shown and does not pass over events for them.
    h.Draw({1, 2, 3, 4, 5});
    h.Clear();
    h.Deal(kNothing);
    EXPECT_EQ(h.timeline, (Timeline{"yield", "Deal", "pause 222", "stop", "pause 190", "Card",
                                    "pause 190", "Card", "pause 190", "Card", "pause 190", "Card",
                                    "pause 190", "Card", "yield"}));
}

struct DealSoundCase {
    const char* name;
    bool audio;
    bool flip;
    std::vector<std::string> sounds;
    friend void PrintTo(const DealSoundCase& c, std::ostream* os) { *os << c.name; }
};

class DealSounds : public DealDrawTest, public ::testing::WithParamInterface<DealSoundCase> {};

TEST_P(DealSounds, FollowTheSwitchAndTheFlipSetting) {
    h.settings.sound = GetParam().audio;
    h.settings.dealSounds = GetParam().flip;
    h.Deal(kNothing);
    EXPECT_EQ(h.SoundCalls(), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Deal, DealSounds,
    ::testing::Values(DealSoundCase{"SoundOnFlipOn",
                                    true,
                                    true,
                                    {"Deal", "stop", "Card", "Card", "Card", "Card", "Card"}},
                      DealSoundCase{"SoundOnFlipOffOnlyStops", true, false, {"stop"}},
                      DealSoundCase{"SoundOffNothingAtAll", false, true, {}},
                      DealSoundCase{"SoundOffFlipOff", false, false, {}}),
    CaseName());

struct PauseCase {
    const char* name;
    int cardSpeed;
    int pause;
    friend void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }
};

class DealPauses : public DealDrawTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(DealPauses, SettleThenOnePausePerCardBySpeed) {
    h.settings.cardSpeed = static_cast<int16_t>(GetParam().cardSpeed);
    h.Deal(kNothing);
    const int p = GetParam().pause;
    EXPECT_EQ(h.clock.pauses, (std::vector<int>{222, p, p, p, p, p}));
}

INSTANTIATE_TEST_SUITE_P(Deal, DealPauses,
                         ::testing::Values(PauseCase{"Slow", 0, 190}, PauseCase{"Medium", 1, 92},
                                           PauseCase{"Fast", 2, 45}, PauseCase{"Seven", 7, 0},
                                           PauseCase{"MinusOne", -1, 0}),
                         CaseName());

struct DrawCase {
    const char* name = "";
    std::vector<int> dealt{};
    std::vector<int> held{};
    std::vector<int> replacements{};
    bool audio = true;
    bool flip = true;
    bool coinPayoff = true;
    std::vector<std::string> sounds{};
    std::vector<int> pauses{};
    friend void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }
};

class DrawSequence : public DealDrawTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawSequence, PlaysAndWaitsAsTheHandGoes) {
    const DrawCase& c = GetParam();
    h.Deal(c.dealt);
    h.settings.sound = c.audio;
    h.settings.dealSounds = c.flip;
    h.settings.coinSounds = c.coinPayoff;
    h.Clear();
    h.Draw(c.held, c.replacements);
    EXPECT_EQ(h.SoundCalls(), c.sounds);
    EXPECT_EQ(h.clock.pauses, c.pauses);
}

std::vector<std::string> Repeat(const std::string& s, int n) {
    return std::vector<std::string>(size_t(n), s);
}
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

const std::vector<int> kStraight{CardOf(5, S), CardOf(6, D), CardOf(7, C), CardOf(8, H),
                                 CardOf(9, S)};
const std::vector<int> kFourNines{CardOf(9, S), CardOf(9, D), CardOf(9, C), CardOf(9, H),
                                  CardOf(2, S)};
const std::vector<int> kLowRags{CardOf(3, S), CardOf(6, D), CardOf(10, C), CardOf(12, H),
                                CardOf(4, S)};

INSTANTIATE_TEST_SUITE_P(
    Draw, DrawSequence,
    ::testing::Values(
        // Jacks kept, three replaced: the last replacement's sound is waited for.
        DrawCase{.name = "SomeHeldLastReplacedWaitedFor",
                 .dealt = kJacksAndRags,
                 .held = {1, 2},
                 .replacements = {CardOf(3, D), CardOf(7, C), CardOf(13, H)},
                 .sounds = {"Card", "Card", "Card/waited", "Win/waited", "CoinEnd/waited"},
                 .pauses = {200, 190, 190, 190, 100}},
        // The right-most card held: the fourth is the last one replaced.
        DrawCase{.name = "RightMostHeld",
                 .dealt = kNothing,
                 .held = {5},
                 .replacements = {CardOf(3, D), CardOf(7, C), CardOf(8, H), CardOf(10, D)},
                 .sounds = {"Card", "Card", "Card", "Card/waited", "Lose"},
                 .pauses = {200, 190, 190, 190, 190, 100}},
        DrawCase{.name = "LosingHand",
                 .dealt = kNothing,
                 .held = {},
                 .replacements = kLowRags,
                 .sounds = Join({Repeat("Card", 4), {"Card/waited", "Lose"}}),
                 .pauses = {200, 190, 190, 190, 190, 190, 100}},
        DrawCase{.name = "HighPairOneLastCoin",
                 .dealt = kJacksAndRags,
                 .held = {1, 2, 3, 4, 5},
                 .sounds = {"Win/waited", "CoinEnd/waited"},
                 .pauses = {200}},
        DrawCase{.name = "StraightThreeCoinsAndTheLast",
                 .dealt = kStraight,
                 .held = {1, 2, 3, 4, 5},
                 .sounds = Join({{"Win/waited"}, Repeat("Coin/waited", 3), {"CoinEnd/waited"}}),
                 .pauses = {200}},
        DrawCase{.name = "FourOfAKindNineCoinsAndTheLast",
                 .dealt = kFourNines,
                 .held = {1, 2, 3, 4, 5},
                 .sounds = Join({{"Win/waited"}, Repeat("Coin/waited", 9), {"CoinEnd/waited"}}),
                 .pauses = {200}},
        DrawCase{.name = "CoinPayoffOffOnlyTheWinSound",
                 .dealt = kFourNines,
                 .held = {1, 2, 3, 4, 5},
                 .coinPayoff = false,
                 .sounds = {"Win/waited"},
                 .pauses = {200}},
        DrawCase{.name = "FlipOffStillPlaysTheLoseSound",
                 .dealt = kNothing,
                 .held = {},
                 .replacements = kLowRags,
                 .flip = false,
                 .sounds = {"Lose"},
                 .pauses = {200, 190, 190, 190, 190, 190, 100}},
        DrawCase{.name = "FlipOffStillPlaysThePayoff",
                 .dealt = kJacksAndRags,
                 .held = {1, 2},
                 .replacements = {CardOf(3, D), CardOf(7, C), CardOf(13, H)},
                 .flip = false,
                 .sounds = {"Win/waited", "CoinEnd/waited"},
                 .pauses = {200, 190, 190, 190, 100}},
        DrawCase{.name = "SoundOffNothingAtAll",
                 .dealt = kJacksAndRags,
                 .held = {1, 2},
                 .replacements = {CardOf(3, D), CardOf(7, C), CardOf(13, H)},
                 .audio = false,
                 .sounds = {},
                 .pauses = {200, 190, 190, 190, 100}}),
    CaseName());

TEST_F(DealDrawTest, RoyalFlushPaysWithTwentyCoinSoundsAtMostNineteenPlusTheLast) {
    h.Deal({CardOf(1, S), CardOf(10, S), CardOf(11, S), CardOf(12, S), CardOf(13, S)});
    h.Clear();
    h.Draw({1, 2, 3, 4, 5});
    EXPECT_EQ(h.SoundCalls(),
              Join({{"Win/waited"}, Repeat("Coin/waited", 19), {"CoinEnd/waited"}}));
}

TEST_F(DealDrawTest, AllFiveHeldDealsNothingAndRanksTheHandAsItStands) {
    h.Deal(kStraight);
    h.Clear();
    h.Draw({1, 2, 3, 4, 5});
    int dealt = 0;
    for (int index = 0; index < kCardCount; ++index)
        dealt += h.machine.CurrentDeck().IsDealt(Card{static_cast<uint8_t>(index)}) ? 1 : 0;
    EXPECT_EQ(dealt, 5);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(h.ShownFace(k), kStraight[size_t(k - 1)]);
        EXPECT_FALSE(h.table->Held(k));
    }
    EXPECT_EQ(h.table->WinLoseText(), QStringLiteral("YOU WIN!  Payoff is 4"));
    EXPECT_EQ(h.clock.pauses, std::vector<int>{200});
}

TEST_F(DealDrawTest, HeldCardsStayReplacementsComeFromCardsNotYetDealt) {
    // Held 1 and 3; the script offers a discarded card first, which is passed
    // over, then a fresh one.
    h.Deal(kNothing);
    h.Draw({1, 3}, {kNothing[1], CardOf(4, H), CardOf(6, C), CardOf(7, C)});
    EXPECT_EQ(h.ShownFace(1), kNothing[0]);
    EXPECT_EQ(h.ShownFace(2), CardOf(4, H));
    EXPECT_EQ(h.ShownFace(3), kNothing[2]);
    EXPECT_EQ(h.ShownFace(4), CardOf(6, C));
    EXPECT_EQ(h.ShownFace(5), CardOf(7, C));
}

TEST_F(DealDrawTest, ManyRandomHandsNeverShowOneCardTwice) {
    for (int hand = 0; hand < 60; ++hand) {
        h.table->DealHand();
        h.Run();
        std::set<int> seen;
        for (int k = 1; k <= 5; ++k)
            seen.insert(h.ShownFace(k));
        h.table->DrawCards();
        h.Run();
        for (int k = 1; k <= 5; ++k)
            seen.insert(h.ShownFace(k));
        ASSERT_EQ(seen.size(), 10u) << "hand " << hand;
        ASSERT_EQ(seen.count(-1), 0u);
    }
}

TEST_F(DealDrawTest, ClickingACardTogglesItsHighlightAndHoldMark) {
    h.Deal(kNothing);
    h.ClickCard(2);
    EXPECT_TRUE(h.table->Held(2));
    EXPECT_TRUE(h.ShowsHiLite(2));
    EXPECT_EQ(h.Ctl<ui::TransparentPicture>("cardSlot", 2)->Picture().cacheKey(),
              MyCards::Instance().HiLite(kNothing[1]).cacheKey());
    h.ClickCard(2);
    EXPECT_FALSE(h.table->Held(2));
    EXPECT_EQ(h.ShownFace(2), kNothing[1]);
    h.ClickCard(2);
    EXPECT_TRUE(h.table->Held(2));
    // Every hold mark shows the same "Hold" picture.
    EXPECT_EQ(h.Ctl<ui::TransparentPicture>("holdMark", 2)->Picture().cacheKey(),
              h.Ctl<ui::TransparentPicture>("holdMark", 1)->Picture().cacheKey());
    EXPECT_FALSE(h.Ctl<ui::TransparentPicture>("holdMark", 2)->Picture().isNull());
}

TEST_F(DealDrawTest, AHoldSetBetweenHandsCarriesOverToTheNewCardInThatSlot) {
    h.Deal(kNothing);
    h.Draw({}, kLowRags);
    h.ClickCard(3); // between hands
    ASSERT_TRUE(h.table->Held(3));

    const std::vector<int> next{CardOf(1, H), CardOf(2, H), CardOf(3, H), CardOf(4, H),
                                CardOf(6, H)};
    h.Deal(next);
    EXPECT_TRUE(h.table->Held(3));
    EXPECT_EQ(h.ShownFace(3), CardOf(3, H)); // the new card, plain face
    EXPECT_FALSE(h.ShowsHiLite(3));

    h.Draw({}, {CardOf(9, C), CardOf(10, C), CardOf(11, D), CardOf(12, D)});
    EXPECT_EQ(h.ShownFace(3), CardOf(3, H));
    EXPECT_EQ(h.ShownFace(1), CardOf(9, C));
    EXPECT_EQ(h.ShownFace(2), CardOf(10, C));
    EXPECT_EQ(h.ShownFace(4), CardOf(11, D));
    EXPECT_EQ(h.ShownFace(5), CardOf(12, D));
}

TEST_F(DealDrawTest, DealAndDrawSwapTheButtonsWithoutLosingTheFocus) {
    QWidget* deal = h.Widget("dealButton");
    QWidget* draw = h.Widget("drawButton");
    deal->setFocus();
    ASSERT_EQ(h.table->focusWidget(), deal);

    std::vector<std::string> duringDeal;
    h.clock.onPause = [&](int ms) {
        if (ms == 222) {
            duringDeal.push_back(h.table->focusWidget() == draw ? "focus on DRAW" : "focus lost");
            duringDeal.push_back(h.Visible("dealButton") ? "DEAL shown" : "DEAL hidden");
            duringDeal.push_back("DRAW at " + std::to_string(int(h.Control("drawButton").Left())));
        }
    };
    h.Deal(kNothing);
    EXPECT_EQ(duringDeal,
              (std::vector<std::string>{"focus on DRAW", "DEAL hidden", "DRAW at -10000"}));
    EXPECT_EQ(h.table->focusWidget(), draw);
    EXPECT_EQ(h.Control("drawButton").Left(), h.table->ButtonLeft());
    EXPECT_EQ(h.table->ButtonLeft(), 2910);
    EXPECT_FALSE(h.Visible("betUpButton"));
    EXPECT_FALSE(h.Visible("betDownButton"));

    h.clock.onPause = [&](int ms) {
        if (ms == 200) {
            EXPECT_EQ(h.table->focusWidget(), deal);
            EXPECT_EQ(h.Control("dealButton").Left(), -10000);
            EXPECT_FALSE(h.Visible("drawButton"));
        }
    };
    h.Draw({});
    EXPECT_EQ(h.table->focusWidget(), deal);
    EXPECT_EQ(h.Control("dealButton").Left(), 2910);
    EXPECT_TRUE(h.Visible("betUpButton"));
    EXPECT_TRUE(h.Visible("betDownButton"));
}

TEST_F(DealDrawTest, InputDuringADealIsDroppedAndTakenAgainAfterIt) {
    h.SetBet(3);
    h.Widget("dealButton")->setFocus();
    int betDuring = 0;
    h.clock.onYield = [&] {
        if (h.Visible("betUpButton")) { // the first pass, before the bet buttons go
            h.Key(Qt::Key_Up, Qt::ControlModifier);
            betDuring = h.machine.Bet();
        }
    };
    h.clock.onPause = [&](int ms) {
        if (ms == 222) {
            EXPECT_TRUE(h.table->Busy());
            EXPECT_TRUE(h.table->InputBlocked());
            h.ClickCard(2);
            h.Key(Qt::Key_3);
            QTest::mouseClick(h.Widget("exitButton"), Qt::LeftButton, {}, QPoint(5, 5));
        }
    };
    h.Deal(kNothing);
    h.clock.onYield = nullptr;
    h.clock.onPause = nullptr;
    EXPECT_EQ(betDuring, 3);
    EXPECT_EQ(h.machine.Bet(), 3);
    EXPECT_FALSE(h.table->Held(2));
    EXPECT_FALSE(h.table->Held(3));
    EXPECT_FALSE(h.table->IsClosed());
    EXPECT_FALSE(h.table->InputBlocked());

    h.Key(Qt::Key_3);
    h.ClickCard(2);
    EXPECT_TRUE(h.table->Held(3));
    EXPECT_TRUE(h.table->Held(2));
}

// The window system's close (Alt+F4, the task bar) arrives while a hand is
// shown: the hand ends with every card shown, and only then does the table
// close, with the reason the close came with.
struct CloseCase {
    const char* name;
    bool duringDraw;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }
};

class CloseMidHand : public DealDrawTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseMidHand, WaitsForTheEndOfTheHand) {
    std::vector<std::string> shutdown;
    QObject::connect(h.table.get(), &TableWindow::closeRequested,
                     [&](ui::CloseReason reason, bool*) {
                         shutdown.push_back("query " + std::to_string(static_cast<int>(reason)) +
                                            (h.table->Busy() ? " busy" : " idle"));
                     });
    int facesAtUnload = 0;
    int handsAtUnload = -1;
    QObject::connect(h.table.get(), &TableWindow::closing, [&] {
        shutdown.push_back("unload");
        for (int k = 1; k <= 5; ++k)
            facesAtUnload += h.ShownFace(k) >= 0 ? 1 : 0;
        handsAtUnload = h.machine.HandsPlayed();
    });
    // The first yield of the hand brings the close.
    auto closeAtFirstEvents = [&] {
        auto first = std::make_shared<bool>(true);
        h.clock.onYield = [this, first] {
            if (!std::exchange(*first, false))
                return;
            QCloseEvent close; // as the window system sends it
            QApplication::sendEvent(h.table.get(), &close);
            EXPECT_FALSE(close.isAccepted());
            EXPECT_EQ(h.table->PendingClose(), ui::CloseReason::SystemMenu);
        };
    };
    if (GetParam().duringDraw) {
        h.Deal(kNothing);
        closeAtFirstEvents();
        h.Draw({1}, {CardOf(3, S), CardOf(4, S), CardOf(6, S), CardOf(7, S)});
    } else {
        closeAtFirstEvents();
        h.Deal(kNothing);
    }
    h.clock.onYield = nullptr;

    // The hand is over, then the close goes on.
    EXPECT_EQ(shutdown, (std::vector<std::string>{"query 0 idle", "unload"}));
    EXPECT_TRUE(h.table->IsClosed());
    EXPECT_FALSE(h.table->PendingClose().has_value());
    EXPECT_EQ(facesAtUnload, 5);
    EXPECT_EQ(handsAtUnload, GetParam().duringDraw ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseMidHand,
                         ::testing::Values(CloseCase{"DuringDeal", false},
                                           CloseCase{"DuringDraw", true}),
                         CaseName());

// Two closes during one hand: the more urgent one is carried out at its end,
// whichever came first.
struct TwoClosesCase {
    const char* name;
    ui::CloseReason first;
    ui::CloseReason second;
    ui::CloseReason carriedOut;
    friend void PrintTo(const TwoClosesCase& c, std::ostream* os) { *os << c.name; }
};

class TwoClosesMidHand : public DealDrawTest,
                         public ::testing::WithParamInterface<TwoClosesCase> {};

TEST_P(TwoClosesMidHand, TheMostUrgentIsCarriedOut) {
    const TwoClosesCase& c = GetParam();
    std::vector<ui::CloseReason> asked;
    QObject::connect(h.table.get(), &TableWindow::closeRequested,
                     [&](ui::CloseReason reason, bool*) { asked.push_back(reason); });
    h.clock.onPause = [&](int ms) {
        if (ms == 222) {
            h.table->Close(c.first);
            h.table->Close(c.second);
        }
    };
    h.Deal(kNothing);
    EXPECT_EQ(asked, std::vector<ui::CloseReason>{c.carriedOut});
    EXPECT_TRUE(h.table->IsClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TwoClosesMidHand,
    ::testing::Values(
        TwoClosesCase{"SessionEndAfterTheWindowSystemsClose", ui::CloseReason::SystemMenu,
                      ui::CloseReason::SessionEnd, ui::CloseReason::SessionEnd},
        TwoClosesCase{"SessionEndBeforeTheWindowSystemsClose", ui::CloseReason::SessionEnd,
                      ui::CloseReason::SystemMenu, ui::CloseReason::SessionEnd},
        TwoClosesCase{"ExitButtonThenWindowSystemKeepsTheFirst", ui::CloseReason::Program,
                      ui::CloseReason::SystemMenu, ui::CloseReason::Program}),
    CaseName());

// While the cards turn, the event loop runs: the window paints what it is
// shown at once, a dialog moved over it or an expose included.
TEST_F(DealDrawTest, TheTablePaintsWhileAHandIsShown) {
    h.table->show();
    int paintsDuringDeal = 0;
    class PaintCounter : public QObject {
      public:
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paintsDuringDeal);
    h.table->installEventFilter(&counter);
    h.cards.queue.assign(kNothing.begin(), kNothing.end());
    h.table->DealHand();
    h.clock.Advance(222 + 190); // the backs, then the first card
    ASSERT_TRUE(h.table->Busy());
    paintsDuringDeal = 0;
    h.table->update(); // an expose, as a dialog moved away leaves it
    QApplication::processEvents();
    EXPECT_GT(paintsDuringDeal, 0);
    EXPECT_TRUE(h.table->Busy());
    h.Run();
    EXPECT_FALSE(h.table->Busy());
    h.table->removeEventFilter(&counter);
}

TEST_F(DealDrawTest, ADealWhileBusyReturnsAtOnce) {
    int nested = 0;
    h.clock.onPause = [&](int ms) {
        if (ms == 222 && nested++ == 0) {
            h.table->DealHand();
            h.table->DrawCards();
        }
    };
    h.Deal(kNothing);
    EXPECT_EQ(h.clock.pauses, (std::vector<int>{222, 190, 190, 190, 190, 190}));
    EXPECT_TRUE(h.Visible("drawButton"));
    EXPECT_EQ(h.machine.HandsPlayed(), 0);
}

TEST_F(DealDrawTest, KeyLabelsShowWhileADrawIsPendingWhenWanted) {
    h.settings.keyLabels = true;
    h.Deal(kNothing);
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(h.Visible("keyLabel", k));
    h.Draw({});
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(h.Visible("keyLabel", k));

    h.settings.keyLabels = false;
    h.Deal(kNothing);
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(h.Visible("keyLabel", k));
}

TEST_F(DealDrawTest, AfterTheOptionsCloseTheKeyLabelsFollowTheSettingWhileDrawIsShown) {
    // The program opens the options; here they only flip the setting and
    // close at once.
    QObject::connect(h.table.get(), &TableWindow::OptionsWanted, [&] {
        h.settings.keyLabels = !h.settings.keyLabels;
        h.table->OptionsClosed();
    });
    h.Deal(kNothing); // labels off
    QTest::mouseClick(h.Widget("optionsButton"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(h.settings.keyLabels);
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(h.Visible("keyLabel", k));
    h.table->ShowOptions();
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(h.Visible("keyLabel", k));

    // Between hands the setting changes but no label appears.
    h.Draw({});
    h.table->ShowOptions();
    EXPECT_TRUE(h.settings.keyLabels);
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(h.Visible("keyLabel", k));
}

TEST_F(DealDrawTest, DialogButtonsAskForTheirPage) {
    std::vector<std::string> pages;
    QObject::connect(h.table.get(), &TableWindow::StatisticsWanted,
                     [&] { pages.push_back("statistics"); });
    QObject::connect(h.table.get(), &TableWindow::PayoffsWanted,
                     [&] { pages.push_back("payoffs"); });
    QTest::mouseClick(h.Widget("statisticsButton"), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(h.Widget("payoffsButton"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(pages, (std::vector<std::string>{"statistics", "payoffs"}));
}

} // namespace
} // namespace kestrel::test
