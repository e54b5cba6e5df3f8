// The synthesizer: the same description renders to the same bytes, a loop is an exact whole
// number of bars whose last sample runs on into its first, and bad descriptions name the place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/synth/AudioFile.h"
#include "tools/synth/Synth.h"

namespace hamroll::synth {
namespace {

// A short loop with everything that could make two renders differ or a seam click: noise,
// an echo ringing past the end, a note held to the loop's end, a pitch sweep and a filter;
// nothing starts on the first beat, so whatever sounds there came round from the end.
const char* kLoop = R"({
  "version": 1, "name": "TestLoop", "tempo": 150, "bars": 2, "loop": true, "rms": -16, "peak": -1,
  "instruments": {
    "lead": {"osc": [{"wave": "saw", "gain": 0.6}, {"wave": "square", "gain": 0.3, "duty": 0.3}],
             "env": {"a": 0.01, "d": 0.2, "s": 0.6, "r": 0.4},
             "filter": {"type": "lowpass", "cutoff": 1200, "q": 1.5, "env": 2000, "envTime": 0.1},
             "echo": {"time": 0.3, "feedback": 0.5, "mix": 0.4}, "vibrato": {"rate": 5, "depth": 0.2}},
    "hat": {"noise": 1, "env": {"a": 0.001, "d": 0.05, "s": 0, "r": 0.02},
            "filter": {"type": "highpass", "cutoff": 6000}, "gain": 0.3},
    "kick": {"osc": [{"wave": "sine"}], "env": {"a": 0.001, "d": 0.3, "s": 0, "r": 0.05},
             "pitch": {"from": 24, "time": 0.06}, "note": "C2"}
  },
  "patterns": {"A": "C5 E5 G5 - A5 - G5 E5", "B": "F5 - E5 D5 C5 - - -"},
  "tracks": [
    {"instrument": "lead", "step": 0.5, "sequence": ["A", "B"]},
    {"instrument": "hat", "step": 0.25, "pattern": ". x:0.5 x x:0.5", "repeat": 8},
    {"instrument": "kick", "step": 1, "pattern": ". x . x", "repeat": 2}
  ]
})";

Song Parse(const std::string& text) {
    std::string error;
    auto song = ParseSong(text, "test", &error);
    EXPECT_TRUE(song) << error;
    return song ? *song : Song{};
}

TEST(SynthTest, SameDescriptionSameBytes) {
    const Song song = Parse(kLoop);
    const Rendered a = Render(song);
    const Rendered b = Render(Parse(kLoop));
    EXPECT_EQ(WavBytes(a.samples), WavBytes(b.samples));
    EXPECT_GT(a.frames, 0);
    // Another seed changes the noise, and so the samples.
    Song reseeded = song;
    reseeded.seed = 2;
    EXPECT_NE(Render(reseeded).samples, a.samples);
}

TEST(SynthTest, LoopIsWholeBarsAndRunsOnIntoItsStart) {
    const Song song = Parse(kLoop);
    const Rendered r = Render(song);
    // 2 bars of 4 beats at 150 per minute: 3.2 s.
    EXPECT_EQ(r.frames, 141120);
    EXPECT_LE(r.peak, std::pow(10.0, -1.0 / 20.0) + 1e-9);

    // The wrap from the last sample to the first is no bigger a step than the signal takes
    // around it: what rang past the end was mixed into the beginning.
    auto at = [&](int64_t frame, int channel) { return static_cast<int>(r.samples[static_cast<size_t>(2 * frame + channel)]); };
    for (int channel = 0; channel < 2; ++channel) {
        int around = 0;
        for (int64_t i = 1; i < 64; ++i) {
            around = std::max(around, std::abs(at(i, channel) - at(i - 1, channel)));
            around = std::max(around, std::abs(at(r.frames - i, channel) - at(r.frames - i - 1, channel)));
        }
        const int seam = std::abs(at(0, channel) - at(r.frames - 1, channel));
        EXPECT_LE(seam, 2 * around) << "channel " << channel;
        EXPECT_GT(std::abs(at(r.frames - 1, channel)), 100) << "the end is not silent";
    }
}

TEST(SynthTest, OneShotEndsWhereItFallsSilent) {
    const Rendered r = Render(Parse(R"({"version": 1, "name": "Blip", "tempo": 60, "peak": -6,
        "instruments": {"b": {"osc": [{"wave": "triangle"}], "env": {"a": 0.002, "d": 0.05, "s": 0, "r": 0.05}}},
        "tracks": [{"instrument": "b", "notes": [{"at": 0, "note": "A5", "len": 0.1}]}]})"));
    EXPECT_GT(r.frames, 4000);  // 0.09 s held + up to 0.05 s release
    EXPECT_LT(r.frames, 6300);
    EXPECT_EQ(r.samples.back(), 0);
    EXPECT_NEAR(r.peak, std::pow(10.0, -6.0 / 20.0), 1e-9);
}

TEST(SynthTest, BadDescriptionsNameThePlace) {
    const std::string inst = R"("instruments": {"a": {"osc": [{"wave": "sine"}]}})";
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"{", "not JSON"},
        {R"({"version": 9, )" + inst + R"(, "tracks": [{"instrument": "a", "pattern": "C4"}]})", "/version"},
        {R"({"version": 1, "instruments": {"a": {"osc": [{"wave": "piano"}]}}, "tracks": []})", "/instruments/a/osc/0/wave"},
        {R"({"version": 1, )" + inst + R"(, "tracks": [{"instrument": "b", "pattern": "C4"}]})", "/tracks/0/instrument"},
        {R"({"version": 1, )" + inst + R"(, "tracks": [{"instrument": "a", "pattern": "C4 H4"}]})", "token 2"},
        {R"({"version": 1, )" + inst + R"(, "tracks": [{"instrument": "a", "pattern": "- C4"}]})", "holds nothing"},
        {R"({"version": 1, )" + inst + R"(, "tracks": [{"instrument": "a", "sequence": ["Z"]}]})", "unknown pattern"},
        {R"({"version": 1, "loop": true, )" + inst + R"(, "tracks": [{"instrument": "a", "pattern": "C4"}]})", "/bars"},
        {R"({"version": 1, "loop": true, "bars": 1, )" + inst +
             R"(, "tracks": [{"instrument": "a", "step": 1, "pattern": "C4 C4 C4 C4 C4"}]})", "past the loop's end"},
        {R"({"version": 1, )" + inst + R"(, "tracks": [{"instrument": "a", "pattern": "C4", "gate": 3}]})", "/tracks/0/gate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseSong(c.text, "desc.json", &error));
        EXPECT_NE(error.find("desc.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(SynthTest, NoteNames) {
    EXPECT_EQ(ParseNote("C4"), 60);
    EXPECT_EQ(ParseNote("A4"), 69);
    EXPECT_EQ(ParseNote("F#3"), 54);
    EXPECT_EQ(ParseNote("Bb5"), 82);
    for (const char* bad : {"", "C", "H4", "C#", "Cx4", "C44"}) EXPECT_FALSE(ParseNote(bad)) << bad;
}

}  // namespace
}  // namespace hamroll::synth
