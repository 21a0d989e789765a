// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound output against a sound server with a null sink whose
// monitor the test records, and without any sound server at all.
//
// No step waits a fixed time for the server or the recorder: each waits for
// what it needs (a sound's end, so much of a tone in the recording, so much
// recording after it) up to a deadline far beyond what an idle machine takes.

#include "platform/SoundOutput.h"

#include "platform/ProcessEnd.h"
#include "tests/platform/WaveBuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace kestrel {
namespace {

constexpr int kRecordRate = 22050;
constexpr int kWindowMs = 20;
constexpr std::size_t kWindow = kRecordRate * kWindowMs / 1000;
// How long a step may wait for the output, the sound server or the recorder:
// far longer than any of them takes on an idle machine, so that a busy one
// (or a sanitizer build) only makes the tests slower.
constexpr int kDeadlineMs = 30000;
// Two pitches the recording tells apart, for sounds that follow each other.
constexpr double kLowHz = 440;
constexpr double kHighHz = 880;

// Runs the event loop, where the ends of sounds arrive, until `done` holds
// or the deadline passes; whether it holds.
bool RunEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() >= kDeadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Records what the null sink plays, as 16-bit mono samples, and reads it in
// 20 ms windows: which are loud, and in which a tone of a given pitch
// sounds. The server fills the recording at its own pace, so what was heard
// when is read from the recording itself, never from the test's clock.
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
        return PumpUntil([this] { return Count() >= kRecordRate / 5; });
    }

    // Keeps reading the recording and running the event loop until `done`
    // holds or the deadline passes; whether it holds.
    bool PumpUntil(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() >= kDeadlineMs)
                return false;
            process_.waitForReadyRead(10);
            samples_ += process_.readAllStandardOutput();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    std::size_t MarkNow() const { return Count(); }

    // Milliseconds recorded from sample `from` on.
    int RecordedMs(std::size_t from) const {
        return static_cast<int>((Count() - std::min(from, Count())) * 1000 / kRecordRate);
    }

    // Each 20 ms window from sample `from` on: whether it is loud (its root
    // mean square above 1000).
    std::vector<bool> LoudWindows(std::size_t from) const {
        std::vector<bool> loud;
        for (std::size_t at = from; at + kWindow <= Count(); at += kWindow) {
            double sum = 0;
            for (std::size_t i = at; i < at + kWindow; ++i)
                sum += static_cast<double>(Sample(i)) * Sample(i);
            loud.push_back(std::sqrt(sum / kWindow) > 1000);
        }
        return loud;
    }

    // Each 20 ms window from sample `from` on: whether a tone of `hz` sounds
    // in it at more than a quarter of the test tones' amplitude.
    std::vector<bool> ToneWindows(std::size_t from, double hz) const {
        std::vector<double> sine(kWindow), cosine(kWindow);
        for (std::size_t i = 0; i < kWindow; ++i) {
            const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / kRecordRate;
            sine[i] = std::sin(phase);
            cosine[i] = std::cos(phase);
        }
        std::vector<bool> sounds;
        for (std::size_t at = from; at + kWindow <= Count(); at += kWindow) {
            double s = 0, c = 0;
            for (std::size_t i = 0; i < kWindow; ++i) {
                s += Sample(at + i) * sine[i];
                c += Sample(at + i) * cosine[i];
            }
            sounds.push_back(2 * std::hypot(s, c) / kWindow > 4000);
        }
        return sounds;
    }

    int LoudMs(std::size_t from) const { return Ms(LoudWindows(from)); }
    int HeardMs(std::size_t from, double hz) const { return Ms(ToneWindows(from, hz)); }

    // Where the first loud window from sample `from` on begins, in
    // milliseconds after `from`; -1 when none is.
    int FirstLoudMs(std::size_t from) const {
        const std::vector<bool> loud = LoudWindows(from);
        const auto first = std::find(loud.begin(), loud.end(), true);
        return first == loud.end() ? -1 : static_cast<int>(first - loud.begin()) * kWindowMs;
    }

    // Whether something was heard from sample `from` on and the last of it
    // has been followed by at least `quietMs` of silence.
    bool QuietAfterSound(std::size_t from, int quietMs) const {
        const std::vector<bool> loud = LoudWindows(from);
        const auto last = std::find(loud.rbegin(), loud.rend(), true);
        return last != loud.rend() && (last - loud.rbegin()) * kWindowMs >= quietMs;
    }

    static int Ms(const std::vector<bool>& windows) {
        return static_cast<int>(std::count(windows.begin(), windows.end(), true)) * kWindowMs;
    }

  private:
    std::size_t Count() const { return static_cast<std::size_t>(samples_.size()) / 2; }
    double Sample(std::size_t i) const {
        int16_t v;
        std::memcpy(&v, samples_.constData() + 2 * i, sizeof v);
        return v;
    }

    QProcess process_;
    QByteArray samples_;
};

QByteArray Tone(int ms, double hz = kLowHz) {
    return test::ToneImage(ms, 22050, hz);
}

// Milliseconds Play takes to return.
qint64 TimeToReturn(SoundOutput& out, const QByteArray& image) {
    QElapsedTimer t;
    t.start();
    out.Play(image);
    return t.elapsed();
}

// Plays `image` and runs the event loop until the output says the sound is
// over: the milliseconds that took, or -1 when it never said so. The end is
// never told before Play returns, and it is told on the asking thread.
qint64 TimeToEnd(SoundOutput& out, const QByteArray& image) {
    QObject context;
    bool ended = false;
    QElapsedTimer t;
    t.start();
    out.Play(image, &context, [&] {
        EXPECT_EQ(QThread::currentThread(), context.thread());
        ended = true;
    });
    EXPECT_FALSE(ended) << "the end was told before Play returned";
    return RunEventsUntil([&] { return ended; }) ? t.elapsed() : -1;
}

TEST(SoundOutputWithServer, ListsTheOutput) {
    EXPECT_GE(MakeSoundOutput()->DeviceCount(), 1);
}

TEST(SoundOutputWithServer, TheEndOfASoundIsToldWhenItsLengthHasPassedAndItIsHeard) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();

    EXPECT_GE(TimeToEnd(*out, Tone(400)), 400);
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.QuietAfterSound(start, 300); }))
        << "heard " << rec.LoudMs(start) << " ms, then no silence";
    const int loudMs = rec.LoudMs(start);
    EXPECT_GE(loudMs, 300);
    EXPECT_LE(loudMs, 600);
}

TEST(SoundOutputWithServer, TheEndIsNotToldOnceItsContextIsGone) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    bool told = false;
    {
        QObject context;
        out->Play(Tone(100), &context, [&] { told = true; });
    }
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.QuietAfterSound(start, 200); }));
    // Word of a later sound's end comes after word of this one's, whether
    // this one has ended by now or is cut off by the later one.
    EXPECT_GE(TimeToEnd(*out, Tone(100)), 0);
    EXPECT_FALSE(told);
}

TEST(SoundOutputWithServer, BackgroundSoundReturnsAtOnceAndPlays) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    constexpr int kToneMs = 4000;

    EXPECT_LT(TimeToReturn(*out, Tone(kToneMs)), kToneMs / 2);
    EXPECT_TRUE(rec.PumpUntil([&] { return rec.LoudMs(start) >= 1200; }))
        << "heard " << rec.LoudMs(start) << " ms";
}

TEST(SoundOutputWithServer, StopSilencesThePlayingSoundAndTellsItsEnd) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    constexpr int kToneMs = 4000;

    QObject context;
    bool ended = false;
    out->Play(Tone(kToneMs), &context, [&] { ended = true; });
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.LoudMs(start) >= 200; }))
        << "the sound was never heard";
    EXPECT_FALSE(ended);
    out->Stop();
    EXPECT_TRUE(rec.PumpUntil([&] { return ended; })) << "the end of the stopped sound never came";
    // The recording goes on past the point where the whole sound would have
    // ended had it played on.
    const int began = rec.FirstLoudMs(start);
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.RecordedMs(start) >= began + kToneMs + 500; }));
    EXPECT_LT(rec.LoudMs(start), kToneMs / 2);
}

TEST(SoundOutputWithServer, NewSoundReplacesThePlayingOne) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    constexpr int kLongMs = 4000, kShortMs = 300;

    out->Play(Tone(kLongMs, kLowHz));
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.HeardMs(start, kLowHz) >= 200; }))
        << "the long sound was never heard";
    // The waited sound cuts the long one off and ends with its own length.
    const qint64 waited = TimeToEnd(*out, Tone(kShortMs, kHighHz));
    EXPECT_GE(waited, kShortMs);
    EXPECT_LT(waited, kLongMs - 1000);
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.QuietAfterSound(start, 500); }));

    EXPECT_GE(rec.HeardMs(start, kHighHz), kShortMs - 3 * kWindowMs);
    const std::vector<bool> low = rec.ToneWindows(start, kLowHz);
    const std::vector<bool> high = rec.ToneWindows(start, kHighHz);
    const auto cut = std::find(high.begin(), high.end(), true) - high.begin() + 1;
    ASSERT_LT(cut, static_cast<std::ptrdiff_t>(low.size()));
    EXPECT_EQ(std::count(low.begin() + cut, low.end(), true), 0)
        << "the long sound went on after the new one began";
}

TEST(SoundOutputWithServer, MalformedImageIsSkippedAndItsEndToldAtOnce) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    constexpr int kToneMs = 4000;
    const QByteArray tone = Tone(kToneMs);
    const QByteArray truncated = tone.first(tone.size() - 1000);
    const QByteArray empty;

    // At once: long before the sound the image held would have ended.
    const qint64 truncatedEnd = TimeToEnd(*out, truncated);
    EXPECT_GE(truncatedEnd, 0);
    EXPECT_LT(truncatedEnd, kToneMs / 2);
    const qint64 emptyEnd = TimeToEnd(*out, empty);
    EXPECT_GE(emptyEnd, 0);
    EXPECT_LT(emptyEnd, kToneMs / 2);
    ASSERT_TRUE(rec.PumpUntil([&] { return rec.RecordedMs(start) >= 2000; }));
    EXPECT_EQ(rec.LoudMs(start), 0);
}

TEST(SoundOutputWithServer, CallerMayDropItsBufferWhileTheSoundPlays) {
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    {
        QByteArray tone = Tone(1000);
        out->Play(tone);
        tone.fill('\0'); // the caller reuses its buffer at once
    }
    EXPECT_TRUE(rec.PumpUntil([&] { return rec.LoudMs(start) >= 800; }))
        << "heard " << rec.LoudMs(start) << " ms";
}

// A flood of sounds, each replacing the one before before it could start (a
// player far faster than the table's pauses): every replaced output is let go
// without the program's stack growing with the flood, every waiting caller
// hears of its sound's end, and the output still plays afterwards.
TEST(SoundOutputWithServer, AFloodOfReplacedSoundsLeavesTheOutputWorking) {
    auto out = MakeSoundOutput();
    const QByteArray blip = Tone(50);
    const QByteArray longer = Tone(400);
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
    EXPECT_TRUE(RunEventsUntil([&] { return ended == waitedFor; }))
        << ended << " of " << waitedFor << " ends told";
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    EXPECT_GE(TimeToEnd(*out, Tone(800, kHighHz)), 800);
    EXPECT_TRUE(rec.PumpUntil([&] { return rec.HeardMs(start, kHighHz) >= 600; }))
        << "heard " << rec.HeardMs(start, kHighHz) << " ms of the sound after the flood";
}

// How each sound of a row ends before the next one starts.
enum class RowEnd {
    PlayedOutAndWaitedFor, // the coins of a payoff
    ReplacedOnceHeard,     // cards turning over, each cutting the last one off
    StoppedOnceHeard,      // a sound stopped, and another soon after
};

struct RowCase {
    const char* name;
    RowEnd end;
    int soundMs;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class SoundsInARowWithServer : public testing::TestWithParam<RowCase> {};

// Sounds one after another on the output the sounds of a format share, as a
// hand plays them: however many there are, each one is heard, and so is the
// sound after the row.
TEST_P(SoundsInARowWithServer, EverySoundIsHeard) {
    const RowCase& c = GetParam();
    auto out = MakeSoundOutput();
    MonitorRecorder rec;
    ASSERT_TRUE(rec.WaitUntilRecording());
    const std::size_t start = rec.MarkNow();
    // Neighbours differ in pitch, so that what is heard of one sound is
    // never taken for the next.
    const double pitch[2] = {kLowHz, kHighHz};
    constexpr int kRow = 12;

    for (int i = 0; i < kRow; ++i) {
        const double hz = pitch[i % 2];
        const QByteArray tone = Tone(c.soundMs, hz);
        const int before = rec.HeardMs(start, hz);
        QObject context;
        bool ended = false;
        int needMs = 3 * kWindowMs;
        switch (c.end) {
        case RowEnd::PlayedOutAndWaitedFor:
            EXPECT_GE(TimeToEnd(*out, tone), c.soundMs) << "sound " << i + 1;
            needMs = c.soundMs - 3 * kWindowMs;
            break;
        case RowEnd::ReplacedOnceHeard:
            out->Play(tone);
            break;
        case RowEnd::StoppedOnceHeard:
            out->Play(tone, &context, [&] { ended = true; });
            break;
        }
        ASSERT_TRUE(rec.PumpUntil([&] { return rec.HeardMs(start, hz) >= before + needMs; }))
            << "sound " << i + 1 << " of the row: heard " << rec.HeardMs(start, hz) - before
            << " ms";
        if (c.end == RowEnd::StoppedOnceHeard) {
            out->Stop();
            ASSERT_TRUE(RunEventsUntil([&] { return ended; }))
                << "the end of sound " << i + 1 << " never came";
        }
    }

    const double hz = pitch[kRow % 2];
    const int before = rec.HeardMs(start, hz);
    EXPECT_GE(TimeToEnd(*out, Tone(600, hz)), 600);
    EXPECT_TRUE(rec.PumpUntil([&] { return rec.HeardMs(start, hz) >= before + 500; }))
        << "heard " << rec.HeardMs(start, hz) - before << " ms of the sound after the row";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SoundsInARowWithServer,
    testing::Values(RowCase{"PlayedOutAndWaitedFor", RowEnd::PlayedOutAndWaitedFor, 150},
                    RowCase{"ReplacedOnceHeard", RowEnd::ReplacedOnceHeard, 1000},
                    RowCase{"StoppedOnceHeard", RowEnd::StoppedOnceHeard, 1000}),
    [](const testing::TestParamInfo<RowCase>& row) { return std::string(row.param.name); });

// Run in a process of its own with no sound server reachable.
TEST(SoundOutputWithoutDevice, CountsNoOutputPlaysNothingAndTellsTheEndAtOnce) {
    auto out = MakeSoundOutput();
    EXPECT_EQ(out->DeviceCount(), 0);
    // At once: long before the sound would have ended.
    constexpr int kToneMs = 4000;
    const QByteArray tone = Tone(kToneMs);
    const qint64 end = TimeToEnd(*out, tone);
    EXPECT_GE(end, 0);
    EXPECT_LT(end, kToneMs / 2);
    EXPECT_LT(TimeToReturn(*out, tone), kToneMs / 2);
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
