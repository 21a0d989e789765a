// SPDX-License-Identifier: GPL-3.0-or-later
// Long play: thousands of hands through the real table window, with the
// pauses taken out (a clock that runs the table's timed steps at once) and
// every sound handed to the real sound output (a null sink in the tests)
// without waiting for it to end. The process's resident
// memory is read after a warm-up hand and after the last one; growing by
// more than the allowance between the two fails the run.
//
//   soak_table [--hands N] [--from N] [--allow-kib N]
//
// --hands (default 10000) hands are played; memory is read after hand
// --from (default 1000); the allowance defaults to 2048 KiB. The program
// prints its figures and exits 0 when memory held, 1 when it grew, 2 on bad
// arguments. Built with the address sanitizer it plays the same hands but
// only reports the memory.
#include "assets/MyCards.h"
#include "assets/Pictures.h"
#include "engine/Deck.h"
#include "engine/Machine.h"
#include "platform/ProcessEnd.h"
#include "platform/Sanitizers.h"
#include "platform/SoundOutput.h"
#include "settings/SettingsFile.h"
#include "table/TableWindow.h"
#include "tests/support/VirtualClock.h"
#include "ui/AppFocusHook.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

using namespace kestrel;

// Under the address sanitizer the resident memory says nothing about the
// program's own; the hands are still played, for the sanitizer to watch, but
// the growth is only reported.
#ifdef KESTREL_ADDRESS_SANITIZER
constexpr bool kMemoryJudged = false;
#else
constexpr bool kMemoryJudged = true;
#endif

// Hands every sound to the real output, never making the table wait: a
// sound the table would wait for is started, left playing, and reported over
// at once.
class UnwaitedSound final : public SoundOutput {
  public:
    explicit UnwaitedSound(SoundOutput& output) : output_(output) {}
    int DeviceCount() override { return output_.DeviceCount(); }
    void Play(const QByteArray& image, const QObject*, std::function<void()> ended) override {
        output_.Play(image);
        ++played;
        if (ended)
            ended();
    }
    void Stop() override { output_.Stop(); }
    long played = 0;

  private:
    SoundOutput& output_;
};

// Resident memory of this process, KiB.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int Soak(int argc, char** argv) {
    QApplication app(argc, argv);
    long hands = 10000;
    long from = 1000;
    long allowKiB = 2048;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); i += 2) {
        bool ok = i + 1 < args.size();
        const long value = ok ? args[i + 1].toLong(&ok) : 0;
        if (!ok || value < 1) {
            std::fprintf(stderr, "soak_table: %s needs a positive whole number\n",
                         qPrintable(args[i]));
            return 2;
        }
        if (args[i] == QLatin1String("--hands"))
            hands = value;
        else if (args[i] == QLatin1String("--from"))
            from = value;
        else if (args[i] == QLatin1String("--allow-kib"))
            allowKiB = value;
        else {
            std::fprintf(stderr, "soak_table: unknown option %s\n", qPrintable(args[i]));
            return 2;
        }
    }
    if (from >= hands) {
        std::fprintf(stderr, "soak_table: --from must come before the last hand\n");
        return 2;
    }

    QTemporaryDir settingsDir;
    Machine machine;
    GameSettings settings;
    const SettingsFile settingsFile(
        (settingsDir.path() + QStringLiteral("/Kestrel.ini")).toStdString());
    ui::AppFocusHook hook;
    const std::unique_ptr<SoundOutput> realSound = MakeSoundOutput();
    UnwaitedSound sound(*realSound);
    // The pauses of a hand take no time: the clock moves by what they would
    // have taken, so the table's start-up wait ends at once too.
    test::VirtualClock clock;
    MixingRandom random;
    TableWindow table(TableParts{.machine = machine,
                                 .settings = settings,
                                 .settingsFile = settingsFile,
                                 .hook = hook,
                                 .metrics = ui::ScreenMetrics::Standard(),
                                 .pictures = &kestrel::Picture,
                                 .cards = MyCards::Instance(),
                                 .sound = sound,
                                 .clock = clock,
                                 .random = random});
    int limitMessages = 0;
    table.showMessage = [&](const QString&, const QString&, std::function<void()> closed) {
        ++limitMessages;
        closed();
    };
    table.Open();
    clock.RunUntilIdle();
    // Every sound and every display the game has: coins, blinking, labels.
    settings.sound = settings.dealSounds = settings.coinSounds = true;
    settings.blinkWins = settings.keyLabels = true;

    std::mt19937 player(20261213);
    long residentAtFrom = 0;
    for (long hand = 1; hand <= hands; ++hand) {
        if (hand % 7 == 0)
            table.RaiseBet();
        if (hand % 11 == 0)
            table.LowerBet();
        table.DealHand();
        clock.RunUntilIdle();
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (player() % 2)
                table.ToggleHold(slot);
        }
        if (hand % 50 == 0)
            table.ShowHint();
        table.DrawCards();
        clock.RunUntilIdle();
        if (hand == from)
            residentAtFrom = ResidentKiB();
    }
    const long residentAtEnd = ResidentKiB();
    const long growth = residentAtEnd - residentAtFrom;
    std::printf("hands played: %ld (%d won), balance %d, sounds handed over: %ld, audio outputs: "
                "%d\n",
                static_cast<long>(machine.HandsPlayed()), machine.HandsWon(), machine.Balance(),
                sound.played, sound.DeviceCount());
    std::printf("resident memory: %ld KiB after hand %ld, %ld KiB after hand %ld: %+ld KiB "
                "(allowed %ld)\n",
                residentAtFrom, from, residentAtEnd, hands, growth, allowKiB);
    table.Close(ui::CloseReason::Program);
    if (machine.HandsPlayed() != hands) {
        std::fprintf(stderr, "soak_table: %d hands completed, not %ld\n", machine.HandsPlayed(),
                     hands);
        return 1;
    }
    if (!kMemoryJudged) {
        std::printf("memory not judged: built with the address sanitizer\n");
        return 0;
    }
    return growth <= allowKiB ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const int status = Soak(argc, argv);
    kestrel::EndProcess(status);
}
