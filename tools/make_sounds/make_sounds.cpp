// make_sounds: synthesizes the game's four sounds and writes them as 16-bit PCM
// mono .wav files.
//
//   make_sounds <output-dir>
//
//   駒打音.wav  a dry wooden knock (a piece set down on a thick wooden board)
//   禁止.wav    a soft low buzz (a refused move or command)
//   その他.wav  a gentle two-note chime (the version box)
//   BGM.wav     a slow koto-like piece in the in (miyako-bushi) scale, made to loop
//
// Every sound is built from decaying sines and filtered noise from a fixed-seed
// generator, so the output is the same on every run. Each note starts and ends on
// a short raised-cosine ramp, peaks are normalized below -3 dBFS and the mean is
// removed. The music is rendered on a circle: whatever rings past the end of the
// last bar is added back at the start, and the reverb runs round the loop until it
// settles, so the last sample flows into the first exactly as any two neighbouring
// samples do. The tool checks that and prints, for every file, its length, peak,
// RMS and mean.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
using Signal = std::vector<double>;

// ---------------------------------------------------------------- helpers

// xorshift32: a small generator whose sequence is fixed by its seed.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed) {}
    double next() {  // uniform in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};

// Raised-cosine ramp from 0 to 1 as x goes from 0 to 1.
double ramp(double x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return 0.5 - 0.5 * std::cos(kPi * x);
}

// Envelope that rises over `attack` seconds and falls to zero over the last
// `release` seconds of `length`.
double edges(double t, double length, double attack, double release) {
    return ramp(t / attack) * ramp((length - t) / release);
}

// Second-order filter (the usual biquad forms), run in place.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad bandpass(double rate, double f, double q) {
        const double w = 2 * kPi * f / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        return {alpha / a0, 0, -alpha / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0};
    }
    static Biquad lowpass(double rate, double f, double q) {
        const double w = 2 * kPi * f / rate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        const double c = std::cos(w);
        return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
    }
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Removes the mean of a one-shot sound without moving its ends off zero: the
// correction has the shape of a Hann window, which is zero at both ends.
void removeMean(Signal& s) {
    const std::size_t n = s.size();
    double mean = 0, windowSum = 0;
    for (double v : s) mean += v;
    for (std::size_t i = 0; i < n; ++i) windowSum += 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(n - 1));
    for (std::size_t i = 0; i < n; ++i)
        s[i] -= mean / windowSum * (0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(n - 1)));
}

void normalize(Signal& s, double peakDb) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (double& v : s) v *= gain;
}

std::vector<std::int16_t> quantize(const Signal& s) {
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double v = std::round(s[i] * 32767.0);
        out[i] = std::int16_t(std::clamp(v, -32768.0, 32767.0));
    }
    return out;
}

void put16(std::string& b, unsigned v) {
    b += char(v & 0xff);
    b += char((v >> 8) & 0xff);
}
void put32(std::string& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm, int rate) {
    const std::uint32_t dataBytes = std::uint32_t(pcm.size() * 2);
    std::string b = "RIFF";
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, std::uint32_t(rate));
    put32(b, std::uint32_t(rate) * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataBytes);
    for (std::int16_t v : pcm) put16(b, std::uint16_t(v));
    std::ofstream f(path, std::ios::binary);
    f.write(b.data(), std::streamsize(b.size()));
    return bool(f);
}

void report(const char* name, const std::vector<std::int16_t>& pcm, int rate) {
    double peak = 0, sum = 0, squares = 0;
    for (std::int16_t v : pcm) {
        const double x = v / 32768.0;
        peak = std::max(peak, std::fabs(x));
        sum += x;
        squares += x * x;
    }
    const double n = double(pcm.size());
    std::printf("%-14s %7.3f s  peak %6.2f dBFS  RMS %6.2f dBFS  mean %+.6f\n", name, n / rate,
                20 * std::log10(peak), 10 * std::log10(squares / n), sum / n);
}

// ---------------------------------------------------------------- effects

constexpr int kEffectRate = 44100;

// A piece set down on the board: a hard, very short contact (filtered noise)
// exciting a few heavily damped modes of the piece and the board. The modes die
// within a few tens of milliseconds, so nothing rings.
Signal pieceKnock() {
    const double rate = kEffectRate, length = 0.095;
    const int n = int(length * rate);
    struct Mode { double f, amp, tau; };
    const Mode modes[] = {
        {310, 0.30, 0.011}, {740, 0.70, 0.0085}, {1290, 0.60, 0.0060},
        {2130, 0.45, 0.0040}, {3350, 0.28, 0.0026}, {4870, 0.14, 0.0016},
    };
    Signal s(std::size_t(n), 0.0);
    Noise noise(0x5eed1234u);
    Biquad click = Biquad::bandpass(rate, 3200, 0.8);
    for (int i = 0; i < n; ++i) {
        const double t = i / rate;
        const double onset = ramp(t / 0.0004);  // 0.4 ms: hard, but no step
        double v = 0;
        for (const Mode& m : modes) v += m.amp * std::exp(-t / m.tau) * std::sin(2 * kPi * m.f * t);
        v += 0.9 * click.run(noise.next()) * std::exp(-t / 0.0012);
        s[std::size_t(i)] = v * onset * ramp((length - t) / 0.015);
    }
    removeMean(s);
    normalize(s, -3.5);
    return s;
}

// A refusal: a low, soft buzz that sinks slightly in pitch. Harmonics of a
// sawtooth rolled off well below the harsh range, and a second voice a little
// sharp so the tone beats gently.
Signal refusalBuzz() {
    const double rate = kEffectRate, length = 0.26;
    const int n = int(length * rate);
    Signal s(std::size_t(n), 0.0);
    double phase[2] = {0, 0};
    const double detune[2] = {1.0, 1.012}, level[2] = {1.0, 0.55};
    for (int i = 0; i < n; ++i) {
        const double t = i / rate;
        const double f0 = 118.0 - 14.0 * (t / length);
        double v = 0;
        for (int voice = 0; voice < 2; ++voice) {
            const double f = f0 * detune[voice];
            for (int h = 1; h * f < 3000; ++h) {
                const double rolloff = std::exp(-std::pow(h * f / 1100.0, 2));
                v += level[voice] * rolloff / h * std::sin(h * phase[voice]);
            }
            phase[voice] += 2 * kPi * f / rate;
        }
        s[std::size_t(i)] = v * edges(t, length, 0.018, 0.07);
    }
    removeMean(s);
    normalize(s, -5.0);
    return s;
}

// A two-note chime, high then a major third lower, each note a sine with a
// faint octave and twelfth and a slightly inharmonic partial, decaying gently.
Signal chime() {
    const double rate = kEffectRate, length = 0.95;
    const int n = int(length * rate);
    struct Note { double start, f, tau; };
    const Note notes[] = {{0.0, 659.26, 0.24}, {0.27, 523.25, 0.30}};
    struct Partial { double ratio, amp, tauScale; };
    const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.10, 0.5}, {3.0, 0.04, 0.35}, {4.16, 0.02, 0.25}};
    Signal s(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = i / rate;
        double v = 0;
        for (const Note& note : notes) {
            const double u = t - note.start;
            if (u <= 0) continue;
            const double onset = ramp(u / 0.005);
            for (const Partial& p : partials)
                v += onset * p.amp * std::exp(-u / (note.tau * p.tauScale)) *
                     std::sin(2 * kPi * note.f * p.ratio * u);
        }
        s[std::size_t(i)] = v * ramp((length - t) / 0.2);
    }
    removeMean(s);
    normalize(s, -4.5);
    return s;
}

// ---------------------------------------------------------------- music

constexpr int kMusicRate = 22050;
constexpr double kBeat = 1.0;        // seconds: 60 beats a minute
constexpr int kBeatsPerBar = 3;
constexpr int kBars = 12;
constexpr int kLoopFrames = int(kMusicRate * kBeat) * kBeatsPerBar * kBars;  // exact: 36 s

double midiHz(double m) { return 440.0 * std::pow(2.0, (m - 69) / 12.0); }

// A plucked string: harmonics weighted by the pluck point, higher ones dying
// faster, a touch of stretch, and a short noisy "tsume" attack. `bendAt` > 0
// presses the string a semitone up at that time after the pluck, as a koto
// player does behind the bridge.
void pluck(Signal& loop, double startSec, double midi, double amp, double ringSec, double bendAt,
           Noise& noise) {
    const double rate = kMusicRate;
    const double f = midiHz(midi);
    const double tau1 = 1.5 * std::pow(220.0 / f, 0.35);  // lower strings ring longer
    const double release = 0.12;
    const int n = int(ringSec * rate);
    const int start = int(std::lround(startSec * rate));
    const double pluckPoint = 0.21;
    struct H { double ratio, amp, tau, phase; };
    std::vector<H> hs;
    for (int h = 1; h <= 24; ++h) {
        const double ratio = h * std::sqrt(1 + 0.00015 * h * h);
        if (ratio * f * 1.06 > 0.42 * rate) break;  // stays clear of aliasing, bend included
        const double a = std::fabs(std::sin(kPi * h * pluckPoint)) / std::pow(h, 1.3);
        hs.push_back({ratio, a, tau1 / (1 + 0.45 * (h - 1)), 0.0});
    }
    Biquad attackTone = Biquad::bandpass(rate, std::min(3.0 * f, 4000.0), 1.2);
    for (int i = 0; i < n; ++i) {
        const double t = i / rate;
        double bend = 1.0;
        if (bendAt > 0) bend = std::pow(2.0, ramp((t - bendAt) / 0.18) / 12.0);
        double v = 0;
        for (H& h : hs) {
            v += h.amp * std::exp(-t / h.tau) * std::sin(h.phase);
            h.phase += 2 * kPi * f * h.ratio * bend / rate;
        }
        v += 0.25 * attackTone.run(noise.next()) * std::exp(-t / 0.006);
        const double env = ramp(t / 0.003) * ramp((ringSec - t) / release);
        loop[std::size_t((start + i) % kLoopFrames)] += amp * env * v;
    }
}

// A small reverb: four feedback combs into two allpasses (the classic Schroeder
// layout), run round the loop three times so the tail that leaves the end comes
// back in at the start; only the last round is kept.
Signal loopReverb(const Signal& dry, double wet) {
    const int combLen[4] = {1116 / 2, 1188 / 2, 1277 / 2, 1356 / 2};  // ~25-31 ms at 22050 Hz
    const double combGain[4] = {0.84, 0.83, 0.82, 0.81};
    const int apLen[2] = {556 / 2, 441 / 2};
    std::vector<Signal> comb(4), ap(2);
    for (int c = 0; c < 4; ++c) comb[std::size_t(c)].assign(std::size_t(combLen[c]), 0.0);
    for (int a = 0; a < 2; ++a) ap[std::size_t(a)].assign(std::size_t(apLen[a]), 0.0);
    int combPos[4] = {0, 0, 0, 0}, apPos[2] = {0, 0};
    double damp[4] = {0, 0, 0, 0};
    Signal out(dry.size());
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < dry.size(); ++i) {
            const double x = dry[i] * 0.25;
            double y = 0;
            for (int c = 0; c < 4; ++c) {
                double& cell = comb[std::size_t(c)][std::size_t(combPos[c])];
                const double delayed = cell;
                damp[c] = 0.6 * delayed + 0.4 * damp[c];  // darker echoes
                cell = x + combGain[c] * damp[c];
                combPos[c] = (combPos[c] + 1) % combLen[c];
                y += delayed;
            }
            for (int a = 0; a < 2; ++a) {
                double& cell = ap[std::size_t(a)][std::size_t(apPos[a])];
                const double delayed = cell;
                cell = y + 0.5 * delayed;
                y = delayed - 0.5 * cell;
                apPos[a] = (apPos[a] + 1) % apLen[a];
            }
            out[i] = dry[i] + wet * y;
        }
    }
    return out;
}

struct Note { int bar; double beat; double midi; double beats; double bendAt; };

// The in scale on E: E F A B C (and the octaves). The melody, in 3/4, bar by bar;
// each note rings a little past its written length, as an undamped string does.
// Everything has rung out a second before the end, so only the reverb's last
// whisper crosses the loop point and the first play starts from silence.
const Note kMelody[] = {
    {0, 0, 76, 1, 0}, {0, 1, 72, 1, 0}, {0, 2, 71, 1, 0},
    {1, 0, 69, 2, 0.9}, {1, 2, 71, 0.5, 0}, {1, 2.5, 72, 0.5, 0},
    {2, 0, 71, 1, 0}, {2, 1, 69, 1, 0}, {2, 2, 65, 1, 0},
    {3, 0, 64, 3, 0},
    {4, 0, 69, 1, 0}, {4, 1, 71, 1, 0}, {4, 2, 72, 1, 0},
    {5, 0, 76, 1.5, 0}, {5, 1.5, 77, 0.5, 0}, {5, 2, 76, 1, 0},
    {6, 0, 72, 1, 0}, {6, 1, 71, 0.5, 0}, {6, 1.5, 72, 0.5, 0}, {6, 2, 69, 1, 0},
    {7, 0, 71, 3, 1.4},
    {8, 0, 77, 1, 0}, {8, 1, 76, 1, 0}, {8, 2, 72, 1, 0},
    {9, 0, 71, 1, 0}, {9, 1, 72, 0.5, 0}, {9, 1.5, 71, 0.5, 0}, {9, 2, 69, 1, 0},
    {10, 0, 65, 2, 0}, {10, 2, 69, 1, 0},
    {11, 0, 64, 1.6, 0},  // the last note is let go early: the loop starts from near silence
};
// The low strings: the bar's root on the first beat and its octave on the third.
const double kRoots[kBars] = {57, 53, 52, 52, 57, 57, 53, 52, 57, 53, 53, 52};

Signal music() {
    Signal loop(std::size_t(kLoopFrames), 0.0);
    Noise noise(0x0c0ffee5u);
    const double bar = kBeat * kBeatsPerBar;
    for (const Note& note : kMelody) {
        const double start = note.bar * bar + note.beat * kBeat;
        const double ring = std::max(note.beats * kBeat + 0.45, note.bendAt + 1.2);
        pluck(loop, start, note.midi, 1.0, ring, note.bendAt, noise);
    }
    for (int b = 0; b < kBars; ++b) {
        const bool last = b == kBars - 1;
        pluck(loop, b * bar, kRoots[b] - 12, 0.55, last ? 2.0 : 2.6, 0, noise);
        if (!last) pluck(loop, b * bar + 2 * kBeat, kRoots[b], 0.35, 1.4, 0, noise);
    }
    Signal wet = loopReverb(loop, 0.35);
    // A constant offset moves nothing at the seam, so the plain mean is removed.
    double mean = 0;
    for (double v : wet) mean += v;
    mean /= double(wet.size());
    for (double& v : wet) v -= mean;
    normalize(wet, -5.0);
    return wet;
}

// The loop point must look like any other pair of neighbouring samples: its step
// and its change of slope may not exceed the largest ones among the samples on
// either side of it.
bool seamIsContinuous(const std::vector<std::int16_t>& pcm) {
    const long n = long(pcm.size()), around = 512;
    auto at = [&](long i) { return double(pcm[std::size_t(((i % n) + n) % n)]); };
    auto step = [&](long i) { return std::fabs(at(i) - at(i - 1)); };  // between i-1 and i
    auto curve = [&](long i) { return std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)); };
    double maxStep = 0, maxCurve = 0;
    for (long i = 2; i <= around; ++i) {
        maxStep = std::max({maxStep, step(i), step(n - i + 1)});
        maxCurve = std::max({maxCurve, curve(i), curve(n - i)});
    }
    const double seamStep = step(0), seamCurve = std::max(curve(0), curve(n - 1));
    std::printf("BGM seam: last samples %d %d, first %d %d; step %.0f (largest nearby %.0f), "
                "slope change %.0f (largest nearby %.0f)\n",
                pcm[std::size_t(n - 2)], pcm[std::size_t(n - 1)], pcm[0], pcm[1], seamStep, maxStep,
                seamCurve, maxCurve);
    return seamStep <= maxStep && seamCurve <= maxCurve;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <output-dir>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    struct Out { const char* name; Signal (*make)(); int rate; };
    const Out outs[] = {
        {"駒打音.wav", pieceKnock, kEffectRate},
        {"禁止.wav", refusalBuzz, kEffectRate},
        {"その他.wav", chime, kEffectRate},
        {"BGM.wav", music, kMusicRate},
    };
    bool ok = true;
    for (const Out& o : outs) {
        const std::vector<std::int16_t> pcm = quantize(o.make());
        if (!writeWav(dir + o.name, pcm, o.rate)) {
            std::fprintf(stderr, "make_sounds: cannot write %s%s\n", dir.c_str(), o.name);
            return 1;
        }
        report(o.name, pcm, o.rate);
        if (o.rate == kMusicRate && !seamIsContinuous(pcm)) {
            std::fprintf(stderr, "make_sounds: the BGM loop point is not continuous\n");
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
