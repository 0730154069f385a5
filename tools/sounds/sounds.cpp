// Writes the game's sounds and music loops as Ogg files, with a SoundModel
// asset beside each effect: marimba notes that climb, short jingles, toy
// voices, whooshes and gentle loops. Everything is synthesised here, so the
// same run gives the same files.
//
//   build/release/tools/sounds content

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Builds mono float buffers in memory and writes them out as Ogg Vorbis. Small generators
// (marimba, bell, voice, whoosh, thump) return one sound each, mix sums them into longer buffers,
// and Writer levels, encodes and counts the results. All of them share kRate, so a time in seconds
// becomes a sample index the same way everywhere. main has to create the output folders before the
// first Writer call, and it reports failure at the end through Writer's ok flag. Random parts use
// fixed seeds.
constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;
using Buffer = std::vector<float>;

// Equal temperament around note 69 at 440 Hz: each 12 notes double the frequency, so 81 gives 880
// Hz and 72 about 523 Hz.
float midiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// The length is cut down to whole samples: 0.5 s gives 22050 zeros. The generators loop over this
// size, so it also sets how long they run.
Buffer silence(float seconds) { return Buffer(size_t(seconds * kRate), 0.0f); }

/// Adds `src` into `dst` at `at` seconds; with `wrap` the tail goes round to the start (for loops).
void mix(Buffer& dst, const Buffer& src, float at, float gain = 1, bool wrap = false) {
    // `at` must not be negative, because it is converted to an unsigned index.
    size_t start = size_t(at * kRate);
    for (size_t i = 0; i < src.size(); ++i) {
        size_t j = start + i;
        // Without wrap, whatever passes the end of dst is dropped. With wrap, dst must not be
        // empty: for a dst of 100 samples, a src of 20 starting at 90 puts its last ten at 0 to 9.
        if (j >= dst.size()) {
            if (!wrap) break;
            j %= dst.size();
        }
        // Adds instead of assigning, so overlapping notes ring together. The sum may go past 1;
        // finish brings it back to a fixed peak.
        dst[j] += src[i] * gain;
    }
}

/// A marimba-like bar: a fundamental, its fourth and tenth partials decaying fast, and a soft mallet.
Buffer marimba(float hz, float seconds = 0.9f, float brightness = 1) {
    Buffer out = silence(seconds);
    // The seed is the same in each call, so every note gets the same mallet noise and notes differ
    // only by their arguments.
    std::mt19937 noise(1234);
    std::uniform_real_distribution<float> n(-1, 1);
    float lowpass = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        // A 2 ms ramp from zero, so that the note does not start with a jump.
        float attack = std::min(1.0f, t / 0.002f);
        // Higher partials die sooner (0.28, 0.07 and 0.025 s time constants), which leaves a
        // nearly pure tone after the strike. Brightness scales only the two upper ones.
        float v = std::sin(2 * kPi * hz * t) * std::exp(-t / 0.28f) +
                  0.35f * brightness * std::sin(2 * kPi * hz * 3.93f * t) * std::exp(-t / 0.07f) +
                  0.12f * brightness * std::sin(2 * kPi * hz * 9.8f * t) * std::exp(-t / 0.025f);
        // One-pole low-pass: each sample moves a fifth of the way towards the new noise value,
        // which takes the hiss off the mallet. Its 6 ms decay below confines it to the strike.
        lowpass += 0.2f * (n(noise) - lowpass);
        v += 0.25f * lowpass * std::exp(-t / 0.006f);
        out[i] = v * attack;
    }
    return out;
}

/// A glassy bell for sparkles and musical notes.
Buffer bell(float hz, float seconds = 1.2f) {
    Buffer out = silence(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        float attack = std::min(1.0f, t / 0.003f);
        // The partials at 2.76 and 5.4 times the pitch are not whole multiples, which gives the
        // metallic colour; the fundamental outlasts them.
        out[i] = attack * (std::sin(2 * kPi * hz * t) * std::exp(-t / 0.5f) +
                           0.4f * std::sin(2 * kPi * hz * 2.76f * t) * std::exp(-t / 0.18f) +
                           0.2f * std::sin(2 * kPi * hz * 5.4f * t) * std::exp(-t / 0.08f));
    }
    return out;
}

/// Two resonators over a buzzy source: enough of a vowel for a toy's voice.
struct Resonator {
    // y1 and y2 are the last two outputs, the filter's memory. Use a fresh Resonator for each
    // sound, or the previous one rings into it.
    float b0 = 0, a1 = 0, a2 = 0, y1 = 0, y2 = 0;
    // Places a two-pole resonance at hz. r stays below 1 for any positive bandwidth, so the
    // ringing dies away; a narrower band brings r nearer 1 and rings longer. y1 and y2 are left
    // alone, so voice and whoosh can retune on every sample without a break in the output.
    void tune(float hz, float bandwidth) {
        float r = std::exp(-kPi * bandwidth / kRate);
        a1 = 2 * r * std::cos(2 * kPi * hz / kRate);
        a2 = -r * r;
        // Scales the input down as the band narrows, to offset the stronger resonance: about
        // 0.0064 at a bandwidth of 90 Hz.
        b0 = 1 - r;
    }
    float step(float x) {
        float y = b0 * x + a1 * y1 + a2 * y2;
        // y2 has to take the old y1 before y1 is overwritten.
        y2 = y1;
        y1 = y;
        return y;
    }
};

/// A voiced syllable gliding in pitch and from one vowel to another.
Buffer voice(float seconds, std::function<float(float)> pitch, float f1a, float f2a, float f1b, float f2b) {
    // `pitch` receives the position u, from 0 to just under 1, and returns Hz. The formants run in
    // a straight line from the pair f1a, f2a to the pair f1b, f2b.
    Buffer out = silence(seconds);
    Resonator r1, r2;
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate, u = t / seconds;
        // The phase is summed sample by sample, not computed as pitch times t, so a changing pitch
        // bends smoothly. Keeping only the fraction holds it in 0 to 1, which the next line turns
        // into a sawtooth from -1 to 1.
        phase += pitch(u) / kRate;
        phase -= std::floor(phase);
        float source = 2 * phase - 1;
        r1.tune(f1a + (f1b - f1a) * u, 90);
        r2.tune(f2a + (f2b - f2a) * u, 120);
        // Rises over 20 ms and falls over the last 80 ms, so syllables can be placed side by side
        // without clicks.
        float env = std::min(1.0f, t / 0.02f) * std::min(1.0f, (seconds - t) / 0.08f);
        out[i] = env * (r1.step(source) * 1.0f + r2.step(source) * 0.6f);
    }
    return out;
}

/// Noise through a band that sweeps from `fromHz` to `toHz`.
Buffer whoosh(float seconds, float fromHz, float toHz, unsigned seed) {
    Buffer out = silence(seconds);
    std::mt19937 noise(seed);
    std::uniform_real_distribution<float> n(-1, 1);
    Resonator r;
    for (size_t i = 0; i < out.size(); ++i) {
        float u = float(i) / out.size();
        // The sweep is geometric, even in octaves, so both frequencies must be above zero. From
        // 500 to 3000 Hz the midpoint is about 1225 Hz, not 1750.
        r.tune(fromHz * std::pow(toHz / fromHz, u), 300);
        // Half a sine, squared below: silent at both ends and loudest in the middle.
        float env = std::sin(kPi * u);
        out[i] = env * env * r.step(n(noise)) * 4;
    }
    return out;
}

/// A short low thump with a click on top.
Buffer thump(float hz, float seconds) {
    Buffer out = silence(seconds);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        // The pitch starts at three times hz and settles to hz with a 20 ms time constant; 70 Hz
        // starts at 210. That quick drop makes the knock.
        phase += hz * (1 + 2 * std::exp(-t / 0.02f)) / kRate;
        out[i] = std::sin(2 * kPi * phase) * std::exp(-t / 0.09f) * std::min(1.0f, t / 0.001f);
    }
    return out;
}

/// Scales to a peak of `peak` and fades both ends so nothing clicks.
void finish(Buffer& b, float peak, bool loop = false) {
    float m = 0;
    for (float v : b) {
        // Checked here because std::max could let a NaN slip by unnoticed. Nothing in this program
        // catches the exception, so one bad sample ends the run.
        if (!std::isfinite(v)) throw std::runtime_error("a sound came out non-finite");
        m = std::max(m, std::fabs(v));
    }
    // An all-zero buffer stays as it is; scaling it would divide by zero.
    if (m > 0)
        for (float& v : b) v *= peak / m;
    // A loop keeps its ends, since a fade would be heard as a dip at each repeat.
    if (loop) return;
    // About 10 ms, but at most a quarter of the buffer, so the two fades never overlap in a very
    // short sound.
    size_t fade = std::min(b.size() / 4, size_t(0.01f * kRate));
    for (size_t i = 0; i < fade; ++i) {
        b[i] *= float(i) / fade;
        b[b.size() - 1 - i] *= float(i) / fade;
    }
}

bool writeOgg(const std::filesystem::path& path, const Buffer& b) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    // For writing, libsndfile takes the rate, channels and format from this struct, so they are
    // set before sf_open.
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        // With no handle to ask, sf_strerror(nullptr) gives the reason for the failed open.
        std::fprintf(stderr, "sounds: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // The command reads a double through a pointer, so the type matters. It has to be sent before
    // the first samples are encoded.
    double quality = 0.35;
    sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // Counts frames, which equal samples only because the file is mono.
    sf_writef_float(f, b.data(), sf_count_t(b.size()));
    sf_close(f);
    return true;
}

// Both methods take the buffer by value, so finish changes a copy and a caller can use one buffer
// for several sounds.
struct Writer {
    std::filesystem::path root;
    int written = 0;
    bool ok = true;

    /// An effect: sounds/<file>.ogg, and the asset sounds/models/<name>.yaml that names it.
    void effect(const std::string& name, Buffer b, float peak = 0.8f, float volume = 1) {
        // Levelling comes first because writeOgg stores the samples as they are.
        finish(b, peak);
        std::string file = name;
        // Files are lower case while the asset keeps the given name: "Place0" becomes place0.ogg
        // and place0.yaml with name Place0. The unsigned char matters, as std::tolower is
        // undefined for negative values.
        std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
        // writeOgg stands left of && so that it still runs after an earlier failure; ok stays
        // false once it has been false.
        ok = writeOgg(root / "sounds" / (file + ".ogg"), b) && ok;
        std::ofstream model(root / "sounds" / "models" / (file + ".yaml"));
        model << "asset: SoundModel\nname: " << name << "\nclip: sounds/" << file << "\nvolume: " << volume << "\n";
        ++written;
    }
    // Unlike an effect, a track keeps the case of its name and gets no SoundModel.
    void music(const std::string& name, Buffer b) {
        finish(b, 0.6f, true);
        ok = writeOgg(root / "Music" / (name + ".ogg"), b) && ok;
        ++written;
    }
};

/// A gentle loop: a marimba arpeggio over four chords, a soft bass, `bars` bars at `bpm`.
Buffer loop(float bpm, int bars, std::vector<std::vector<int>> chords, float brightness, unsigned seed) {
    float beat = 60 / bpm;
    // Exactly the length of the bars, with no room for a tail. At 128 bpm the last bar's second
    // bass note starts 0.94 s before the end and lasts 1.2 s, so its final 0.26 s wraps to the
    // start and the seam stays filled.
    Buffer out = silence(bars * 4 * beat);
    std::mt19937 rng(seed);
    for (int bar = 0; bar < bars; ++bar) {
        // Chords repeat when there are more bars than chords. The list must not be empty, and each
        // chord needs at least three notes, because the steps below index 0 to 2.
        const auto& chord = chords[size_t(bar) % chords.size()];
        float barStart = bar * 4 * beat;
        // The bass is the chord's first note an octave down, struck on the first beat and more
        // softly on the third.
        mix(out, marimba(midiToHz(float(chord[0] - 12)), 1.6f, 0.3f), barStart, 0.55f, true);
        mix(out, marimba(midiToHz(float(chord[0] - 12)), 1.2f, 0.3f), barStart + 2 * beat, 0.4f, true);
        for (int step = 0; step < 8; ++step) {
            // Eight half-beat steps, the last four an octave up. For 60, 64, 67 they give 60, 64,
            // 67, 64, then 76, 79, 72, 76.
            int tone = chord[size_t(step == 7 ? 1 : (step % 4 == 3 ? 1 : step % 3))] + (step >= 4 ? 12 : 0);
            float accent = step % 2 == 0 ? 0.32f : 0.22f;
            // Drops about one note in seven. One number is drawn per step, so the seed alone
            // decides which steps stay silent.
            if (rng() % 7 == 0) continue;  // leave a little air
            mix(out, marimba(midiToHz(float(tone)), 0.8f, brightness), barStart + step * beat / 2, accent, true);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sounds CONTENT_DIR\n");
        return 2;
    }
    Writer w{argv[1]};
    // Neither sf_open nor std::ofstream creates folders, so these must exist before the first
    // effect or track.
    std::filesystem::create_directories(w.root / "sounds" / "models");
    std::filesystem::create_directories(w.root / "Music");

    // Placement notes climb a major pentatonic scale from C5, one step per guide point placed.
    const int scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96, 98, 100, 103};
    // The count has to match the length of scale.
    for (int i = 0; i < 14; ++i) w.effect("Place" + std::to_string(i), marimba(midiToHz(float(scale[i]))), 0.7f);

    // Level-complete jingles: a rising figure and a ringing chord, in three keys.
    const int roots[] = {72, 74, 69};
    // Offsets are in semitones above the root. For 72 the figure is 72, 76, 79, 84, 88, one note
    // every 0.09 s; at 0.5 s the bells join an octave higher on 84, 88, 91, 96 and end at 2.1 s,
    // inside the buffer.
    for (int k = 0; k < 3; ++k) {
        Buffer b = silence(2.2f);
        int r = roots[k];
        const int figure[] = {0, 4, 7, 12, 16};
        for (int i = 0; i < 5; ++i) mix(b, marimba(midiToHz(float(r + figure[i]))), 0.09f * i, 0.8f);
        for (int t : {0, 4, 7, 12}) mix(b, bell(midiToHz(float(r + 12 + t)), 1.6f), 0.5f, 0.35f);
        w.effect("LevelComplete" + std::to_string(k + 1), b);
    }

    // Happy toy voices: short rising "yay"s and "woo"s.
    auto rise = [](float from, float to) {
        // A quarter sine: quick at first, then levelling off at `to`. From 380 to 620 it has
        // reached about 550 halfway. Captured by value, since the lambda outlives this call.
        return [from, to](float u) { return from + (to - from) * std::sin(u * kPi * 0.5f); };
    };
    w.effect("Happy1", voice(0.45f, rise(380, 620), 800, 1250, 350, 2300), 0.75f);
    w.effect("Happy2", voice(0.5f, rise(420, 700), 300, 800, 750, 1200), 0.75f);
    w.effect("Happy3", voice(0.4f, rise(460, 560), 750, 1200, 750, 1250), 0.75f);
    // A full sine wave: the pitch goes from 450 up to 630, back through 450 down to 270, and
    // returns.
    w.effect("Happy4",
             voice(
                 0.55f, [](float u) { return 450 + 180 * std::sin(u * kPi * 2); }, 350, 2200, 800, 1250),
             0.75f);
    // Here rise starts above its target, so the pitch falls: from 330, 370 and 410 down to 300.
    for (int i = 0; i < 3; ++i)
        w.effect("Talk" + std::to_string(i + 1),
                 voice(0.18f + 0.04f * i, rise(330 + 40.f * i, 300), 600 + 100.f * i, 1700 - 200.f * i, 400, 1000),
                 0.6f);

    for (int i = 0; i < 4; ++i) {
        // Takes notes 5 to 8 of the placement scale (84, 86, 88, 91), so the two sets stay in tune
        // with each other.
        w.effect("MusicNote" + std::to_string(i + 1), bell(midiToHz(float(scale[5 + i]))), 0.6f);
        w.effect("Swoosh" + std::to_string(i + 1), whoosh(0.35f + 0.05f * i, 500 + 150.f * i, 3000, 7 + i), 0.5f);
    }
    for (int i = 0; i < 3; ++i) w.effect("Punch" + std::to_string(i + 1), thump(70 + 12.f * i, 0.3f), 0.8f);

    // The toy's other voices: one to three syllables each, a pitch contour and a vowel glide.
    auto glide = [](float from, float to) { return [from, to](float u) { return from + (to - from) * u; }; };
    // Starts and ends at base and peaks at base + lift in the middle: bump(260, 120) goes 260,
    // 380, 260.
    auto bump = [](float base, float lift) {
        return [base, lift](float u) { return base + lift * std::sin(u * kPi); };
    };
    // `at` is the start within the whole sound, in seconds; the other fields are passed to voice
    // in its own order.
    struct Syllable {
        float at, seconds;
        std::function<float(float)> pitch;
        float f1a, f2a, f1b, f2b;
    };
    // Mixing does not wrap, so a syllable running past `seconds` would be cut off before its own
    // fade. In each call below, at + seconds of the last syllable stays under the total.
    auto say = [&](const std::string& name, float seconds, std::vector<Syllable> parts) {
        Buffer b = silence(seconds);
        for (auto& p : parts) mix(b, voice(p.seconds, p.pitch, p.f1a, p.f2a, p.f1b, p.f2b), p.at);
        w.effect(name, b, 0.72f);
    };
    say("Surprised", 0.6f, {{0, 0.45f, rise(350, 650), 500, 850, 350, 2300}});
    say("Gasp", 0.4f, {{0, 0.3f, glide(420, 520), 800, 1250, 800, 1250}});
    say("CartoonFall", 1.2f, {{0, 1.0f, glide(900, 180), 500, 850, 350, 800}});
    say("Impressed", 0.9f,
        {{0, 0.35f, glide(420, 360), 500, 850, 500, 850}, {0.38f, 0.45f, rise(380, 520), 350, 2300, 800, 1250}});
    say("Understood", 0.7f,
        {{0, 0.25f, glide(320, 380), 350, 800, 350, 800}, {0.28f, 0.35f, glide(420, 340), 500, 1900, 500, 1900}});
    say("Yawn", 1.3f, {{0, 1.1f, bump(260, 120), 800, 1250, 500, 850}});
    say("OutOfBreath", 1.0f,
        {{0, 0.22f, glide(300, 280), 800, 1250, 800, 1250},
         {0.35f, 0.22f, glide(300, 270), 800, 1250, 800, 1250},
         {0.7f, 0.25f, glide(290, 260), 800, 1250, 800, 1250}});
    say("Kiss", 0.35f, {{0, 0.18f, glide(600, 800), 350, 800, 300, 2300}});
    say("Laugh", 0.9f,
        {{0, 0.16f, glide(480, 440), 800, 1250, 800, 1250},
         {0.22f, 0.16f, glide(460, 420), 800, 1250, 800, 1250},
         {0.44f, 0.16f, glide(440, 400), 800, 1250, 800, 1250},
         {0.66f, 0.2f, glide(420, 360), 800, 1250, 800, 1250}});
    say("Angry", 0.6f, {{0, 0.5f, bump(220, 40), 800, 1250, 500, 850}});
    say("Sad", 1.0f, {{0, 0.85f, glide(360, 240), 500, 850, 350, 800}});
    say("AngryBabbling", 1.0f,
        {{0, 0.18f, glide(260, 240), 800, 1250, 500, 1900},
         {0.22f, 0.2f, glide(280, 230), 500, 850, 800, 1250},
         {0.46f, 0.18f, glide(270, 250), 350, 2300, 500, 850},
         {0.7f, 0.22f, glide(290, 220), 800, 1250, 800, 1250}});
    say("KarateShout", 0.6f,
        {{0, 0.12f, glide(380, 420), 500, 1900, 500, 1900}, {0.14f, 0.4f, glide(520, 440), 800, 1250, 800, 1250}});
    say("PleasedGasp", 0.6f, {{0, 0.45f, rise(420, 640), 800, 1250, 350, 2300}});
    say("Huh", 0.5f, {{0, 0.35f, rise(300, 460), 800, 1250, 500, 1900}});
    say("Aww", 0.9f, {{0, 0.75f, bump(400, 90), 800, 1250, 500, 850}});
    say("Mocking", 0.9f,
        {{0, 0.3f, glide(520, 500), 500, 1900, 500, 1900}, {0.36f, 0.45f, glide(420, 380), 500, 1900, 800, 1250}});
    say("Crying", 1.2f,
        {{0, 0.45f, bump(420, 80), 800, 1250, 500, 850}, {0.55f, 0.55f, bump(400, 80), 800, 1250, 350, 800}});
    say("Akuku", 0.9f,
        {{0, 0.18f, glide(440, 440), 800, 1250, 800, 1250},
         {0.22f, 0.2f, glide(520, 520), 350, 800, 350, 800},
         {0.46f, 0.3f, glide(440, 430), 350, 800, 350, 800}});
    // Paired by index with the names below, so both lists must keep the same order and length.
    const float woohooPitch[] = {200, 240, 170, 360, 420, 320};
    const char* const woohoo[] = {"Male1", "Male2", "Male3", "Female1", "Female2", "Female3"};
    for (int i = 0; i < 6; ++i) {
        float f = woohooPitch[i];
        // Both syllables scale with f: at 200 the first glides from 200 to 220 and the second
        // rises from 240 to 380.
        say(std::string("Woohoo") + woohoo[i], 1.0f,
            {{0, 0.25f, glide(f, f * 1.1f), 350, 800, 350, 800},
             {0.3f, 0.6f, rise(f * 1.2f, f * 1.9f), 350, 800, 350, 800}});
    }
    // Rubbing: a soft squeak of a wet sponge, and a splash of water.
    w.effect("Squeak", voice(0.22f, rise(900, 1300), 350, 2300, 300, 2500), 0.45f, 0.8f);
    // Sweeps downwards, where the swooshes sweep up.
    w.effect("Splash", whoosh(0.5f, 2500, 600, 31), 0.55f);

    // A gentle "oh no": two sliding notes down.
    Buffer fail = silence(1.1f);
    mix(fail,
        voice(
            0.4f, [](float u) { return 300 - 40 * u; }, 500, 900, 450, 850),
        0);
    // Starts 0.02 s after the first note ends, and 10 Hz below where it stopped.
    mix(fail,
        voice(
            0.6f, [](float u) { return 250 - 70 * u; }, 450, 850, 400, 800),
        0.42f);
    w.effect("Fail", fail, 0.7f);

    Buffer pops = silence(0.5f);
    // Starts are 0.07 s apart and each pop lasts 0.08 s, so neighbours overlap slightly.
    for (int i = 0; i < 4; ++i) mix(pops, thump(400 + 120.f * i, 0.08f), 0.07f * i, 0.7f);
    w.effect("Pops", pops, 0.6f);
    Buffer sparkle = silence(1.5f);
    // Steps of five semitones folded into one octave scatter the notes: 91, 96, 101, 94, 99, 92.
    for (int i = 0; i < 6; ++i) mix(sparkle, bell(midiToHz(float(91 + (i * 5) % 12)), 0.9f), 0.06f * i, 0.5f);
    w.effect("ChestUnlock", sparkle, 0.6f);
    w.effect("SuddenReward", sparkle, 0.7f);
    // A coin's clink as the multiplier's arrow passes into another zone: two bright bell partials, over quickly.
    Buffer clink = silence(0.3f);
    mix(clink, bell(midiToHz(100), 0.28f), 0, 0.7f);
    // Seven semitones above the first bell and 25 ms later, at half its gain.
    mix(clink, bell(midiToHz(107), 0.2f), 0.025f, 0.35f);
    w.effect("Clink", clink, 0.45f, 0.6f);

    // Background loops, one per kind the music follows (file names as the audio manager asks for them).
    w.music("fun", loop(104, 8, {{60, 64, 67}, {67, 71, 74}, {69, 72, 76}, {65, 69, 72}}, 1, 1));
    // Arguments are tempo, bars, chords, brightness and seed. Eight bars over four chords play the
    // progression twice, and the tempo sets the length: 30 s at 64 bpm, 15 s at 128.
    w.music("nature", loop(76, 8, {{62, 66, 69}, {67, 71, 74}, {64, 67, 71}, {69, 73, 76}}, 0.5f, 2));
    w.music("sneaky", loop(92, 8, {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}}, 0.7f, 3));
    w.music("curious", loop(88, 8, {{62, 65, 69}, {60, 64, 67}, {58, 62, 65}, {57, 61, 64}}, 0.8f, 4));
    w.music("advertising", loop(116, 8, {{65, 69, 72}, {67, 71, 74}, {64, 67, 71}, {69, 72, 76}}, 1, 5));
    w.music("rain", loop(64, 8, {{57, 60, 64}, {55, 59, 62}, {53, 57, 60}, {52, 55, 59}}, 0.3f, 6));
    w.music("story", loop(72, 8, {{60, 64, 67}, {57, 60, 64}, {65, 69, 72}, {67, 71, 74}}, 0.5f, 7));
    w.music("fight", loop(128, 8, {{57, 60, 64}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, 1, 8));
    w.music("magic_fight", loop(124, 8, {{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {61, 64, 68}}, 1, 9));

    // Checked last, so one failed Ogg does not keep the others from being written. The count also
    // includes failed ones, so it is printed only when ok held throughout.
    if (!w.ok) return 1;
    std::printf("sounds: wrote %d files under %s\n", w.written, argv[1]);
    return 0;
}
