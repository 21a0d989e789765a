// The real sound output against a sound server with a null sink whose
// monitor the test records, and without any sound server at all.

#include "platform/ProcessEnd.h"
#include "platform/SoundOutput.h"

#include "tests/platform/WaveBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kestrel {
namespace {

constexpr int kRecordRate = 22050;
constexpr int kWindowMs = 20;

// Records what the null sink plays, as 16-bit mono samples.
class MonitorRecorder {
  public:
    MonitorRecorder() {
        process_.start(QStringLiteral("parec"),
                       {QStringLiteral("-d"), QStringLiteral("nul.monitor"),
                        QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                        QStringLiteral("--rate=%1").arg(kRecordRate),
                        QStringLiteral("--latency-msec=10"), QStringLiteral("--raw")});
    }
    ~MonitorRecorder() {
        process_.kill();
        process_.waitForFinished(5000);
    }

    // Waits until samples flow, so that nothing played afterwards is missed.
    bool WaitUntilRecording() {
        QElapsedTimer t;
        t.start();
        while (samples_.size() < 2 * kRecordRate / 10 && t.elapsed() < 10000)
            Pump(50);
        return samples_.size() >= 2 * kRecordRate / 10;
    }

    // Keeps reading for `ms` milliseconds.
    void Pump(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            process_.waitForReadyRead(static_cast<int>(std::max<qint64>(1, ms - t.elapsed())));
            samples_ += process_.readAllStandardOutput();
        }
    }

    std::size_t MarkNow() const { return static_cast<std::size_t>(samples_.size()) / 2; }

    // Loudness (root mean square) of each 20 ms window from sample `from` on.
    std::vector<double> WindowLevels(std::size_t from = 0) const {
        const auto* s = reinterpret_cast<const int16_t*>(samples_.constData());
        const std::size_t count = static_cast<std::size_t>(samples_.size()) / 2;
        const std::size_t window = kRecordRate * kWindowMs / 1000;
        std::vector<double> levels;
        for (std::size_t at = from; at + window <= count; at += window) {
            double sum = 0;
            for (std::size_t i = at; i < at + window; ++i)
                sum += static_cast<double>(s[i]) * s[i];
            levels.push_back(std::sqrt(sum / window));
        }
        return levels;
    }

    static int LoudMs(const std::vector<double>& levels) {
        int loud = 0;
        for (double l : levels) {
            if (l > 1000)
                loud += kWindowMs;
        }
        return loud;
    }

  private:
    QProcess process_;
    QByteArray samples_;
};

qint64 TimeToPlay(SoundOutput& out, const QByteArray& image, unsigned flags) {
    QElapsedTimer t;
    t.start();
    out.PlaySound(&image, flags);
    return t.elapsed();
}

TEST(SoundOutputWithServer, ListsTheOutput) {
    EXPECT_GE(MakeSoundOutput()->DeviceCount(), 1);
}

TEST(SoundOutputWithServer, WaitingSoundLastsItsLengthAndIsHeard) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray tone = test::ToneImage(400);

    EXPECT_GE(TimeToPlay(*out, tone, kSoundSyncMemory), 400);
    rec.Pump(400);
    const int loudMs = MonitorRecorder::LoudMs(rec.WindowLevels(start));
    EXPECT_GE(loudMs, 300);
    EXPECT_LE(loudMs, 600);
}

TEST(SoundOutputWithServer, WaitingSoundRunsNoEventsMeanwhile) {
    auto out = MakeSoundOutput();
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    const QByteArray tone = test::ToneImage(200);

    out->PlaySound(&tone, kSoundSyncMemory);
    EXPECT_FALSE(timerRan);
    QCoreApplication::processEvents();
    EXPECT_TRUE(timerRan);
}

TEST(SoundOutputWithServer, BackgroundSoundReturnsAtOnceAndPlays) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray tone = test::ToneImage(1500);

    EXPECT_LT(TimeToPlay(*out, tone, kSoundAsyncMemory), 500);
    rec.Pump(2000);
    EXPECT_GE(MonitorRecorder::LoudMs(rec.WindowLevels(start)), 1200);
}

TEST(SoundOutputWithServer, StopSilencesThePlayingSound) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray tone = test::ToneImage(3000);

    out->PlaySound(&tone, kSoundAsyncMemory);
    rec.Pump(500);
    out->PlaySound(nullptr, kSoundPurge);
    rec.Pump(300);
    const std::size_t afterStop = rec.MarkNow();
    rec.Pump(1000);

    EXPECT_GE(MonitorRecorder::LoudMs(rec.WindowLevels(start)), 200);
    EXPECT_EQ(MonitorRecorder::LoudMs(rec.WindowLevels(afterStop)), 0);
}

TEST(SoundOutputWithServer, NewSoundReplacesThePlayingOne) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray longTone = test::ToneImage(3000);
    const QByteArray shortTone = test::ToneImage(300);

    out->PlaySound(&longTone, kSoundAsyncMemory);
    rec.Pump(300);
    // The waiting sound cuts the long one off and waits only for itself.
    EXPECT_LT(TimeToPlay(*out, shortTone, kSoundSyncMemory), 1500);
    rec.Pump(300);
    const std::size_t afterShort = rec.MarkNow();
    rec.Pump(1000);

    EXPECT_GE(MonitorRecorder::LoudMs(rec.WindowLevels(start)), 400);
    EXPECT_EQ(MonitorRecorder::LoudMs(rec.WindowLevels(afterShort)), 0);
}

TEST(SoundOutputWithServer, MalformedImageIsSkippedAtOnce) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray tone = test::ToneImage(1000);
    const QByteArray truncated = tone.first(tone.size() - 1000);
    const QByteArray empty;

    EXPECT_LT(TimeToPlay(*out, truncated, kSoundSyncMemory), 200);
    EXPECT_LT(TimeToPlay(*out, empty, kSoundSyncMemory), 200);
    out->PlaySound(nullptr, kSoundSyncMemory);
    rec.Pump(500);
    EXPECT_EQ(MonitorRecorder::LoudMs(rec.WindowLevels(start)), 0);
}

TEST(SoundOutputWithServer, CallerMayDropItsBufferWhileTheSoundPlays) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    {
        QByteArray tone = test::ToneImage(1000);
        out->PlaySound(&tone, kSoundAsyncMemory);
        tone.fill('\0'); // the caller reuses its buffer at once
    }
    rec.Pump(1400);
    EXPECT_GE(MonitorRecorder::LoudMs(rec.WindowLevels(start)), 800);
}

// A flood of sounds, each replacing the one before before it could start (a
// player far faster than the table's pauses): every replaced output is let go
// without the program's stack growing with the flood, and the output still
// plays and waits properly afterwards.
TEST(SoundOutputWithServer, AFloodOfReplacedSoundsLeavesTheOutputWorking) {
    auto out = MakeSoundOutput();
    const QByteArray blip = test::ToneImage(50);
    const QByteArray longer = test::ToneImage(400);
    // Hands as the table plays them, with no pause: a shuffle, a stop, five
    // flips and a result sound, a thousand times over.
    for (int hand = 0; hand < 1000; ++hand) {
        out->PlaySound(&longer, kSoundAsyncMemory);
        out->PlaySound(nullptr, kSoundPurge);
        for (int card = 0; card < 5; ++card)
            out->PlaySound(&blip, kSoundAsyncMemory);
        out->PlaySound(&longer, kSoundAsyncMemory);
    }
    // The sound server works through the streams the flood opened and closed
    // at its own pace, slower still on a loaded machine or a sanitizer build;
    // what follows checks the output, not how fast the server catches up.
    QThread::msleep(3000);
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray tone = test::ToneImage(800);
    EXPECT_GE(TimeToPlay(*out, tone, kSoundSyncMemory), 700);
    rec.Pump(1000);
    EXPECT_GE(MonitorRecorder::LoudMs(rec.WindowLevels(start)), 500);
}

// Run in a process of its own with no sound server reachable.
TEST(SoundOutputWithoutDevice, CountsNoOutputAndPlaysNothing) {
    auto out = MakeSoundOutput();
    EXPECT_EQ(out->DeviceCount(), 0);
    const QByteArray tone = test::ToneImage(2000);
    EXPECT_LT(TimeToPlay(*out, tone, kSoundSyncMemory), 1000);
    EXPECT_LT(TimeToPlay(*out, tone, kSoundAsyncMemory), 1000);
    out->PlaySound(nullptr, kSoundPurge);
}

} // namespace
} // namespace kestrel

int main(int argc, char** argv) {
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    kestrel::EndProcess(status);
}
