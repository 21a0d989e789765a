// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SoundOutput.h"

#include "platform/WaveImage.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <mutex>
#include <optional>

namespace kestrel {
namespace {

// Extra time a sound may take beyond its length before it is given up as
// stuck: an output that never drains must not hold the table for ever.
constexpr int kStuckMarginMs = 5000;
// The output is closed this long after the last sound ended or was stopped,
// so that the tail still queued in the sound server is heard and a sound
// soon after finds the output open.
constexpr int kCloseDelayMs = 500;
// The buffer asked of the sound server for every sound, as long as this
// much sound. An output that plays sound after sound would otherwise ask each
// time for the buffer the server granted the time before, which the server
// grants a share of; after a few sounds the buffer held less than one of the
// pieces the output hands on, and every later sound stayed silent until it
// was given up as stuck. Asked afresh, each sound gets the buffer the first
// one got.
constexpr qint64 kBufferUs = 250'000;

QAudioFormat ToQtFormat(const WaveFormat& f) {
    QAudioFormat q;
    q.setSampleRate(static_cast<int>(f.sampleRate));
    q.setChannelCount(f.channels);
    switch (f.bitsPerSample) {
    case 8:
        q.setSampleFormat(QAudioFormat::UInt8);
        break;
    case 16:
        q.setSampleFormat(QAudioFormat::Int16);
        break;
    default:
        q.setSampleFormat(QAudioFormat::Int32);
        break;
    }
    return q;
}

// The samples of one wave image, read by the sink. Holds a shared reference
// to the image so its bytes stay valid whatever the caller does with its own
// buffer; no byte is copied.
class ImageSamples : public QBuffer {
  public:
    ImageSamples(const QByteArray& image, qsizetype offset, qsizetype size, QObject* parent)
        : QBuffer(parent), image_(image) {
        setData(QByteArray::fromRawData(image_.constData() + offset, size));
        open(QIODevice::ReadOnly);
    }

  private:
    QByteArray image_;
};

// Word that a sound is over, for whoever waits for it. Sent from either
// thread, it runs the waiter's callback on the thread of `relay` (the
// waiter's thread, where the output was made), and not at all once the
// waiter's context object is gone. Only `relay`, which outlives the audio
// thread, is touched from the audio thread.
class EndNotice {
  public:
    EndNotice(QObject* relay, const QObject* context, std::function<void()> ended)
        : relay_(relay), context_(const_cast<QObject*>(context)), ended_(std::move(ended)) {}

    // Once only; the later calls do nothing.
    void Send() {
        if (!relay_)
            return;
        QMetaObject::invokeMethod(
            std::exchange(relay_, nullptr),
            [context = std::move(context_), ended = std::move(ended_)] {
                if (context && ended)
                    ended();
            },
            Qt::QueuedConnection);
    }

  private:
    QObject* relay_;
    QPointer<QObject> context_;
    std::function<void()> ended_;
};

struct PlayRequest {
    bool stop = false; // a request to stop what plays, with no sound of its own
    QByteArray image;
    qsizetype offset = 0; // of the samples in the image
    qsizetype size = 0;
    WaveInfo info;
    std::shared_ptr<EndNotice> ended; // sent when the sound is over; null when nobody waits
};

// Lives in the audio thread; every member is touched only there.
//
// One output (a QAudioSink) plays every sound of a format in turn: a new
// sound stops the one playing and starts on the same output. The output is
// closed only when nothing has played for a while, or for a sound of
// another format. Opening and closing outputs at the pace of the sounds would
// keep the sound server busy and, with sounds coming faster than outputs
// close, pile their closing up.
class AudioWorker : public QObject {
  public:
    AudioWorker() {
        for (QTimer* t : {&ending_, &stuck_, &closing_})
            t->setSingleShot(true);
        QObject::connect(&ending_, &QTimer::timeout, this, [this] { Ended(); });
        QObject::connect(&stuck_, &QTimer::timeout, this, [this] { Stop(); });
        QObject::connect(&closing_, &QTimer::timeout, this, [this] { CloseSink(); });
    }
    ~AudioWorker() override {
        Stop();
        CloseSink();
    }

    // Starts a checked wave image, replacing what plays. A waiting caller is
    // told when the sound has ended, was replaced or stopped, or could not be
    // played.
    void Play(const PlayRequest& r) {
        Stop();
        ended_ = r.ended;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        const QAudioFormat format = ToQtFormat(r.info.format);
        if (device.isNull() || !device.isFormatSupported(format)) {
            Finish();
            return;
        }
        closing_.stop();
        if (sink_ && (sink_->format() != format || sinkDevice_ != device))
            CloseSink();
        if (!sink_) {
            sink_ = new QAudioSink(device, format, this);
            sinkDevice_ = device;
            QObject::connect(sink_, &QAudioSink::stateChanged, this,
                             [this, sink = sink_](QAudio::State s) { OnState(sink, s); });
        }
        // The samples of the sound before are read no more once the output
        // has stopped; they go with the next turn of the event loop.
        if (samples_)
            samples_->deleteLater();
        samples_ = new ImageSamples(r.image, r.offset, r.size, this);
        durationMs_ = WaveDurationMs(r.info);
        clock_.start();
        stuck_.start(static_cast<int>(durationMs_) + kStuckMarginMs);
        playing_ = true;
        sink_->setBufferSize(format.bytesForDuration(kBufferUs));
        sink_->start(samples_);
        if (sink_ && sink_->error() != QAudio::NoError)
            Stop();
    }

    // Stops the sound at once and tells a waiting caller. The output stays
    // open a while for the next sound.
    void Stop() {
        ending_.stop();
        stuck_.stop();
        playing_ = false;
        if (sink_) {
            sink_->stop();
            closing_.start(kCloseDelayMs);
        }
        Finish();
    }

  private:
    void OnState(QAudioSink* sink, QAudio::State state) {
        if (sink != sink_ || !playing_ || ending_.isActive())
            return;
        if (state == QAudio::IdleState) {
            // Every sample has been handed to the server. The sound is over
            // once its own length has passed since it started and what the
            // server still holds has been played.
            const qint64 queuedBytes = std::max<qint64>(0, sink->bufferSize() - sink->bytesFree());
            const qint64 queuedMs = sink->format().durationForBytes(queuedBytes) / 1000;
            const qint64 left = std::max(durationMs_ - clock_.elapsed(), queuedMs);
            ending_.start(static_cast<int>(std::max<qint64>(0, left)));
        } else if (state == QAudio::StoppedState && sink->error() != QAudio::NoError) {
            Stop();
        }
    }

    void Ended() {
        stuck_.stop();
        playing_ = false;
        Finish();
        // The tail still queued in the sound server is heard before the
        // output closes.
        closing_.start(kCloseDelayMs);
    }

    // The output may be inside one of its own signals here, so it is deleted
    // later.
    void CloseSink() {
        closing_.stop();
        if (!sink_)
            return;
        QAudioSink* sink = std::exchange(sink_, nullptr);
        QObject::disconnect(sink, nullptr, this, nullptr);
        sink->stop();
        sink->deleteLater();
        playing_ = false;
    }

    void Finish() {
        if (ended_)
            std::exchange(ended_, nullptr)->Send();
    }

    QAudioSink* sink_ = nullptr;
    QAudioDevice sinkDevice_;
    ImageSamples* samples_ = nullptr; // what the output reads now
    bool playing_ = false;
    std::shared_ptr<EndNotice> ended_;
    QElapsedTimer clock_;
    int64_t durationMs_ = 0;
    // Children, so that they move to the audio thread with the worker.
    QTimer ending_{this};  // the sound's length has passed after its last sample
    QTimer stuck_{this};   // the output never finished the sound
    QTimer closing_{this}; // nothing has played for a while; close the output
};

class QtSoundOutput : public SoundOutput {
  public:
    QtSoundOutput() {
        thread_.setObjectName(QStringLiteral("Kestrel audio"));
        worker_ = new AudioWorker;
        worker_->moveToThread(&thread_);
        thread_.start();
    }

    ~QtSoundOutput() override {
        // Whatever is still waiting to be started goes first (the queue keeps
        // its order), then the worker with its sink.
        QMetaObject::invokeMethod(
            worker_, [w = worker_] { delete w; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    int DeviceCount() override { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

    void Play(const QByteArray& image, const QObject* context,
              std::function<void()> ended) override {
        PlayRequest r;
        if (ended)
            r.ended = std::make_shared<EndNotice>(&relay_, context, std::move(ended));
        const auto bytes = std::as_bytes(std::span(image.constData(), image.size()));
        const std::optional<WaveInfo> info = ParseWaveImage(bytes);
        if (!info || info->data.empty()) {
            if (r.ended)
                r.ended->Send(); // nothing to wait for; told from the event loop
            return;
        }
        r.image = image;
        r.offset = reinterpret_cast<const char*>(info->data.data()) - image.constData();
        r.size = static_cast<qsizetype>(info->data.size());
        r.info = *info;
        Hand(std::move(r));
    }

    void Stop() override {
        PlayRequest r;
        r.stop = true;
        Hand(std::move(r));
    }

  private:
    // Every sound replaces the one before, so of the requests the audio
    // thread has not reached yet only the last one counts: a sound replaced
    // before it could start is never started at all. The audio thread takes
    // the newest request when it gets to it; however fast sounds come, it
    // opens at most one output for each request it reaches.
    void Hand(PlayRequest r) {
        std::optional<PlayRequest> dropped;
        bool post = false;
        {
            const std::lock_guard lock(mutex_);
            dropped = std::exchange(newest_, std::move(r));
            post = !posted_;
            posted_ = true;
        }
        if (dropped && dropped->ended)
            dropped->ended->Send(); // replaced before it started
        if (post)
            QMetaObject::invokeMethod(worker_, [this] { TakeNewest(); });
    }

    // In the audio thread.
    void TakeNewest() {
        std::optional<PlayRequest> r;
        {
            const std::lock_guard lock(mutex_);
            r = std::exchange(newest_, std::nullopt);
            posted_ = false;
        }
        if (!r)
            return;
        if (r->stop)
            worker_->Stop();
        else
            worker_->Play(*r);
    }

    QObject relay_; // in this thread: where word of a sound's end arrives
    QThread thread_;
    AudioWorker* worker_;
    std::mutex mutex_;
    std::optional<PlayRequest> newest_; // guarded by mutex_
    bool posted_ = false;               // guarded by mutex_: TakeNewest is on its way
};

} // namespace

std::unique_ptr<SoundOutput> MakeSoundOutput() {
    return std::make_unique<QtSoundOutput>();
}

} // namespace kestrel
