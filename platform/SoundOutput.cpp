#include "platform/SoundOutput.h"

#include "platform/WaveImage.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace kestrel {
namespace {

// The background bit among the flag values: kSoundAsyncMemory has it,
// kSoundSyncMemory has not.
constexpr unsigned kBackgroundBit = 0x1;
// Extra time a sound may take beyond its length before it is given up as
// stuck: an output that never drains must not hold the table for ever.
constexpr int kStuckMarginMs = 5000;
// An ended sound's sink is closed this long after its end, so that the tail
// still queued in the sound server is heard.
constexpr int kCloseDelayMs = 500;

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

struct PlayRequest {
    QByteArray image;
    qsizetype offset = 0; // of the samples in the image
    qsizetype size = 0;
    WaveInfo info;
    std::shared_ptr<QSemaphore> done; // released when the sound is over; null in the background
};

// Lives in the audio thread; every member is touched only there.
class AudioWorker : public QObject {
  public:
    AudioWorker() {
        for (QTimer* t : {&ending_, &stuck_, &closing_})
            t->setSingleShot(true);
        QObject::connect(&ending_, &QTimer::timeout, this, [this] { Ended(); });
        QObject::connect(&stuck_, &QTimer::timeout, this, [this] { Stop(); });
        QObject::connect(&closing_, &QTimer::timeout, this, [this] { CloseSink(); });
    }
    ~AudioWorker() override { Stop(); }

    // Starts a checked wave image, replacing what plays. A waiting caller is
    // let go when the sound has ended, was replaced or stopped, or could not
    // be played.
    void Play(const PlayRequest& r) {
        Stop();
        done_ = r.done;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        const QAudioFormat format = ToQtFormat(r.info.format);
        if (device.isNull() || !device.isFormatSupported(format)) {
            Finish();
            return;
        }
        sink_ = new QAudioSink(device, format, this);
        auto* samples = new ImageSamples(r.image, r.offset, r.size, sink_);
        QObject::connect(sink_, &QAudioSink::stateChanged, this,
                         [this, sink = sink_](QAudio::State s) { OnState(sink, s); });
        durationMs_ = WaveDurationMs(r.info);
        clock_.start();
        stuck_.start(static_cast<int>(durationMs_) + kStuckMarginMs);
        sink_->start(samples);
        if (sink_ && sink_->error() != QAudio::NoError)
            Stop();
    }

    // Stops the sound at once and lets a waiting caller go.
    void Stop() {
        ending_.stop();
        stuck_.stop();
        closing_.stop();
        CloseSink();
        Finish();
    }

  private:
    void OnState(QAudioSink* sink, QAudio::State state) {
        if (sink != sink_ || ending_.isActive())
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
        QObject::disconnect(sink_, nullptr, this, nullptr);
        Finish();
        closing_.start(kCloseDelayMs);
    }

    // The sink may be inside one of its own signals here, so it is deleted
    // later, with the samples it owns.
    void CloseSink() {
        if (!sink_)
            return;
        QAudioSink* sink = std::exchange(sink_, nullptr);
        QObject::disconnect(sink, nullptr, this, nullptr);
        sink->stop();
        sink->deleteLater();
    }

    void Finish() {
        if (done_)
            std::exchange(done_, nullptr)->release();
    }

    QAudioSink* sink_ = nullptr;
    std::shared_ptr<QSemaphore> done_;
    QElapsedTimer clock_;
    int64_t durationMs_ = 0;
    // Children, so that they move to the audio thread with the worker.
    QTimer ending_{this};  // the sound's length has passed after its last sample
    QTimer stuck_{this};   // the output never finished the sound
    QTimer closing_{this}; // the tail has been heard; close the sink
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
        QMetaObject::invokeMethod(
            worker_, [w = worker_] { delete w; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    int DeviceCount() override { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

    void PlaySound(const QByteArray* image, unsigned flags) override {
        if (flags & kSoundPurge) {
            QMetaObject::invokeMethod(worker_, [w = worker_] { w->Stop(); });
            return;
        }
        if (!image || image->isEmpty())
            return;
        const auto bytes = std::as_bytes(std::span(image->constData(), image->size()));
        const std::optional<WaveInfo> info = ParseWaveImage(bytes);
        if (!info || info->data.empty())
            return;
        PlayRequest r;
        r.image = *image;
        r.offset = reinterpret_cast<const char*>(info->data.data()) - image->constData();
        r.size = static_cast<qsizetype>(info->data.size());
        r.info = *info;
        if (!(flags & kBackgroundBit))
            r.done = std::make_shared<QSemaphore>();
        const auto done = r.done;
        QMetaObject::invokeMethod(worker_, [w = worker_, r = std::move(r)] { w->Play(r); });
        // Blocks without running this thread's events; input waits in the queue.
        if (done)
            done->acquire();
    }

  private:
    QThread thread_;
    AudioWorker* worker_;
};

} // namespace

std::unique_ptr<SoundOutput> MakeSoundOutput() {
    return std::make_unique<QtSoundOutput>();
}

} // namespace kestrel
