#pragma once
// A piece of sound: decoded once into 16-bit interleaved stereo at the mixer's rate (44100 Hz),
// so its length is known and it plays the same with or without a sound card.
//
// Load("Sounds/Jump") finds Sounds/Jump.ogg or Sounds/Jump.wav under the assets folder and
// caches it: every caller of the same path shares one clip. A missing or broken file gives
// nullptr and one log line (once per path). FromSamples wraps generated sound; it is not cached.
//
// A long Ogg piece already in the mixer's layout (music) is streamed: loading reads only its
// headers, and each voice playing it decodes it on the mixer's thread as it plays, so a start
// does not wait for the whole piece. samples() decodes it in full when first asked.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace hamroll {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // Ogg clips at least this long (seconds) are streamed.
    static constexpr float kStreamSeconds = 5.0f;

    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    // `interleavedStereo` holds left/right pairs at `sampleRate`; resampled to kSampleRate.
    static std::shared_ptr<AudioClip> FromSamples(const std::string& name, std::vector<int16_t> interleavedStereo,
                                                  int sampleRate = kSampleRate);
    // Drops every cached clip nothing else holds, and forgets which paths were missing.
    static void ClearCache();
    static size_t cachedCount();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const;
    int frames() const { return frames_; }
    const std::vector<int16_t>& samples() const;
    bool streamed() const { return !file_.empty(); }

    // The mixer's copy of the samples, made on first use while a real device is open.
    Mix_Chunk* chunk();
    // A streamed clip, when DeviceTakesClipSamples(): starts it from the beginning on the free
    // mixer channel `channel`, where it plays (looped or followed by silence) until the channel
    // is halted. False when it cannot (then chunk() decodes it in full).
    bool StreamOn(int channel, bool loop);
    // The open mixer takes samples in the clip layout as they are.
    static bool DeviceTakesClipSamples();
    // Frees every clip's mixer copy (the device is closing).
    static void ReleaseAllChunks();

private:
    AudioClip(std::string name, std::vector<int16_t> samples);
    AudioClip(std::string name, std::filesystem::path file, int frames);
    void ReleaseChunk();
    std::string name_;
    std::filesystem::path file_;  // a streamed clip's file
    int frames_ = 0;
    mutable std::vector<int16_t> samples_;  // a streamed clip's only once asked for
    mutable bool decoded_ = false;
    std::vector<uint8_t> deviceSamples_;  // only when the device's format differs from ours
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace hamroll
