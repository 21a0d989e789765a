// SPDX-License-Identifier: GPL-3.0-or-later
// Building the table: start values, the skinned and centred window, the
// settings applied, the splash's minimum time, and the table ready for the
// first DEAL.
#include "tests/table/TableHarness.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace kestrel::test {
namespace {

TEST(FormLoad, LeavesTheTableReadyForTheFirstDeal) {
    TableHarness h;
    h.Open();

    // A fresh machine: every run starts afresh.
    EXPECT_EQ(h.machine.Balance(), 0);
    EXPECT_EQ(h.machine.Bet(), 1);
    EXPECT_EQ(h.ReadoutShown(), "     0");
    EXPECT_EQ(h.Ctl<ui::Image>("betDigit")->Picture().cacheKey(),
              h.Ctl<ui::Image>("digitPicture", 1)->Picture().cacheKey());
    EXPECT_EQ(h.table->InfoText(),
              QStringLiteral("Jacks or better to win.\r\nClick DEAL to deal hand."));
    EXPECT_EQ(h.table->WinLoseText(), QString());

    // DEAL in place with DRAW hidden under it; bet buttons and switch shown.
    EXPECT_TRUE(h.Visible("dealButton"));
    EXPECT_FALSE(h.Visible("drawButton"));
    EXPECT_EQ(h.Control("drawButton").Left(), 2910);
    EXPECT_EQ(h.Control("drawButton").Top(), 3660);
    EXPECT_EQ(h.table->ButtonLeft(), 2910);
    EXPECT_TRUE(h.Visible("betUpButton"));
    EXPECT_TRUE(h.Visible("betDownButton"));
    EXPECT_TRUE(h.Visible("soundButton"));
    EXPECT_TRUE(h.Visible("soundIndicator"));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_FALSE(h.Visible("cardSlot", k));
        EXPECT_TRUE(h.ShowsBack(k, 0));
        EXPECT_FALSE(h.Visible("holdMark", k));
        EXPECT_FALSE(h.Visible("keyLabel", k));
        EXPECT_EQ(h.Ctl<ui::TransparentPicture>("holdMark", k)->Picture().cacheKey(),
                  h.Ctl<ui::TransparentPicture>("holdMark", 1)->Picture().cacheKey());
    }

    // Skinned, centred on the 1024 x 768 screen, hooked, shown.
    EXPECT_EQ(h.table->size(), QSize(523, 422));
    EXPECT_EQ(h.table->Left(), 3757); // (15360 - 7845) / 2, truncated
    EXPECT_EQ(h.table->Top(), 2595);  // (11520 - 6330) / 2
    EXPECT_FALSE(h.table->WindowRegion().isEmpty());
    EXPECT_EQ(h.hook.Hooked(), h.table.get());
    EXPECT_TRUE(h.table->isVisible());

    // The second caption text stands with its bottom 20 pixels down.
    QWidget* player = h.Widget("playerText");
    EXPECT_EQ(h.Ctl<ui::Label>("playerText")->text(), QStringLiteral("Player"));
    EXPECT_EQ(player->y() + player->height(), 20);
    EXPECT_EQ(h.Ctl<ui::Label>("captionText")->text(), QStringLiteral("Brindle"));
}

TEST(FormLoad, OnA120DpiScreenTheLayoutIsRescaledAndTheWindowStillCentred) {
    const ui::ScreenMetrics metrics{
        .TwipsPerPixelX = 12, .TwipsPerPixelY = 12, .ScreenWidthPx = 1280, .ScreenHeightPx = 1024};
    TableHarness h(1, {}, metrics);
    h.Open();
    // Positions inside the skin scale by 12 / 15.
    EXPECT_EQ(h.Control("dealButton").Left(), 2328);
    EXPECT_EQ(h.table->ButtonLeft(), 2328);
    EXPECT_EQ(h.Control("drawButton").Left(), 2328);
    EXPECT_EQ(h.Control("drawButton").Top(), h.Control("dealButton").Top());
    EXPECT_EQ(h.table->Left(), static_cast<long>(1280 * 12 - h.table->Width()) / 2);
    EXPECT_EQ(h.table->Top(), static_cast<long>(1024 * 12 - h.table->Height()) / 2);

    // A hand still swaps the buttons in that place.
    h.Deal({CardOf(2, S), CardOf(5, D), CardOf(9, C), CardOf(11, H), CardOf(13, S)});
    EXPECT_EQ(h.Control("drawButton").Left(), 2328);
    h.Draw({1, 2, 3, 4, 5});
    EXPECT_EQ(h.Control("dealButton").Left(), 2328);
}

TEST(FormLoad, TheProgramFolderIsTheRealFolderOfTheExecutable) {
    TableHarness h;
    h.Open();
    const QString expected =
        QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath() + QLatin1Char('/');
    EXPECT_EQ(h.table->ProgramFolderPath(), expected);
}

struct SettingsCase {
    const char* name;
    const char* ini;
    int16_t cardBackAfter;
    int16_t cardBackAsRead;
    bool audio;
    friend void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }
};

class FormLoadSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(FormLoadSettings, AreReadAndApplied) {
    const SettingsCase& c = GetParam();
    TableHarness h(1, QString::fromUtf8(c.ini));
    h.Open();
    EXPECT_EQ(h.settings.cardBack, c.cardBackAfter);
    EXPECT_EQ(h.table->SettingsAtLoad().cardBack, c.cardBackAsRead);
    EXPECT_EQ(h.settings.sound, c.audio);
    EXPECT_EQ(h.table->SettingsAtLoad().sound, c.audio);
    EXPECT_EQ(
        h.Ctl<ui::Image>("soundIndicator")->Picture().cacheKey(),
        h.Ctl<ui::Image>(c.audio ? "soundOnPicture" : "soundOffPicture")->Picture().cacheKey());
    for (int k = 1; k <= 5; ++k)
        EXPECT_TRUE(h.ShowsBack(k, c.cardBackAfter)) << "slot " << k;

    // The first DEAL shows that back before the faces.
    std::vector<bool> backs;
    h.clock.onPause = [&](int ms) {
        if (ms == 222) {
            for (int k = 1; k <= 5; ++k)
                backs.push_back(h.Visible("cardSlot", k) && h.ShowsBack(k, c.cardBackAfter));
        }
    };
    h.table->DealHand();
    h.Run();
    EXPECT_EQ(backs, std::vector<bool>(5, true));
}

INSTANTIATE_TEST_SUITE_P(Settings, FormLoadSettings,
                         ::testing::Values(SettingsCase{"NoFileDefaults", "", 0, 0, true},
                                           SettingsCase{"RedBackSoundOff",
                                                        "[SETTINGS]\nAudio=False\nCardBack=1\n", 1,
                                                        1, false},
                                           SettingsCase{"UnknownBackGivesTheFirst",
                                                        "[SETTINGS]\nCardBack=7\n", 0, 7, true}),
                         CaseName());

TEST(FormLoad, TheSplashStaysUpUntilTwoSecondBoundariesThenGoesBeforeTheTableShows) {
    TableHarness h;
    std::vector<std::string> atSplash;
    QObject::connect(h.table.get(), &TableWindow::ReadyToShow, [&] {
        atSplash.push_back(h.table->isVisible() ? "table shown" : "table hidden");
        atSplash.push_back(std::to_string(h.clock.pauses.size()) + " pauses");
    });
    h.table->Open();
    h.Run();
    // Two passes over pending events (at the start and before the settings),
    // then 20 ms waits until the clock has passed two second boundaries.
    ASSERT_GE(h.timeline.size(), 2u);
    EXPECT_EQ(h.timeline[0], "yield");
    EXPECT_EQ(h.timeline[1], "yield");
    EXPECT_EQ(h.clock.pauses, std::vector<int>(100, 20));
    EXPECT_EQ(atSplash, (std::vector<std::string>{"table hidden", "100 pauses"}));
    EXPECT_TRUE(h.table->isVisible());
}

TEST(FormLoad, ASlowStartShowsTheTableWithoutFurtherWait) {
    TableHarness h;
    int splashGone = 0;
    QObject::connect(h.table.get(), &TableWindow::ReadyToShow, [&] { ++splashGone; });
    int passes = 0;
    h.clock.onYield = [&] {
        if (++passes == 2)
            h.clock.nowMs += 2500; // the steps before took long
    };
    h.table->Open();
    h.Run();
    EXPECT_TRUE(h.clock.pauses.empty());
    EXPECT_EQ(splashGone, 1);
}

} // namespace
} // namespace kestrel::test
