/*
 * Exercises clips, sources and the device through their public calls, with sounds made in code.
 * Tone builds samples, Wav and Ogg wrap them into files under a temporary asset root, and
 * AudioClip::Load reads them back. The timing tests advance Runtime in steps of 1/60 s and read
 * history, voice counts and source times. The mixer tests reopen the device on SDL's disk driver,
 * wait for the capture file to grow, close the device and inspect the raw samples. Device and clip
 * cache are reached through static calls and outlive a single test, so the fixture resets both
 * around each one.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

namespace hamroll {

// Readable failures for history comparisons.
void PrintTo(const AudioEvent& e, std::ostream* out) {
    // Indexed by the enum's integer value, so the names must keep the order of AudioEventKind and
    // gain an entry whenever it does; a missing one would read past the array.
    static const char* kinds[] = {"Play", "OneShot", "Stop", "Volume"};
    *out << "{" << e.frame << " " << e.source << " \"" << e.clip << "\" " << kinds[static_cast<int>(e.kind)] << " "
         << e.volume << (e.loop ? " loop" : "") << "}";
}

namespace {

// A sine tone, `channels` interleaved.
std::vector<int16_t> Tone(float seconds, int rate = AudioClip::kSampleRate, int channels = 2, float hz = 440) {
    // Rounded rather than truncated, so that a product falling just under a whole number does not
    // lose a frame: 0.5 s at 22050 Hz gives 11025 frames.
    const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(rate)));
    std::vector<int16_t> out;
    for (int i = 0; i < frames; ++i) {
        // The amplitude of 12000 is well below the 16-bit limit of 32767, which leaves room for
        // resampling and lossy encoding. The peak checks below ask for less (8000 or 4000) for the
        // same reason.
        const auto v = static_cast<int16_t>(12000 * std::sin(2 * 3.14159265 * hz * i / rate));
        for (int c = 0; c < channels; ++c) out.push_back(v);
    }
    return out;
}

// Builds a 16-bit PCM WAV in memory: a 44-byte header, then the samples. Numbers are written byte
// by byte from the lowest, so the result is little-endian on any host.
std::string Wav(const std::vector<int16_t>& samples, int rate, int channels) {
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out the tag and the size field themselves: 44 header bytes less 8 is
    // 36, plus the data.
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    // Format 1 is plain PCM; the 16 before it is the length of this chunk's body.
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: mono at 22050 Hz gives 44100 and 2.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out += "data";
    u32(bytes);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return out;
}

// Encodes interleaved samples as an Ogg Vorbis stream in memory. libvorbis turns blocks of samples
// into packets and libogg gathers the packets into pages, which are appended to the result. A
// failed encoder setup is reported as a test failure but does not stop the function.
std::string Ogg(const std::vector<int16_t>& samples, int rate, int channels) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.4f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    std::string out;
    ogg_page og;
    // With `all` false a page comes out only once libogg has gathered enough for it; with `all`
    // true whatever is pending is forced out, even as a short page.
    auto flush = [&](bool all) {
        while (all ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.append(reinterpret_cast<char*>(og.header), static_cast<size_t>(og.header_len));
            out.append(reinterpret_cast<char*>(og.body), static_cast<size_t>(og.body_len));
        }
    };
    ogg_packet header, comments, code;
    // A decoder needs these three header packets, in this order, before any audio. Forcing the
    // page out after them makes the audio begin on a fresh page, as the Vorbis format requires.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &code);
    flush(true);
    const int frames = static_cast<int>(samples.size()) / channels;
    float** buffer = vorbis_analysis_buffer(&vd, frames);
    // The encoder wants one float array per channel in the range -1 to 1, so the interleaved
    // samples are pulled apart here and divided by 32768.
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[static_cast<size_t>(i * channels + c)] / 32768.0f;
    vorbis_analysis_wrote(&vd, frames);
    // Writing zero frames marks the end of the input. Without it the encoder would hold back the
    // last samples and the stream would lack its end mark, so the decoded length could not match
    // the source exactly.
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet op;
    // One block can yield several packets or none, hence the inner loop. The analysis gets no
    // packet of its own because the bitrate layer hands the packets out.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &op)) {
            ogg_stream_packetin(&os, &op);
            flush(false);
        }
    }
    flush(true);
    // Torn down in reverse order of setup: the block and the analysis state refer to `vi`, so it
    // goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Largest magnitude in the samples, 0 for an empty list. It is an int because -32768 has a
// magnitude that int16_t cannot hold.
int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Gives each test an empty clip cache and a freshly opened device, so counts of clips and voices
// start from nothing. At the end the runtime goes first, while the device is still open, and the
// cache is cleared only once the device has closed.
class AudioTest : public test::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        AudioClip::ClearCache();
        AudioDevice::Open(true);
    }
    void TearDown() override {
        RuntimeTest::TearDown();
        AudioDevice::Close();
        AudioClip::ClearCache();
    }
    // The object's name matters: it is what the history reports as the source of an event.
    static AudioSource* Source(const std::string& name) {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
    test::TempDir assets_;
};

TEST_F(AudioTest, HistoryRecordsPlaysOneShotsStopsAndVolumes) {
    auto theme = AudioClip::FromSamples("Theme", Tone(1));
    auto jump = AudioClip::FromSamples("Jump", Tone(0.5f));
    AudioSource* music = Source("Music");
    AudioSource* sfx = Source("Sfx");
    music->SetClip(theme);
    music->SetLoop(true);
    Runtime::Step();

    music->Play();
    Runtime::Step();
    sfx->PlayOneShot(jump, 0.5f);
    sfx->PlayOneShot(jump);
    Runtime::Step();
    music->SetVolume(0.25f);
    music->SetVolume(0.25f);  // no change, no entry
    music->SetMute(true);
    Runtime::Step();
    music->Stop();
    music->Stop();  // nothing left to stop
    sfx->gameObject().SetActive(false);  // its one-shots stop with it

    using K = AudioEventKind;
    // One Step precedes the first Play, so that event carries frame 1. Volume entries hold the
    // effective volume: muting logs 0, and the Stop that follows still shows 0. The two one-shots
    // end in a single Stop with no clip name, carrying the source's own volume.
    const std::vector<AudioEvent> expected = {
        {1, "Music", "Theme", K::Play, 1.0f, true},
        {2, "Sfx", "Jump", K::OneShot, 0.5f, false},
        {2, "Sfx", "Jump", K::OneShot, 1.0f, false},
        {3, "Music", "Theme", K::Volume, 0.25f, true},
        {3, "Music", "Theme", K::Volume, 0.0f, true},
        {4, "Music", "Theme", K::Stop, 0.0f, true},
        {4, "Sfx", "", K::Stop, 1.0f, false},
    };
    EXPECT_EQ(AudioDevice::History(), expected);
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 0);
    AudioDevice::ClearHistory();
    EXPECT_TRUE(AudioDevice::History().empty());
}

TEST_F(AudioTest, SoundsKeepRealTimeFrameByFrame) {
    auto half = AudioClip::FromSamples("Half", Tone(0.5f));
    AudioSource* source = Source("Source");
    source->SetClip(half);
    Time::SetTimeScale(0);  // a paused game does not freeze its sounds
    source->Play();
    // The clip lasts 30 frames of 1/60 s. After 29 it is still sounding; two more carry it past
    // its end, where the time falls back to 0.
    Runtime::Steps(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29 / 60.0f, 1e-4);
    Runtime::Steps(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);

    source->SetLoop(true);
    source->Play();
    // 45 frames are 0.75 s: one full pass of 0.5 s and 0.25 s into the second.
    Runtime::Steps(45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-4);

    // A paused source reports that it is not playing, yet keeps its position, unlike one that has
    // run out.
    source->Pause();
    Runtime::Steps(10);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-4);
    source->UnPause();
    Runtime::Step();
    EXPECT_TRUE(source->isPlaying());

    // Switching looping off lets the clip finish its current pass.
    source->SetLoop(false);
    // The pause held frame 15 of the pass and the step after it made 16. Twelve more reach 28 of
    // 30, still sounding; the last two reach the end, and with looping off it stops there.
    Runtime::Steps(12);
    EXPECT_TRUE(source->isPlaying());
    Runtime::Steps(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, InTheBackgroundEverySoundHoldsItsPlace) {
    AudioSource* source = Source("Source");
    source->SetClip(AudioClip::FromSamples("Second", Tone(1)));
    source->Play();
    Runtime::Steps(10);
    Runtime::BroadcastApplicationPause(true);
    EXPECT_TRUE(AudioDevice::isSuspended());
    source->PlayOneShot(AudioClip::FromSamples("Blip", Tone(0.25f)));  // started meanwhile: waits too
    // None of these 40 frames count: the clip stays at 10/60 s, and the quarter-second blip, which
    // would otherwise be over, remains as the second voice.
    Runtime::Steps(40);
    EXPECT_NEAR(source->time(), 10 / 60.0f, 1e-4);
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 2);

    Runtime::BroadcastApplicationPause(false);
    EXPECT_FALSE(AudioDevice::isSuspended());
    Runtime::Steps(5);
    EXPECT_NEAR(source->time(), 15 / 60.0f, 1e-4);
    // The blip needs 15 frames and has now had 5 + 15 = 20 since the resume. The one-second clip
    // is only at frame 30, so it is the voice left.
    Runtime::Steps(15);  // the blip has played its quarter second
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 1);
}

TEST_F(AudioTest, OneShotsOverlapAndStopStopsThemAll) {
    auto blip = AudioClip::FromSamples("Blip", Tone(0.25f));
    auto music = AudioClip::FromSamples("Music", Tone(1));
    AudioSource* a = Source("A");
    AudioSource* b = Source("B");
    a->SetClip(music);
    a->Play();
    for (int i = 0; i < 3; ++i) a->PlayOneShot(blip);
    b->PlayOneShot(blip);
    // One voice for the clip, three for A's one-shots and one for B's: one-shots of the same clip
    // neither replace nor merge with each other.
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 5);
    EXPECT_FALSE(b->isPlaying());  // one-shots are not its clip

    Runtime::Steps(15);  // the blips have run out, the music goes on
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 1);
    // The music is still running here, so Stop has both a clip and three one-shots to end.
    for (int i = 0; i < 3; ++i) a->PlayOneShot(blip);
    a->Stop();
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 0);

    // Changing the clip stops the one playing; Play starts the new one from the top.
    a->Play();
    Runtime::Steps(10);
    a->SetClip(blip);
    EXPECT_FALSE(a->isPlaying());
    a->Play();
    EXPECT_EQ(a->time(), 0);
    // A count of 1 shows that the old clip's voice is really gone and not merely hidden behind the
    // new one.
    EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 1);
}

TEST_F(AudioTest, ClipsLoadFromWavAndOggAndAreShared) {
    Resources::SetRoot(assets_.path());
    // Half a second each, mono at 22050 Hz: both come out stereo at the mixer's rate.
    assets_.Write("Sounds/Beep.wav", Wav(Tone(0.5f, 22050, 1), 22050, 1));
    assets_.Write("Music/Song.ogg", Ogg(Tone(0.5f, 22050, 1), 22050, 1));
    for (const char* path : {"Sounds/Beep", "Music/Song"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        auto first = AudioClip::Load(path);
        ASSERT_TRUE(first);
        // Compares pointers: the second load must return the very same clip, not an equal copy.
        EXPECT_EQ(AudioClip::Load(path), first);
        EXPECT_EQ(first->name(), std::filesystem::path(path).filename().string());
        EXPECT_NEAR(first->length(), 0.5f, 0.01f);
        EXPECT_GT(Peak(first->samples()), 8000);
        // Samples are interleaved, so 2000 and 2001 are the left and right of frame 1000; a mono
        // file has to fill both.
        EXPECT_EQ(first->samples()[2000], first->samples()[2001]);  // both channels alike
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
    EXPECT_EQ(AudioClip::cachedCount(), 2u);

    // Unused clips are released; a held one stays.
    auto held = AudioClip::Load("Sounds/Beep");
    // The `first` pointers went out of scope with the loop, so nothing here holds the song and it
    // is dropped. `held` keeps the beep, and loading it again gives the same object.
    Resources::ReleaseUnused();
    EXPECT_EQ(AudioClip::cachedCount(), 1u);
    EXPECT_EQ(AudioClip::Load("Sounds/Beep"), held);
}

TEST_F(AudioTest, MissingOrBrokenClipLogsOnceAndPlaysNothing) {
    Resources::SetRoot(assets_.path());
    assets_.Write("Sounds/Garbage.wav", "not a wave at all");
    assets_.Write("Sounds/Noise.ogg", std::string(4000, 'x'));
    const struct {
        const char* path;
        const char* problem;
    } cases[] = {
        {"Sounds/Nowhere", "no .ogg or .wav file"},
        {"Sounds/Garbage", "not a readable WAV file"},
        {"Sounds/Noise", "not a readable Ogg Vorbis file"},
    };
    AudioSource* source = Source("Speaker");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        // The second load fails as well but adds no log line, as the count of exactly 1 below
        // checks. Each case has its own LogCapture, so the counts do not add up across cases.
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.path));
        EXPECT_TRUE(log.Contains(c.problem)) << log.Lines()[0].text;

        // A null clip must be accepted by SetClip, Play and PlayOneShot and start no voice.
        source->SetClip(AudioClip::Load(c.path));
        source->Play();
        source->PlayOneShot(AudioClip::Load(c.path));
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(AudioDevice::ActiveVoiceCount(), 0);
    }
}

TEST_F(AudioTest, AuthoredValues) {
    Resources::SetRoot(assets_.path());
    assets_.Write("Sounds/Beep.wav", Wav(Tone(0.1f), AudioClip::kSampleRate, 2));
    const struct {
        const char* json;
        bool ok;
        float volume;
        bool loop;
    } cases[] = {
        {R"({"clip": "Sounds/Beep", "volume": 0.5, "loop": true, "mute": true})", true, 0.5f, true},
        {R"({"volume": 1.5})", false, 1.0f, false},
        {R"({"loop": "yes"})", false, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new source for each case, so values from an earlier one cannot pass for defaults. A
        // refused value leaves the default in place: 1.5 is not clamped, and the volume stays 1.
        // In the accepted case `mute` does not alter what volume() returns.
        AudioSource* source = Source("Authored");
        const Json json = *ParseJson(c.json);
        JsonReader in(json, "Templates/Test");
        source->Load(in);
        EXPECT_EQ(in.Ok(), c.ok) << in.Error();
        EXPECT_EQ(source->volume(), c.volume);
        EXPECT_EQ(source->loop(), c.loop);
    }
}

// The real mixer through SDL's disk driver, which writes the mix to `capture`; with
// `delayMs` 0 it mixes as fast as it can instead of in real time.
bool OpenDiskCapture(const std::filesystem::path& capture, const char* delayMs = nullptr) {
    // The fixture has already opened a device, which must go before another driver can be chosen.
    AudioDevice::Close();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string restore = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    if (delayMs) setenv("SDL_DISKAUDIODELAY", delayMs, 1);
    const bool opened = AudioDevice::Open(true);
    // The driver settings are needed only while the device opens. They belong to the whole
    // process, so they are undone at once to keep them from later tests. An empty previous value
    // is treated as unset.
    if (restore.empty()) unsetenv("SDL_AUDIODRIVER");
    else setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    return opened;
}

// Waits (does not measure) until the driver has written `bytes` in all; returns the size.
uintmax_t WaitForCapture(const std::filesystem::path& capture, uintmax_t bytes) {
    // The deadline only keeps a stuck driver from hanging the run. On a timeout the size returned
    // is smaller than asked for, so callers have to check what they got. The existence test comes
    // first because file_size throws for a missing file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline &&
           (!std::filesystem::exists(capture) || std::filesystem::file_size(capture) < bytes))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return std::filesystem::exists(capture) ? std::filesystem::file_size(capture) : 0;
}

std::vector<int16_t> ReadCapture(const std::filesystem::path& capture) {
    std::ifstream in(capture, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An odd trailing byte is dropped by the division. A missing file reads as no bytes and gives
    // an empty result.
    std::vector<int16_t> mixed(bytes.size() / 2);
    if (!mixed.empty()) std::memcpy(mixed.data(), bytes.data(), mixed.size() * 2);
    return mixed;
}

// The real mixer, captured through SDL's disk driver, really sounds the tone.
TEST_F(AudioTest, RealMixerWritesTheMixToADiskAudioFile) {
    AudioDevice::Close();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string restore = previous ? previous : "";
    const auto capture = assets_ / "mix.raw";

    unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(AudioDevice::Open(true));  // headless and no driver asked for: silent
    EXPECT_TRUE(AudioDevice::isSilent());
    AudioDevice::Close();
    // Put back before OpenDiskCapture, which saves and restores whatever value it finds.
    if (!restore.empty()) setenv("SDL_AUDIODRIVER", restore.c_str(), 1);

    ASSERT_TRUE(OpenDiskCapture(capture));
    EXPECT_FALSE(AudioDevice::isSilent());

    AudioSource* source = Source("Tone");
    source->SetClip(AudioClip::FromSamples("Tone", Tone(0.25f)));
    source->SetLoop(true);
    source->Play();
    // Bytes in a second of the mix: 44100 frames of two 16-bit channels, 176400 in all.
    constexpr uintmax_t kSecond = 44100 * 4;
    const uintmax_t sounding = WaitForCapture(capture, kSecond);
    source->SetMute(true);  // applies to the running mix
    // Waits for two more seconds though only the last one is checked, which leaves a second for
    // audio mixed before the mute to drain into the file.
    WaitForCapture(capture, sounding + 2 * kSecond);
    AudioDevice::Close();

    const std::vector<int16_t> mixed = ReadCapture(capture);
    // Has to be an ASSERT: the iterators below would leave the vector if the capture were shorter.
    ASSERT_GE(mixed.size(), (sounding + 2 * kSecond) / 2);
    const auto at = [&](uintmax_t byte) { return mixed.begin() + static_cast<std::ptrdiff_t>(byte / 2); };
    EXPECT_GT(Peak({mixed.begin(), at(sounding)}), 4000);
    EXPECT_EQ(Peak({at(mixed.size() * 2 - kSecond), mixed.end()}), 0);  // the last second, muted
}

// Closed in the background, the device is closed to the game at once (its sounds go on keeping
// time silently and can still be stopped), and opening again waits for the close to finish.
TEST_F(AudioTest, ClosingInTheBackgroundLetsTheGameGoOnAndOpenAgain) {
    const auto capture = assets_ / "mix.raw";
    ASSERT_TRUE(OpenDiskCapture(capture));
    AudioSource* source = Source("Tone");
    source->SetClip(AudioClip::FromSamples("Tone", Tone(0.25f)));
    source->SetLoop(true);
    source->Play();
    WaitForCapture(capture, 44100);
    AudioDevice::CloseInBackground();
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_TRUE(AudioDevice::isSilent());
    Runtime::Step();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    // Goes to a second file, so that the bytes counted below can only come from the reopened
    // device.
    ASSERT_TRUE(OpenDiskCapture(assets_ / "again.raw"));
    EXPECT_FALSE(AudioDevice::isSilent());
    source->Play();
    EXPECT_GT(WaitForCapture(assets_ / "again.raw", 44100), 0u);
    AudioDevice::Close();
}

// A long piece is not decoded at load; the mixer decodes it as it plays, and what it mixes is
// the decoded piece sample for sample, looped without a seam.
TEST_F(AudioTest, LongOggStreamsAsItPlaysAndLoopsWithoutASeam) {
    Resources::SetRoot(assets_.path());
    // A tone whose pitch climbs, so no stretch of it looks like another.
    std::vector<int16_t> piece;
    // Half a second beyond kStreamSeconds, which makes the clip a streamed one; the one-second
    // tone stays under the limit and is decoded at load.
    const int frames = static_cast<int>((AudioClip::kStreamSeconds + 0.5f) * AudioClip::kSampleRate);
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        // The phase is summed step by step so the pitch can climb from 200 to 800 Hz without a
        // jump in the wave.
        phase += 2 * 3.14159265 * (200.0 + 600.0 * i / frames) / AudioClip::kSampleRate;
        const auto v = static_cast<int16_t>(8000 + 8000 * std::sin(phase));
        piece.push_back(v);
        // The right channel is the negated left, so swapped channels or a shift by a single sample
        // would show in the comparison.
        piece.push_back(static_cast<int16_t>(-v));
    }
    assets_.Write("Music/Long.ogg", Ogg(piece, AudioClip::kSampleRate, 2));
    assets_.Write("Music/Short.ogg", Ogg(Tone(1), AudioClip::kSampleRate, 2));
    EXPECT_FALSE(AudioClip::Load("Music/Short")->streamed());
    auto clip = AudioClip::Load("Music/Long");
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->streamed());
    EXPECT_EQ(clip->frames(), frames);
    const std::vector<int16_t>& decoded = clip->samples();  // decoded in full on demand
    ASSERT_EQ(decoded.size(), piece.size());
    EXPECT_GT(Peak(decoded), 12000);

    const auto capture = assets_ / "mix.raw";
    ASSERT_TRUE(OpenDiskCapture(capture, "0"));
    AudioSource* source = Source("Music");
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    constexpr uintmax_t kSecond = AudioClip::kSampleRate * AudioClip::kChannels * sizeof(int16_t);
    // A pause holds its place: the mix goes silent and then carries on where it was.
    source->Pause();
    // At least one second written while paused; the same figure later sets how much silence to
    // expect.
    const uintmax_t paused = WaitForCapture(capture, kSecond);
    source->UnPause();
    // Leaves room for two whole passes after the pause, plus a second for whatever was mixed
    // around it.
    WaitForCapture(capture, paused + 2 * decoded.size() * sizeof(int16_t) + kSecond);
    AudioDevice::Close();

    std::vector<int16_t> mixed = ReadCapture(capture);
    const auto nonzero = [](int16_t s) { return s != 0; };
    auto start = std::find_if(mixed.begin(), mixed.end(), nonzero);
    ptrdiff_t silent = start - mixed.begin();
    // The mixer may have got a pass in before the pause: then the silence follows it.
    const auto gap = std::search_n(start, mixed.end(), 4096, int16_t{0});
    // A run of 4096 zeros that begins within one piece's length of the first sound is taken for
    // the pause. Cutting it out joins the sound on both sides, so the passes can be compared as
    // one stretch. `start` lies before the cut and stays valid.
    if (gap != mixed.end() && gap - start < static_cast<ptrdiff_t>(decoded.size())) {
        const auto resumed = std::find_if(gap, mixed.end(), nonzero);
        silent += resumed - gap;
        mixed.erase(gap, resumed);
    }
    EXPECT_GE(static_cast<uintmax_t>(silent) * sizeof(int16_t), paused / 2);  // silent while paused
    const auto first = std::find_if(decoded.begin(), decoded.end(), nonzero);
    ASSERT_NE(start, mixed.end());
    // The decoded piece may itself open with zeros, which cannot be told from silence in the mix.
    // Lining up the first nonzero sample of each finds where the pass begins: sound at 5000 in the
    // mix and at 3 in the piece gives 4997.
    const size_t offset = static_cast<size_t>(start - mixed.begin()) - static_cast<size_t>(first - decoded.begin());
    ASSERT_GE(mixed.size(), offset + 2 * decoded.size());
    for (size_t pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        size_t wrong = 0;
        // The second pass is expected exactly one length after the first, so a sample lost or
        // added at the loop point would put the rest out of step. Mismatches are counted so that
        // such a slip gives one failure per pass, not thousands.
        for (size_t i = 0; i < decoded.size(); ++i) wrong += mixed[offset + pass * decoded.size() + i] != decoded[i];
        EXPECT_EQ(wrong, 0u);
    }
}

}  // namespace
}  // namespace hamroll
