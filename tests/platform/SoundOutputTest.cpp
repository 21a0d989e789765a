// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound output against a sound server with a null sink whose
// monitor the test records, and without any sound server at all.

#include "platform/SoundOutput.h"

#include "platform/ProcessEnd.h"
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

// Milliseconds Play takes to return.
qint64 TimeToReturn(SoundOutput& out, const QByteArray& image) {
    QElapsedTimer t;
    t.start();
    out.Play(image);
    return t.elapsed();
}

// Plays `image` and runs the event loop until the output says the sound is
// over (at most `limitMs`): the milliseconds that took, or -1 when it never
// said so. Play itself must return at once and never report the end before
// it returns.
qint64 TimeToEnd(SoundOutput& out, const QByteArray& image, int limitMs = 10000) {
    QObject context;
    bool ended = false;
    QElapsedTimer t;
    t.start();
    out.Play(image, &context, [&] {
        EXPECT_EQ(QThread::currentThread(), context.thread());
        ended = true;
    });
    EXPECT_FALSE(ended) << "the end was told before Play returned";
    EXPECT_LT(t.elapsed(), 500) << "Play waited";
    while (!ended && t.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return ended ? t.elapsed() : -1;
}

TEST(SoundOutputWithServer, ListsTheOutput) {
    EXPECT_GE(MakeSoundOutput()->DeviceCount(), 1);
}

TEST(SoundOutputWithServer, TheEndOfASoundIsToldWhenItsLengthHasPassedAndItIsHeard) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray tone = test::ToneImage(400);

    EXPECT_GE(TimeToEnd(*out, tone), 400);
    rec.Pump(400);
    const int loudMs = MonitorRecorder::LoudMs(rec.WindowLevels(start));
    EXPECT_GE(loudMs, 300);
    EXPECT_LE(loudMs, 600);
}

TEST(SoundOutputWithServer, TheEndIsNotToldOnceItsContextIsGone) {
    auto out = MakeSoundOutput();
    const QByteArray tone = test::ToneImage(100);
    bool told = false;
    {
        QObject context;
        out->Play(tone, &context, [&] { told = true; });
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 800)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(told);
}

TEST(SoundOutputWithServer, BackgroundSoundReturnsAtOnceAndPlays) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray tone = test::ToneImage(1500);

    EXPECT_LT(TimeToReturn(*out, tone), 500);
    rec.Pump(2000);
    EXPECT_GE(MonitorRecorder::LoudMs(rec.WindowLevels(start)), 1200);
}

TEST(SoundOutputWithServer, StopSilencesThePlayingSoundAndTellsItsEnd) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray tone = test::ToneImage(3000);

    QObject context;
    bool ended = false;
    out->Play(tone, &context, [&] { ended = true; });
    rec.Pump(500);
    out->Stop();
    rec.Pump(300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ended);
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

    out->Play(longTone);
    rec.Pump(300);
    // The waited sound cuts the long one off and ends with its own length.
    const qint64 waited = TimeToEnd(*out, shortTone);
    EXPECT_GE(waited, 300);
    EXPECT_LT(waited, 1500);
    rec.Pump(300);
    const std::size_t afterShort = rec.MarkNow();
    rec.Pump(1000);

    EXPECT_GE(MonitorRecorder::LoudMs(rec.WindowLevels(start)), 400);
    EXPECT_EQ(MonitorRecorder::LoudMs(rec.WindowLevels(afterShort)), 0);
}

TEST(SoundOutputWithServer, MalformedImageIsSkippedAndItsEndToldAtOnce) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray tone = test::ToneImage(1000);
    const QByteArray truncated = tone.first(tone.size() - 1000);
    const QByteArray empty;

    const qint64 truncatedEnd = TimeToEnd(*out, truncated);
    EXPECT_GE(truncatedEnd, 0);
    EXPECT_LT(truncatedEnd, 200);
    const qint64 emptyEnd = TimeToEnd(*out, empty);
    EXPECT_GE(emptyEnd, 0);
    EXPECT_LT(emptyEnd, 200);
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
        out->Play(tone);
        tone.fill('\0'); // the caller reuses its buffer at once
    }
    rec.Pump(1400);
    EXPECT_GE(MonitorRecorder::LoudMs(rec.WindowLevels(start)), 800);
}

// A flood of sounds, each replacing the one before before it could start (a
// player far faster than the table's pauses): every replaced output is let go
// without the program's stack growing with the flood, every waiting caller
// hears of its sound's end, and the output still plays afterwards.
TEST(SoundOutputWithServer, AFloodOfReplacedSoundsLeavesTheOutputWorking) {
    auto out = MakeSoundOutput();
    const QByteArray blip = test::ToneImage(50);
    const QByteArray longer = test::ToneImage(400);
    QObject context;
    int waitedFor = 0, ended = 0;
    // Hands as the table plays them, with no pause: a shuffle, a stop, five
    // flips (the last one waited for) and a result sound, a thousand times
    // over.
    for (int hand = 0; hand < 1000; ++hand) {
        out->Play(longer);
        out->Stop();
        for (int card = 0; card < 4; ++card)
            out->Play(blip);
        out->Play(blip, &context, [&] { ++ended; });
        ++waitedFor;
        out->Play(longer);
    }
    // The sound server works through the streams the flood opened and closed
    // at its own pace, slower still on a loaded machine or a sanitizer build;
    // what follows checks the output, not how fast the server catches up.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(ended, waitedFor);
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    const QByteArray tone = test::ToneImage(800);
    EXPECT_GE(TimeToEnd(*out, tone), 700);
    rec.Pump(1000);
    EXPECT_GE(MonitorRecorder::LoudMs(rec.WindowLevels(start)), 500);
}

// Run in a process of its own with no sound server reachable.
TEST(SoundOutputWithoutDevice, CountsNoOutputPlaysNothingAndTellsTheEndAtOnce) {
    auto out = MakeSoundOutput();
    EXPECT_EQ(out->DeviceCount(), 0);
    const QByteArray tone = test::ToneImage(2000);
    const qint64 end = TimeToEnd(*out, tone);
    EXPECT_GE(end, 0);
    EXPECT_LT(end, 1000);
    EXPECT_LT(TimeToReturn(*out, tone), 1000);
    out->Stop();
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
