/*
 * Turns a JSON song text into 16-bit stereo samples in two stages. Parsing checks every value it
 * reads and builds instruments before tracks, since a track stores its instrument as an index; a
 * bad value is thrown with its place in the document and becomes the caller's error text.
 * Rendering adds each note into a buffer for its track, applies that track's echo, sums the
 * tracks, then wraps or trims the end and sets the level. It divides by times, tempo and filter
 * settings without checking them again, so it depends on the limits set in parsing. Noise is
 * seeded from the song alone, which keeps renders repeatable.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include <nlohmann/json.hpp>

namespace hamroll::synth {
namespace {

using Json = nlohmann::ordered_json;
constexpr double kTwoPi = 2 * std::numbers::pi;

// ---- parsing ----

struct ParseError {
    // The place is a slash-separated path into the document, such as /tracks/0/gain; ParseSong
    // joins both texts into its error message.
    std::string place, problem;
};

// Only an absent member takes the fallback. One that is present but null or of another type is an
// error, so a mistyped value is not silently replaced.
double Number(const Json& object, const char* name, double fallback, const std::string& place) {
    if (!object.contains(name)) return fallback;
    const Json& v = object[name];
    if (!v.is_number() || !std::isfinite(v.get<double>())) throw ParseError{place + "/" + name, "must be a number"};
    return v.get<double>();
}

// Both limits are inclusive, and the fallback is checked like a given value, so a default outside
// its own limits would reject every document that leaves the member out.
double Range(const Json& object, const char* name, double fallback, double lo, double hi, const std::string& place) {
    const double v = Number(object, name, fallback, place);
    if (v < lo || v > hi) {
        std::ostringstream msg;
        msg << "must be between " << lo << " and " << hi;
        throw ParseError{place + "/" + name, msg.str()};
    }
    return v;
}

std::string Text(const Json& object, const char* name, const std::string& fallback, const std::string& place) {
    if (!object.contains(name)) return fallback;
    if (!object[name].is_string()) throw ParseError{place + "/" + name, "must be a text"};
    return object[name].get<std::string>();
}

// The result points into the caller's document and is valid only as long as that document lives
// unchanged; null means the member is absent, which callers treat as a feature left off.
const Json* Object(const Json& object, const char* name, const std::string& place) {
    if (!object.contains(name)) return nullptr;
    if (!object[name].is_object()) throw ParseError{place + "/" + name, "must be an object"};
    return &object[name];
}

Wave ParseWave(const std::string& name, const std::string& place) {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "square") return Wave::Square;
    if (name == "noise") return Wave::Noise;
    throw ParseError{place, "unknown wave \"" + name + "\" (sine, triangle, saw, square, noise)"};
}

// Members left out keep either the defaults of Instrument or the fallbacks given here. The
// fallbacks for pitch, vibrato, tremolo, filter and echo apply only once their object is present,
// so an empty "vibrato" object already turns on a 5 Hz vibrato 0.2 semitones deep.
Instrument ParseInstrument(const std::string& name, const Json& in, const std::string& place) {
    if (!in.is_object()) throw ParseError{place, "must be an object"};
    Instrument inst;
    inst.name = name;
    if (in.contains("osc")) {
        if (!in["osc"].is_array()) throw ParseError{place + "/osc", "must be a list"};
        for (size_t i = 0; i < in["osc"].size(); ++i) {
            const Json& o = in["osc"][i];
            const std::string p = place + "/osc/" + std::to_string(i);
            if (!o.is_object()) throw ParseError{p, "must be an object"};
            Oscillator osc;
            osc.wave = ParseWave(Text(o, "wave", "sine", p), p + "/wave");
            // Not limited in range: a negative gain turns the wave upside down, which matters when
            // oscillators are summed.
            osc.gain = Number(o, "gain", 1, p);
            osc.semitones = Range(o, "semitones", 0, -48, 48, p);
            osc.cents = Range(o, "cents", 0, -100, 100, p);
            osc.duty = Range(o, "duty", 0.5, 0.05, 0.95, p);
            osc.fmRatio = Range(o, "fmRatio", 0, 0, 16, p);
            osc.fmIndex = Range(o, "fmIndex", 0, 0, 20, p);
            osc.fmDecay = Range(o, "fmDecay", 0, 0, 10, p);
            inst.osc.push_back(osc);
        }
    }
    inst.noise = Range(in, "noise", 0, 0, 4, place);
    if (inst.osc.empty() && inst.noise == 0) throw ParseError{place, "makes no sound (no \"osc\" and no \"noise\")"};
    if (const Json* e = Object(in, "env", place)) {
        const std::string p = place + "/env";
        inst.env.a = Range(*e, "a", inst.env.a, 0, 10, p);
        inst.env.d = Range(*e, "d", inst.env.d, 0, 20, p);
        inst.env.s = Range(*e, "s", inst.env.s, 0, 1, p);
        inst.env.r = Range(*e, "r", inst.env.r, 0, 20, p);
    }
    if (const Json* e = Object(in, "pitch", place)) {
        const std::string p = place + "/pitch";
        inst.pitchFrom = Range(*e, "from", 0, -96, 96, p);
        // The lower limit stays above zero because RenderNote divides by this time; the filter's
        // envTime has one for the same reason.
        inst.pitchTime = Range(*e, "time", 0.05, 0.0001, 20, p);
        const std::string curve = Text(*e, "curve", "exp", p);
        if (curve != "exp" && curve != "linear") throw ParseError{p + "/curve", "must be \"exp\" or \"linear\""};
        inst.pitchLinear = curve == "linear";
    }
    if (const Json* e = Object(in, "vibrato", place)) {
        const std::string p = place + "/vibrato";
        inst.vibratoRate = Range(*e, "rate", 5, 0, 40, p);
        inst.vibratoDepth = Range(*e, "depth", 0.2, 0, 12, p);
        inst.vibratoDelay = Range(*e, "delay", 0, 0, 10, p);
    }
    if (const Json* e = Object(in, "tremolo", place)) {
        const std::string p = place + "/tremolo";
        inst.tremoloRate = Range(*e, "rate", 6, 0, 40, p);
        inst.tremoloDepth = Range(*e, "depth", 0.3, 0, 1, p);
    }
    if (const Json* e = Object(in, "filter", place)) {
        const std::string p = place + "/filter";
        const std::string type = Text(*e, "type", "lowpass", p);
        if (type == "lowpass") inst.filter.type = Filter::Type::LowPass;
        else if (type == "highpass") inst.filter.type = Filter::Type::HighPass;
        else if (type == "bandpass") inst.filter.type = Filter::Type::BandPass;
        else throw ParseError{p + "/type", "must be \"lowpass\", \"highpass\" or \"bandpass\""};
        inst.filter.cutoff = Range(*e, "cutoff", 2000, 20, 20000, p);
        inst.filter.q = Range(*e, "q", 0.707, 0.1, 30, p);
        inst.filter.env = Range(*e, "env", 0, -20000, 20000, p);
        inst.filter.envTime = Range(*e, "envTime", 0.1, 0.001, 20, p);
        // The range starts at 0 so that a sweep can be left off: RenderNote sweeps only for
        // targets of 20 Hz or more.
        inst.filter.sweepTo = Range(*e, "sweepTo", 0, 0, 20000, p);
    }
    inst.gain = Range(in, "gain", 1, 0, 8, place);
    inst.pan = Range(in, "pan", 0, -1, 1, place);
    if (const Json* e = Object(in, "echo", place)) {
        const std::string p = place + "/echo";
        inst.echoTime = Range(*e, "time", 0.25, 0.01, 4, p);
        inst.echoFeedback = Range(*e, "feedback", 0.3, 0, 0.9, p);
        inst.echoMix = Range(*e, "mix", 0.3, 0, 1, p);
    }
    // This is the pitch that "x" stands for in patterns and note lists, useful for drums that have
    // no written pitch.
    if (in.contains("note")) {
        const std::string n = Text(in, "note", "C4", place);
        auto midi = ParseNote(n);
        if (!midi) throw ParseError{place + "/note", "is not a note name: \"" + n + "\""};
        inst.note = *midi;
    }
    return inst;
}

// One pattern token → the notes it starts (empty for a rest), or a hold.
struct Token {
    bool hold = false;
    std::vector<NoteEvent> notes;
};

// Reads one step of a pattern. "C4+E4:0.5" at track velocity 0.8 gives two notes of velocity 0.4,
// as the part after the colon scales the whole chord; "C4~G4" gives one note gliding from C4 to
// G4, and each chord member may have its own glide. A hold and a rest both return no notes, so the
// caller must look at the hold flag first.
Token ParseToken(const std::string& token, const Instrument& inst, double velocity, double transpose,
                 const std::string& place) {
    Token out;
    if (token == "-") {
        out.hold = true;
        return out;
    }
    if (token == ".") return out;
    std::string body = token;
    double vel = velocity;
    if (auto colon = body.find(':'); colon != std::string::npos) {
        try {
            size_t used = 0;
            vel = velocity * std::stod(body.substr(colon + 1), &used);
            // stod stops at the first character it cannot use, so "0.5q" would pass as 0.5 without
            // this length check. The exception thrown here lands in the handler just below and
            // gives the same message as an unreadable number.
            if (used != body.size() - colon - 1 || vel < 0) throw std::invalid_argument("velocity");
        } catch (const std::exception&) {
            throw ParseError{place, "bad velocity in \"" + token + "\""};
        }
        body = body.substr(0, colon);
    }
    std::stringstream chord(body);
    std::string part;
    while (std::getline(chord, part, '+')) {
        NoteEvent e;
        e.velocity = vel;
        std::string target;
        if (auto tilde = part.find('~'); tilde != std::string::npos) {
            target = part.substr(tilde + 1);
            part = part.substr(0, tilde);
        }
        if (part == "x") e.note = inst.note;
        else if (auto midi = ParseNote(part)) e.note = *midi;
        else throw ParseError{place, "\"" + token + "\" is not a note, chord, \"x\", \".\" or \"-\""};
        if (!target.empty()) {
            auto to = ParseNote(target);
            if (!to) throw ParseError{place, "bad glide target in \"" + token + "\""};
            // The target is transposed along with the note, which keeps the interval of the glide
            // unchanged.
            e.glideTo = *to + transpose;
        }
        e.note += transpose;
        out.notes.push_back(e);
    }
    // Reached when nothing stands before the colon, as in ":0.5", since splitting an empty text
    // yields no parts.
    if (out.notes.empty()) throw ParseError{place, "empty token"};
    return out;
}

// Lays a pattern text out from `start` beats; returns the beat after its last step.
double LayPattern(const std::string& text, double start, double step, double swing,
                  const Instrument& inst, double velocity, double transpose, const std::string& place,
                  std::vector<NoteEvent>& out) {
    std::stringstream in(text);
    std::string token;
    double beat = start;
    int index = 0;
    // Holds indices rather than pointers, because adding notes to the list may move its storage.
    std::vector<size_t> open;  // notes the previous step started (a hold extends them)
    while (in >> token) {
        // Bar lines are for the reader only: they take no time and do not count as steps for swing
        // or for token numbers in errors.
        if (token == "|") continue;
        // Swing delays every second step without moving the grid: with step 0.5 and swing 0.5, the
        // step at beat 0.5 sounds at 0.75 and the next still at 1.0. The count starts afresh with
        // each pattern, so a pattern with an odd number of steps does not turn the swing around
        // for the next one.
        const double at = beat + ((index % 2 == 1) ? swing * step : 0.0);
        Token t = ParseToken(token, inst, velocity, transpose, place + " token " + std::to_string(index + 1));
        if (t.hold) {
            if (open.empty()) throw ParseError{place, "\"-\" at token " + std::to_string(index + 1) + " holds nothing"};
            // Each hold adds a whole step to every note of the last chord and leaves the list
            // open, so "C4 - -" at step 0.5 lasts 1.5 beats before the gate is applied.
            for (size_t i : open) out[i].length += step;
        } else {
            // A rest also empties this list, so a hold straight after a rest is an error instead
            // of lengthening an older note.
            open.clear();
            for (NoteEvent& e : t.notes) {
                e.start = at;
                e.length = step;
                open.push_back(out.size());
                out.push_back(e);
            }
        }
        beat += step;
        ++index;
    }
    return beat;
}

// Collects a track's notes from three sources: its own pattern, the named patterns of its
// sequence, and single timed notes. The first two are laid end to end and repeated as one unit;
// the timed notes are placed once, counted from the track's start and not from the end of the
// patterns.
Track ParseTrack(const Json& in, const Json& patterns, const std::map<std::string, int>& instruments,
                 const std::vector<Instrument>& list, const std::string& place) {
    if (!in.is_object()) throw ParseError{place, "must be an object"};
    const std::string name = Text(in, "instrument", "", place);
    auto it = instruments.find(name);
    if (it == instruments.end()) throw ParseError{place + "/instrument", "unknown instrument \"" + name + "\""};
    Track track;
    track.instrument = it->second;
    const Instrument& inst = list[static_cast<size_t>(it->second)];
    track.gain = Range(in, "gain", 1, 0, 8, place);
    track.pan = Range(in, "pan", 0, -1, 1, place);
    const double step = Range(in, "step", 0.5, 1.0 / 64, 64, place);
    const double gate = Range(in, "gate", 0.9, 0.05, 1, place);
    const double swing = Range(in, "swing", 0, 0, 0.5, place);
    const double velocity = Range(in, "velocity", 1, 0, 4, place);
    const double transpose = Range(in, "transpose", 0, -48, 48, place);
    const double start = Range(in, "start", 0, 0, 100000, place);
    // The cast drops any fraction, so 2.7 plays twice.
    const int repeat = static_cast<int>(Range(in, "repeat", 1, 1, 1000, place));

    std::vector<std::string> texts;
    if (in.contains("pattern")) texts.push_back(Text(in, "pattern", "", place));
    if (in.contains("sequence")) {
        if (!in["sequence"].is_array()) throw ParseError{place + "/sequence", "must be a list of pattern names"};
        for (size_t i = 0; i < in["sequence"].size(); ++i) {
            const Json& n = in["sequence"][i];
            const std::string p = place + "/sequence/" + std::to_string(i);
            if (!n.is_string()) throw ParseError{p, "must be a pattern name"};
            if (!patterns.contains(n.get<std::string>()) || !patterns[n.get<std::string>()].is_string())
                throw ParseError{p, "unknown pattern \"" + n.get<std::string>() + "\""};
            texts.push_back(patterns[n.get<std::string>()].get<std::string>());
        }
    }
    double beat = start;
    // The returned beat carries over from text to text: two patterns of 8 steps at 0.5 start at
    // beats 0 and 4, and the second repeat begins at 8. A hold cannot reach back into the previous
    // pattern, as each call starts with no open notes.
    for (int r = 0; r < repeat; ++r)
        for (const std::string& text : texts)
            beat = LayPattern(text, beat, step, swing, inst, velocity, transpose, place, track.notes);

    if (in.contains("notes")) {
        if (!in["notes"].is_array()) throw ParseError{place + "/notes", "must be a list"};
        for (size_t i = 0; i < in["notes"].size(); ++i) {
            const Json& n = in["notes"][i];
            const std::string p = place + "/notes/" + std::to_string(i);
            if (!n.is_object()) throw ParseError{p, "must be an object"};
            NoteEvent e;
            e.start = start + Range(n, "at", 0, 0, 100000, p);
            e.length = Range(n, "len", 0.5, 0.0001, 100000, p);
            e.velocity = velocity * Range(n, "vel", 1, 0, 4, p);
            const std::string note = Text(n, "note", "x", p);
            if (note == "x") e.note = inst.note;
            else if (auto midi = ParseNote(note)) e.note = *midi;
            else throw ParseError{p + "/note", "is not a note name: \"" + note + "\""};
            // Applied to "x" as well, so transposing a track also shifts an instrument's own
            // pitch.
            e.note += transpose;
            if (n.contains("to")) {
                auto to = ParseNote(Text(n, "to", "", p));
                if (!to) throw ParseError{p + "/to", "is not a note name"};
                e.glideTo = *to + transpose;
            }
            track.notes.push_back(e);
        }
    }
    // Notes hold for `gate` of their length; the release follows.
    for (NoteEvent& e : track.notes) e.length *= gate;
    // Checked after all sources are read, so a track made only of rests is refused too.
    if (track.notes.empty()) throw ParseError{place, "has no notes (\"pattern\", \"sequence\" or \"notes\")"};
    return track;
}

// Builds the whole song or throws; no partly filled song gets out. Tracks come last because they
// look up instruments and patterns by name and copy what they need.
Song ParseDocument(const Json& doc) {
    if (!doc.is_object()) throw ParseError{"", "must be an object"};
    if (!doc.contains("version") || !doc["version"].is_number_integer())
        throw ParseError{"/version", "is missing or not a whole number"};
    if (doc["version"].get<int>() > kFormatVersion)
        throw ParseError{"/version", "is newer than " + std::to_string(kFormatVersion)};
    Song song;
    song.name = Text(doc, "name", "", "");
    song.output = Text(doc, "output", song.name, "");
    song.tempo = Range(doc, "tempo", 120, 20, 400, "");
    song.beatsPerBar = static_cast<int>(Range(doc, "beatsPerBar", 4, 1, 16, ""));
    // A value that is not a boolean makes the JSON library throw its own type error, which
    // ParseSong reports without a place.
    song.loop = doc.value("loop", false);
    song.bars = static_cast<int>(Range(doc, "bars", 0, 0, 256, ""));
    if (song.loop && song.bars < 1) throw ParseError{"/bars", "a loop needs a whole number of bars (1 or more)"};
    song.peakDb = Range(doc, "peak", -3, -40, 0, "");
    song.rmsDb = Range(doc, "rms", 0, -60, 0, "");
    song.quality = Range(doc, "quality", 0.4, -0.1, 1, "");
    song.seed = static_cast<uint32_t>(Range(doc, "seed", 1, 0, 4294967295.0, ""));

    const Json* instruments = Object(doc, "instruments", "");
    if (!instruments || instruments->empty()) throw ParseError{"/instruments", "is missing"};
    std::map<std::string, int> byName;
    for (const auto& [name, value] : instruments->items()) {
        // The index is taken before the instrument is added, so it equals the position the
        // instrument is about to get.
        byName[name] = static_cast<int>(song.instruments.size());
        song.instruments.push_back(ParseInstrument(name, value, "/instruments/" + name));
    }
    const Json empty = Json::object();
    const Json* patterns = Object(doc, "patterns", "");
    if (!doc.contains("tracks") || !doc["tracks"].is_array() || doc["tracks"].empty())
        throw ParseError{"/tracks", "must be a list of tracks"};
    // Four bars of four beats give 16. A note exactly on beat 16 is refused as well, because that
    // moment is already beat 0 of the next pass; the small margin catches starts that rounding
    // left just below it.
    const double loopBeats = static_cast<double>(song.bars) * song.beatsPerBar;
    for (size_t i = 0; i < doc["tracks"].size(); ++i) {
        const std::string place = "/tracks/" + std::to_string(i);
        song.tracks.push_back(ParseTrack(doc["tracks"][i], patterns ? *patterns : empty, byName, song.instruments, place));
        // A note past the end of a loop would sound at a wrong place of the next pass.
        if (song.loop)
            for (const NoteEvent& e : song.tracks.back().notes)
                if (e.start > loopBeats - 1e-6) {
                    std::ostringstream msg;
                    msg << "a note starts at beat " << e.start << ", past the loop's end (beat " << loopBeats << ")";
                    throw ParseError{place, msg.str()};
                }
    }
    return song;
}

// ---- rendering ----

// Deterministic white noise, one generator per note.
class Noise {
public:
    // A zero state would stay zero through every shift and xor and give a constant instead of
    // noise, so seed 0 is replaced.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Scales the 32-bit state to between -1 and 1; a state of 2147483648 gives exactly 0.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Smooths the jump where a wave's phase wraps, to reduce aliasing. Here t is the phase from 0 to 1
// and dt its advance per sample; only the samples within one advance of the wrap are changed. The
// correction climbs from 0 to 1 just before the wrap and from -1 back to 0 after it, so a saw
// falling from 1 to -1 meets at 0 from both sides.
double PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A second-order filter that keeps its last two inputs and outputs. Set must run before the first
// Run, or the default coefficients pass the signal through unchanged.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Changes the coefficients but keeps the history, so the cutoff can move during a note without
    // restarting the filter.
    void Set(Filter::Type type, double cutoff, double q) {
        // Callers may pass a cutoff that modulation has pushed below zero or very high; the upper
        // bound stays under half the sample rate, where the formulas stop working.
        cutoff = std::clamp(cutoff, 20.0, kSampleRate * 0.45);
        const double w0 = kTwoPi * cutoff / kSampleRate;
        const double c = std::cos(w0), alpha = std::sin(w0) / (2 * q);
        const double a0 = 1 + alpha;
        switch (type) {
            case Filter::Type::LowPass: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
            case Filter::Type::HighPass: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
            case Filter::Type::BandPass: b0 = alpha; b1 = 0; b2 = -alpha; break;
            case Filter::Type::None: b0 = a0; b1 = 0; b2 = 0; break;
        }
        b0 /= a0; b1 /= a0; b2 /= a0;
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
        if (type == Filter::Type::None) a1 = a2 = 0;
    }
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values must be overwritten first, otherwise both history slots would end up
        // holding the newest sample.
        x2 = x1; x1 = x; y2 = y1; y1 = y;
        return y;
    }
};

// Takes fractional MIDI numbers, so glides and vibrato work in semitones: 69 gives 440 Hz, 81
// gives 880 Hz and 69.5 lies between A and A sharp.
double Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Envelope level `t` seconds into a note held for `gate` seconds.
double EnvelopeAt(const Envelope& env, double t, double gate) {
    // A straight rise during the attack, then an exponential approach to the sustain level. After
    // the decay time about 2% of the distance is left (e to the power -4), so the decay time is
    // not a hard end.
    auto held = [&](double u) {
        if (u < env.a) return env.a > 0 ? u / env.a : 1.0;
        const double since = u - env.a;
        if (env.d <= 0) return env.s;
        return env.s + (1 - env.s) * std::exp(-4.0 * since / env.d);
    };
    if (t < gate) return held(t);
    // The release falls from the level reached when the gate closed, not from the sustain level.
    // With an attack of 0.1 s and a gate of 0.05 s it starts at 0.5, so a short note does not
    // jump.
    const double level = held(gate);
    if (env.r <= 0) return 0;
    const double x = (t - gate) / env.r;
    if (x >= 1) return 0;
    // Exponential fall shaped to end exactly at zero, so no note ends on a step.
    return level * std::exp(-4.0 * x) * (1 - x);
}

struct Buffer {
    std::vector<double> left, right;
    // Only ever lengthens, filling with silence, and keeps both sides equally long; other code
    // relies on this when it uses the left size for both.
    void Grow(size_t frames) {
        if (left.size() < frames) {
            left.resize(frames, 0.0);
            right.resize(frames, 0.0);
        }
    }
};

// Adds one note to the track's buffer, sample by sample: pitch first, then the oscillators and
// noise, the filter, and last the envelope and tremolo. Phases, noise and filter history are
// local, so overlapping notes do not disturb each other.
void RenderNote(const Instrument& inst, const NoteEvent& e, double secondsPerBeat, double trackPan, double trackGain,
                uint32_t seed, Buffer& out) {
    const int64_t start = std::llround(e.start * secondsPerBeat * kSampleRate);
    const double gate = std::max(0.0, e.length * secondsPerBeat);
    const double total = gate + inst.env.r;
    // The note sounds for its gate plus the release; at least one frame is kept so that extremely
    // short notes remain valid.
    const int64_t frames = std::max<int64_t>(1, std::llround(total * kSampleRate));
    out.Grow(static_cast<size_t>(start + frames + 1));

    const double pan = std::clamp(inst.pan + trackPan, -1.0, 1.0);
    const double angle = (pan + 1) * std::numbers::pi / 4;
    // Equal-power panning scaled so that the centre leaves both sides at gain 1. Hard left gives
    // 1.414 on the left and 0 on the right, so total power is the same at each position.
    const double gainL = std::cos(angle) * std::numbers::sqrt2, gainR = std::sin(angle) * std::numbers::sqrt2;
    const double amp = e.velocity * inst.gain * trackGain;

    std::vector<double> phase(inst.osc.size(), 0.0), modPhase(inst.osc.size(), 0.0);
    Noise noise(seed);
    Biquad filter;
    const bool filtered = inst.filter.type != Filter::Type::None;
    for (int64_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double semis = e.note;
        // The pitch starts this many semitones away and returns to the note. The linear curve
        // arrives exactly at pitchTime, while the exponential one still has about 2% of the offset
        // left then.
        if (inst.pitchFrom != 0) {
            semis += inst.pitchLinear ? inst.pitchFrom * std::max(0.0, 1 - t / inst.pitchTime)
                                      : inst.pitchFrom * std::exp(-4.0 * t / inst.pitchTime);
        }
        // A negative target means no glide. From 60 to 67 the pitch passes 63.5 halfway through
        // the gate and stays at 67 during the release.
        if (e.glideTo >= 0 && gate > 0) semis += (e.glideTo - e.note) * std::min(1.0, t / gate);
        if (inst.vibratoDepth > 0 && t > inst.vibratoDelay) {
            // The depth grows over the first 0.1 s and the sine starts from zero at the end of the
            // delay, so the pitch does not jump when vibrato sets in.
            const double fadeIn = std::min(1.0, (t - inst.vibratoDelay) / 0.1);
            semis += inst.vibratoDepth * fadeIn * std::sin(kTwoPi * inst.vibratoRate * (t - inst.vibratoDelay));
        }
        const double base = Frequency(semis);
        double s = 0;
        for (size_t k = 0; k < inst.osc.size(); ++k) {
            const Oscillator& o = inst.osc[k];
            const double f = base * std::pow(2.0, (o.semitones + o.cents / 100.0) / 12.0);
            // At most half a cycle per sample, which keeps the two smoothing zones in PolyBlep
            // from overlapping at very high pitches.
            const double dt = std::min(0.5, f / kSampleRate);
            double& p = phase[k];
            double v = 0;
            switch (o.wave) {
                case Wave::Sine: {
                    double mod = 0;
                    if (o.fmRatio > 0 && o.fmIndex > 0) {
                        // The factor leaves a quarter of the modulation after fmDecay seconds: an
                        // index of 4 has fallen to about 1 by then.
                        const double index = o.fmDecay > 0 ? o.fmIndex * std::exp(-1.386 * t / o.fmDecay) : o.fmIndex;
                        mod = index * std::sin(kTwoPi * modPhase[k]);
                        modPhase[k] += f * o.fmRatio / kSampleRate;
                        modPhase[k] -= std::floor(modPhase[k]);
                    }
                    v = std::sin(kTwoPi * p + mod);
                    break;
                }
                case Wave::Triangle: v = 1 - 4 * std::abs(p - 0.5); break;
                case Wave::Saw: v = 2 * p - 1 - PolyBlep(p, dt); break;
                case Wave::Square: {
                    v = p < o.duty ? 1.0 : -1.0;
                    v += PolyBlep(p, dt);
                    // The falling edge lies at the duty point, so q is the phase counted from
                    // there: with duty 0.25 and p 0.3 it is 0.05. This lets the same wrap
                    // correction serve the second edge.
                    double q = p + 1 - o.duty;
                    q -= std::floor(q);
                    v -= PolyBlep(q, dt);
                    // A pulse with duty 0.25 averages -0.5; removing that moves its levels from 1
                    // and -1 to 1.5 and -0.5.
                    v -= 2 * o.duty - 1;  // no offset for narrow pulses
                    break;
                }
                case Wave::Noise: v = noise.Next(); break;
            }
            s += o.gain * v;
            p += dt;
            // Keeps the phase between 0 and 1, which the wave formulas and PolyBlep require.
            p -= std::floor(p);
        }
        if (inst.noise > 0) s += inst.noise * noise.Next();
        if (filtered) {
            // Recomputing the coefficients costs far more than running the filter, so it is done
            // every 16 frames; frame 0 is included, so they are set before the first sample.
            if (i % 16 == 0) {
                double cutoff = inst.filter.cutoff;
                // The sweep moves by equal ratios: from 2000 to 500 Hz it passes 1000 Hz halfway
                // through the gate, then stays at the target.
                if (inst.filter.sweepTo >= 20 && gate > 0)
                    cutoff *= std::pow(inst.filter.sweepTo / inst.filter.cutoff, std::min(1.0, t / gate));
                // Added in Hz on top of the sweep and fading away; a negative amount opens the
                // filter from below instead.
                cutoff += inst.filter.env * std::exp(-4.0 * t / inst.filter.envTime);
                filter.Set(inst.filter.type, cutoff, inst.filter.q);
            }
            s = filter.Run(s);
        }
        double level = EnvelopeAt(inst.env, t, gate) * amp;
        // The factor starts at 1 and swings down to 1 minus the depth, so tremolo only makes a
        // note quieter: depth 0.3 moves between 1 and 0.7.
        if (inst.tremoloDepth > 0) level *= 1 - inst.tremoloDepth * 0.5 * (1 - std::cos(kTwoPi * inst.tremoloRate * t));
        const size_t at = static_cast<size_t>(start + i);
        out.left[at] += s * level * gainL;
        out.right[at] += s * level * gainR;
    }
}

// A feedback echo over a whole track: each repeat `time` later and `feedback` quieter, the
// right side a little later than the left for width.
void ApplyEcho(const Instrument& inst, Buffer& track) {
    if (inst.echoMix <= 0 || inst.echoFeedback < 0) return;
    const int64_t delayL = std::llround(inst.echoTime * kSampleRate);
    const int64_t delayR = std::llround(inst.echoTime * 1.08 * kSampleRate);
    const double fb = inst.echoFeedback;
    // Counts the repeats until one falls below 0.002 of the first, to size the tail. Feedback 0.3
    // gives 6; feedback 0.9 would need 59 and is held at 40.
    const int repeats = fb > 0 ? std::clamp(static_cast<int>(std::ceil(std::log(0.002) / std::log(fb))), 1, 40) : 1;
    const size_t dry = track.left.size();
    // Sized by the right delay, the longer of the two, with one extra for the first repeat.
    track.Grow(dry + static_cast<size_t>(delayR * (repeats + 1)));
    // The echo is gathered apart from the dry sound and mixed in afterwards. Adding it in place
    // would feed already mixed echoes back into the delay and make the decay depend on the mix
    // level.
    std::vector<double> wetL(track.left.size(), 0.0), wetR(track.left.size(), 0.0);
    for (size_t i = 0; i < track.left.size(); ++i) {
        if (static_cast<int64_t>(i) >= delayL) {
            const size_t j = i - static_cast<size_t>(delayL);
            wetL[i] = track.left[j] + fb * wetL[j];
        }
        if (static_cast<int64_t>(i) >= delayR) {
            const size_t j = i - static_cast<size_t>(delayR);
            wetR[i] = track.right[j] + fb * wetR[j];
        }
    }
    for (size_t i = 0; i < track.left.size(); ++i) {
        track.left[i] += inst.echoMix * wetL[i];
        track.right[i] += inst.echoMix * wetR[i];
    }
}

}  // namespace

int64_t Song::LoopFrames() const {
    if (!loop) return 0;
    return std::llround(bars * beatsPerBar * 60.0 / tempo * kSampleRate);
}

// Reads a capital letter, an optional # or b, and an octave from -1 to 9. C4 is 60 and A4 is (4 +
// 1) * 12 + 9 = 69. Accidentals may cross the octave line: Cb4 is 59, the same as B3.
std::optional<double> ParseNote(const std::string& name) {
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semis = kSteps[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') { ++semis; ++i; }
    else if (name[i] == 'b') { --semis; ++i; }
    if (i >= name.size()) return std::nullopt;
    size_t used = 0;
    int octave = 0;
    try {
        octave = std::stoi(name.substr(i), &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The whole rest must be the octave, so "C4x" is refused instead of being read as C4.
    if (used != name.size() - i || octave < -1 || octave > 9) return std::nullopt;
    return static_cast<double>((octave + 1) * 12 + semis);
}

// No exception from reading the document gets past this function: syntax errors, failed checks and
// type errors from the JSON library each become a message starting with `where`, and the result is
// empty.
std::optional<Song> ParseSong(const std::string& text, const std::string& where, std::string* error) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const std::exception& e) {
        if (error) *error = where + ": not JSON (" + e.what() + ")";
        return std::nullopt;
    }
    try {
        return ParseDocument(doc);
    } catch (const ParseError& e) {
        if (error) *error = where + ": " + (e.place.empty() ? "/" : e.place) + ": " + e.problem;
        return std::nullopt;
    } catch (const std::exception& e) {  // a value of an unexpected type deep inside
        if (error) *error = where + ": " + e.what();
        return std::nullopt;
    }
}

// Expects a song as ParseSong builds it, with valid instrument indices and a nonzero tempo.
Rendered Render(const Song& song) {
    const double secondsPerBeat = 60.0 / song.tempo;
    Buffer mix;
    uint32_t noteSeed = song.seed * 2654435761u + 12345u;
    for (const Track& track : song.tracks) {
        const Instrument& inst = song.instruments[static_cast<size_t>(track.instrument)];
        Buffer buffer;
        for (const NoteEvent& e : track.notes) {
            // Steps once per note across all tracks, with unsigned wraparound intended. Inserting
            // a note therefore changes the noise of each note after it.
            noteSeed = noteSeed * 1664525u + 1013904223u;
            RenderNote(inst, e, secondsPerBeat, track.pan, track.gain, noteSeed, buffer);
        }
        // Runs after all notes of the track are in, because the echo works on their sum and
        // lengthens the buffer.
        ApplyEcho(inst, buffer);
        mix.Grow(buffer.left.size());
        for (size_t i = 0; i < buffer.left.size(); ++i) {
            mix.left[i] += buffer.left[i];
            mix.right[i] += buffer.right[i];
        }
    }

    const int64_t loopFrames = song.LoopFrames();
    int64_t frames = static_cast<int64_t>(mix.left.size());
    if (loopFrames > 0) {
        // What rings past the end of the loop belongs to the start of the next pass.
        mix.Grow(static_cast<size_t>(loopFrames));
        for (size_t i = static_cast<size_t>(loopFrames); i < mix.left.size(); ++i) {
            // The remainder also handles tails longer than a whole loop: with 1000 loop frames,
            // frame 2300 is added to frame 300. Targets lie before the loop's end and sources
            // after it, so nothing is counted twice.
            const size_t j = i % static_cast<size_t>(loopFrames);
            mix.left[j] += mix.left[i];
            mix.right[j] += mix.right[i];
        }
        frames = loopFrames;
    } else {
        // A one-shot ends where it falls silent.
        double loudest = 0;
        for (size_t i = 0; i < mix.left.size(); ++i)
            loudest = std::max({loudest, std::abs(mix.left[i]), std::abs(mix.right[i])});
        // Trims the end while both sides are below a ten-thousandth (-80 dB) of the loudest
        // sample. A fully silent mix is not trimmed, as nothing is below zero.
        while (frames > 1 && std::abs(mix.left[static_cast<size_t>(frames - 1)]) < loudest * 1e-4 &&
               std::abs(mix.right[static_cast<size_t>(frames - 1)]) < loudest * 1e-4)
            --frames;
    }

    double peak = 0;
    for (int64_t i = 0; i < frames; ++i)
        peak = std::max({peak, std::abs(mix.left[static_cast<size_t>(i)]), std::abs(mix.right[static_cast<size_t>(i)])});
    // Brings the highest sample to the wanted peak: -3 dB is about 0.708, so a mix peaking at 2
    // gets a gain of 0.354. Silence gets 0, which avoids dividing by zero.
    double gain = peak > 0 ? std::pow(10.0, song.peakDb / 20.0) / peak : 0.0;
    if (song.rmsDb < 0 && frames > 0) {
        // Loudness first, the peak as a ceiling.
        double sum = 0;
        for (int64_t i = 0; i < frames; ++i) {
            const size_t k = static_cast<size_t>(i);
            sum += mix.left[k] * mix.left[k] + mix.right[k] * mix.right[k];
        }
        const double rms = std::sqrt(sum / (2.0 * static_cast<double>(frames)));
        // Taking the smaller gain lets the loudness target lower the level but not push the peak
        // past its limit. With that 0.354, an RMS of 0.5 and a target of -20 dB (0.1), the result
        // is 0.2. An `rms` of 0 in the song skips this step.
        if (rms > 0) gain = std::min(gain, std::pow(10.0, song.rmsDb / 20.0) / rms);
    }

    Rendered out;
    out.frames = frames;
    out.peak = peak * gain;
    out.samples.resize(static_cast<size_t>(frames) * 2);
    // At most 220 frames, or a quarter of a very short sound. A loop gets no fade, since its end
    // has to run straight into its start.
    const int64_t fade = loopFrames > 0 ? 0 : std::min<int64_t>(frames / 4, kSampleRate / 200);  // 5 ms
    for (int64_t i = 0; i < frames; ++i) {
        double g = gain;
        // The factor reaches exactly 0 on the last frame, so the sound does not end in a click.
        if (fade > 0 && i >= frames - fade) g *= static_cast<double>(frames - 1 - i) / static_cast<double>(fade);
        const size_t k = static_cast<size_t>(i);
        // Scaled and limited to 32767 on both sides, which keeps the range symmetrical and the
        // cast within 16 bits.
        out.samples[2 * k] = static_cast<int16_t>(std::clamp(std::lround(mix.left[k] * g * 32767.0), -32767L, 32767L));
        out.samples[2 * k + 1] = static_cast<int16_t>(std::clamp(std::lround(mix.right[k] * g * 32767.0), -32767L, 32767L));
    }
    return out;
}

}  // namespace hamroll::synth
