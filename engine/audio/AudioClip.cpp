/*
 * Loads sound files as 16-bit clips and hands them to the mixer in one of two ways. Load looks up
 * a resource path and caches the clip; a long Ogg file already in the clip's layout keeps just its
 * path, while other files are decoded at once. chunk() gives the mixer the whole sound, converted
 * if the device needs it, and StreamOn gives a channel its own decoder that writes over a looping
 * silent chunk. ReleaseAllChunks frees the chunks and the carrier, and later calls make them anew.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace hamroll {
namespace {

struct Cache {
    // Plain pointers that own nothing: a clip enters in chunk() and leaves in ReleaseChunk, which
    // its destructor also calls.
    std::set<AudioClip*> withChunk;  // first, so it outlives the clips at exit
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::set<std::string> missing;  // reported once, not looked up again
    int releaseHook = 0;
    Mix_Chunk* carrier = nullptr;  // silence, looped on every streamed clip's channel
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
    // SDL converts in place and needs room for its largest intermediate step, len_mult times the
    // input. The real size is known only afterwards, in len_cvt: 1000 bytes of 8-bit mono become
    // 4000 of 16-bit stereo at the same rate.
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
    // Drops a trailing partial frame: with two channels, 7 samples become 6.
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
    // The samples were copied out by now, so SDL's buffer is freed whether or not the conversion
    // worked.
    SDL_FreeWAV(buffer);
    // Success is judged by the error text, so the caller has to pass in an empty string.
    return error->empty();
}

struct OggFile {
    OggVorbis_File vf;
    int channels = 0;
    int rate = 0;
    ogg_int64_t frames = 0;  // as the file states it
};

// On true the file is open and the caller owes it one ov_clear, or a DecodeOgg, which closes it on
// every path. On false there is nothing to close. Missing stream info is left as 0 channels and
// rate, which DecodeOgg rejects.
bool OpenOgg(const std::filesystem::path& file, OggFile* ogg, std::string* error) {
    if (ov_fopen(file.string().c_str(), &ogg->vf) != 0) {
        *error = "not a readable Ogg Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&ogg->vf, -1);
    ogg->channels = info ? info->channels : 0;
    ogg->rate = info ? static_cast<int>(info->rate) : 0;
    ogg->frames = ogg->channels > 0 ? ov_pcm_total(&ogg->vf, -1) : 0;
    return true;
}

// Decodes an opened file to its end and closes it.
bool DecodeOgg(OggFile& ogg, std::vector<int16_t>* out, std::string* error) {
    OggVorbis_File& vf = ogg.vf;
    const int channels = ogg.channels;
    const int rate = ogg.rate;
    // Decoded straight into place: a piece of music is tens of megabytes, and every extra copy
    // (growing, converting) costs as much as the decoding. The stated length is only a hint.
    constexpr size_t kChunk = 16384;  // bytes asked of the decoder at a time
    std::vector<int16_t> pcm;
    // The total can also be an error code below zero; then the buffer starts empty and the loop
    // grows it.
    if (ogg.frames > 0) pcm.resize(static_cast<size_t>(ogg.frames) * static_cast<size_t>(channels));
    size_t used = 0;  // bytes
    int section = 0;
    while (true) {
        // Keeps a full kChunk of room ahead of each read. From empty it becomes 8192 samples,
        // which is 16384 bytes; after a first read of 4096 bytes the room is short and it doubles
        // to 16384 samples.
        if (pcm.size() * sizeof(int16_t) - used < kChunk) pcm.resize(std::max(pcm.size() * 2, (used + kChunk) / sizeof(int16_t)));
        // Asks for signed 16-bit samples in the machine's own byte order, the layout that
        // AUDIO_S16SYS names.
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
        // The buffer is usually larger than what was decoded, so it is cut to the bytes used, in
        // whole frames, and then moved out without a copy.
        pcm.resize(used / sizeof(int16_t) / AudioClip::kChannels * AudioClip::kChannels);
        *out = std::move(pcm);
        return true;
    }
    *out = ToClipSamples(reinterpret_cast<const uint8_t*>(pcm.data()), used, AUDIO_S16SYS, channels, rate, error);
    return error->empty();
}

// The layout must match exactly, because FillFromStream writes the decoder's output straight into
// the mixer's buffer with no conversion.
bool Streamable(const OggFile& ogg) {
    return ogg.channels == AudioClip::kChannels && ogg.rate == AudioClip::kSampleRate &&
           static_cast<double>(ogg.frames) >= AudioClip::kStreamSeconds * AudioClip::kSampleRate;
}

// One voice of a streamed clip: its own decoder, run by the mixer (under its lock) on every pass
// of the channel, which plays a silent carrier chunk for it to fill.
struct Stream {
    OggVorbis_File vf;
    std::string name;
    bool loop = false;
    bool ended = false;
    bool damaged = false;
};

// Has to fill all `bytes`, and a single ov_read may give fewer, hence the loop. Without the
// `rewound` check, a looping file that holds no samples would seek to its start for ever and never
// return to the mixer.
void FillFromStream(int /*channel*/, void* buffer, int bytes, void* data) {
    Stream& s = *static_cast<Stream*>(data);
    char* out = static_cast<char*>(buffer);
    int filled = 0;
    bool rewound = false;  // nothing after going back to the start: an empty piece
    while (filled < bytes && !s.ended) {
        int section = 0;
        const long got = ov_read(&s.vf, out + filled, bytes - filled, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
        if (got > 0) {
            filled += static_cast<int>(got);
            rewound = false;
        } else if (got == OV_HOLE) {
            continue;  // a gap in the stream; keep what follows
        } else if (got == 0 && s.loop && !rewound && ov_pcm_seek(&s.vf, 0) == 0) {
            rewound = true;  // the loop's seam: the piece again from its first sample
        } else {
            // Zero is the plain end of the piece and a negative value is damage. It is only noted
            // here; EndStream reports it.
            s.damaged = got < 0;
            s.ended = true;
        }
    }
    // Once the stream has ended, each pass is silence. The channel still counts as playing, since
    // the carrier goes on looping until someone halts it.
    std::memset(out + filled, 0, static_cast<size_t>(bytes - filled));
}

// Called once the channel stops (halted on the main thread: the carrier never ends by itself).
void EndStream(int /*channel*/, void* data) {
    auto* s = static_cast<Stream*>(data);
    if (s->damaged) Log::Error("audio clip \"", s->name, "\": damaged Ogg Vorbis data; the rest played silent");
    ov_clear(&s->vf);
    delete s;
}

Mix_Chunk* Carrier() {
    // The mixer plays this memory in place instead of copying it, so it must live as long as the
    // chunk does.
    static std::vector<uint8_t> silence(16384);
    // A reference into the cache: once ReleaseAllChunks sets it to null, the next stream makes a
    // new carrier.
    Mix_Chunk*& carrier = C().carrier;
    if (!carrier) carrier = mixer().QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
    return carrier;
}

void EnsureReleaseHook() {
    Cache& c = C();
    if (c.releaseHook) return;
    c.releaseHook = Resources::AddReleaseHook([] {
        // A count of 1 means that only the cache holds the clip. Clips in use elsewhere stay, so a
        // later Load still shares them.
        std::erase_if(C().clips, [](const auto& entry) { return entry.second.use_count() == 1; });
    });
}

}  // namespace

// Members are initialised in the order they are declared, so frames_ must be declared before
// samples_: the count has to be read before the vector is moved away.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), frames_(static_cast<int>(samples.size() / kChannels)), samples_(std::move(samples)),
      decoded_(true) {}

// Nothing is decoded here. StreamOn opens the file for each voice, and samples() reads it whole if
// it is ever asked for.
AudioClip::AudioClip(std::string name, std::filesystem::path file, int frames)
    : name_(std::move(name)), file_(std::move(file)), frames_(frames) {}

AudioClip::~AudioClip() { ReleaseChunk(); }

float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(kSampleRate); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    Cache& c = C();
    EnsureReleaseHook();
    if (auto it = c.clips.find(resourcePath); it != c.clips.end()) return it->second;
    // A path that failed once, whether not found or not decodable, gives nullptr without a second
    // error until ClearCache forgets it.
    if (c.missing.count(resourcePath)) return nullptr;

    const auto file = Resources::Find(resourcePath, {".ogg", ".wav"});
    if (!file) {
        Log::Error("audio clip \"", resourcePath, "\": no .ogg or .wav file under ", Resources::Root().string());
        c.missing.insert(resourcePath);
        return nullptr;
    }
    // The name is just the last part, so "music/theme" is called "theme"; the cache goes by the
    // full path, and clips with equal names stay apart.
    const std::string name = std::filesystem::path(resourcePath).stem().string();
    std::vector<int16_t> samples;
    std::string error;
    std::string ext = file->extension().string();
    // Lets ".OGG" count as Ogg. The unsigned char cast is needed because std::tolower is undefined
    // for negative values.
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    std::shared_ptr<AudioClip> clip;
    if (ext == ".ogg") {
        OggFile ogg;
        if (OpenOgg(*file, &ogg, &error)) {
            if (Streamable(ogg)) {
                // Opened only to learn the layout and length; each voice opens a decoder of its
                // own.
                ov_clear(&ogg.vf);
                clip.reset(new AudioClip(name, *file, static_cast<int>(ogg.frames)));
            } else if (DecodeOgg(ogg, &samples, &error)) {
                clip.reset(new AudioClip(name, std::move(samples)));
            }
        }
    } else if (DecodeWav(*file, &samples, &error)) {
        clip.reset(new AudioClip(name, std::move(samples)));
    }
    if (!clip) {
        Log::Error("audio clip ", file->string(), ": ", error);
        c.missing.insert(resourcePath);
        return nullptr;
    }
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
    // The result is never null and is not cached: a bad rate or failed conversion gives a clip of
    // no samples, for which chunk() returns nullptr.
    return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(interleavedStereo)));
}

// Clips still held elsewhere live on, but a later Load of the same path makes a separate one.
void AudioClip::ClearCache() {
    C().clips.clear();
    C().missing.clear();
}

size_t AudioClip::cachedCount() { return C().clips.size(); }

const std::vector<int16_t>& AudioClip::samples() const {
    if (decoded_) return samples_;
    // Set before the attempt, so a file that fails is reported once and the clip stays empty from
    // then on.
    decoded_ = true;
    OggFile ogg;
    std::string error;
    if (!OpenOgg(file_, &ogg, &error) || !DecodeOgg(ogg, &samples_, &error)) {
        Log::Error("audio clip ", file_.string(), ": ", error);
        samples_.clear();
    }
    return samples_;
}

// All three values must match: a stream has no conversion step, and chunk() then lets the mixer
// read the clip's own samples.
bool AudioClip::DeviceTakesClipSamples() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (AudioDevice::isSilent()) return false;  // no mixer open
    return mixer().QuerySpec(&rate, &format, &channels) && rate == kSampleRate && format == AUDIO_S16SYS &&
           channels == kChannels;
}

// The channel must be free. On false nothing is left playing and the stream has been freed, so the
// caller may try another way.
bool AudioClip::StreamOn(int channel, bool loop) {
    if (!streamed() || !DeviceTakesClipSamples()) return false;
    Mix_Chunk* carrier = Carrier();
    if (!carrier) return false;
    auto* stream = new Stream;
    if (ov_fopen(file_.string().c_str(), &stream->vf) != 0) {
        // A failed open leaves no decoder to clear, so a plain delete is enough here; after a
        // successful open the stream has to go through EndStream.
        delete stream;
        return false;
    }
    stream->name = name_;
    stream->loop = loop;
    // Registered before the carrier starts (the channel is free, so starting it keeps the
    // effect): no pass of the channel goes out unfilled.
    if (!mixer().RegisterEffect(channel, FillFromStream, EndStream, stream)) {
        EndStream(channel, stream);
        return false;
    }
    // The -1 loops the carrier without end, even for a sound played once; whether the music
    // repeats is decided by the stream's own `loop`.
    if (mixer().PlayChannel(channel, carrier, -1) < 0) {
        mixer().UnregisterEffect(channel, FillFromStream);  // ends the stream
        return false;
    }
    return true;
}

// The chunk borrows its memory from samples_ or deviceSamples_, so neither may change while it
// exists. Calling this on a streamed clip decodes the whole file into memory.
Mix_Chunk* AudioClip::chunk() {
    if (chunk_) return chunk_;
    const std::vector<int16_t>& all = samples();
    if (all.empty()) return nullptr;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (AudioDevice::isSilent() || !mixer().QuerySpec(&rate, &format, &channels)) return nullptr;  // no mixer open
    const auto* data = reinterpret_cast<const uint8_t*>(all.data());
    const size_t bytes = all.size() * sizeof(int16_t);
    if (DeviceTakesClipSamples()) {
        chunk_ = mixer().QuickLoad_RAW(const_cast<Uint8*>(data), static_cast<Uint32>(bytes));
    } else {
        std::string error;
        deviceSamples_ = Convert(data, bytes, AUDIO_S16SYS, kChannels, kSampleRate, format, channels, rate, &error);
        if (!error.empty()) {
            Log::Error("audio clip \"", name_, "\": ", error);
            return nullptr;
        }
        chunk_ = mixer().QuickLoad_RAW(deviceSamples_.data(), static_cast<Uint32>(deviceSamples_.size()));
    }
    if (chunk_) C().withChunk.insert(this);
    return chunk_;
}

void AudioClip::ReleaseChunk() {
    if (!chunk_) return;
    // The chunk goes before the samples it points into, so no channel is still reading them when
    // they are freed.
    mixer().FreeChunk(chunk_);  // halts any channel still playing it
    // Makes a second call do nothing, as when the destructor runs after ReleaseAllChunks.
    chunk_ = nullptr;
    deviceSamples_.clear();
    deviceSamples_.shrink_to_fit();
    C().withChunk.erase(this);
}

void AudioClip::ReleaseAllChunks() {
    // A copy, because each ReleaseChunk erases its clip from the set being walked.
    const auto clips = C().withChunk;
    for (AudioClip* clip : clips) clip->ReleaseChunk();
    if (C().carrier) mixer().FreeChunk(C().carrier);  // halts (and so ends) every stream
    C().carrier = nullptr;
}

}  // namespace hamroll
