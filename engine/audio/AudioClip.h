#pragma once
// A piece of sound: decoded once into 16-bit interleaved stereo at the mixer's rate (44100 Hz),
// so its length is known and it plays the same with or without a sound card.
//
// Load("Sounds/Jump") finds Sounds/Jump.ogg or Sounds/Jump.wav under the assets folder and
// caches it: every caller of the same path shares one clip. A missing or broken file gives
// nullptr and one log line (once per path). FromSamples wraps generated sound; it is not cached.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace hamroll {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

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
    int frames() const { return static_cast<int>(samples_.size() / kChannels); }
    const std::vector<int16_t>& samples() const { return samples_; }

    // The mixer's copy of the samples, made on first use while a real device is open.
    Mix_Chunk* chunk();
    // Frees every clip's mixer copy (the device is closing).
    static void ReleaseAllChunks();

private:
    AudioClip(std::string name, std::vector<int16_t> samples);
    void ReleaseChunk();
    std::string name_;
    std::vector<int16_t> samples_;
    std::vector<uint8_t> deviceSamples_;  // only when the device's format differs from ours
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace hamroll
