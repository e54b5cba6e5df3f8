#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace hamroll {
namespace {

constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 64;
constexpr size_t kHistoryLimit = 20000;  // past it the older half is dropped
// Samples per mixing pass. The dummy driver plays nothing; between passes its thread sleeps,
// and closing the device waits out that sleep, so it gets short passes.
constexpr int kChunkSamples = 1024;
constexpr int kDummyChunkSamples = 128;

// One sound in flight. Its time is kept here, frame by frame, whether or not a mixer channel
// carries it, so what plays and when is the same with and without a sound card.
struct Voice {
    int id = 0;
    AudioSource* owner = nullptr;
    std::shared_ptr<AudioClip> clip;
    float ownerVolume = 1;
    float scale = 1;
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    double position = 0;  // seconds into the clip
    int channel = -1;     // mixer channel, -1 when silent
    bool mixLooping = false;
    bool mixStreaming = false;  // the channel plays on until halted
};

struct State {
    bool open = false;
    bool real = false;
    bool initedAudio = false;  // we started SDL's audio subsystem
    int channels = 0;
    float master = 1;
    bool muted = false;
    bool suspended = false;
    int nextId = 1;
    std::vector<Voice> voices;
    std::vector<AudioEvent> history;
    std::thread closing;       // a device closing in the background (CloseInBackground)
    bool quitAfterClosing = false;  // then SDL's audio is stopped here, not on that thread

    void FinishClosing() {
        if (closing.joinable()) closing.join();
        if (quitAfterClosing) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        quitAfterClosing = false;
    }
    ~State() {
        if (closing.joinable()) closing.join();
    }
};

State& St() {
    static State st;
    return st;
}

class AudioHook : public FrameHook {
public:
    void BeginFrame() override;
    // In the background the game is silent and its sounds hold their place.
    void OnApplicationPause(bool paused) override { AudioDevice::SetSuspended(paused); }
    void OnReset() override {
        // Every source is about to go; their sounds stop without reports, and the new run
        // starts with an empty history.
        while (!St().voices.empty()) AudioDevice::StopVoice(St().voices.back().id);
        St().history.clear();
        St().suspended = false;
    }
};

void Install() {
    static AudioHook hook;
    Runtime::AddHook(&hook);
}

Voice* Find(int id) {
    for (auto& v : St().voices)
        if (v.id == id) return &v;
    return nullptr;
}

int MixVolume(const Voice& v) {
    if (St().muted) return 0;
    const float volume = std::clamp(v.ownerVolume * v.scale * St().master, 0.0f, 1.0f);
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

bool ChannelTaken(int channel) {
    for (const auto& v : St().voices)
        if (v.channel == channel) return true;
    return mixer().Playing(channel) != 0;
}

int AcquireChannel() {
    State& st = St();
    for (int ch = 0; ch < st.channels; ++ch)
        if (!ChannelTaken(ch)) return ch;
    if (st.channels < kMaxChannels) {
        const int first = st.channels;
        st.channels = mixer().AllocateChannels(std::min(kMaxChannels, st.channels + 16));
        if (st.channels > first) return first;
    }
    // All busy: the oldest one-shot goes quiet (it keeps its time, just silently).
    for (auto& v : st.voices)
        if (v.oneShot && v.channel >= 0) {
            const int ch = v.channel;
            mixer().HaltChannel(ch);
            v.channel = -1;
            return ch;
        }
    return -1;
}

void StartChannel(Voice& v) {
    if (!St().real || !v.clip) return;
    // A streamed clip is decoded by the mixer as it plays; any other one is mixed from its chunk.
    const bool stream = v.clip->streamed() && AudioClip::DeviceTakesClipSamples();
    Mix_Chunk* chunk = stream ? nullptr : v.clip->chunk();
    if (!stream && !chunk) return;
    const int ch = AcquireChannel();
    if (ch < 0) return;
    mixer().Volume(ch, MixVolume(v));
    // A looped chunk (or stream) repeats inside the mixer, so music loops without a seam.
    if (stream ? !v.clip->StreamOn(ch, v.loop) : mixer().PlayChannel(ch, chunk, v.loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play \"", v.clip->name(), "\": ", Mix_GetError());
        return;
    }
    v.channel = ch;
    v.mixLooping = v.loop;
    v.mixStreaming = stream;
    if (St().suspended) mixer().Pause(ch);
}

// The mixer channel runs only while its voice is neither paused nor suspended.
void ApplyChannelPause(const Voice& v) {
    if (v.channel < 0 || !St().real) return;
    if (v.paused || St().suspended) mixer().Pause(v.channel);
    else mixer().Resume(v.channel);
}

void HaltChannel(Voice& v) {
    if (v.channel >= 0 && St().real) mixer().HaltChannel(v.channel);
    v.channel = -1;
}

void AudioHook::BeginFrame() {
    State& st = St();
    if (st.suspended) return;
    const double step = Time::unscaledDeltaTime();
    for (size_t i = 0; i < st.voices.size();) {
        Voice& v = st.voices[i];
        if (v.paused) { ++i; continue; }
        const double length = v.clip ? v.clip->length() : 0.0;
        v.position += step;
        if (v.position < length) { ++i; continue; }
        if (v.loop && length > 0) {
            v.position = std::fmod(v.position, length);
            // Looping was switched on after the mixer started it once: start it over, looping.
            if (st.real && v.channel >= 0 && !v.mixLooping) {
                HaltChannel(v);
                StartChannel(v);
            }
            ++i;
            continue;
        }
        // Finished. A once-through chunk ends by itself (cutting it could clip its tail);
        // a chunk the mixer loops, and a stream, have to be halted.
        if (v.mixLooping || v.mixStreaming) HaltChannel(v);
        st.voices.erase(st.voices.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

bool AudioDevice::Open(bool headless) {
    State& st = St();
    Close();  // also waits for a device still closing in the background
    Install();
    st.open = true;
    st.real = false;
    if (!UsesMixer(headless)) return false;
    if (!MixerLibrary().Wait()) return false;  // reported once by the loader

    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
            Log::Error("audio: cannot start SDL audio (", SDL_GetError(), "); playing silently");
            return false;
        }
        st.initedAudio = true;
    }
    const char* current = SDL_GetCurrentAudioDriver();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const bool dummy = current ? std::string(current) == "dummy" : driver && std::string(driver) == "dummy";
    if (mixer().OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, dummy ? kDummyChunkSamples : kChunkSamples) < 0) {
        Log::Error("audio: cannot open the sound device (", Mix_GetError(), "); playing silently");
        if (st.initedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        st.initedAudio = false;
        return false;
    }
    st.channels = mixer().AllocateChannels(kStartChannels);
    st.real = true;
    return true;
}

bool AudioDevice::UsesMixer(bool headless) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return !headless || (driver && *driver);
}

namespace {


void CloseDevice(bool inBackground) {
    State& st = St();
    st.FinishClosing();
    if (!st.open) return;
    if (st.real) {
        for (auto& v : st.voices) v.channel = -1;
        mixer().HaltChannel(-1);
        AudioClip::ReleaseAllChunks();
        // The slow part: SDL waits for the device's thread, which sleeps out the buffers still
        // queued (a few milliseconds).
        if (inBackground) {
            st.closing = std::thread([] { mixer().CloseAudio(); });
            st.quitAfterClosing = st.initedAudio;
        } else {
            mixer().CloseAudio();
            if (st.initedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    st.initedAudio = false;
    st.real = false;
    st.open = false;
    st.channels = 0;
}

}  // namespace

void AudioDevice::Close() { CloseDevice(false); }
void AudioDevice::CloseInBackground() { CloseDevice(true); }

bool AudioDevice::isOpen() { return St().open; }
bool AudioDevice::isSilent() { return !St().real; }

namespace {
void ApplyVolumes() {
    if (!St().real) return;
    for (const auto& v : St().voices)
        if (v.channel >= 0) mixer().Volume(v.channel, MixVolume(v));
}
}  // namespace

void AudioDevice::SetMasterVolume(float volume) {
    St().master = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

float AudioDevice::masterVolume() { return St().master; }

void AudioDevice::SetMuted(bool muted) {
    St().muted = muted;
    ApplyVolumes();
}

bool AudioDevice::isMuted() { return St().muted; }

void AudioDevice::SetSuspended(bool suspended) {
    if (St().suspended == suspended) return;
    St().suspended = suspended;
    for (const auto& v : St().voices) ApplyChannelPause(v);
}

bool AudioDevice::isSuspended() { return St().suspended; }

const std::vector<AudioEvent>& AudioDevice::History() { return St().history; }
void AudioDevice::ClearHistory() { St().history.clear(); }
int AudioDevice::ActiveVoiceCount() { return static_cast<int>(St().voices.size()); }

void AudioDevice::Record(AudioEvent event) {
    auto& h = St().history;
    if (h.size() >= kHistoryLimit) h.erase(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2));
    h.push_back(std::move(event));
}

int AudioDevice::StartVoice(AudioSource* owner, std::shared_ptr<AudioClip> clip, float ownerVolume, float scale,
                            bool loop, bool oneShot) {
    if (!clip) return 0;
    Install();
    State& st = St();
    Voice v;
    v.id = st.nextId++;
    if (st.nextId <= 0) st.nextId = 1;
    v.owner = owner;
    v.clip = std::move(clip);
    v.ownerVolume = ownerVolume;
    v.scale = scale;
    v.loop = loop;
    v.oneShot = oneShot;
    StartChannel(v);
    st.voices.push_back(std::move(v));
    return st.voices.back().id;
}

bool AudioDevice::StopVoice(int voice) {
    auto& voices = St().voices;
    for (size_t i = 0; i < voices.size(); ++i)
        if (voices[i].id == voice) {
            HaltChannel(voices[i]);
            voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

bool AudioDevice::StopVoicesOf(AudioSource* owner) {
    auto& voices = St().voices;
    bool any = false;
    for (auto& v : voices)
        if (v.owner == owner) { HaltChannel(v); any = true; }
    std::erase_if(voices, [&](const Voice& v) { return v.owner == owner; });
    return any;
}

void AudioDevice::PauseVoicesOf(AudioSource* owner, bool paused) {
    for (auto& v : St().voices) {
        if (v.owner != owner || v.paused == paused) continue;
        v.paused = paused;
        ApplyChannelPause(v);
    }
}

void AudioDevice::SetVoiceLoop(int voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

void AudioDevice::SetOwnerVolume(AudioSource* owner, float volume) {
    for (auto& v : St().voices) {
        if (v.owner != owner) continue;
        v.ownerVolume = volume;
        if (v.channel >= 0 && St().real) mixer().Volume(v.channel, MixVolume(v));
    }
}

bool AudioDevice::VoicePlaying(int voice) {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

bool AudioDevice::VoiceAlive(int voice) { return Find(voice) != nullptr; }

float AudioDevice::VoiceTime(int voice) {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->position) : 0.0f;
}

}  // namespace hamroll
