// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/artgen/SoundSynth.h"

#include "assets/SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace artgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.7071;               // -3 dBFS
constexpr int kTailSamples = kSampleRate / 50; // 20 ms of silence

using Buffer = std::vector<double>;

Buffer Silence(double seconds) {
    return Buffer(size_t(seconds * kSampleRate + 0.5), 0.0);
}

// A repeatable noise source (xorshift), the same samples on every run.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / 2147483648.0 - 1.0;
    }

  private:
    uint32_t state_;
};

// One-pole low-pass and high-pass filters.
class LowPass {
  public:
    explicit LowPass(double cutoff) : a_(1.0 - std::exp(-2 * kPi * cutoff / kSampleRate)) {}
    double operator()(double x) { return y_ += a_ * (x - y_); }

  private:
    double a_, y_ = 0;
};

class HighPass {
  public:
    explicit HighPass(double cutoff) : low_(cutoff) {}
    double operator()(double x) { return x - low_(x); }

  private:
    LowPass low_;
};

// A struck tone: partials (ratio, level) with a short attack and an
// exponential decay, added into the buffer from `start` seconds on.
struct Partial {
    double ratio, level;
};
void Strike(Buffer& b, double start, double freq, double level, double decay,
            std::initializer_list<Partial> partials, double attack = 0.004) {
    const size_t s0 = size_t(start * kSampleRate);
    for (size_t i = s0; i < b.size(); ++i) {
        const double t = double(i - s0) / kSampleRate;
        const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        if (env < 1e-5 && t > attack)
            break;
        double v = 0;
        for (const Partial& p : partials)
            if (freq * p.ratio < 0.45 * kSampleRate) // higher ones would fold back as harsh tones
                v += p.level * std::sin(2 * kPi * freq * p.ratio * t);
        b[i] += level * env * v;
    }
}

// Fades the last `seconds` to zero so no sound ends with a click.
void FadeOut(Buffer& b, double seconds) {
    const size_t n = std::min(b.size(), size_t(seconds * kSampleRate));
    for (size_t k = 0; k < n; ++k) {
        const double g = double(k) / double(n);
        b[b.size() - 1 - k] *= g * g;
    }
}

std::vector<int16_t> Finish(Buffer b) {
    FadeOut(b, 0.01);
    double peak = 0;
    for (double v : b)
        peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? kPeak / peak : 0;
    std::vector<int16_t> out;
    out.reserve(b.size() + kTailSamples);
    for (double v : b)
        out.push_back(int16_t(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767.0)));
    out.insert(out.end(), kTailSamples, 0);
    return out;
}

const std::initializer_list<Partial> kBell{{1, 1.0}, {2, 0.32}, {3, 0.12}, {4.2, 0.05}};
const std::initializer_list<Partial> kCoinMetal{{1, 1.0}, {2.76, 0.36}, {5.4, 0.14}, {8.9, 0.05}};

// Win: a rising arpeggio that lands on a ringing major chord with sparkle.
std::vector<int16_t> Win() {
    Buffer b = Silence(0.78);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        Strike(b, 0.09 * i, notes[i], 0.55, 0.16, kBell);
    for (double f : {1046.5, 1318.5, 1568.0})
        Strike(b, 0.36, f, 0.38, 0.26, kBell);
    Strike(b, 0.36, 523.25, 0.3, 0.3, {{1, 1.0}, {2, 0.2}});
    Strike(b, 0.44, 2093.0, 0.14, 0.12, {{1, 1.0}});
    Strike(b, 0.52, 2637.0, 0.1, 0.1, {{1, 1.0}});
    return Finish(b);
}

// Card flip: a short burst of band-limited noise with a soft low knock.
std::vector<int16_t> CardFlip() {
    Buffer b = Silence(0.06);
    Noise n(0x4b657374);
    HighPass hp(1200);
    LowPass lp(5200), lp2(5200);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kSampleRate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.012);
        b[i] = lp2(lp(hp(n.Next()))) * env;
    }
    Strike(b, 0.0, 170, 0.25, 0.012, {{1, 1.0}}, 0.001);
    return Finish(b);
}

// Deal: the riffle of a shuffled deck, clicks that speed up and slow down,
// ending with the deck squared on the table.
std::vector<int16_t> Shuffle() {
    Buffer b = Silence(0.58);
    Noise n(0x53687566);
    const int clicks = 26;
    for (int c = 0; c < clicks; ++c) {
        const double u = double(c) / (clicks - 1);
        const double start = 0.02 + 0.42 * (u - 0.18 * std::sin(2 * kPi * u) / (2 * kPi));
        const double level = 0.45 + 0.35 * std::sin(kPi * u) + 0.15 * n.Next();
        HighPass hp(1800);
        LowPass lp(6500);
        const size_t s0 = size_t(start * kSampleRate);
        for (size_t i = s0; i < b.size() && i < s0 + size_t(0.02 * kSampleRate); ++i) {
            const double t = double(i - s0) / kSampleRate;
            b[i] += level * lp(hp(n.Next())) * std::min(1.0, t / 0.0008) * std::exp(-t / 0.004);
        }
    }
    // The deck tapped square: a dull, short thump with a little noise.
    Strike(b, 0.5, 120, 0.3, 0.02, {{1, 1.0}, {2.3, 0.3}}, 0.001);
    LowPass lp(1800);
    const size_t s0 = size_t(0.5 * kSampleRate);
    for (size_t i = s0; i < b.size(); ++i) {
        const double t = double(i - s0) / kSampleRate;
        b[i] += 0.2 * lp(n.Next()) * std::exp(-t / 0.01);
    }
    return Finish(b);
}

// Lose: two soft falling notes, the second sliding down.
std::vector<int16_t> Lose() {
    Buffer b = Silence(0.48);
    LowPass smooth(2400);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kSampleRate;
        double f;
        double env;
        if (t < 0.16) {
            f = 392.0;
            env = std::min(1.0, t / 0.01) * (1.0 - 0.35 * t / 0.16);
        } else {
            const double u = (t - 0.16) / 0.32;
            f = 311.1 * std::pow(0.7, u);
            env = (t < 0.17 ? 0.65 + (t - 0.16) * 20 : 0.85) * (1.0 - u) * (1.0 - u * 0.3);
        }
        f *= 1.0 + 0.006 * std::sin(2 * kPi * 5.5 * t); // a little vibrato
        phase += 2 * kPi * f / kSampleRate;
        // A mellow reedy tone: odd harmonics, softened.
        const double v = std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.12 * std::sin(5 * phase);
        b[i] = smooth(v) * std::max(0.0, env);
    }
    return Finish(b);
}

// Coin: two quick metallic pings, the second higher.
std::vector<int16_t> Coin() {
    Buffer b = Silence(0.1);
    Strike(b, 0.0, 1975.5, 0.55, 0.025, kCoinMetal, 0.001);
    Strike(b, 0.035, 2637.0, 0.7, 0.04, kCoinMetal, 0.001);
    return Finish(b);
}

// Last coin: a coin landing on the pile and ringing out.
std::vector<int16_t> LastCoin() {
    Buffer b = Silence(0.33);
    Strike(b, 0.0, 1975.5, 0.5, 0.03, kCoinMetal, 0.001);
    Strike(b, 0.04, 2637.0, 0.65, 0.05, kCoinMetal, 0.001);
    Strike(b, 0.08, 3136.0, 0.6, 0.11, kCoinMetal, 0.001);
    Strike(b, 0.08, 1568.0, 0.3, 0.14, {{1, 1.0}, {2, 0.25}}, 0.002);
    return Finish(b);
}

void Put16(QByteArray& a, int at, uint16_t v) {
    a[at] = char(v & 0xff);
    a[at + 1] = char(v >> 8);
}
void Put32(QByteArray& a, int at, uint32_t v) {
    for (int k = 0; k < 4; ++k)
        a[at + k] = char((v >> (8 * k)) & 0xff);
}

} // namespace

const std::vector<SoundEntry>& AllSounds() {
    using kestrel::GameSound;
    auto file = [](GameSound sound) {
        return QString::fromLatin1(kestrel::kSoundFiles[static_cast<size_t>(sound)]);
    };
    static const std::vector<SoundEntry> all{
        {file(GameSound::Win), Win},      {file(GameSound::Card), CardFlip},
        {file(GameSound::Deal), Shuffle}, {file(GameSound::Lose), Lose},
        {file(GameSound::Coin), Coin},    {file(GameSound::CoinEnd), LastCoin},
    };
    return all;
}

QByteArray WaveImage(const std::vector<int16_t>& samples) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    QByteArray a(int(44 + dataBytes), '\0');
    std::memcpy(a.data(), "RIFF", 4);
    Put32(a, 4, 36 + dataBytes);
    std::memcpy(a.data() + 8, "WAVEfmt ", 8);
    Put32(a, 16, 16);              // format chunk length
    Put16(a, 20, 1);               // PCM
    Put16(a, 22, 1);               // mono
    Put32(a, 24, kSampleRate);     // samples per second
    Put32(a, 28, kSampleRate * 2); // bytes per second
    Put16(a, 32, 2);               // bytes per sample frame
    Put16(a, 34, 16);              // bits per sample
    std::memcpy(a.data() + 36, "data", 4);
    Put32(a, 40, dataBytes);
    for (size_t i = 0; i < samples.size(); ++i)
        Put16(a, 44 + int(i) * 2, uint16_t(samples[i]));
    return a;
}

QByteArray ScrambledWave(const std::vector<int16_t>& samples) {
    QByteArray a = WaveImage(samples);
    std::memcpy(a.data(), "KSND", 4);
    std::memcpy(a.data() + 8, "KESTREL", 7);
    return a;
}

} // namespace artgen
