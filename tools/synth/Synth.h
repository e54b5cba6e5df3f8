#pragma once
// A small synthesizer for the game's sound effects and music. A sound is described in JSON:
// instruments (mixes of oscillators with an envelope, optional noise, pitch sweep, vibrato,
// tremolo, one filter and an echo) and tracks of notes on a tempo grid. Rendering is
// deterministic: the same description gives the same samples on every run (noise comes from
// a seeded generator of its own).
//
// Description, format version 1:
//   { "version": 1, "name": "MENU_BUTTON_OK", "output": "SE/MENU_BUTTON_OK",
//     "tempo": 120,               beats per minute; note times and lengths are in beats
//     "loop": false,              music: true, then "bars" (and "beatsPerBar", default 4) give
//     "bars": 8,                  the loop length exactly; what rings past the end is mixed
//                                 into the beginning, so the last sample runs into the first
//     "peak": -3,                 the loudest sample, in dB below full scale
//     "rms": -17,                 optional loudness (RMS, dB below full scale); "peak" is then a
//                                 ceiling it never goes past
//     "quality": 0.4,             Ogg Vorbis quality (-0.1 .. 1)
//     "seed": 1,
//     "instruments": { "lead": {
//         "osc": [ {"wave": "square", "gain": 0.6, "duty": 0.25, "semitones": 0, "cents": 0},
//                  {"wave": "sine", "gain": 0.3, "semitones": 12, "fmRatio": 2, "fmIndex": 1.5, "fmDecay": 0.3} ],
//         "noise": 0,             white noise level
//         "env": {"a": 0.005, "d": 0.2, "s": 0.6, "r": 0.15},      seconds, sustain level 0..1
//         "pitch": {"from": 12, "time": 0.05, "curve": "exp"},     semitones at the note's start
//         "vibrato": {"rate": 5, "depth": 0.2, "delay": 0.15},      depth in semitones
//         "tremolo": {"rate": 6, "depth": 0.3},
//         "filter": {"type": "lowpass", "cutoff": 2500, "q": 0.8, "env": 3000, "envTime": 0.2,
//                    "sweepTo": 800},
//         "gain": 0.8, "pan": 0,  pan -1 (left) .. 1 (right)
//         "echo": {"time": 0.375, "feedback": 0.35, "mix": 0.3} } },
//     "patterns": { "A": "C4 E4 G4 - | C5+E5 . x:0.5 C4~G4" },
//     "tracks": [
//       {"instrument": "lead", "step": 0.5, "sequence": ["A", "A"], "repeat": 1, "start": 0,
//        "transpose": 0, "velocity": 1, "gate": 0.9, "swing": 0},
//       {"instrument": "lead", "pattern": "C5 . E5 ."},
//       {"instrument": "lead", "notes": [ {"at": 0, "note": "C5", "len": 0.25, "vel": 1, "to": "G5"} ]} ] }
//
// Pattern tokens, one per step: a note ("C4", "F#3", "Bb5"), a chord ("C4+E4+G4"), "x" (the
// instrument's "note", default C4, for drums), "." a rest, "-" holds the previous note one
// more step; ":0.6" after a token sets its velocity, "~G4" after a note glides to G4 over the
// note. "|" is ignored (bar lines for the reader).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hamroll::synth {

constexpr int kSampleRate = 44100;
constexpr int kFormatVersion = 1;

enum class Wave { Sine, Triangle, Saw, Square, Noise };

struct Oscillator {
    Wave wave = Wave::Sine;
    double gain = 1;
    double semitones = 0;
    double cents = 0;
    double duty = 0.5;      // square
    double fmRatio = 0;     // sine: a modulator at this multiple of the pitch (0: none)
    double fmIndex = 0;
    double fmDecay = 0;     // seconds for the index to fall to a quarter (0: steady)
};

struct Envelope {
    double a = 0.005, d = 0.1, s = 0.8, r = 0.1;
};

struct Filter {
    enum class Type { None, LowPass, HighPass, BandPass };
    Type type = Type::None;
    double cutoff = 20000;
    double q = 0.707;
    double env = 0;       // Hz added at the note's start, dying away over envTime
    double envTime = 0.1;
    double sweepTo = 0;   // Hz the cutoff moves to (evenly in pitch) while the note is held; 0: none
};

struct Instrument {
    std::string name;
    std::vector<Oscillator> osc;
    double noise = 0;
    Envelope env;
    double pitchFrom = 0, pitchTime = 0;
    bool pitchLinear = false;
    double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    Filter filter;
    double gain = 1;
    double pan = 0;
    double echoTime = 0, echoFeedback = 0, echoMix = 0;
    double note = 60;  // MIDI note of "x"
};

struct NoteEvent {
    double start = 0;      // beats
    double length = 0.5;   // beats the note is held
    double note = 60;      // MIDI note number
    double glideTo = -1;   // MIDI note reached at the note's end; -1: no glide
    double velocity = 1;
};

struct Track {
    int instrument = 0;
    double gain = 1;
    double pan = 0;
    std::vector<NoteEvent> notes;
};

struct Song {
    std::string name;
    std::string output;    // path below the output folder, without extension
    double tempo = 120;
    int beatsPerBar = 4;
    int bars = 0;
    bool loop = false;
    double peakDb = -3;
    double rmsDb = 0;      // loudness target in dB below full scale; 0: none (peak only)
    double quality = 0.4;
    uint32_t seed = 1;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;

    // Frames of one pass of a loop (0 for a one-shot).
    int64_t LoopFrames() const;
};

struct Rendered {
    std::vector<int16_t> samples;  // interleaved stereo
    int64_t frames = 0;
    double peak = 0;               // before quantising, 0..1
};

// Parses a note name ("C4" = 60, "A4" = 69, "F#3", "Bb5"); nullopt when it is not one.
std::optional<double> ParseNote(const std::string& name);

// On failure returns nullopt and sets *error to "<where>: <place>: <problem>".
std::optional<Song> ParseSong(const std::string& text, const std::string& where, std::string* error);

Rendered Render(const Song& song);

}  // namespace hamroll::synth
