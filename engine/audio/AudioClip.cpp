#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll {
namespace {

struct Cache {
    std::set<AudioClip*> withChunk;  // first, so it outlives the clips at exit
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::set<std::string> missing;  // reported once, not looked up again
    int releaseHook = 0;
};

Cache& C() {
    static Cache cache;
    return cache;
}

// Any PCM layout SDL knows -> `toFormat` / `toChannels` / `toRate`. Empty with *error set on failure.
std::vector<uint8_t> Convert(const uint8_t* data, size_t bytes, SDL_AudioFormat format, int channels, int rate,
                             SDL_AudioFormat toFormat, int toChannels, int toRate, std::string* error) {
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, toFormat,
                                        static_cast<Uint8>(toChannels), toRate);
    if (built < 0) {
        *error = std::string("unsupported sample layout (") + SDL_GetError() + ")";
        return {};
    }
    std::vector<uint8_t> buffer(bytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    if (bytes) std::memcpy(buffer.data(), data, bytes);
    if (built == 0) return buffer;  // already in that layout
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
        *error = std::string("cannot convert the samples (") + SDL_GetError() + ")";
        return {};
    }
    buffer.resize(static_cast<size_t>(cvt.len_cvt));
    return buffer;
}

std::vector<int16_t> ToClipSamples(const uint8_t* data, size_t bytes, SDL_AudioFormat format, int channels, int rate,
                                   std::string* error) {
    auto converted = Convert(data, bytes, format, channels, rate, AUDIO_S16SYS, AudioClip::kChannels,
                             AudioClip::kSampleRate, error);
    std::vector<int16_t> samples(converted.size() / sizeof(int16_t));
    if (!samples.empty()) std::memcpy(samples.data(), converted.data(), samples.size() * sizeof(int16_t));
    samples.resize(samples.size() / AudioClip::kChannels * AudioClip::kChannels);
    return samples;
}

bool DecodeWav(const std::filesystem::path& file, std::vector<int16_t>* out, std::string* error) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) {
        *error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return false;
    }
    *out = ToClipSamples(buffer, length, spec.format, spec.channels, spec.freq, error);
    SDL_FreeWAV(buffer);
    return error->empty();
}

bool DecodeOgg(const std::filesystem::path& file, std::vector<int16_t>* out, std::string* error) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) {
        *error = "not a readable Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    const int channels = info ? info->channels : 0;
    const int rate = info ? static_cast<int>(info->rate) : 0;
    // Decoded straight into place: a piece of music is tens of megabytes, and every extra copy
    // (growing, converting) costs as much as the decoding. The stated length is only a hint.
    constexpr size_t kChunk = 16384;  // bytes asked of the decoder at a time
    std::vector<int16_t> pcm;
    const ogg_int64_t frames = channels > 0 ? ov_pcm_total(&vf, -1) : 0;
    if (frames > 0) pcm.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    size_t used = 0;  // bytes
    int section = 0;
    while (true) {
        if (pcm.size() * sizeof(int16_t) - used < kChunk) pcm.resize(std::max(pcm.size() * 2, (used + kChunk) / sizeof(int16_t)));
        const long got = ov_read(&vf, reinterpret_cast<char*>(pcm.data()) + used, static_cast<int>(kChunk),
                                 SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            if (got == OV_HOLE) continue;  // a gap in the stream; keep what follows
            *error = "damaged Ogg Vorbis data";
            ov_clear(&vf);
            return false;
        }
        used += static_cast<size_t>(got);
    }
    ov_clear(&vf);
    if (channels <= 0 || rate <= 0) {
        *error = "Ogg Vorbis file without channels or sample rate";
        return false;
    }
    if (channels == AudioClip::kChannels && rate == AudioClip::kSampleRate) {  // already the clip's layout
        pcm.resize(used / sizeof(int16_t) / AudioClip::kChannels * AudioClip::kChannels);
        *out = std::move(pcm);
        return true;
    }
    *out = ToClipSamples(reinterpret_cast<const uint8_t*>(pcm.data()), used, AUDIO_S16SYS, channels, rate, error);
    return error->empty();
}

void EnsureReleaseHook() {
    Cache& c = C();
    if (c.releaseHook) return;
    c.releaseHook = Resources::AddReleaseHook([] {
        std::erase_if(C().clips, [](const auto& entry) { return entry.second.use_count() == 1; });
    });
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

AudioClip::~AudioClip() { ReleaseChunk(); }

float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(kSampleRate); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    Cache& c = C();
    EnsureReleaseHook();
    if (auto it = c.clips.find(resourcePath); it != c.clips.end()) return it->second;
    if (c.missing.count(resourcePath)) return nullptr;

    const auto file = Resources::Find(resourcePath, {".ogg", ".wav"});
    if (!file) {
        Log::Error("audio clip \"", resourcePath, "\": no .ogg or .wav file under ", Resources::Root().string());
        c.missing.insert(resourcePath);
        return nullptr;
    }
    std::vector<int16_t> samples;
    std::string error;
    std::string ext = file->extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool ok = ext == ".ogg" ? DecodeOgg(*file, &samples, &error) : DecodeWav(*file, &samples, &error);
    if (!ok) {
        Log::Error("audio clip ", file->string(), ": ", error);
        c.missing.insert(resourcePath);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(std::filesystem::path(resourcePath).stem().string(), std::move(samples)));
    c.clips[resourcePath] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::string& name, std::vector<int16_t> interleavedStereo,
                                                  int sampleRate) {
    if (interleavedStereo.size() % kChannels) interleavedStereo.pop_back();  // half a frame
    if (sampleRate != kSampleRate) {
        std::string error;
        if (sampleRate <= 0) error = "sample rate " + std::to_string(sampleRate);
        else
            interleavedStereo = ToClipSamples(reinterpret_cast<const uint8_t*>(interleavedStereo.data()),
                                              interleavedStereo.size() * sizeof(int16_t), AUDIO_S16SYS, kChannels,
                                              sampleRate, &error);
        if (!error.empty()) {
            Log::Error("audio clip \"", name, "\": ", error, "; using silence");
            interleavedStereo.clear();
        }
    }
    return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(interleavedStereo)));
}

void AudioClip::ClearCache() {
    C().clips.clear();
    C().missing.clear();
}

size_t AudioClip::cachedCount() { return C().clips.size(); }

Mix_Chunk* AudioClip::chunk() {
    if (chunk_) return chunk_;
    if (samples_.empty()) return nullptr;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) return nullptr;  // no mixer open
    const auto* data = reinterpret_cast<const uint8_t*>(samples_.data());
    const size_t bytes = samples_.size() * sizeof(int16_t);
    if (rate == kSampleRate && format == AUDIO_S16SYS && channels == kChannels) {
        chunk_ = Mix_QuickLoad_RAW(const_cast<Uint8*>(data), static_cast<Uint32>(bytes));
    } else {
        std::string error;
        deviceSamples_ = Convert(data, bytes, AUDIO_S16SYS, kChannels, kSampleRate, format, channels, rate, &error);
        if (!error.empty()) {
            Log::Error("audio clip \"", name_, "\": ", error);
            return nullptr;
        }
        chunk_ = Mix_QuickLoad_RAW(deviceSamples_.data(), static_cast<Uint32>(deviceSamples_.size()));
    }
    if (chunk_) C().withChunk.insert(this);
    return chunk_;
}

void AudioClip::ReleaseChunk() {
    if (!chunk_) return;
    Mix_FreeChunk(chunk_);  // halts any channel still playing it
    chunk_ = nullptr;
    deviceSamples_.clear();
    deviceSamples_.shrink_to_fit();
    C().withChunk.erase(this);
}

void AudioClip::ReleaseAllChunks() {
    const auto clips = C().withChunk;
    for (AudioClip* clip : clips) clip->ReleaseChunk();
}

}  // namespace hamroll
